// The Submit Cheat tab: the form (Reset, the three Edit buttons, the game ID
// and value checks, the value list's "+", "-" and Edit with their limits),
// the verification code, and the submission sent to a server of our own.
#include "database/g.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "platform/ui/oval.h"
#include "tests/support/editortest.h"
#include "tests/support/onlinetest.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <type_traits>

namespace {

// The one row a fresh or reset value list holds, and the row "+" adds; a value refused right after
// "+" falls back to it.
const QString kDefaultValue = QStringLiteral("0x00000000 0x00000000");
// Lamp colours as msg1 reports them: green after an accepted step or an answered submission, blue
// while a prompt waits or a request is under way, red with each refusal or failure (which also
// beeps once).
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);

// The form's controls, found by name as a user of the window would.
struct Form {
    // Each pointer stays null until of() fills it; the field names match the controls' object
    // names, so one name serves both.
    ListBox* submit_id = nullptr;
    ListBox* submit_title = nullptr;
    ListBox* submit_description = nullptr;
    ListBox* submit_values = nullptr;
    BevelButton* submit_editID = nullptr;
    BevelButton* submit_editTitle = nullptr;
    BevelButton* submit_editDescription = nullptr;
    BevelButton* submit_addValue = nullptr;
    BevelButton* submit_removeValue = nullptr;
    BevelButton* submit_editValue = nullptr;
    QPushButton* submit_submitButton = nullptr;
    QPushButton* submit_resetButton = nullptr;
    // submit_veriField is where the user types the code; submit_veriCode is the label that shows
    // the drawn code as "ran1-ran2".
    QLineEdit* submit_veriField = nullptr;
    QLabel* submit_veriCode = nullptr;
    // The status line's text and its first lamp, which every step of the form reports to.
    QLabel* message = nullptr;
    Oval* msg1 = nullptr;

    // Fills every field by object name and aborts the whole run at the first control it cannot
    // find, so no test goes on with a null pointer. The pointers belong to w and hold only while
    // it lives.
    static Form of(mainWindow* w)
    {
        Form f;
        // The lambda takes the class to search for from the field's own pointer type, so a control
        // with the right name but another class counts as missing.
        auto find = [w](auto*& control, const char* name) {
            control = w->findChild<std::remove_reference_t<decltype(*control)>*>(QString::fromLatin1(name));
            if (!control)
                qFatal("The main window has no control %s", name);
        };
        find(f.submit_id, "submit_id");
        find(f.submit_title, "submit_title");
        find(f.submit_description, "submit_description");
        find(f.submit_values, "submit_values");
        find(f.submit_editID, "submit_editID");
        find(f.submit_editTitle, "submit_editTitle");
        find(f.submit_editDescription, "submit_editDescription");
        find(f.submit_addValue, "submit_addValue");
        find(f.submit_removeValue, "submit_removeValue");
        find(f.submit_editValue, "submit_editValue");
        find(f.submit_submitButton, "submit_submitButton");
        find(f.submit_resetButton, "submit_resetButton");
        find(f.submit_veriField, "submit_veriField");
        find(f.submit_veriCode, "submit_veriCode");
        find(f.message, "message");
        find(f.msg1, "msg1");
        return f;
    }
};

using uitest::click;
using uitest::clickRow;
using uitest::rows;
using uitest::type;

// Fills the value list with these rows through "Edit" and "+".
bool setValues(const Form& f, const QStringList& texts)
{
    // Starts from the form's own first row: a fresh form has exactly one (kDefaultValue), which
    // "Edit" overwrites before "+" appends the rest.
    ListBox* values = f.submit_values;
    // Edit works on the selected row, so row 0 is selected first.
    clickRow(values, 0);
    click(f.submit_editValue);
    // Gives up at the first row that type() reports it could not enter.
    if (!type(values, texts.at(0)))
        return false;
    // Each "+" appends a row at the end and opens its cell with the default text, which type()
    // then replaces.
    for (qsizetype i = 1; i < texts.size(); ++i) {
        click(f.submit_addValue);
        if (!type(values, texts.at(i)))
            return false;
    }
    // Also false when the value check refused a row: the refused row goes back to its old text, so
    // the list no longer equals texts.
    return rows(values) == texts;
}

// The query of a recorded submission request, and its pairs in order.
QByteArray queryOf(const QByteArray& request)
{
    // A recorded request starts with this request line; the query runs from the "?" up to the
    // space before the protocol. For "GET /index_ins.php?a=1 HTTP/1.0\r\n", start is 19 bytes, end
    // is 22, and mid(19, 3) gives "a=1".
    const QByteArray start = "GET /index_ins.php?";
    const qsizetype end = request.indexOf(" HTTP/1.0\r\n");
    // An empty result for any other request, so later lookups in it find nothing.
    if (!request.startsWith(start) || end < 0)
        return QByteArray();
    return request.mid(start.size(), end - start.size());
}

// Splits at every '&' and each piece at its first '='; the pairs keep the request's order and any
// repeated key, so their count is the count of keys sent.
QList<QPair<QByteArray, QByteArray>> pairsOf(const QByteArray& query)
{
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        pairs.append({pair.left(eq), pair.mid(eq + 1)});
    }
    return pairs;
}

// The first pair with this key, still in its escaped form as sent.
QByteArray valueOf(const QByteArray& request, const QByteArray& key)
{
    for (const auto& [k, v] : pairsOf(queryOf(request))) {
        if (k == key)
            return v;
    }
    // A marker no expected value equals, so a missing key fails even a comparison against an empty
    // value.
    return "<missing>";
}

// The code as shown, typed into the field.
void typeShownCode(const Form& f)
{
    // Emptied first so text typed earlier does not end up in front of the copy.
    f.submit_veriField->clear();
    // Typed key by key from the label, e.g. "1234-5678", the way a user copies the shown code.
    QTest::keyClicks(f.submit_veriField, f.submit_veriCode->text());
}

} // namespace

// Each test builds the form through formWindow() and talks to server, a TestHttpServer whose
// reply, ending and recorded requests the tests set and read.
class TestSubmitCheatTab : public OnlineTest {
    Q_OBJECT
private Q_SLOTS:
    void reset_restoresEveryDefault_andKeepsTheShownCode()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        // Code and both halves are kept to show that Reset draws no new code.
        const QString code = f.submit_veriCode->text();
        const int ran1 = g::ran1;
        const int ran2 = g::ran2;

