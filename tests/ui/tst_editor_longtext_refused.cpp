// A text too long for a line editor to stay quick does not open in its
// cell: the edit is refused and changes nothing, and "-" still removes the
// game, cheat or line. (The keys after a refused edit: the long-text
// programs of each field.)
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

using namespace lttest;

class TestEditorLongTextRefused : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    // Over the limit, "Edit" is refused and changes nothing; "-" removes the
    // game, the cheat or the line as it removes any other.
    void overTheLimit_editRefused_removable_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QByteArray>("remove");
        QTest::newRow("title") << int(Field::title) << QByteArray("removeGame");
        QTest::newRow("cheat name") << int(Field::name) << QByteArray("removeDescription");
        QTest::newRow("code line") << int(Field::line) << QByteArray("removeCode");
    }
    void overTheLimit_editRefused_removable()
    {
        QFETCH(int, field);
        QFETCH(QByteArray, remove);
        const Field f = Field(field);
        Texts texts;
        first(texts, f) = longText(f, ListBox::kCellLimit + 1);
        QTemporaryDir dir;
        const QString path = uitest::loadFromDisk(dir, texts.file());
        QVERIFY(!path.isEmpty());
        const int beeps = platform::beepCount();
        openRow(f, 0);
        verifyRefused(listOf(f), beeps);

        press(remove.constData());

        verifyInStep();
        QByteArray expected = texts.file();
        const QByteArray gone = f == Field::title ? texts.file().left(texts.file().indexOf("_S ULES"))
            : f == Field::name ? "_C1 " + texts.name0.toLatin1() + "\n_L " + texts.line0.toLatin1() + "\n_L "
                + texts.line1.toLatin1() + "\n"
                               : "_L " + texts.line0.toLatin1() + "\n";
        QVERIFY(expected.contains(gone));
        expected.replace(gone, "");
        saveAndExpect(path, expected);
    }

    // The game ID's "Edit" refuses an ID over the limit before it keeps
    // any text: a later refusal elsewhere still puts back its own text.
    void gameIdOverTheLimit_refused_keptTextsUnchanged()
    {
        Texts texts;
        texts.id0 = QStringLiteral("ULUS-") + filler(ListBox::kCellLimit);
        QTemporaryDir dir;
        const QString path = uitest::loadFromDisk(dir, texts.file());
        QVERIFY(!path.isEmpty());
        clickRow(list("gameList"), 0);
        g::savedID = QStringLiteral("kept");
        const int beeps = platform::beepCount();

        press("editGameID");

        verifyRefused(list("gameID"), beeps);
        QCOMPARE(g::savedID, QStringLiteral("kept"));
        QCOMPARE(list("gameID")->Cell(0, 0), texts.id0);
        QCOMPARE(g::array_id.at(0), texts.id0);
        saveAndExpect(path, texts.file());
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextRefused)
#include "tst_editor_longtext_refused.moc"
