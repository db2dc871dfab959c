#include "tests/support/testmain.h"
#include "tests/support/editortest.h"

using namespace edtest;

namespace {

void edit(const char* listName, const char* editButton, int row, const QString& text)
{
    clickRow(list(listName), row);
    click(button(editButton));
    type(list(listName), text);
}

} // namespace

class TestEditorEndToEnd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void everyKindOfEdit_savedFileMatches()
    {
        QTemporaryDir dir;
        QVERIFY(loadFixture(dir, QStringLiteral("editor_edit")));

        // The first game: its title, then its cheats and their lines.
        edit("gameList", "editGame", 0, QStringLiteral("Alpha Plus"));
        edit("descriptionList", "editDescription", 0, QStringLiteral("Money; lots"));
        edit("codeList", "editCode", 1, QStringLiteral("0x00000002 0x0000270F"));
        click(button("addCode"));
        type(list("codeList"), QStringLiteral("0x00000008 0x00000001"));
        clickRow(list("codeList"), 0);
        click(button("removeCode"));
        clickRow(list("descriptionList"), 2);
        QTest::mouseClick(find<QCheckBox>("codeEnabled"), Qt::LeftButton);
        clickRow(list("descriptionList"), 1);
        click(button("removeDescription"));
        click(button("addDescription"));
        type(list("descriptionList"), QStringLiteral("Speed"));

        // The second game gets a Japanese ID, the third goes, one comes.
        clickRow(list("gameList"), 1);
        click(button("editGameID"));
        type(list("gameID"), QStringLiteral("ULJM-00002"));
        clickRow(list("gameList"), 2);
        click(button("removeGame"));
        click(button("addGame"));
        type(list("gameList"), QStringLiteral("Newcomer"));

        saveAndCompare(dir, QStringLiteral("editor_edit"), QStringLiteral("expected.db"));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorEndToEnd)
#include "tst_editor_endtoend.moc"