        click(f.submit_editID);
        QVERIFY(type(f.submit_id, QStringLiteral("ULUS-10041")));
        click(f.submit_editTitle);
        QVERIFY(type(f.submit_title, QStringLiteral("A Game")));
        click(f.submit_editDescription);
        QVERIFY(type(f.submit_description, QStringLiteral("Infinite Health")));
        QVERIFY(setValues(f, {QStringLiteral("0x11111111 0x22222222"), QStringLiteral("0x33333333 0x44444444")}));
        // Something typed into the code field, which Reset must empty.
        QTest::keyClicks(f.submit_veriField, QStringLiteral("1234-5678"));
        // setValues leaves its last row selected; Reset must drop that selection and disable the
        // row buttons.
        QCOMPARE(f.submit_values->ListIndex(), 1);

        click(f.submit_resetButton);

        QCOMPARE(rows(f.submit_id), QStringList{QStringLiteral("XXXX-00000")});
        QCOMPARE(rows(f.submit_title), QStringList{QStringLiteral("Untitled Game")});
        QCOMPARE(rows(f.submit_description), QStringList{QStringLiteral("Untitled Description")});
        QCOMPARE(rows(f.submit_values), QStringList{kDefaultValue});
        QCOMPARE(f.submit_values->ListIndex(), -1);
        QVERIFY(!f.submit_removeValue->isEnabled());
        QVERIFY(!f.submit_editValue->isEnabled());
        QCOMPARE(f.submit_veriField->text(), QString());
        QCOMPARE(f.message->text(), QStringLiteral("Submit Cheat form reset."));
        QCOMPARE(f.msg1->FillColor(), kGreen);
        // The shown code and g::ran1/g::ran2 are unchanged: only a successful submission draws
        // anew.
        QCOMPARE(f.submit_veriCode->text(), code);
        QCOMPARE(g::ran1, ran1);
        QCOMPARE(g::ran2, ran2);
    }

    void editOneRowList_opensTheCellAndKeepsItsText_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        // before is the text the cell shows when its edit opens, prompt the status text while it
        // is open, report the status text after the typed text is entered.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("report");
        // Letters are accepted in the ID as well as digits: only its shape is checked.
        QTest::newRow("game ID") << "submit_editID" << "submit_id" << "XXXX-00000" << "Please edit the Game ID."
                                 << "ULUS-10041" << "New Game ID and Region Code assigned.";
        QTest::newRow("game ID of letters only") << "submit_editID" << "submit_id" << "XXXX-00000" << "Please edit the Game ID."
                                                 << "XXXX-XXXXX" << "New Game ID and Region Code assigned.";
        // Title and cheat name take any text, the empty one included, with no confirmation: the
        // prompt stays on the status line.
        QTest::newRow("title, silently") << "submit_editTitle" << "submit_title" << "Untitled Game"
                                         << "Please edit the Game Title." << "Tales: Part 2 (+ & %)"
                                         << "Please edit the Game Title.";
        QTest::newRow("empty title, silently") << "submit_editTitle" << "submit_title" << "Untitled Game"
                                               << "Please edit the Game Title." << "" << "Please edit the Game Title.";
        QTest::newRow("cheat name, silently") << "submit_editDescription" << "submit_description" << "Untitled Description"
                                              << "Please edit the Code Description." << "Max Money"
                                              << "Please edit the Code Description.";
        QTest::newRow("empty cheat name, silently") << "submit_editDescription" << "submit_description"
                                                    << "Untitled Description" << "Please edit the Code Description." << ""
                                                    << "Please edit the Code Description.";
    }

    void editOneRowList_opensTheCellAndKeepsItsText()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, before);
        QFETCH(QString, prompt);
        QFETCH(QString, typed);
        QFETCH(QString, report);
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        auto* editButton = w->findChild<BevelButton*>(button);
        auto* edited = w->findChild<ListBox*>(list);
        QVERIFY(editButton && edited);
        const int beeps = platform::beepCount();

        click(editButton);
        QCOMPARE(f.message->text(), prompt);
        QCOMPARE(f.msg1->FillColor(), kBlue);
        // Every one-row Edit, not only the ID's, keeps the cell's text in g::savedID; a refused ID
        // is put back from there.
        QCOMPARE(g::savedID, before);
        QVERIFY(edited->ActiveCell());
        // The whole text is selected when the cell opens, so typing replaces it rather than adding
        // to it.
        QCOMPARE(edited->ActiveCell()->selectedText(), before);

        QVERIFY(type(edited, typed));
        QCOMPARE(rows(edited), QStringList{typed});
        QCOMPARE(f.message->text(), report);
        // An accepted edit never beeps.
        QCOMPARE(platform::beepCount(), beeps);
    }

    void gameId_refused_putsBackTheTextOfWhenEditWasPressed_data()
    {
        // Each breaks the four-characters, dash, five-characters shape, by a count on either side
        // or by the number of dashes.
        QTest::addColumn<QString>("typed");
        QTest::newRow("no dash") << "ULUS10041";
        QTest::newRow("two dashes") << "ULUS-100-4";
        QTest::newRow("three before the dash") << "ULU-10041";
        QTest::newRow("six after the dash") << "ULUS-100410";
        QTest::newRow("blank before the ID") << " ULUS-10041";
        QTest::newRow("dash alone") << "-";
    }

    void gameId_refused_putsBackTheTextOfWhenEditWasPressed()
    {
        QFETCH(QString, typed);
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        click(f.submit_editID);
        // An ID other than the default is accepted first, so the put-back text shows it is the one
        // the cell had when Edit was pressed, not the form's default.
        QVERIFY(type(f.submit_id, QStringLiteral("ULES-00151")));
        // Beeps are counted from here, after the accepted edit.
        const int beeps = platform::beepCount();

        click(f.submit_editID);
        QVERIFY(type(f.submit_id, typed));

        QCOMPARE(f.message->text(), QStringLiteral("Error: The Game ID Format must be in XXXX-XXXXX!"));
        QCOMPARE(f.msg1->FillColor(), kRed);
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(rows(f.submit_id), QStringList{QStringLiteral("ULES-00151")});
    }

    // Pasted text that cheat.db could not hold is refused in every cell of
    // the form, as in the Cheat Editor's, before the cell's own check: the
    // cell shows the text it had when its edit was opened.
    void pastedUnstorable_refused_cellShowsItsOldText_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("pasted");
        struct Cell {
            const char* name;
            const char* button;
            const char* list;
            const char* old;
            // CR, LF and CR LF, then NUL and another control character;
            // each passes the cell's own check but for that character.
            QStringList pasted;
        };
        // Each pasted text keeps the length of a good entry with the bad character in place of one
        // it needs: "ABCD-123\r4" is ten characters with the dash fifth, and each value sample is
        // 21 characters like "0x00000000 0x00000000".
        const QList<Cell> cells{
            {"game ID", "submit_editID", "submit_id", "ULES-00151",
             {"ABCD-123\r4", "ABCD-123\n4", "ABCD-123\r\n", QStringLiteral(u"ABCD-123\u00004"),
              QStringLiteral(u"ABCD-123\u001B4")}},
            {"game title", "submit_editTitle", "submit_title", "A Game",
             {"line1\rline2", "line1\nline2", "line1\r\nline2", QStringLiteral(u"n\u0000g"),
              QStringLiteral(u"a\u0007bell")}},
            {"cheat name", "submit_editDescription", "submit_description", "Max Money",
             {"line1\rline2", "line1\nline2", "line1\r\n", QStringLiteral(u"n\u0000g"),
              QStringLiteral(u"Max\u001FMoney")}},
            {"value", "submit_editValue", "submit_values", "0x11111111 0x22222222",
             {"0x00000000 0x0000000\r", "0x00000000 0x0000000\n", "0x00000000 0x000000\r\n",
              QStringLiteral(u"0x00000000 0x0000000\u0000"), QStringLiteral(u"0x00000000 0x\u00010000000")}},
        };
        // Five kinds, in the order of each cell's pasted list: four cells give twenty rows, named
        // as "game ID, CR".
        const char* kinds[] = {"CR", "LF", "CR LF", "NUL", "control character"};
        for (const Cell& cell : cells) {
            for (int k = 0; k < 5; ++k)
                QTest::addRow("%s, %s", cell.name, kinds[k])
                    << cell.button << cell.list << cell.old << cell.pasted.at(k);
        }
    }

    void pastedUnstorable_refused_cellShowsItsOldText()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, old);
        QFETCH(QString, pasted);
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        auto* editButton = w->findChild<BevelButton*>(button);
        auto* edited = w->findChild<ListBox*>(list);
        QVERIFY(editButton && edited);
        // The text the cell has when its edit opens is one typed before.
        if (edited == f.submit_values)
            clickRow(edited, 0);
        click(editButton);
        QVERIFY(type(edited, old));
        // The cell now holds old, typed through its own edit.
        QCOMPARE(rows(edited), QStringList{old});
        const int beeps = platform::beepCount();

        click(editButton);
        QVERIFY(uitest::pasteAndReturn(edited, pasted));

        // This message is not any cell's own refusal, so the storable-text check is the one that
        // ran.
        QCOMPARE(f.message->text(), QStringLiteral("Error: This text holds characters that cheat.db cannot store."));
        QCOMPARE(f.msg1->FillColor(), kRed);
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(rows(edited), QStringList{old});
        // The refusal closes the cell's edit.
        QVERIFY(!edited->ActiveCell());
    }

    // Submit pressed while the pasted text is still in the open cell: the
    // edit ends first, so the refused text never reaches the request.
    void pastedLineBreak_thenSubmit_sendsTheOldText()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        click(f.submit_editTitle);
        QVERIFY(type(f.submit_title, QStringLiteral("A Game")));
        // The reply is set before Submit so the request is answered as soon as it arrives.
        server->setReply(TestHttpServer::reply(200, "ok"));
        typeShownCode(f);
        click(f.submit_editTitle);
        QLineEdit* cell = f.submit_title->ActiveCell();
        QVERIFY(cell);
        QApplication::clipboard()->setText(QStringLiteral("line1\r\nline2"));
        // Pasted through the clipboard as a user would, into the open cell, without Return.
        QTest::keySequence(cell, QKeySequence::Paste);
        QCOMPARE(cell->text(), QStringLiteral("line1\r\nline2"));
        const int beeps = platform::beepCount();

        QTest::mouseClick(f.submit_submitButton, Qt::LeftButton);

        QTRY_COMPARE(f.message->text(), QStringLiteral("Cheat submitted successfully!"));
        // The one beep is the refusal of the pasted text; a successful submission does not beep.
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(rows(f.submit_title), QStringList{QStringLiteral("A Game")});
        QCOMPARE(server->requests().size(), 1);
        // A space is sent as '+'.
        QCOMPARE(valueOf(server->requests().first(), "title"), QByteArray("A+Game"));
    }

    void valueEdit_checked_data()
    {
        // viaEdit picks the way the cell opens: Edit on row 0, or "+" for a new row at the end.
        QTest::addColumn<bool>("viaEdit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        for (bool viaEdit : {false, true}) {
            const char* how = viaEdit ? "Edit: " : "+: ";
            QTest::addRow("%sa code line", how) << viaEdit << "0x12345678 0x9ABCDEF0" << true;
            // A third word after the two values is accepted and kept in the row; the request
            // leaves it out.
            QTest::addRow("%sa third word, kept", how) << viaEdit << "0x12345678 0x9ABCDEF0 note" << true;
            QTest::addRow("%swithout 0x", how) << viaEdit << "12345678 9ABCDEF0" << false;
            // The two words must be split by exactly one space.
            QTest::addRow("%stwo spaces", how) << viaEdit << "0x12345678  0x9ABCDEF0" << false;
            QTest::addRow("%sone word", how) << viaEdit << "0x12345678" << false;
            QTest::addRow("%sempty", how) << viaEdit << "" << false;
        }
    }

    void valueEdit_checked()
    {
        QFETCH(bool, viaEdit);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        // Two rows of their own, so a change to the wrong row would show.
        const QString first = QStringLiteral("0xAAAAAAAA 0xBBBBBBBB");
        const QString second = QStringLiteral("0xCCCCCCCC 0xDDDDDDDD");
        QVERIFY(setValues(f, {first, second}));
        QString kept;
        if (viaEdit) {
            clickRow(f.submit_values, 0);
            click(f.submit_editValue);
            QCOMPARE(f.message->text(), QStringLiteral("Please edit the Value."));
            QCOMPARE(f.msg1->FillColor(), kBlue);
            kept = first;
        } else {
            click(f.submit_addValue);
            QCOMPARE(f.message->text(), QStringLiteral("Value added... Edit address and value please."));
            QCOMPARE(f.msg1->FillColor(), kBlue);
            // "+" appends after the two rows and selects the new one.
            QCOMPARE(f.submit_values->ListIndex(), 2);
            kept = kDefaultValue;
        }
        // g::savedCode holds the text the cell opened with, the default row's text after "+".
        QCOMPARE(g::savedCode, kept);
        QVERIFY(f.submit_values->ActiveCell());
        QCOMPARE(f.submit_values->ActiveCell()->selectedText(), kept);
        // The edited row, 0 or 2, taken before typing.
        const int row = f.submit_values->ListIndex();
        const int beeps = platform::beepCount();

        QVERIFY(type(f.submit_values, typed));

        if (accepted) {
            QCOMPARE(f.submit_values->Cell(row, 0), typed);
            QCOMPARE(f.message->text(), QStringLiteral("Value edit complete."));
            QCOMPARE(f.msg1->FillColor(), kGreen);
            QCOMPARE(platform::beepCount(), beeps);
        } else {
            // A refusal puts back the text the cell opened with.
            QCOMPARE(f.submit_values->Cell(row, 0), kept);
            QCOMPARE(f.message->text(), QStringLiteral("Invalid Entry. Values must be in 0xXXXXXXXX 0xYYYYYYYY format."));
            QCOMPARE(f.msg1->FillColor(), kRed);
            QCOMPARE(platform::beepCount() - beeps, 1);
        }
        // The row that was not edited keeps its text: row 1 after Edit on row 0, row 0 after "+".
        QCOMPARE(f.submit_values->Cell(viaEdit ? 1 : 0, 0), viaEdit ? second : first);
    }

    void refusedValue_afterAnAcceptedEdit_putsBackTheAcceptedText()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        const QString selected = QStringLiteral("0xAAAAAAAA 0xBBBBBBBB");
        QVERIFY(setValues(f, {selected, QStringLiteral("0xCCCCCCCC 0xDDDDDDDD")}));
        clickRow(f.submit_values, 0);
        click(f.submit_editValue);
        QVERIFY(type(f.submit_values, QStringLiteral("0x11111111 0x22222222")));
        QCOMPARE(f.message->text(), QStringLiteral("Value edit complete."));

        // Edited again without selecting the row anew: the accepted text
        // comes back, not the one the row had when it was selected.
        click(f.submit_editValue);
        // Too few digits, so the value check refuses it.
        QVERIFY(type(f.submit_values, QStringLiteral("0x1 0x2")));

        QCOMPARE(f.message->text(), QStringLiteral("Invalid Entry. Values must be in 0xXXXXXXXX 0xYYYYYYYY format."));
        QCOMPARE(f.submit_values->Cell(0, 0), QStringLiteral("0x11111111 0x22222222"));
        // The accepted text differs from the one the row had when selected, so the two cases can
        // be told apart.
        QVERIFY(f.submit_values->Cell(0, 0) != selected);
    }

    void addValue_stopsAtTwenty_andAddsAgainAfterARemoval()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        // Nineteen rows added to the one the form starts with make twenty; i = 5 gives "0x00000005
        // 0x00000000".
        for (int i = 1; i < 20; ++i) {
            click(f.submit_addValue);
            QVERIFY(type(f.submit_values, QStringLiteral("0x%1 0x00000000").arg(i, 8, 10, QLatin1Char('0'))));
        }
        QCOMPARE(f.submit_values->ListCount(), 20);
        // The last row added stays selected.
        QCOMPARE(f.submit_values->ListIndex(), 19);
        uitest::screenshot(w, QStringLiteral("submit_twenty_values"));
        const QStringList twenty = rows(f.submit_values);
        const int beeps = platform::beepCount();

        // The 21st refused: no row added, the selection kept, no cell opened.
        click(f.submit_addValue);
        QCOMPARE(f.message->text(), QStringLiteral("Only 20 values can be used per code."));
        QCOMPARE(f.msg1->FillColor(), kRed);
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(rows(f.submit_values), twenty);
        QCOMPARE(f.submit_values->ListIndex(), 19);
        QVERIFY(!f.submit_values->ActiveCell());

        // Though a middle row is removed, the next "+" lands at the end, at index 19.
        clickRow(f.submit_values, 5);
        click(f.submit_removeValue);
        QCOMPARE(f.submit_values->ListCount(), 19);
        click(f.submit_addValue);
        QCOMPARE(f.submit_values->ListCount(), 20);
        QCOMPARE(f.submit_values->Cell(19, 0), kDefaultValue);
        QCOMPARE(f.message->text(), QStringLiteral("Value added... Edit address and value please."));
    }

    void removeValue_lastOneLeft_refused()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        // The only row, selected so Remove is enabled and the refusal comes from the count alone.
        clickRow(f.submit_values, 0);
        QVERIFY(f.submit_removeValue->isEnabled());
        const int beeps = platform::beepCount();

        click(f.submit_removeValue);

        QCOMPARE(f.message->text(), QStringLiteral("Error: You must have at least 1 value for the description!"));
        QCOMPARE(f.msg1->FillColor(), kRed);
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(rows(f.submit_values), QStringList{kDefaultValue});
        // The row stays selected after the refusal.
        QCOMPARE(f.submit_values->ListIndex(), 0);
    }

    void removeValue_selectsTheFollowingRow_data()
    {
        // selected is the row chosen after removing row removed from count rows: the same index,
        // or the new last row when the last was removed, e.g. removing row 2 of three selects row
        // 1.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("selected");
        QTest::newRow("row 0 of three: the old row 1") << 3 << 0 << 0;
        QTest::newRow("row 1 of three: the old row 2") << 3 << 1 << 1;
        QTest::newRow("last of three: the new last row") << 3 << 2 << 1;
        QTest::newRow("row 0 of two: the other") << 2 << 0 << 0;
        QTest::newRow("row 1 of two: row 0") << 2 << 1 << 0;
    }

    void removeValue_selectsTheFollowingRow()
    {
        QFETCH(int, count);
        QFETCH(int, removed);
        QFETCH(int, selected);
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts.append(QStringLiteral("0x%1 0x00000000").arg(i + 1, 8, 10, QLatin1Char('0')));
        // Rows "0x00000001 0x00000000" onwards, each told apart by its first word.
        QVERIFY(setValues(f, texts));
        clickRow(f.submit_values, removed);

        click(f.submit_removeValue);

        QStringList left = texts;
        left.removeAt(removed);
        QCOMPARE(rows(f.submit_values), left);
        QCOMPARE(f.submit_values->ListIndex(), selected);
        // g::savedCode follows the new selection.
        QCOMPARE(g::savedCode, left.at(selected));
        QVERIFY(f.submit_removeValue->isEnabled());
        QVERIFY(f.submit_editValue->isEnabled());
        QCOMPARE(f.message->text(), QStringLiteral("Value removed from code."));
        QCOMPARE(f.msg1->FillColor(), kGreen);
    }

    void valueSelection_keepsItsTextAndFollowsTheButtons_notTheCheatEditor()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        QVERIFY(setValues(f, {QStringLiteral("0x11111111 0x22222222"), QStringLiteral("0x33333333 0x44444444")}));
        // A marker for the Cheat Editor's selection, which clicks in the form's value list must
        // leave as it is.
        g::codeSelected = 4;

        clickRow(f.submit_values, 0);
        QCOMPARE(g::savedCode, QStringLiteral("0x11111111 0x22222222"));
        QVERIFY(f.submit_removeValue->isEnabled());
        QVERIFY(f.submit_editValue->isEnabled());
        QCOMPARE(g::codeSelected, 4);

        // A click below the last row selects nothing.
        QTest::mouseClick(f.submit_values->viewport(), Qt::LeftButton, {},
                          QPoint(10, f.submit_values->viewport()->height() - 3));
        QCOMPARE(f.submit_values->ListIndex(), -1);
        QVERIFY(!f.submit_removeValue->isEnabled());
        QVERIFY(!f.submit_editValue->isEnabled());
        // Dropping the selection does not clear g::savedCode.
        QCOMPARE(g::savedCode, QStringLiteral("0x11111111 0x22222222"));
        QCOMPARE(g::codeSelected, 4);
    }

    void generateVerify_drawsTwoFourDigitNumbers()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        // Typed text and a status text of its own show that drawing a code touches neither.
        QTest::keyClicks(f.submit_veriField, QStringLiteral("typed"));
        f.message->setText(QStringLiteral("unchanged"));
        // Twenty draws, each checked: both halves four-digit numbers, the label "ran1-ran2".
        for (int i = 0; i < 20; ++i) {
            w->GenerateVerify();
            QVERIFY(g::ran1 >= 1000 && g::ran1 <= 9999);
            QVERIFY(g::ran2 >= 1000 && g::ran2 <= 9999);
            QCOMPARE(f.submit_veriCode->text(), QStringLiteral("%1-%2").arg(g::ran1).arg(g::ran2));
        }
        QCOMPARE(f.submit_veriField->text(), QStringLiteral("typed"));
        QCOMPARE(f.message->text(), QStringLiteral("unchanged"));
    }

    void startUpForm_sendsExactlyThisRequest_andA200ResetsTheForm()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        const QString used = f.submit_veriCode->text();
        server->setReply(TestHttpServer::reply(200, "Thank you"));
        typeShownCode(f);

        click(f.submit_submitButton);
        QTRY_COMPARE(f.message->text(), QStringLiteral("Cheat submitted successfully!"));

        // Escaped as sent: the dash as %2D, spaces as '+'. Twenty address and value pairs go out
        // in the order 1, 11, 2, 12 and so on; the default row is split at its space into ind1 and
        // val1, and each of the nineteen unused slots is sent as 0.
        const QByteArray query =
            "code=XXXX%2D00000&title=Untitled+Game&descr=Untitled+Description"
            "&ind1=0x00000000&val1=0x00000000&ind11=0&val11=0&ind2=0&val2=0&ind12=0&val12=0"
            "&ind3=0&val3=0&ind13=0&val13=0&ind4=0&val4=0&ind14=0&val14=0&ind5=0&val5=0&ind15=0&val15=0"
            "&ind6=0&val6=0&ind16=0&val16=0&ind7=0&val7=0&ind17=0&val17=0&ind8=0&val8=0&ind18=0&val18=0"
            "&ind9=0&val9=0&ind19=0&val19=0&ind10=0&val10=0&ind20=0&val20=0"
            "&comment=&author=&enable=0&approve=0&Submit=Submit";
        // One request line, three headers and the blank line that ends the head; Host names the
        // test server's own address and port.
        QCOMPARE(server->requests(),
                 QList<QByteArray>{"GET /index_ins.php?" + query + " HTTP/1.0\r\n"
                                   "Accept: */*\r\n"
                                   "Accept-Language: en\r\n"
                                   "Host: " + server->hostAndPort().toUtf8() + "\r\n"
                                   "\r\n"});

        QCOMPARE(f.msg1->FillColor(), kGreen);
        QCOMPARE(rows(f.submit_values), QStringList{kDefaultValue});
        QCOMPARE(f.submit_veriField->text(), QString());
        QVERIFY(f.submit_submitButton->isEnabled());
        // A new code is drawn; the one used is refused from now on.
        QCOMPARE(f.submit_veriCode->text(), QStringLiteral("%1-%2").arg(g::ran1).arg(g::ran2));
        QVERIFY(f.submit_veriCode->text() != used);
        QTest::keyClicks(f.submit_veriField, used);
        // The used code is refused, and no second request goes out.
        click(f.submit_submitButton);
        QCOMPARE(f.message->text(), QStringLiteral("Error: Please copy the verification code exactly as shown."));
        QCOMPARE(server->requests().size(), 1);
    }

    void twentyValues_eachUnderItsOwnKeys_andIdAndTitleStay()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        click(f.submit_editID);
        QVERIFY(type(f.submit_id, QStringLiteral("ULUS-10041")));
        click(f.submit_editTitle);
        QVERIFY(type(f.submit_title, QStringLiteral("Space Race")));
        click(f.submit_editDescription);
        QVERIFY(type(f.submit_description, QStringLiteral("Max Fuel")));
        QStringList texts;
        for (int n = 1; n <= 20; ++n)
            texts.append(QStringLiteral("0xA%1 0xB%1").arg(n, 7, 10, QLatin1Char('0')));
        // Row 7 gets a third word, which the request must not carry.
        texts[6] += QStringLiteral(" third");
        QVERIFY(setValues(f, texts));
        server->setReply(TestHttpServer::reply(200, QByteArray()));
        typeShownCode(f);

        click(f.submit_submitButton);
        QTRY_COMPARE(f.message->text(), QStringLiteral("Cheat submitted successfully!"));

        QCOMPARE(server->requests().size(), 1);
        const QByteArray request = server->requests().first();
        const auto pairs = pairsOf(queryOf(request));
        // 48 keys: code, title and descr, twenty ind and twenty val, then comment, author, enable,
        // approve and Submit.
        QCOMPARE(pairs.size(), 48);
        // 47 '&' for 48 pairs: no value carries an unescaped '&'.
        QCOMPARE(queryOf(request).count('&'), 47);
        QCOMPARE(valueOf(request, "code"), QByteArray("ULUS%2D10041"));
        QCOMPARE(valueOf(request, "title"), QByteArray("Space+Race"));
        QCOMPARE(valueOf(request, "descr"), QByteArray("Max+Fuel"));
        for (int n = 1; n <= 20; ++n) {
            // Each indN and valN is row N's first and second word.
            QCOMPARE(valueOf(request, "ind" + QByteArray::number(n)), "0xA" + QByteArray::number(n).rightJustified(7, '0'));
            QCOMPARE(valueOf(request, "val" + QByteArray::number(n)), "0xB" + QByteArray::number(n).rightJustified(7, '0'));
        }
        QVERIFY(!request.contains("third"));

        // Ready for a further cheat of the same game.
        QCOMPARE(rows(f.submit_id), QStringList{QStringLiteral("ULUS-10041")});
        QCOMPARE(rows(f.submit_title), QStringList{QStringLiteral("Space Race")});
        QCOMPARE(rows(f.submit_description), QStringList{QStringLiteral("Untitled Description")});
        QCOMPARE(rows(f.submit_values), QStringList{kDefaultValue});
    }

    void title_isSentEscaped_data()
    {
        // typed picks how the title gets into its row: through its edit, or set directly when the
        // edit would refuse it.
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("sent");
        // Each of these characters goes out as '%' and two hex digits, the dash and underscore
        // included.
        QTest::newRow("every escaped character") << true << "%&=,/\\][{}`~-_()*^$#!+"
                                                 << QByteArray("%25%26%3D%2C%2F%5C%5D%5B%7B%7D%60%7E%2D%5F%28%29%2A%5E%24%23%21%2B");
        // These characters go out unchanged.
        QTest::newRow("what passes unchanged") << true << "a.b:c;d?e@f'g\"h<i>j|k" << QByteArray("a.b:c;d?e@f'g\"h<i>j|k");
        // '+' becomes %2B, so a '+' in the query is always a space; the space itself is sent as
        // '+'.
        QTest::newRow("plus, percent and a line feed") << false << "1+1 = 100%\nOK"
                                                       << QByteArray("1%2B1+%3D+100%25%0AOK");
        QTest::newRow("carriage return") << false << "a\r\nb" << QByteArray("a%0D%0Ab");
        // A character outside ASCII is sent as its UTF-8 bytes, each escaped.
        QTest::newRow("outside ASCII as UTF-8") << true << QString::fromUtf8("Pok\xC3\xA9mon") << QByteArray("Pok%C3%A9mon");
    }

    void title_isSentEscaped()
    {
        QFETCH(bool, typed);
        QFETCH(QString, title);
        QFETCH(QByteArray, sent);
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        if (typed) {
            click(f.submit_editTitle);
            QVERIFY(type(f.submit_title, title));
        } else {
            // No edit takes a line break: the row is given one, to see the
            // request line stay whole whatever a row holds.
            f.submit_title->SetCell(0, 0, title);
        }
        QCOMPARE(f.submit_title->Cell(0, 0), title);
        server->setReply(TestHttpServer::reply(200, "ok"));
        typeShownCode(f);

        click(f.submit_submitButton);
        QTRY_COMPARE(f.message->text(), QStringLiteral("Cheat submitted successfully!"));

        const QByteArray request = server->requests().value(0);
        QCOMPARE(valueOf(request, "title"), sent);
        // Still one request line, then the three headers.
        QCOMPARE(request.count("\r\n"), 5);
        QCOMPARE(request.count('\n'), 5);
    }

    // Control characters in the rows are escaped: the request line stays one
    // line of printable ASCII that a server cannot split.
    void controlCharacters_areEscapedInTheRequestLine()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        // The edits refuse all of them but the tab: the rows are given them.
        f.submit_title->SetCell(0, 0, QStringLiteral("Tab\there"));
        // The literal is split so that "\x01" and "\x0B" end where they should; written in one
        // piece, the b and c would be read as further hex digits of the escapes.
        f.submit_description->SetCell(0, 0, QStringLiteral("a\x01" "b\x0B" "c\x7F"));
        server->setReply(TestHttpServer::reply(200, "ok"));
        typeShownCode(f);

        click(f.submit_submitButton);
        QTRY_COMPARE(f.message->text(), QStringLiteral("Cheat submitted successfully!"));

        const QByteArray request = server->requests().value(0);
        const QByteArray line = request.left(request.indexOf("\r\n"));
        QCOMPARE(line,
                 QByteArray("GET /index_ins.php?code=XXXX%2D00000&title=Tab%09here&descr=a%01b%0Bc%7F"
                 "&ind1=0x00000000&val1=0x00000000&ind11=0&val11=0&ind2=0&val2=0&ind12=0&val12=0"
                 "&ind3=0&val3=0&ind13=0&val13=0&ind4=0&val4=0&ind14=0&val14=0&ind5=0&val5=0&ind15=0&val15=0"
                 "&ind6=0&val6=0&ind16=0&val16=0&ind7=0&val7=0&ind17=0&val17=0&ind8=0&val8=0&ind18=0&val18=0"
                 "&ind9=0&val9=0&ind19=0&val19=0&ind10=0&val10=0&ind20=0&val20=0"
                 "&comment=&author=&enable=0&approve=0&Submit=Submit HTTP/1.0"));
        // Every byte of the line is printable ASCII, 0x20 to 0x7E.
        for (const char c : line)
            QVERIFY2(c >= 0x20 && c < 0x7F, qPrintable(QString::number(uchar(c), 16)));
    }

    void wronglyCopiedCode_sendsNothing_andCanBeCorrected_data()
    {
        // {1} and {2} are the two halves shown, {3} the second half's first three digits.
        QTest::addColumn<QString>("pattern");
        QTest::newRow("halves swapped") << "{2}-{1}";
        QTest::newRow("a second dash (three parts)") << "{1}-{3}-";
        QTest::newRow("joined by a space") << "{1} {2}";
        QTest::newRow("a half of three digits") << "{1}-{3}";
        QTest::newRow("a blank before the first half") << " {1}-{3}";
        QTest::newRow("empty field") << "";
        QTest::newRow("a half of four letters") << "{1}-abcd";
    }

    void wronglyCopiedCode_sendsNothing_andCanBeCorrected()
    {
        QFETCH(QString, pattern);
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        // With equal halves, swapping them would give the right code.
        if (g::ran1 == g::ran2)
            QSKIP("Both halves were drawn alike");
        const QString second = QString::number(g::ran2);
        // With ran1 = 1234 and ran2 = 5678, "{1}-{3}" gives "1234-567" and "{2}-{1}" gives
        // "5678-1234".
        const QString typed = QString(pattern)
                                  .replace(QStringLiteral("{1}"), QString::number(g::ran1))
                                  .replace(QStringLiteral("{2}"), second)
                                  .replace(QStringLiteral("{3}"), second.left(3));
        const QString code = f.submit_veriCode->text();
        const int ran1 = g::ran1;
        const int ran2 = g::ran2;
        server->setReply(TestHttpServer::reply(200, "ok"));
        QTest::keyClicks(f.submit_veriField, typed);
        QCOMPARE(f.submit_veriField->text(), typed);
        const int beeps = platform::beepCount();

        click(f.submit_submitButton);

        QCOMPARE(f.message->text(), QStringLiteral("Error: Please copy the verification code exactly as shown."));
        QCOMPARE(f.msg1->FillColor(), kRed);
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(f.submit_veriField->text(), typed);
        // The refusal keeps the shown code and both halves: no new code is drawn.
        QCOMPARE(f.submit_veriCode->text(), code);
        QCOMPARE(g::ran1, ran1);
        QCOMPARE(g::ran2, ran2);
        QCOMPARE(rows(f.submit_values), QStringList{kDefaultValue});

        // Corrected, the same shown code sends; the server sees that one request only.
        typeShownCode(f);
        click(f.submit_submitButton);
        QTRY_COMPARE(f.message->text(), QStringLiteral("Cheat submitted successfully!"));
        // The refused attempts sent nothing, so the server saw only the corrected one.
        QCOMPARE(server->requests().size(), 1);
    }

    void failedSubmission_keepsFormAndCode_andSendsAgain_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // ending is how the server finishes after its reply; refused means it no longer listens at
        // all.
        QTest::addColumn<TestHttpServer::Ending>("ending");
        QTest::addColumn<bool>("refused");
        const auto close = TestHttpServer::Ending::close;
        const auto reset = TestHttpServer::Ending::reset;
        QTest::newRow("500") << TestHttpServer::reply(500, "Internal error") << close << false;
        QTest::newRow("404") << TestHttpServer::reply(404, "Not found") << close << false;
        QTest::newRow("302") << TestHttpServer::reply(302, QByteArray(), {{"Location", "/elsewhere"}}) << close << false;
        QTest::newRow("closed without a reply") << QByteArray() << close << false;
        QTest::newRow("100 Continue, then 500")
            << "HTTP/1.1 100 Continue\r\n\r\n" + TestHttpServer::reply(500, "Internal error") << close << false;
        // A head with two Content-Length values that differ.
        QTest::newRow("two differing lengths")
            << TestHttpServer::reply(200, "ok", {{"Content-Length", "60"}}) << close << false;
        // A head whose lines cannot be told apart is no answer.
        QTest::newRow("bare CR line ends in the head, with a length")
            << QByteArray("HTTP/1.0 200 OK\rContent-Length: 8\r\r\n\r\nThanks\r\n") << close << false;
        QTest::newRow("bare CR line ends in the head, no length")
            << QByteArray("HTTP/1.0 200 OK\rServer: x\r\r\n\r\nThanks\r\n") << close << false;
        QTest::newRow("a fold right after the status line")
            << QByteArray("HTTP/1.0 200 OK\r\n Server: x\r\n\r\nThanks") << close << false;
        // A reply that its connection cut before it was known to be whole is
        // no answer, whatever its status said.
        QTest::newRow("200 with no length, then reset")
            << TestHttpServer::reply(200, "Thanks\r\n", {}, -1, false) << reset << false;
        QTest::newRow("200, its head only, then reset") << TestHttpServer::reply(200, QByteArray(), {}, -1, false) << reset << false;
        // The reply announces more body than it sends before the connection goes.
        QTest::newRow("200 closed before its length") << TestHttpServer::reply(200, "Thanks", {}, 60) << close << false;
        QTest::newRow("200 reset before its length") << TestHttpServer::reply(200, "Thanks", {}, 60) << reset << false;
        // The explicit length keeps the NUL, which a constructor from a plain C string would stop
        // at, and the split literal keeps "\0" and "6" from being read as one octal escape.
        QTest::newRow("200 with a NUL inside its length")
            << TestHttpServer::reply(200, "Thanks", {{"Content-Length", QByteArray("2\0" "6", 3)}}, -1, false) << close << false;
        QTest::newRow("refused connection") << QByteArray() << close << true;
    }

    void failedSubmission_keepsFormAndCode_andSendsAgain()
    {
        QFETCH(QByteArray, reply);
        QFETCH(TestHttpServer::Ending, ending);
        QFETCH(bool, refused);
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        click(f.submit_editDescription);
        QVERIFY(type(f.submit_description, QStringLiteral("Moon Jump")));
        const QStringList values{QStringLiteral("0x11111111 0x22222222"), QStringLiteral("0x33333333 0x44444444")};
        QVERIFY(setValues(f, values));
        server->setReply(reply, ending);
        // The connection is refused, so no request is recorded.
        if (refused)
            server->stopListening();
        typeShownCode(f);
        const QString typed = f.submit_veriField->text();
        const QString code = f.submit_veriCode->text();
        const int beeps = platform::beepCount();

        click(f.submit_submitButton);
        // The failure arrives after the network replies, so the text is waited for.
        QTRY_COMPARE(f.message->text(), QStringLiteral("Error: Could not submit cheat."));

        QCOMPARE(f.msg1->FillColor(), kRed);
        QCOMPARE(platform::beepCount() - beeps, 1);
        QCOMPARE(server->requests().size(), refused ? 0 : 1);
        // The form, the typed code and the shown code are kept for a second attempt.
        QCOMPARE(rows(f.submit_description), QStringList{QStringLiteral("Moon Jump")});
        QCOMPARE(rows(f.submit_values), values);
        QCOMPARE(f.submit_veriField->text(), typed);
        QCOMPARE(f.submit_veriCode->text(), code);

        // Submit again with the same typed code, to a server that takes it.
        auto taker = std::make_unique<TestHttpServer>();
        QVERIFY(taker->listenAsUpdateServer());
        taker->setReply(TestHttpServer::reply(200, "ok"));
        click(f.submit_submitButton);
        QTRY_COMPARE(f.message->text(), QStringLiteral("Cheat submitted successfully!"));
        QCOMPARE(taker->requests().size(), 1);
        QCOMPARE(valueOf(taker->requests().first(), "descr"), QByteArray("Moon+Jump"));
        // ind2 is the second row's first word.
        QCOMPARE(valueOf(taker->requests().first(), "ind2"), QByteArray("0x33333333"));
    }

    // The final reply decides, after any interim ones; a whole reply is the
    // answer even while the server keeps the connection open, or resets it
    // once the reply is whole by its length.
    void answeredSubmission_resetsTheFormOnce_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<TestHttpServer::Ending>("ending");
        QTest::newRow("100 Continue, then 200")
            << "HTTP/1.1 100 Continue\r\n\r\n" + TestHttpServer::reply(200, "Thank you") << TestHttpServer::Ending::close;
        QTest::newRow("200, then the connection held open")
            << TestHttpServer::reply(200, "Thank you") << TestHttpServer::Ending::keepOpen;
        QTest::newRow("200 with no length, then closed")
            << TestHttpServer::reply(200, "Thank you", {}, -1, false) << TestHttpServer::Ending::close;
        QTest::newRow("200 whole by its length, then reset")
            << TestHttpServer::reply(200, "Thank you") << TestHttpServer::Ending::reset;
        QTest::newRow("100 Continue, then 200 held open")
            << "HTTP/1.1 100 Continue\r\n\r\n" + TestHttpServer::reply(200, QByteArray()) << TestHttpServer::Ending::keepOpen;
        QTest::newRow("200 with folded headers, held open")
            << QByteArray("HTTP/1.0 200 OK\r\nServer: x\r\n y\r\nContent-Length:\r\n 9\r\n\r\nThank you")
            << TestHttpServer::Ending::keepOpen;
    }

    void answeredSubmission_resetsTheFormOnce()
    {
        QFETCH(QByteArray, reply);
        QFETCH(TestHttpServer::Ending, ending);
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        click(f.submit_editDescription);
        QVERIFY(type(f.submit_description, QStringLiteral("Moon Jump")));
        QVERIFY(setValues(f, {QStringLiteral("0x11111111 0x22222222"), QStringLiteral("0x33333333 0x44444444")}));
        server->setReply(reply, ending);
        typeShownCode(f);
        const QString used = f.submit_veriCode->text();
        const int beeps = platform::beepCount();

        click(f.submit_submitButton);
        QTRY_COMPARE(f.message->text(), QStringLiteral("Cheat submitted successfully!"));

        QCOMPARE(f.msg1->FillColor(), kGreen);
        // A successful submission does not beep.
        QCOMPARE(platform::beepCount(), beeps);
        QCOMPARE(rows(f.submit_description), QStringList{QStringLiteral("Untitled Description")});
        QCOMPARE(rows(f.submit_values), QStringList{kDefaultValue});
        QCOMPARE(f.submit_veriField->text(), QString());
        QVERIFY(f.submit_veriCode->text() != used);
        // The client hangs up; the server saw the one request.
        QTRY_COMPARE(server->openConnections(), 0);
        // One request only: no reply made the client send again.
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(valueOf(server->requests().first(), "descr"), QByteArray("Moon+Jump"));
    }

    void sending_reportsSubmittingUntilTheReply()
    {
        mainWindow* w = formWindow();
        const Form f = Form::of(w);
        // The server takes the request but holds its reply until release().
        server->hold();
        server->setReply(TestHttpServer::reply(200, "ok"));
        typeShownCode(f);

        click(f.submit_submitButton);
        QTRY_COMPARE(f.message->text(), QStringLiteral("Submitting... Please Wait..."));
        QCOMPARE(f.msg1->FillColor(), kBlue);
        QTRY_COMPARE(server->requests().size(), 1);
        // The form is not reset while the reply is awaited.
        QCOMPARE(rows(f.submit_values), QStringList{kDefaultValue});

        server->release();
        QTRY_COMPARE(f.message->text(), QStringLiteral("Cheat submitted successfully!"));
    }

    // The text a refused value puts back is its own, not the one kept for
    // the Cheat Editor's code lines.
    void formValue_refusedAfterACodeLineWasChosen_putsBackItsOwnText()
    {
        mainWindow* w = edtest::load(edtest::twoGames());
        // Index 2 is the Submit Cheat tab, index 0 the Cheat Editor, as these switches use them.
        w->zembrintabs->setCurrentIndex(2);
        clickRow(edtest::list("submit_values"), 0);
        w->zembrintabs->setCurrentIndex(0);
        clickRow(edtest::list("gameList"), 0);
        clickRow(edtest::list("descriptionList"), 0);
        // Choosing the editor's second code line puts that line into g::savedCode.
        clickRow(edtest::list("codeList"), 1);
        QCOMPARE(g::savedCode, QStringLiteral("0x00000002 0x00000022"));

        w->zembrintabs->setCurrentIndex(2);
        click(edtest::button("submit_editValue"));
        // A text the value check refuses.
        QVERIFY(type(edtest::list("submit_values"), QStringLiteral("wrong")));

        // The form's row gets back its own default text, not the editor's code line from
        // g::savedCode.
        QCOMPARE(edtest::list("submit_values")->Cell(0), QStringLiteral("0x00000000 0x00000000"));
        // The Cheat Editor's database is untouched.
        QCOMPARE(g::array_code.at(0).section(u'|', 0, 0), QStringLiteral("0x00000001 0x00000011,0x00000002 0x00000022"));
    }

    // The ID's edit is still open when another "Edit" button of the form is
    // pressed: the ID is checked against the text it had, never against the
    // text that the new edit keeps.
    void openIdEdit_anotherEditButton_checksTheIdFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("refused ID, title's Edit") << "submit_editTitle" << "submit_title" << "bad" << false << "Please edit the Game Title.";
        QTest::newRow("refused ID, cheat name's Edit") << "submit_editDescription" << "submit_description" << "ULUS10041" << false << "Please edit the Code Description.";
        QTest::newRow("good ID, title's Edit") << "submit_editTitle" << "submit_title" << "ULUS-10041" << true << "Please edit the Game Title.";
    }

    void openIdEdit_anotherEditButton_checksTheIdFirst()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, prompt);
        mainWindow* w = formWindow();
        auto* other = w->findChild<ListBox*>(list);
        auto* otherEdit = w->findChild<BevelButton*>(button);
        QVERIFY(other && otherEdit);
        // The other cell's text, which its edit must open with.
        const QString otherText = other->Cell(0, 0);
        const int beeps = platform::beepCount();

        QTest::mouseClick(w->submit_editID, Qt::LeftButton);
        QLineEdit* cell = w->submit_id->ActiveCell();
        QVERIFY(cell);
        // Typed into the open ID cell without Return, so the edit is still open when the other
        // button is pressed.
        QTest::keyClicks(cell, typed);
        QTest::mouseClick(otherEdit, Qt::LeftButton);

        // A refused ID goes back to the form's default, the text it had when its edit opened.
        QCOMPARE(rows(w->submit_id), QStringList{accepted ? typed : QStringLiteral("XXXX-00000")});
        QCOMPARE(platform::beepCount() - beeps, accepted ? 0 : 1);
        // The ID's edit ends (a refusal beeps) before the new edit's prompt.
        QCOMPARE(w->message->text(), prompt);
        QVERIFY(!w->submit_id->ActiveCell());
        QVERIFY(other->ActiveCell());
        QCOMPARE(other->ActiveCell()->selectedText(), otherText);
        // g::savedID now holds the other cell's text, so the ID had to be checked before the new
        // edit stored it.
        QCOMPARE(g::savedID, otherText);
        QCOMPARE(rows(other), QStringList{otherText});
    }
};

ZEMBRIN_UI_TEST_MAIN(TestSubmitCheatTab)
#include "tst_submit.moc"
