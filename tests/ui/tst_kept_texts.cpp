// The text a refused value puts back is kept in one place for both the
// Cheat Editor's code lines and the Submit Cheat form's values.
#include "tests/support/editortest.h"
#include "tests/support/testmain.h"

using namespace edtest;

class TestKeptTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void formValue_refusedAfterACodeLineWasChosen_putsBackItsOwnText()
    {
        mainWindow* w = load(twoGames());
        w->zembrintabs->setCurrentIndex(2);
        clickRow(list("submit_values"), 0);
        w->zembrintabs->setCurrentIndex(0);
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        clickRow(list("codeList"), 1);
        QCOMPARE(g::savedCode, QStringLiteral("0x00000002 0x00000022"));

        w->zembrintabs->setCurrentIndex(2);
        click(button("submit_editValue"));
        QVERIFY(type(list("submit_values"), QStringLiteral("wrong")));

        QCOMPARE(list("submit_values")->Cell(0), QStringLiteral("0x00000000 0x00000000"));
        // The Cheat Editor's database is untouched.
        QCOMPARE(g::array_code.at(0).section(u'|', 0, 0), QStringLiteral("0x00000001 0x00000011,0x00000002 0x00000022"));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestKeptTexts)
#include "tst_kept_texts.moc"
