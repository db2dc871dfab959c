/*
 * Covers the cheat half of the editor: choosing, adding, removing and renaming cheats, their
 * enabled box, the sort item tied to the cheat list, and names and lines that contain separators.
 * Each test loads a database into module g with load() or from a fixture, then drives the lists
 * with clicks and keys. It then checks that the three strings of the game stay in step: names
 * joined by ';', lines by ',' and cheats by '|', and flags by ','. It also checks the lists, the
 * message label, the oval colours and the beep count.
 */
#include "tests/support/testmain.h"
#include "tests/support/editortest.h"

#include "database/packing.h"
#include "platform/ui/oval.h"
#include "tests/support/testfiles.h"

#include <QLocale>
#include <QStyledItemDelegate>

using namespace edtest;

namespace {

// The first game of twoGames() chosen.
mainWindow* chooseAlpha()
{
    // Loads twoGames() and clicks Alpha's row so the cheat list fills with One, Two and Three. The
    // window is returned for tests that need its actions.
    mainWindow* w = load(twoGames());
    clickRow(list("gameList"), 0);
    return w;
}

// Asks about the nine cheat controls. The tests compare the result with the names they expect to
// be enabled, so it lists the enabled ones.
QStringList enabledCheatControls()
{
    return enabledControls({"descriptionList", "addDescription", "removeDescription", "editDescription",
                            "codeEnabled", "codeList", "addCode", "removeCode", "editCode"});
}

// These are Alpha's lines as twoGames() joins them, so kOne holds two lines separated by ','.
const QString kOne = QStringLiteral("0x00000001 0x00000011,0x00000002 0x00000022");
const QString kTwo = QStringLiteral("0x00000003 0x00000033");
const QString kThree = QStringLiteral("0x00000004 0x00000044");

// Passes the item's stored data through the delegate's displayText, so a test sees the text the
// list draws rather than the text it stores.
QString shownRow(ListBox* l, int row)
{
    return static_cast<QStyledItemDelegate*>(l->itemDelegate())->displayText(l->item(row)->data(Qt::DisplayRole), QLocale());
}

} // namespace

