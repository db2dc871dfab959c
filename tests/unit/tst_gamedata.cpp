// A new cheat and the code text of a cheat's lines, as the editor stores
// them: read from a file and written back, they give exactly the lines the
// user made, and no invented ones.
#include "database/cheatdb.h"
#include "database/g.h"
#include "database/packing.h"
#include "editor/gamedata.h"
#include "tests/support/testmain.h"

#include <QBuffer>

namespace {

void read(const QByteArray& file)
{
    QByteArray bytes = file;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    ReadDatabase(in);
}

QByteArray written()
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    WriteDatabase(out);
    return bytes;
}

} // namespace

class TestGameData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { g::init(); }

    void appendNewCheat_addsExactlyOneCheat_data()
    {
        QTest::addColumn<QByteArray>("cheats");
        QTest::addColumn<bool>("none");
        QTest::newRow("a game without cheats") << QByteArray() << true;
        QTest::newRow("one cheat") << QByteArray("_C1 A\n_L 0x00000001 0x00000002\n") << false;
        QTest::newRow("a cheat without a name or lines") << QByteArray("_C0 \n") << false;
        QTest::newRow("a cheat whose only line is empty") << QByteArray("_C1 A\n_L \n") << false;
    }
    void appendNewCheat_addsExactlyOneCheat()
    {
        QFETCH(QByteArray, cheats);
        QFETCH(bool, none);
        const QByteArray head = "_S ULUS-10001\n_G Racer\n";
        read(head + cheats + "\n");
        QCOMPARE(g::HasNoCheats(0), none);

        QVERIFY(g::AppendNewCheat(0));

        QVERIFY(!g::HasNoCheats(0));
        QCOMPARE(written(), head + cheats + "_C0 New Code\n_L 0x00000000 0x00000000\n\n");
    }

    void appendNewCheat_noGame_changesNothing()
    {
        read("_S ULUS-10001\n_G Racer\n\n");
        const QByteArray before = written();
        QVERIFY(!g::AppendNewCheat(1));
        QVERIFY(!g::AppendNewCheat(-1));
        QVERIFY(!g::HasNoCheats(1));
        QCOMPARE(written(), before);
    }

    // The code part from the rows of the code list: no row is no line, one
    // empty row is the one empty line, and an empty row among others an
    // empty piece; a stand-in never stays beside other lines.
    void joinCodeLines_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QByteArray>("lines");
        const QString empty(g::kEmptyCodeLine);
        QTest::newRow("no rows") << QStringList() << QByteArray();
        QTest::newRow("one empty row") << QStringList{QString()} << QByteArray("_L \n");
        QTest::newRow("the stand-in alone") << QStringList{empty} << QByteArray("_L \n");
        QTest::newRow("the stand-in beside a line") << QStringList{empty, "0x1 0x2"} << QByteArray("_L \n_L 0x1 0x2\n");
        QTest::newRow("an empty row last") << QStringList{"0x1 0x2", QString()} << QByteArray("_L 0x1 0x2\n_L \n");
        QTest::newRow("two lines") << QStringList{"0x1 0x2", "0x3 0x4"} << QByteArray("_L 0x1 0x2\n_L 0x3 0x4\n");
    }
    void joinCodeLines()
    {
        QFETCH(QStringList, rows);
        QFETCH(QByteArray, lines);
        read("_S ULUS-10001\n_G Racer\n_C1 A\n_L 0x9 0x9\n\n");
        const QString code = g::joinCodeLines(rows);
        QVERIFY(!(rows.size() > 1 && code.contains(g::kEmptyCodeLine)));
        g::array_code[0] = code;

        const QByteArray file = "_S ULUS-10001\n_G Racer\n_C1 A\n" + lines + "\n";
        QCOMPARE(written(), file);
        // Read back, the same code part: the file keeps what the rows said.
        read(file);
        QCOMPARE(g::array_code.at(0), code);
    }
};

ZEMBRIN_TEST_MAIN(TestGameData)
#include "tst_gamedata.moc"
