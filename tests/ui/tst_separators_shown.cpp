// Separators typed into names and code lines are stored as look-alikes but
// shown, edited and saved as the characters the user typed.
#include "database/packing.h"
#include "tests/support/editortest.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

#include <QStyledItemDelegate>
#include <QLocale>

using namespace edtest;

namespace {

// Gets the text the list's delegate would paint for a row, by running the row's DisplayRole data
// through displayText, so any conversion done for display is included. The cast assumes the list's
// delegate is a QStyledItemDelegate or a subclass of one.
QString shownRow(ListBox* l, int row)
{
    return static_cast<QStyledItemDelegate*>(l->itemDelegate())->displayText(l->item(row)->data(Qt::DisplayRole), QLocale());
}

} // namespace

class TestSeparatorsShown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and clears shared state, so the cheat and code arrays start
    // empty every time.
    void init() { uitest::resetAll(); }

    void nameAndLineWithSeparators_shownAsTyped_savedAsTyped()
    {
        QTemporaryDir dir;
        // Returns the path of the loaded database, or an empty string if loading failed. The
        // expected saved bytes below show that it holds the game ULUS-10001 "Racer [US]" with one
        // cheat.
        const QString path = loadRacerAndChooseItsCheat(dir);
        QVERIFY(!path.isEmpty());

        click(button("editDescription"));
        QVERIFY(type(list("descriptionList"), QStringLiteral("Heal; Ammo")));
        // Selects the first code line so that editCode edits that line.
        clickRow(list("codeList"), 0);
        click(button("editCode"));
        // The typed line holds a comma and a bar, and the name above holds a semicolon.
        QVERIFY(type(list("codeList"), QStringLiteral("0x00000001 0x00,0|002")));
        QCOMPARE(message(), QStringLiteral("Value edit complete."));

        // One cheat and one line still: the separators did not split them.
        QCOMPARE(g::split(g::array_description.at(0), g::kNameSep).size(), 1);
        // Splitting the stored code on both the cheat separator and the line separator must each
        // give one piece.
        QCOMPARE(g::split(g::array_code.at(0), g::kCheatSep).size(), 1);
        QCOMPARE(g::split(g::array_code.at(0), g::kLineSep).size(), 1);
        QCOMPARE(shownRow(list("descriptionList"), 0), QStringLiteral("Heal; Ammo"));
        QCOMPARE(shownRow(list("codeList"), 0), QStringLiteral("0x00000001 0x00,0|002"));

        // The cell editor opens with the text as typed.
        click(button("editDescription"));
        QCOMPARE(list("descriptionList")->ActiveCell()->text(), QStringLiteral("Heal; Ammo"));
        // Cancels the editor. The check after it shows that cancelling did not write anything back
        // into the name.
        escape(list("descriptionList"));
        QCOMPARE(g::split(g::array_description.at(0), g::kNameSep).size(), 1);

        clickToolbar(mainWin()->saveDBButton);
        // The saved file uses CRLF line ends and ends with a blank line. The name and the code
        // line appear exactly as they were typed.
        QCOMPARE(testfiles::readBytes(path),
                 QByteArray("_S ULUS-10001\r\n_G Racer [US]\r\n_C1 Heal; Ammo\r\n_L 0x00000001 0x00,0|002\r\n\r\n"));
    }

    void removals_nameTheCheatAsTyped()
    {
        QTemporaryDir dir;
        QVERIFY(!loadRacerAndChooseItsCheat(dir).isEmpty());
        click(button("editDescription"));
        QVERIFY(type(list("descriptionList"), QStringLiteral("Heal; Ammo")));
        // Adds a second line so that removeCode has a line to take away while the cheat itself
        // stays.
        click(button("addCode"));
        QVERIFY(type(list("codeList"), QStringLiteral("0x00000003 0x00000004")));

        click(button("removeCode"));
        // The message quotes the cheat's name as typed, semicolon included.
        QCOMPARE(message(), QStringLiteral("Value removed from code 'Heal; Ammo'"));

        click(button("addDescription"));
        QVERIFY(type(list("descriptionList"), QStringLiteral("Other")));
        // Row 0 is still the renamed cheat, so removeDescription acts on it and not on "Other".
        clickRow(list("descriptionList"), 0);
        click(button("removeDescription"));
        QCOMPARE(message(), QStringLiteral("Code 'Heal; Ammo' removed."));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestSeparatorsShown)
#include "tst_separators_shown.moc"