// Each test starts from chooseAlpha() or its own one-game load, acts on the cheat list or the line
// list, and checks both module g and the widgets.
class TestEditorCheats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function, so no test sees another's database.
    void init() { uitest::resetAll(); }

    void chooseCheat_showsItsLinesAndFlag_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("enabled");
        // The expected flags follow Alpha's "1,0,1".
        QTest::newRow("first, two lines, on") << 0 << kOne.split(u',') << true;
        QTest::newRow("second, off") << 1 << QStringList{kTwo} << false;
        QTest::newRow("third, on") << 2 << QStringList{kThree} << true;
    }
    void chooseCheat_showsItsLinesAndFlag()
    {
        QFETCH(int, row);
        QFETCH(QStringList, lines);
        QFETCH(bool, enabled);
        chooseAlpha();
        const QString before = message();

        clickRow(list("descriptionList"), row);

        // g::codeSelected follows the clicked cheat row.
        QCOMPARE(g::codeSelected, row);
        QCOMPARE(editor::rows(list("codeList")), lines);
        // No line is chosen yet, so of the line controls only "+" appears in the enabled list
        // below.
        QCOMPARE(list("codeList")->ListIndex(), -1);
        QCOMPARE(find<QCheckBox>("codeEnabled")->isChecked(), enabled);
        QCOMPARE(enabledCheatControls(),
                 (QStringList{"descriptionList", "addDescription", "removeDescription", "editDescription",
                              "codeEnabled", "codeList", "addCode"}));
        // Showing the flag writes nothing.
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0,1"));
        // Choosing a cheat leaves the message as the load left it.
        QCOMPARE(message(), before);
    }

    // Removing Two drops its name, its line and its 0 flag, giving One;Three, kOne|kThree and
    // "1,1". The chosen index stays at 1, which now holds Three, so Three's line is shown.
    void removeCheat_middle_thenRenameTheNext()
    {
        chooseAlpha();
        clickRow(list("descriptionList"), 1);

        click(button("removeDescription"));

        QCOMPARE(message(), QStringLiteral("Code 'Two' removed."));
        QCOMPARE(g::array_description.at(0), QStringLiteral("One;Three"));
        QCOMPARE(g::array_code.at(0), kOne + u'|' + kThree);
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,1"));
        QCOMPARE(editor::rows(list("descriptionList")), (QStringList{"One", "Three"}));
        QCOMPARE(list("descriptionList")->ListIndex(), 1);
        QCOMPARE(g::codeSelected, 1);
        QCOMPARE(editor::rows(list("codeList")), QStringList{kThree});

        click(button("editDescription"));
        QCOMPARE(message(), QStringLiteral("Please edit the code."));
        // The cell opens with the whole name selected, so typed text replaces it.
        QCOMPARE(list("descriptionList")->ActiveCell()->selectedText(), QStringLiteral("Three"));
        type(list("descriptionList"), QStringLiteral("Four"));

        // A rename touches only the names: the lines and flags are the same as after the removal.
        QCOMPARE(g::array_description.at(0), QStringLiteral("One;Four"));
        QCOMPARE(g::array_code.at(0), kOne + u'|' + kThree);
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,1"));
        QCOMPARE(message(), QStringLiteral("Code edit complete."));
        // The other game is untouched.
        QCOMPARE(g::array_description.at(1), QStringLiteral("Solo"));
    }

    void removeCheat_selectsTheNext_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("lines");
        // Removing the first cheat moves Two to index 0, and Two becomes chosen.
        QTest::newRow("first") << 0 << QStringList{"Two", "Three"} << 0 << QStringList{kTwo};
        // Removing the last of three moves the choice back to the new last, index 1 (Two).
        QTest::newRow("last of three: the new last") << 2 << QStringList{"One", "Two"} << 1 << QStringList{kTwo};
    }
    void removeCheat_selectsTheNext()
    {
        QFETCH(int, removed);
        QFETCH(QStringList, names);
        QFETCH(int, selected);
        QFETCH(QStringList, lines);
        chooseAlpha();
        clickRow(list("descriptionList"), removed);

        click(button("removeDescription"));

        QCOMPARE(editor::rows(list("descriptionList")), names);
        QCOMPARE(g::array_description.at(0), names.join(u';'));
        QCOMPARE(list("descriptionList")->ListIndex(), selected);
        QCOMPARE(editor::rows(list("codeList")), lines);
        // Two pieces each in lines and flags show that they lost the same cheat as the names.
        QCOMPARE(g::split(g::array_code.at(0), u'|').size(), 2);
        QCOMPARE(g::split(g::array_enabled.at(0), u',').size(), 2);
    }

    // A game keeps at least one cheat. Removing B leaves A with its own line and flag "0", and a
    // second removal is refused with no change.
    void removeCheat_downToOne_thenRefused()
    {
        load({{QStringLiteral("Pair"), QStringLiteral("ULUS-00001"), QStringLiteral("A;B"),
               QStringLiteral("0x0000000A 0x00000000|0x0000000B 0x00000000"), QStringLiteral("0,1")}});
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 1);

        click(button("removeDescription"));
        QCOMPARE(g::array_description.at(0), QStringLiteral("A"));
        QCOMPARE(g::array_code.at(0), QStringLiteral("0x0000000A 0x00000000"));
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("0"));
        QCOMPARE(list("descriptionList")->ListIndex(), 0);

        // The beep count is read first, so the refusal can be shown to beep exactly once.
        const int beeps = platform::beepCount();
        click(button("removeDescription"));
        QCOMPARE(message(), QStringLiteral("Error: You must have at least 1 code for this game!"));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(g::array_description.at(0), QStringLiteral("A"));
        QCOMPARE(editor::rows(list("descriptionList")), QStringList{"A"});
    }

    // "+" appends "New Code" with the default line and flag 0, so the box is unchecked. It chooses
    // the new cheat and opens its name with the text selected, ready to be typed over.
    void addCheat_newRowOpenWithItsNameSelected()
    {
        load({{QStringLiteral("Single"), QStringLiteral("ULUS-00001"), QStringLiteral("One"),
               QStringLiteral("0x00000001 0x00000001"), QStringLiteral("1")}});
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);

        click(button("addDescription"));

        QCOMPARE(g::array_description.at(0), QStringLiteral("One;New Code"));
        QCOMPARE(g::array_code.at(0), QStringLiteral("0x00000001 0x00000001|0x00000000 0x00000000"));
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0"));
        QCOMPARE(list("descriptionList")->ListIndex(), 1);
        QCOMPARE(editor::rows(list("codeList")), QStringList{"0x00000000 0x00000000"});
        QVERIFY(!find<QCheckBox>("codeEnabled")->isChecked());
        QCOMPARE(message(), QStringLiteral("Code added... Edit name please."));
        // The blue oval goes with this message; refusals turn it red.
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0x00, 0x00, 0xFF));
        QLineEdit* cell = list("descriptionList")->ActiveCell();
        QVERIFY(cell);
        QCOMPARE(cell->selectedText(), QStringLiteral("New Code"));
        uitest::screenshot(cell, QStringLiteral("editor_addCheat"));

        type(list("descriptionList"), QStringLiteral("Infinite Time"));

        QCOMPARE(g::array_description.at(0), QStringLiteral("One;Infinite Time"));
        QCOMPARE(editor::rows(list("descriptionList")), (QStringList{"One", "Infinite Time"}));
        QCOMPARE(message(), QStringLiteral("Code edit complete."));
        // info_nc shows the cheat count after the add, which is 2.
        QCOMPARE(find<QLabel>("info_nc")->text(), QStringLiteral("2"));
    }

    // Escape keeps the default name, and all three strings grow to four entries in step.
    void addCheat_leftWithEscape_keepsNewCode()
    {
        chooseAlpha();
        click(button("addDescription"));
        escape(list("descriptionList"));

        QCOMPARE(editor::rows(list("descriptionList")), (QStringList{"One", "Two", "Three", "New Code"}));
        QCOMPARE(g::array_description.at(0), QStringLiteral("One;Two;Three;New Code"));
        QCOMPARE(g::split(g::array_code.at(0), u'|').size(), 4);
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0,1,0"));
    }

    // The one empty row of a game without cheats is no cheat: the new cheat
    // comes alone.
    void addCheat_toGameWithoutCheats_comesAlone()
    {
        // Empty names, lines and flags still make the cheat list show one empty row and the line
        // list one empty line.
        load({{QStringLiteral("Bare"), QStringLiteral("ULUS-00001"), QString(), QString(), QString()}});
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        QCOMPARE(editor::rows(list("codeList")), QStringList{QString()});
        QVERIFY(!find<QCheckBox>("codeEnabled")->isChecked());

        click(button("addDescription"));
        escape(list("descriptionList"));

        // The new cheat is stored alone, with no empty name, line or flag left in front of it.
        QCOMPARE(g::array_description.at(0), QStringLiteral("New Code"));
        QCOMPARE(g::array_code.at(0), QStringLiteral("0x00000000 0x00000000"));
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("0"));
        QCOMPARE(editor::rows(list("descriptionList")), QStringList{QStringLiteral("New Code")});
        QCOMPARE(list("descriptionList")->ListIndex(), 0);
        verifyInStep();
    }

    void renameCheat_anyNameAccepted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("names");
        QTest::newRow("plain") << "Max Money" << "One;Max Money;Three";
        // An empty name is kept as an empty field between the separators.
        QTest::newRow("empty") << "" << "One;;Three";
        QTest::newRow("marker") << "a$|$b" << "One;a$|$b;Three";
    }
    void renameCheat_anyNameAccepted()
    {
        QFETCH(QString, typed);
        QFETCH(QString, names);
        chooseAlpha();
        clickRow(list("descriptionList"), 1);
        click(button("editDescription"));
        QLineEdit* cell = list("descriptionList")->ActiveCell();
        QVERIFY(cell);
        // Backspace deletes the selected name, so an empty typed text confirms an empty name
        // rather than the old one.
        QTest::keyClick(cell, Qt::Key_Backspace);
        type(list("descriptionList"), typed);

        QCOMPARE(g::array_description.at(0), names);
        QCOMPARE(message(), QStringLiteral("Code edit complete."));
    }

    // The typed name holds ';', ',' and '|'. The stored names must still split into three, and the
    // lines and flags must stay as they were.
    void renameCheat_separatorsTyped_cheatsStayInStep()
    {
        chooseAlpha();
        clickRow(list("descriptionList"), 1);
        click(button("editDescription"));

        type(list("descriptionList"), QStringLiteral("Speed;x2, fast|slow"));

        // Splitting with g::kNameSep and then g::unprotectName gives back the typed text, so the
        // name is stored in a protected form.
        const QStringList names = g::split(g::array_description.at(0), g::kNameSep);
        QCOMPARE(names.size(), 3);
        QCOMPARE(g::unprotectName(names.at(1)), QStringLiteral("Speed;x2, fast|slow"));
        // The list cell holds the stored, protected form, the same as in module g.
        QCOMPARE(list("descriptionList")->Cell(1, 0), names.at(1));
        QCOMPARE(g::array_code.at(0), kOne + u'|' + kTwo + u'|' + kThree);
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0,1"));

        // Choosing the cheat again finds its own lines and flag.
        clickRow(list("descriptionList"), 2);
        // Three's line and its checked box show that the pieces after the renamed cheat did not
        // shift.
        QCOMPARE(editor::rows(list("codeList")), QStringList{kThree});
        QVERIFY(find<QCheckBox>("codeEnabled")->isChecked());
    }

    // A name is written in the file's encoding: a character it has no byte
    // for is refused, never saved as "?". The look-alikes that stand in for
    // separators inside the program are no exception when typed.
    void renameCheat_charactersCheatDbCannotStore_refused_data()
    {
        // Only the two rows with é are accepted. The rest contain characters that, per the
        // expected message, cheat.db cannot store, so they are refused.
        QTest::addColumn<bool>("newCheat");  // typed after "+", else after "Edit"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Japanese") << false << QStringLiteral(u"無限の体力") << false;
        QTest::newRow("Cyrillic") << false << QStringLiteral(u"Бесконечные деньги") << false;
        QTest::newRow("emoji") << false << QStringLiteral(u"Max 💰") << false;
        QTest::newRow("fullwidth semicolon") << false << QStringLiteral(u"Speed\uFF1Bx2") << false;
        QTest::newRow("e acute") << false << QStringLiteral(u"Vitesse éclair") << true;
        QTest::newRow("new cheat, Cyrillic") << true << QStringLiteral(u"Скорость") << false;
        QTest::newRow("new cheat, e acute") << true << QStringLiteral(u"Café") << true;
    }
    void renameCheat_charactersCheatDbCannotStore_refused()
    {
        QFETCH(bool, newCheat);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        chooseAlpha();
        clickRow(list("descriptionList"), 1);
        if (newCheat)
            click(button("addDescription"));
        else
            click(button("editDescription"));
        // This is row 1 after "Edit", or the appended row 3 after "+".
        const int row = list("descriptionList")->ListIndex();
        // The snapshot is taken after the cell opens, so for a new cheat it already includes "New
        // Code", which a refusal must keep.
        const QString names = g::array_description.at(0);
        const QStringList shown = editor::rows(list("descriptionList"));
        const int beeps = platform::beepCount();

        type(list("descriptionList"), typed);

        if (accepted) {
            QStringList expected = shown;
            // Only the edited row changes, to exactly the typed text.
            expected[row] = typed;
            QCOMPARE(message(), QStringLiteral("Code edit complete."));
            QCOMPARE(g::array_description.at(0), expected.join(u';'));
            QCOMPARE(editor::rows(list("descriptionList")), expected);
            QCOMPARE(platform::beepCount(), beeps);
            return;
        }
        // A refusal shows the error with both ovals red, beeps once, and leaves the names and the
        // list as they were before typing.
        QCOMPARE(message(), QStringLiteral("Error: This text holds characters that cheat.db cannot store."));
        QCOMPARE(find<Oval>("msg1")->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(find<Oval>("msg2")->FillColor(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(platform::beepCount(), beeps + 1);
        QCOMPARE(g::array_description.at(0), names);
        QCOMPARE(editor::rows(list("descriptionList")), shown);
    }

    // A name read from the file keeps its separator: left as it is, or
    // confirmed unchanged, it is stored again.
    void renameCheat_nameWithSeparatorFromTheFile_leftAsItIs_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Escape") << Qt::Key_Escape;
        QTest::newRow("Return") << Qt::Key_Return;
    }
    void renameCheat_nameWithSeparatorFromTheFile_leftAsItIs()
    {
        QFETCH(Qt::Key, key);
        // protectName gives the stored form of a name with ';', as a file load would hold it.
        const QString names = g::protectName(QStringLiteral("Money; all slots")) + QStringLiteral(";Other");
        load({{QStringLiteral("Racer [US]"), QStringLiteral("ULUS-10001"), names,
               QStringLiteral("0x00000001 0x00000001|0x00000002 0x00000002"), QStringLiteral("1,0")}});
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        click(button("editDescription"));
        const int beeps = platform::beepCount();

        // Escape abandons the edit and Return confirms the unchanged text. Either way the
        // protected name must be stored back byte for byte, with no refusal and no beep.
        QTest::keyClick(list("descriptionList")->ActiveCell(), key);

        QCOMPARE(message(), QStringLiteral("Code edit complete."));
        QCOMPARE(platform::beepCount(), beeps);
        QCOMPARE(g::array_description.at(0), names);
    }

    void enabledBox_actsOnTheSelectedCheat()
    {
        chooseAlpha();
        clickRow(list("descriptionList"), 1);
        auto* box = find<QCheckBox>("codeEnabled");

        // Checking the box on Two turns its flag from 0 to 1, giving "1,0,1" → "1,1,1".
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,1,1"));

        // A chosen code line does not change which cheat the box acts on.
        clickRow(list("codeList"), 0);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->isChecked());
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("1,0,1"));
        QCOMPARE(g::array_enabled.at(1), QStringLiteral("0"));
    }

    void enabledBox_onTheFirstCheatOfTwoLines()
    {
        chooseAlpha();
        clickRow(list("descriptionList"), 0);
        clickRow(list("codeList"), 1);
        QTest::mouseClick(find<QCheckBox>("codeEnabled"), Qt::LeftButton);
        QCOMPARE(g::array_enabled.at(0), QStringLiteral("0,0,1"));
    }

    void noCheatChosen_cheatControlsDisabled()
    {
        chooseAlpha();
        clickRow(list("descriptionList"), 0);
        clickRow(list("codeList"), 0);
        // With a cheat and a line chosen, all nine cheat controls are enabled.
        QCOMPARE(enabledCheatControls().size(), 9);

        // Clicking below the last row chooses no cheat. That empties the line list and leaves only
        // the cheat list and "+" enabled.
        clickBelowRows(list("descriptionList"));

        QCOMPARE(g::codeSelected, -1);
        QCOMPARE(list("codeList")->ListCount(), 0);
        QCOMPARE(enabledCheatControls(), (QStringList{"descriptionList", "addDescription"}));
    }

    // Focus on the cheat list arms the sort item for codes. Focus on the line list sets
    // g::listFocus to "None" and disables the item but keeps its label.
    void cheatListFocus_armsTheSortItemForCodes()
    {
        mainWindow* w = chooseAlpha();
        QAction* sort = w->findChild<QAction*>(QStringLiteral("sortButton"));

        clickRow(list("descriptionList"), 0);
        QVERIFY(list("descriptionList")->hasFocus());
        QCOMPARE(sort->text(), QStringLiteral("Sort Codes"));
        QVERIFY(sort->isEnabled());
        QCOMPARE(g::listFocus, QStringLiteral("Codes"));

        // "+", "-" and "Edit" leave the focus on the list.
        click(button("addDescription"));
        escape(list("descriptionList"));
        click(button("removeDescription"));
        QCOMPARE(g::listFocus, QStringLiteral("Codes"));
        QVERIFY(sort->isEnabled());

        clickRow(list("codeList"), 0);
        QVERIFY(!sort->isEnabled());
        QCOMPARE(sort->text(), QStringLiteral("Sort Codes"));
        QCOMPARE(g::listFocus, QStringLiteral("None"));
    }

    // Separator characters typed into a name and a line must neither split the cheat nor change
    // what is shown, edited or saved.
    void nameAndLineWithSeparators_shownAsTyped_savedAsTyped()
    {
        QTemporaryDir dir;
        const QString path = loadRacerAndChooseItsCheat(dir);
        QVERIFY(!path.isEmpty());

        click(button("editDescription"));
        QVERIFY(type(list("descriptionList"), QStringLiteral("Heal; Ammo")));
        clickRow(list("codeList"), 0);
        click(button("editCode"));
        QVERIFY(type(list("codeList"), QStringLiteral("0x00000001 0x00,0|002")));
        QCOMPARE(message(), QStringLiteral("Value edit complete."));

        // One cheat and one line still: the separators did not split them.
        QCOMPARE(g::split(g::array_description.at(0), g::kNameSep).size(), 1);
        QCOMPARE(g::split(g::array_code.at(0), g::kCheatSep).size(), 1);
        QCOMPARE(g::split(g::array_code.at(0), g::kLineSep).size(), 1);
        // The drawn text matches the typed text, even though the stored form is protected.
        QCOMPARE(shownRow(list("descriptionList"), 0), QStringLiteral("Heal; Ammo"));
        QCOMPARE(shownRow(list("codeList"), 0), QStringLiteral("0x00000001 0x00,0|002"));

        // The cell editor opens with the text as typed.
        click(button("editDescription"));
        // The cell opens on the typed text, not on the stored form.
        QCOMPARE(list("descriptionList")->ActiveCell()->text(), QStringLiteral("Heal; Ammo"));
        escape(list("descriptionList"));
        QCOMPARE(g::split(g::array_description.at(0), g::kNameSep).size(), 1);

        clickToolbar(mainWin()->saveDBButton);
        // The file gets the name and the line with their separator characters just as typed.
        QCOMPARE(testfiles::readBytes(path),
                 QByteArray("_S ULUS-10001\r\n_G Racer [US]\r\n_C1 Heal; Ammo\r\n_L 0x00000001 0x00,0|002\r\n\r\n"));
    }

    // The removal messages quote the cheat's name as typed, even though module g stores it
    // protected.
    void removals_nameTheCheatAsTyped()
    {
        QTemporaryDir dir;
        QVERIFY(!loadRacerAndChooseItsCheat(dir).isEmpty());
        click(button("editDescription"));
        QVERIFY(type(list("descriptionList"), QStringLiteral("Heal; Ammo")));
        click(button("addCode"));
        QVERIFY(type(list("codeList"), QStringLiteral("0x00000003 0x00000004")));

        click(button("removeCode"));
        QCOMPARE(message(), QStringLiteral("Value removed from code 'Heal; Ammo'"));

        click(button("addDescription"));
        QVERIFY(type(list("descriptionList"), QStringLiteral("Other")));
        // Row 0 is the renamed cheat; "Other" was added after it.
        clickRow(list("descriptionList"), 0);
        click(button("removeDescription"));
        QCOMPARE(message(), QStringLiteral("Code 'Heal; Ammo' removed."));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorCheats)
#include "tst_editor_cheats.moc"
