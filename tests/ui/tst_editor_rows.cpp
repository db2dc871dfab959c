// A row of the code list is a line of the file, and the one empty row of a
// cheat without lines is none: each edit changes exactly the lines the
// user touched, and Save writes exactly that. Copying a row, however it is
// done, carries what the row shows.
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"

#include "platform/ui/oval.h"
#include "tests/support/testfiles.h"

#include <QClipboard>
#include <QTabWidget>

using namespace edtest;

namespace {

// The two header lines every test file starts with: one game with the ID ULUS-10001 and the title
// Racer [US].
const QByteArray kHead = "_S ULUS-10001\n_G Racer [US]\n";
// The text a new code line or a new form value shows: two zero words joined by one space. It is
// compared with the selected text of a new line and with the copied form value.
const QString kZero = QStringLiteral("0x00000000 0x00000000");

// Builds a whole one-game file from the header, the given cheat lines and one closing "\n". For
// example, game("_C0 HEADER\n") ends in "_C0 HEADER\n\n", and game("") is a game without cheats.
QByteArray game(const QByteArray& cheats)
{
    return kHead + cheats + "\n";
}

// One step of the user's, by name: "cheat N" and "line N" click a row,
// "+line", "-line", "+cheat" press the buttons (a "+" then ends its edit
// with Return, as it is opened), "return" opens the chosen line and ends
// the edit without a change, "sort" sorts the chosen game's cheats.
void step(const QString& what)
{
    // Words are split on single spaces, so "cheat 1" gives {"cheat", "1"}. A "name" step carries
    // only its second word, so a name holds no space.
    const QStringList words = what.split(u' ');
    if (words.at(0) == u"cheat") {
        // The row number comes from toInt, so a word that is not a number clicks row 0.
        clickRow(list("descriptionList"), words.at(1).toInt());
    } else if (words.at(0) == u"line") {
        clickRow(list("codeList"), words.at(1).toInt());
    } else if (what == u"+line" || what == u"+cheat") {
        // One branch serves both plus buttons: "+line" edits the code list through addCode, and
        // "+cheat" edits the description list through addDescription.
        ListBox* edited = list(what == u"+line" ? "codeList" : "descriptionList");
        press(what == u"+line" ? "addCode" : "addDescription");
        // The press must have opened a cell for editing. Return then goes to that cell and ends
        // the edit with the text the cell was given. A failed QVERIFY leaves only step(), so the
        // caller checks currentTestFailed afterwards.
        QVERIFY(edited->ActiveCell());
        QTest::keyClick(edited->ActiveCell(), Qt::Key_Return);
    } else if (words.at(0) == u"name") {
        // Edit opens the chosen cheat's name cell. Everything in it is selected first so the typed
        // word replaces the old name instead of being added to it.
        press("editDescription");
        QLineEdit* cell = list("descriptionList")->ActiveCell();
        QVERIFY(cell);
        cell->selectAll();
        QTest::keyClicks(cell, words.at(1));
        QTest::keyClick(cell, Qt::Key_Return);
    } else if (what == u"-line") {
        press("removeCode");
    } else if (what == u"return") {
        // Opens the chosen code line and ends the edit with its text unchanged. The unchanged text
        // must be accepted: no "Invalid Entry" message, and msg1 green (0x00FF00). The data row
        // with "_L not a line" depends on this.
        press("editCode");
        QVERIFY(list("codeList")->ActiveCell());
        QTest::keyClick(list("codeList")->ActiveCell(), Qt::Key_Return);
        QVERIFY(!message().startsWith(QStringLiteral("Invalid Entry")));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0x00, 0xFF, 0x00));
    } else if (what == u"sort") {
        // The chosen cheat's row is clicked again so the description list has the focus and the
        // sort item sorts codes, not games.
        clickRow(list("descriptionList"), list("descriptionList")->ListIndex());
        clickToolbar(mainWin()->sortButton);
    } else {
        // An unknown step name fails the test, so a mistyped data row cannot pass by doing
        // nothing.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + what));
    }
}

// A list of either tab and a way to reach its row: the tab, the rows
// chosen before it, and its row.
ListBox* chooseRowOf(const QString& name)
{
    // Lists named submit_ lie on the Submit Cheat tab, index 2, which is shown first so its rows
    // can be clicked.
    if (name.startsWith(u"submit_")) {
        find<QTabWidget>("zembrintabs")->setCurrentIndex(2);
    } else {
        // The other lists are filled only once game 0 is chosen, and the code list also needs
        // cheat 0 chosen.
        clickRow(list("gameList"), 0);
        if (name == u"codeList")
            clickRow(list("descriptionList"), 0);
    }
    ListBox* chosen = find<ListBox>(name.toLatin1().constData());
    // Row 0 of the list is clicked last, so that list holds the focus and the chosen row that Copy
    // works on.
    clickRow(chosen, 0);
    return chosen;
}

} // namespace

