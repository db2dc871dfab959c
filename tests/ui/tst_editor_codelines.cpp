/*
 * Drives the cheat editor's code-line list through clicks and typing, then checks the message
 * text, the message oval colour, the beep count, the shown rows and the globals after each step.
 * Qt Test calls init before every test function, so each test starts from what uitest::resetAll
 * sets up. It then loads a small database and clicks a game row, then a cheat row, then a code
 * row, in that order, because each list is filled from the row chosen in the one before it. The
 * expected strings show that g::array_code holds one string per game, with cheats joined by '|'
 * and each cheat's lines joined by ','.
 */
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"

#include "database/packing.h"
#include "platform/ui/oval.h"

using namespace edtest;

namespace {

// The first cheat's three lines; each is two ten-character words.
const QString kA = QStringLiteral("0x0000000A 0x000000AA");
const QString kB = QStringLiteral("0x0000000B 0x000000BB");
const QString kC = QStringLiteral("0x0000000C 0x000000CC");
// The only line of the second cheat.
const QString kOther = QStringLiteral("0x00000001 0x00000001");
// The line that addCode puts into a new row.
const QString kZero = QStringLiteral("0x00000000 0x00000000");
// Shown for every typed line that fails the format check.
const QString kRefusal = QStringLiteral("Invalid Entry. Values must be in 0xXXXXXXXX 0xYYYYYYYY format.");

// One game with the cheats First (lines A, B, C) and Second (one line);
// the cheat at row cheat chosen.
mainWindow* chooseCheat(int cheat)
{
    // The codes field holds cheat 0's lines kA,kB,kC, then '|', then cheat 1's line kOther; "1,0"
    // gives one enabled flag per cheat. So chooseCheat(0) shows three rows and chooseCheat(1)
    // shows one.
    mainWindow* w = load({{QStringLiteral("Lines [US]"), QStringLiteral("ULUS-00001"), QStringLiteral("First;Second"),
                           kA + u',' + kB + u',' + kC + u'|' + kOther, QStringLiteral("1,0")}});
    clickRow(list("gameList"), 0);
    clickRow(list("descriptionList"), cheat);
    return w;
}

// Chooses the row, opens its edit, and types the text; the tests read the edit's outcome right
// after type returns.
void editLine(int row, const QString& text)
{
    clickRow(list("codeList"), row);
    click(button("editCode"));
    type(list("codeList"), text);
}

} // namespace

class TestEditorCodeLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void chooseLine_keepsItsTextAndEnablesItsButtons()
    {
        chooseCheat(0);
        // Choosing a cheat chooses no code row, so both buttons start disabled.
        QVERIFY(!button("removeCode")->isEnabled());
        QVERIFY(!button("editCode")->isEnabled());

        clickRow(list("codeList"), 1);

        // g::savedCode takes the text of the chosen row; refusals put this text back later.
        QCOMPARE(g::savedCode, kB);
        QVERIFY(button("removeCode")->isEnabled());
        QVERIFY(button("editCode")->isEnabled());
        QCOMPARE(g::codeSelected, 0);
    }

    // Every row here is accepted: a capital X, a trailing space, a third word and letters that are
    // not hexadecimal all pass. The check therefore tests the shape of the first two words, not
    // their digits.
    void editLine_accepted_storedAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("plain") << "0x12345678 0x9ABCDEF0";
        QTest::newRow("capital X") << "0X12345678 0X9ABCDEF0";
        QTest::newRow("trailing space") << "0x12345678 0x9ABCDEF0 ";
        QTest::newRow("third word") << "0x12345678 0x9ABCDEF0 note";
        QTest::newRow("not hexadecimal") << "Zxqwertyui 1xasdfghjk";
    }
    void editLine_accepted_storedAsTyped()
    {
        QFETCH(QString, typed);
        chooseCheat(0);
        clickRow(list("codeList"), 1);
        click(button("editCode"));
        // The edit opens with the row's whole text selected, so typing replaces it.
        QCOMPARE(message(), QStringLiteral("Please edit the Value."));
        QCOMPARE(list("codeList")->ActiveCell()->selectedText(), kB);

        type(list("codeList"), typed);

        QCOMPARE(message(), QStringLiteral("Value edit complete."));
        // A success turns the msg1 oval green.
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0x00, 0xFF, 0x00));
        // Only the second line of cheat 0 changes; the rest of the string is rebuilt with the same
        // text and separators.
        QCOMPARE(g::array_code.at(0), kA + u',' + typed + u',' + kC + u'|' + kOther);
        QCOMPARE(editor::rows(list("codeList")), (QStringList{kA, typed, kC}));
    }

    void editLine_secondOfTwo_onlyThatLineChanges()
    {
        // Two cheats, the second with lines kA,kB. Editing its row 1 must change only the text
        // after '|'.
        load({{QStringLiteral("Two"), QStringLiteral("ULUS-00001"), QStringLiteral("P;Q"),
               kOther + u'|' + kA + u',' + kB, QStringLiteral("1,1")}});
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 1);

        editLine(1, kC);

        QCOMPARE(g::array_code.at(0), kOther + u'|' + kA + u',' + kC);
    }

    void editLine_refused_putsBackTheSelectedText_data()
    {
        QTest::addColumn<QString>("typed");
        // Each row fails the shape check: an empty word, a missing word, a nine-character word, or
        // no x in second place.
        QTest::newRow("two spaces") << "0x00000000  0x00000000";
        QTest::newRow("one word") << "0x00000000";
        QTest::newRow("empty") << "";
        QTest::newRow("short word") << "0x0000000 0x00000000";
        QTest::newRow("no x") << "0000000000 0x00000000";
    }
    void editLine_refused_putsBackTheSelectedText()
    {
        QFETCH(QString, typed);
        chooseCheat(0);
        const QString before = g::array_code.at(0);
        const int beeps = platform::beepCount();
        clickRow(list("codeList"), 2);
        click(button("editCode"));
        // Backspace clears the cell before typing, so the restored kC cannot come from the cell;
        // it can only come from the text saved when the row was chosen.
        QTest::keyClick(list("codeList")->ActiveCell(), Qt::Key_Backspace);

        type(list("codeList"), typed);

        QCOMPARE(message(), kRefusal);
        // A refusal turns the msg2 oval red and beeps once.
        QCOMPARE(find<Oval>("msg2")->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(list("codeList")->Cell(2, 0), kC);
        // A refused edit leaves the stored codes as they were.
        QCOMPARE(g::array_code.at(0), before);
    }

    void editLine_acceptedThenRefused_keepsTheAcceptedText()
    {
        // After an accepted edit, the saved text must be the new line, so a later refusal on this
        // row puts back kZero, not kA.
        chooseCheat(0);
        editLine(0, kZero);
        QCOMPARE(g::array_code.at(0), kZero + u',' + kB + u',' + kC + u'|' + kOther);

        // Edit the same row again without choosing it anew, and fail the check.
        click(button("editCode"));
        type(list("codeList"), QStringLiteral("wrong"));

        QCOMPARE(message(), kRefusal);
        QCOMPARE(list("codeList")->Cell(0, 0), kZero);
        QCOMPARE(g::array_code.at(0), kZero + u',' + kB + u',' + kC + u'|' + kOther);

        // A later rebuild from the rows keeps it too.
        clickRow(list("codeList"), 2);
        // Removing a row rebuilds the codes from the rows, so the accepted text must be in the row
        // as well as in the global.
        click(button("removeCode"));
        QCOMPARE(g::array_code.at(0), kZero + u',' + kB + u'|' + kOther);
    }

    void editLine_separatorsTyped_cheatsStayInStep()
    {
        chooseCheat(0);

        // The typed line holds ',' and '|', which would otherwise split it into more lines and
        // cheats.
        editLine(0, QStringLiteral("0x0000,0|0 0x00|00,00 x,y|z"));

        // The stored string must still split into two cheats and three lines, so the line was
        // stored in a protected form.
        const QStringList cheats = g::split(g::array_code.at(0), g::kCheatSep);
        QCOMPARE(cheats.size(), 2);
        const QStringList lines = g::split(cheats.at(0), g::kLineSep);
        QCOMPARE(lines.size(), 3);
        // Unprotecting gives back exactly what was typed, and the cell shows the stored, protected
        // form.
        QCOMPARE(g::unprotectCodeLine(lines.at(0)), QStringLiteral("0x0000,0|0 0x00|00,00 x,y|z"));
        QCOMPARE(list("codeList")->Cell(0, 0), lines.at(0));
        QCOMPARE(cheats.at(1), kOther);

        // Cheat 1 still shows only its own line, so no '|' in the typed text began a new cheat.
        clickRow(list("descriptionList"), 1);
        QCOMPARE(editor::rows(list("codeList")), QStringList{kOther});
    }

    // A line is written in the file's encoding: a character it has no byte
    // for is refused, never saved as "?".
    void editLine_charactersCheatDbCannotStore_refused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Only the é row is expected to pass. It is also the only row that is stored and that does
        // not beep.
        QTest::newRow("fullwidth digits") << QStringLiteral(u"0x１２３４５６７８ 0x00000000") << false;
        QTest::newRow("Cyrillic") << QStringLiteral(u"0xАБВГДЕЖЗ 0x00000000") << false;
        QTest::newRow("emoji after the words") << QStringLiteral(u"0x00000001 0x00000001 🔥") << false;
        QTest::newRow("fullwidth comma") << QStringLiteral(u"0x00000001 0x00000001 a\uFF0Cb") << false;
        QTest::newRow("e acute after the words") << QStringLiteral(u"0x00000001 0x00000001 é") << true;
    }
    void editLine_charactersCheatDbCannotStore_refused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        chooseCheat(0);
        const QString before = g::array_code.at(0);
        const int beeps = platform::beepCount();

        editLine(1, typed);

        if (accepted) {
            QCOMPARE(message(), QStringLiteral("Value edit complete."));
            QCOMPARE(g::array_code.at(0), kA + u',' + typed + u',' + kC + u'|' + kOther);
            QCOMPARE(platform::beepCount(), beeps);
            return;
        }
        // This refusal has its own message, turns msg1 red and puts the three rows back unchanged.
        QCOMPARE(message(), QStringLiteral("Error: This text holds characters that cheat.db cannot store."));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(editor::rows(list("codeList")), (QStringList{kA, kB, kC}));
        QCOMPARE(g::array_code.at(0), before);
    }

    // A line read from the file keeps its separator when its edit is left.
    void editLine_lineWithSeparatorFromTheFile_leftWithEscape_stays()
    {
        // Protecting the separators lets the file hold one line with ',' and '|' as one cheat's
        // single line.
        const QString line = g::protectCodeLine(QStringLiteral("0x00000001 0x00000001 a,b|c"));
        load({{QStringLiteral("Lines [US]"), QStringLiteral("ULUS-00001"), QStringLiteral("First"), line,
               QStringLiteral("1")}});
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        clickRow(list("codeList"), 0);
        click(button("editCode"));
        const int beeps = platform::beepCount();

        // Escape leaves the edit without typing. The message and unchanged beep count show it ends
        // as a completed edit, and the protected line must be stored unchanged.
        escape(list("codeList"));

        QCOMPARE(message(), QStringLiteral("Value edit complete."));
        QCOMPARE(platform::beepCount(), beeps);
        QCOMPARE(g::array_code.at(0), line);
    }

    void removeLine_selectsTheNext_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("selected");
        // The same index stays selected unless it was the last row; then the new last row is
        // chosen. For example, removing row 2 of three leaves two rows and selects row 1, kB.
        QTest::newRow("first of three") << 0 << QStringList{kB, kC} << 0;
        QTest::newRow("middle of three") << 1 << QStringList{kA, kC} << 1;
        QTest::newRow("last of three: the new last") << 2 << QStringList{kA, kB} << 1;
    }
    void removeLine_selectsTheNext()
    {
        QFETCH(int, removed);
        QFETCH(QStringList, lines);
        QFETCH(int, selected);
        chooseCheat(0);
        clickRow(list("codeList"), removed);

        click(button("removeCode"));

        QCOMPARE(message(), QStringLiteral("Value removed from code 'First'"));
        QCOMPARE(editor::rows(list("codeList")), lines);
        QCOMPARE(g::array_code.at(0), lines.join(u',') + u'|' + kOther);
        QCOMPARE(list("codeList")->ListIndex(), selected);
        // g::savedCode follows the row chosen after the removal.
        QCOMPARE(g::savedCode, lines.at(selected));
        QVERIFY(button("removeCode")->isEnabled());
        // Removing a line leaves the cheat names as they were.
        QCOMPARE(g::array_description.at(0), QStringLiteral("First;Second"));
    }

    // After row 0 goes, the rows are kB,kC. Removing row 1, now the last, leaves one row and
    // selects row 0.
    void removeLine_oneOfTwo_selectsRowZero()
    {
        chooseCheat(0);
        clickRow(list("codeList"), 0);
        click(button("removeCode"));
        clickRow(list("codeList"), 1);
        click(button("removeCode"));
        QCOMPARE(editor::rows(list("codeList")), QStringList{kB});
        QCOMPARE(list("codeList")->ListIndex(), 0);
        QCOMPARE(g::array_code.at(0), kB + u'|' + kOther);
    }

    void removeLine_onlyLine_refused()
    {
        // Cheat 1 has a single line, so removing it is refused and nothing changes.
        chooseCheat(1);
        clickRow(list("codeList"), 0);
        const int beeps = platform::beepCount();

        click(button("removeCode"));

        QCOMPARE(message(), QStringLiteral("Error: You must have at least 1 value for this description!"));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(editor::rows(list("codeList")), QStringList{kOther});
        QCOMPARE(g::array_code.at(0), kA + u',' + kB + u',' + kC + u'|' + kOther);
    }

    void addLine_accepted_storedAtTheEnd()
    {
        chooseCheat(1);

        // addCode appends kZero, selects it, enables removal and opens its edit with the text
        // selected, so typing replaces the default.
        click(button("addCode"));

        QCOMPARE(message(), QStringLiteral("Value added... Edit name please."));
        QCOMPARE(editor::rows(list("codeList")), (QStringList{kOther, kZero}));
        QCOMPARE(list("codeList")->ListIndex(), 1);
        QCOMPARE(g::savedCode, kZero);
        QVERIFY(button("removeCode")->isEnabled());
        QCOMPARE(list("codeList")->ActiveCell()->selectedText(), kZero);

        type(list("codeList"), kC);

        // The new line follows kOther in cheat 1's part, joined by ','.
        QCOMPARE(g::array_code.at(0), kA + u',' + kB + u',' + kC + u'|' + kOther + u',' + kC);
        QCOMPARE(message(), QStringLiteral("Value edit complete."));
        // Choosing another cheat and then cheat 1 again fills the rows from the stored string, so
        // this checks what was stored.
        clickRow(list("descriptionList"), 0);
        clickRow(list("descriptionList"), 1);
        QCOMPARE(editor::rows(list("codeList")), (QStringList{kOther, kC}));
    }

    // Escape ends the edit with the default line, which is accepted; a
    // refusal puts the default line back. Either way the new line stays, as
    // its row shows it.
    void addLine_endedWithoutTypingALine_data()
    {
        QTest::addColumn<bool>("withEscape");
        QTest::addColumn<QString>("typed");
        QTest::newRow("refused") << false << "not a line";
        QTest::newRow("left with Escape") << true << "";
    }
    void addLine_endedWithoutTypingALine()
    {
        QFETCH(bool, withEscape);
        QFETCH(QString, typed);
        chooseCheat(1);
        click(button("addCode"));

        if (withEscape)
            escape(list("codeList"));
        else
            type(list("codeList"), typed);

        QCOMPARE(message(), withEscape ? QStringLiteral("Value edit complete.") : kRefusal);
        QCOMPARE(editor::rows(list("codeList")), (QStringList{kOther, kZero}));
        const QStringList lines{kOther, kZero};
        // In both cases kZero is stored as cheat 1's second line.
        QCOMPARE(g::array_code.at(0), kA + u',' + kB + u',' + kC + u'|' + lines.join(u','));
        clickRow(list("descriptionList"), 0);
        clickRow(list("descriptionList"), 1);
        QCOMPARE(editor::rows(list("codeList")), lines);
    }

    void addLine_thenRemoveAnother_keepsTheNewLine()
    {
        chooseCheat(0);
        click(button("addCode"));
        escape(list("codeList"));
        clickRow(list("codeList"), 0);
        click(button("removeCode"));
        // The escaped new line kZero remains at the end after row 0 is removed and the rows are
        // rebuilt.
        QCOMPARE(g::array_code.at(0), kB + u',' + kC + u',' + kZero + u'|' + kOther);
    }

    // The form on the Submit Cheat tab keeps the text its refusals put back
    // in the same global as the code line list.
    void editLine_refusedAfterAFormValueWasChosen_putsBackItsOwnLine()
    {
        // Chooses row 1 of cheat 0, then adds a value on tab 2's form. That form puts its refusals
        // back from the same global, so the later refusal must still restore the code list's own
        // line.
        load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        clickRow(list("codeList"), 1);
        auto* tabs = find<QTabWidget>("zembrintabs");
        tabs->setCurrentIndex(2);
        press("submit_addValue");
        type(list("submit_values"), QStringLiteral("0x0BADF00D 0x0BADF00D"));
        tabs->setCurrentIndex(0);

        press("editCode");
        type(list("codeList"), QStringLiteral("not a line"));

        QCOMPARE(message(), QStringLiteral("Invalid Entry. Values must be in 0xXXXXXXXX 0xYYYYYYYY format."));
        // section(u'|', 0, 0) takes the first cheat's part, which split(u',') turns into its
        // lines.
        const QString codes = twoGames().at(0).codes;
        QCOMPARE(editor::rows(list("codeList")), codes.section(u'|', 0, 0).split(u','));
        QCOMPARE(g::array_code.at(0), codes);
        verifyInStep();
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorCodeLines)
#include "tst_editor_codelines.moc"