// Each test function loads its own file into a temporary folder, so no test depends on another
// test's file.
class TestEditorRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and before every data row of a data-driven test, so each row
    // starts from what resetAll leaves.
    void init() { uitest::resetAll(); }

    // Each row gives the file, the user's steps and the exact bytes Save must write. "_L \n" is a
    // line with no text, while a cheat with no _L at all is a cheat without lines.
    void editSequence_savedByteForByte_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray line1 = "_L 0x00000001 0x00000002\n";
        const QByteArray line2 = "_L 0x00000003 0x00000004\n";
        const QByteArray emptyLine = "_L \n";
        QTest::newRow("the other line removed, the empty line first")
            << game("_C0 TWO\n" + emptyLine + line1) << QStringList{"cheat 0", "line 1", "-line"}
            << game("_C0 TWO\n" + emptyLine);
        QTest::newRow("the other line removed, the empty line last")
            << game("_C0 TWO\n" + line1 + emptyLine) << QStringList{"cheat 0", "line 0", "-line"}
            << game("_C0 TWO\n" + emptyLine);
        QTest::newRow("one of two empty lines removed")
            << game("_C0 TWO\n" + emptyLine + emptyLine) << QStringList{"cheat 0", "line 1", "-line"}
            << game("_C0 TWO\n" + emptyLine);
        // A cheat without lines shows one empty row, yet that row is no line. Pressing "+" must
        // write exactly one zero line, not an empty line followed by a zero line.
        QTest::newRow("+ on a cheat without lines")
            << game("_C0 HEADER\n") << QStringList{"cheat 0", "+line"}
            << game("_C0 HEADER\n_L 0x00000000 0x00000000\n");
        // The new zero line must land under HEADER, the second cheat, while A and B keep their own
        // lines unchanged.
        QTest::newRow("+ on a cheat without lines, among others")
            << game("_C1 A\n" + line1 + "_C0 HEADER\n_C0 B\n" + line2) << QStringList{"cheat 1", "+line"}
            << game("_C1 A\n" + line1 + "_C0 HEADER\n_L 0x00000000 0x00000000\n_C0 B\n" + line2);
        // Adding a line and removing it again must give back the file exactly.
        QTest::newRow("+ then - on the new line")
            << game("_C1 A\n" + line1 + line2) << QStringList{"cheat 0", "+line", "-line"}
            << game("_C1 A\n" + line1 + line2);
        QTest::newRow("+ then - on the new line, after the only empty line")
            << game("_C0 TWO\n" + emptyLine + "_C1 A\n" + line1) << QStringList{"cheat 0", "+line", "-line"}
            << game("_C0 TWO\n" + emptyLine + "_C1 A\n" + line1);
        QTest::newRow("+, then the empty line removed")
            << game("_C0 TWO\n" + emptyLine) << QStringList{"cheat 0", "+line", "line 0", "-line"}
            << game("_C0 TWO\n_L 0x00000000 0x00000000\n");
        QTest::newRow("Return unchanged on the only, empty line")
            << game("_C0 TWO\n" + emptyLine) << QStringList{"cheat 0", "line 0", "return"}
            << game("_C0 TWO\n" + emptyLine);
        // Ending an edit of the empty row of HEADER without a change must not write an "_L \n"
        // line under it.
        QTest::newRow("Return unchanged on the empty row of a cheat without lines")
            << game("_C0 HEADER\n_C1 A\n" + line1) << QStringList{"cheat 0", "line 0", "return"}
            << game("_C0 HEADER\n_C1 A\n" + line1);
        // A line the check would refuse is still saved as it was when Return leaves its text
        // unchanged.
        QTest::newRow("Return unchanged on a line the check refuses")
            << game("_C1 A\n_L not a line\n") << QStringList{"cheat 0", "line 0", "return"}
            << game("_C1 A\n_L not a line\n");
        QTest::newRow("sorted between, then the other line removed")
            << game("_C0 TWO\n" + emptyLine + line1 + "_C1 ONE\n" + line2)
            << QStringList{"cheat 0", "sort", "cheat 1", "line 1", "-line"}
            << game("_C1 ONE\n" + line2 + "_C0 TWO\n" + emptyLine);
        // After the sort, A comes before HEADER, so cheat 1 is now HEADER. "+" gives HEADER its
        // zero line, below A.
        QTest::newRow("sorted between, then + on a cheat without lines")
            << game("_C0 HEADER\n_C1 A\n" + line1) << QStringList{"cheat 0", "sort", "cheat 1", "+line"}
            << game("_C1 A\n" + line1 + "_C0 HEADER\n_L 0x00000000 0x00000000\n");
        // The one empty row of a game without cheats is no cheat either.
        QTest::newRow("+ on a game without cheats")
            << game("") << QStringList{"+cheat"} << game("_C0 New Code\n_L 0x00000000 0x00000000\n");
        // Naming that row, or giving it a line, makes it a cheat, shown
        // and written switched off.
        QTest::newRow("the empty row of a game without cheats named")
            << game("") << QStringList{"cheat 0", "name Alpha"} << game("_C0 Alpha\n");
        // Adding a line to the empty row of a game without cheats writes a cheat with an empty
        // name ("_C0 ") that holds the zero line.
        QTest::newRow("+ line on a game without cheats")
            << game("") << QStringList{"cheat 0", "+line"} << game("_C0 \n_L 0x00000000 0x00000000\n");
    }
    // Runs each step, then saves, compares the file byte for byte and reads it back. A failure
    // inside step() or verifyInStep() returns only from that helper, so currentTestFailed is
    // checked after each call to stop at the first failing step.
    void editSequence_savedByteForByte()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        const QString path = uitest::loadFromDisk(dir, file);
        QVERIFY(!path.isEmpty());
        // Every file here holds a single game, so row 0 is chosen before any step runs.
        clickRow(list("gameList"), 0);

        // std::as_const keeps the range-for from detaching the shared QStringList.
        for (const QString& s : std::as_const(steps)) {
            step(s);
            if (QTest::currentTestFailed())
                return;
            verifyInStep();
            if (QTest::currentTestFailed())
                return;
        }

        // Save is pressed through its toolbar action; its message must report success before the
        // bytes are compared.
        clickToolbar(mainWin()->saveDBButton);
        QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
        QCOMPARE(testfiles::readBytes(path), saved);
        // Read back, the lists show what they showed before the save.
        const QStringList lines = editor::rows(list("codeList"));
        const int cheat = list("descriptionList")->ListIndex();
        QVERIFY(mainWin()->LoadDatabase(path));
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), cheat);
        QCOMPARE(editor::rows(list("codeList")), lines);
    }

    // "+" on a cheat without lines shows the new line alone.
    void addLine_cheatWithoutLines_theNewLineAlone()
    {
        // A file with a single cheat that has no lines; its code list starts with one empty row.
        QTemporaryDir dir;
        QVERIFY(!uitest::loadFromDisk(dir, game("_C0 HEADER\n")).isEmpty());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        QCOMPARE(list("codeList")->ListCount(), 1);

        press("addCode");

        // The count is still 1 after "+", so the new line takes the place of the empty row instead
        // of being added next to it. Its cell is open, with the zero text selected for typing
        // over.
        QCOMPARE(list("codeList")->ListCount(), 1);
        QCOMPARE(list("codeList")->ListIndex(), 0);
        QVERIFY(list("codeList")->ActiveCell());
        QCOMPARE(list("codeList")->ActiveCell()->selectedText(), kZero);
        QCOMPARE(message(), QStringLiteral("Value added... Edit name please."));
    }

    // Each of the ten table rows is tried with both ways of copying, giving twenty data rows named
    // "<row>, <way>".
    void copyRow_carriesWhatTheRowShows_data()
    {
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QByteArray>("cheats");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("way");
        // The form rows need no cheats: their lists show the values they start with, which are the
        // same texts the layout test's table expects. An empty shown text belongs to the two empty
        // code rows.
        const struct {
            const char* name;
            const char* list;
            QByteArray cheats;
            QString shown;
        } rows[] = {
            {"the only, empty line", "codeList", "_C0 TWO\n_L \n", QString()},
            {"the empty row of a cheat without lines", "codeList", "_C0 HEADER\n", QString()},
            {"a line with separators", "codeList", "_C1 A\n_L 0x00000001 0x00000002 a,b|c\n",
             QStringLiteral("0x00000001 0x00000002 a,b|c")},
            {"a name with a semicolon", "descriptionList", "_C1 A;B\n_L 0x00000001 0x00000002\n",
             QStringLiteral("A;B")},
            {"a title", "gameList", "_C1 A\n_L 0x00000001 0x00000002\n", QStringLiteral("Racer [US]")},
            {"a game ID", "gameID", "_C1 A\n_L 0x00000001 0x00000002\n", QStringLiteral("ULUS-10001")},
            {"the form's game ID", "submit_id", "", QStringLiteral("XXXX-00000")},
            {"the form's title", "submit_title", "", QStringLiteral("Untitled Game")},
            {"the form's description", "submit_description", "", QStringLiteral("Untitled Description")},
            {"a form value", "submit_values", "", kZero},
        };
        // The inner list gives the two ways, and addRow formats each data row's name from the
        // table row and the way.
        for (const auto& row : rows) {
            for (const char* way : {"Ctrl+C", "Edit menu"})
                QTest::addRow("%s, %s", row.name, way) << QString::fromLatin1(row.list) << row.cheats << row.shown
                                                      << QString::fromLatin1(way);
        }
    }
    // Copies the chosen row by Ctrl+C or by the Edit menu's Copy, then compares the clipboard with
    // the row's text. It then pastes that text back into the row's cell to check that it is
    // accepted as typed input.
    void copyRow_carriesWhatTheRowShows()
    {
        QFETCH(QString, listName);
        QFETCH(QByteArray, cheats);
        QFETCH(QString, shown);
        QFETCH(QString, way);
        QTemporaryDir dir;
        QVERIFY(!uitest::loadFromDisk(dir, game(cheats)).isEmpty());
        ListBox* chosen = chooseRowOf(listName);
        // The list itself must have the focus, with no cell open, so the copy comes from the list
        // and not from a line edit.
        QVERIFY(chosen->hasFocus());
        QVERIFY(!chosen->ActiveCell());
        // The clipboard is set to "before" first. An empty expected result then proves the copy
        // wrote empty text, not that nothing happened.
        QApplication::clipboard()->setText(QStringLiteral("before"));

        QString copied;
        if (way == u"Ctrl+C") {
            QTest::keySequence(chosen, QKeySequence::Copy);
            copied = QApplication::clipboard()->text();
        } else {
            // EnableMenuItems is called first so Copy's enabled state matches the current focus.
            // Copy must be enabled before it is triggered.
            mainWin()->EnableMenuItems();
            QVERIFY(mainWin()->EditCopy()->isEnabled());
            mainWin()->EditCopy()->trigger();
            copied = QApplication::clipboard()->text();
        }
        // The clipboard must hold exactly the row's text. The next check also rules out the open
        // box character U+2423 anywhere in the copy.
        QCOMPARE(copied, shown);
        QVERIFY(!copied.contains(QChar(0x2423)));

        // The copy goes back into a cell as any typed text does.
        if (shown.isEmpty() || listName == u"gameList")
            return;
        // Pasting the copy into row 0's cell and pressing Return must neither beep nor report an
        // error. Empty rows and the game list stop before this part.
        const int beeps = platform::beepCount();
        // The text the cell may put back is given by pointer: none for a cheat's name,
        // g::savedCode for a code line or a form value, and g::savedID for the remaining lists.
        QString* keep = listName == u"descriptionList" ? nullptr
            : listName == u"codeList" || listName == u"submit_values" ? &g::savedCode
                                                                      : &g::savedID;
        QVERIFY(editor::openCell(chosen, 0, keep));
        QVERIFY(uitest::pasteAndReturn(chosen, copied));
        QCOMPARE(platform::beepCount(), beeps);
        QVERIFY(!message().startsWith(QStringLiteral("Error")));
    }

    // With no row chosen, nothing is copied.
    void copyRow_noRowChosen_clipboardKept()
    {
        // Clicking below the last row clears the choice, so ListIndex is -1.
        QTemporaryDir dir;
        QVERIFY(!uitest::loadFromDisk(dir, game("_C1 A\n_L 0x00000001 0x00000002\n")).isEmpty());
        ListBox* games = list("gameList");
        clickBelowRows(games);
        QCOMPARE(games->ListIndex(), -1);
        QApplication::clipboard()->setText(QStringLiteral("before"));

        // With no row chosen, Ctrl+C must leave the clipboard as it was set ("before").
        QTest::keySequence(games, QKeySequence::Copy);

        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }
};

// The moc include below is needed because TestEditorRows declares Q_OBJECT inside this .cpp file.
ZEMBRIN_UI_TEST_MAIN(TestEditorRows)
#include "tst_editor_rows.moc"
