/*
 * Checks the global state in g and the helpers that pack lists into one string. g::init resets
 * every global to its start value. g::split and g::join divide text at a separator and put it back
 * together, keeping empty pieces. The protect and unprotect pairs keep a separator inside a name
 * or code line from splitting it. The last test shows that text decoded from any single file byte
 * passes through both unprotect functions unchanged.
 */
#include "database/g.h"
#include "database/macroman.h"
#include "database/packing.h"
#include "tests/support/testmain.h"

class TestPacking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { g::init(); }

    void init_setsStartValues()
    {
        // Every global is first set to a value other than its start value, so each check below
        // proves init assigned it rather than the value being left over.
        g::array_game = {QStringLiteral("x")};
        g::array_id = {QStringLiteral("x")};
        g::array_description = {QStringLiteral("x")};
        g::array_code = {QStringLiteral("x")};
        g::array_enabled = {QStringLiteral("1")};
        g::gameSelected = 3;
        g::codeSelected = 4;
        g::tempDesc = {QStringLiteral("x")};
        g::DBloc = QStringLiteral("/tmp/cheat.db");
        g::autoLoad = true;
        g::lastBackup = QStringLiteral("Monday");
        g::numGames = 7;
        // The start value for dbLineEnd is CR LF, not the LF set here.
        g::dbLineEnd = "\n";

        g::init();

        QVERIFY(g::array_game.isEmpty());
        QVERIFY(g::array_id.isEmpty());
        QVERIFY(g::array_description.isEmpty());
        QVERIFY(g::array_code.isEmpty());
        QVERIFY(g::array_enabled.isEmpty());
        QCOMPARE(g::gameSelected, -1);
        QCOMPARE(g::codeSelected, -1);
        QVERIFY(g::tempDesc.isEmpty());
        QCOMPARE(g::DBloc, QStringLiteral("None"));
        QCOMPARE(g::autoLoad, false);
        QCOMPARE(g::lastBackup, QStringLiteral("Never"));
        QCOMPARE(g::numGames, 0);
        QCOMPARE(g::dbLineEnd, QByteArray("\r\n"));
    }

    void split_givesPiecesBetweenSeparators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        // Empty text gives one empty piece, not none; in general n separators give n+1 pieces, and
        // joining those pieces rebuilds the exact text.
        QTest::newRow("empty text is one empty piece") << QString() << QStringList{QString()};
        QTest::newRow("one piece") << QStringLiteral("A") << QStringList{QStringLiteral("A")};
        QTest::newRow("two pieces") << QStringLiteral("A;B")
                                    << QStringList{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("empty last piece") << QStringLiteral("A;")
                                          << QStringList{QStringLiteral("A"), QString()};
        QTest::newRow("empty first piece") << QStringLiteral(";B")
                                           << QStringList{QString(), QStringLiteral("B")};
        QTest::newRow("only separators") << QStringLiteral(";;")
                                         << QStringList{QString(), QString(), QString()};
    }
    void split_givesPiecesBetweenSeparators()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        // The round trip through join holds for every row only because split keeps empty first,
        // last and middle pieces.
        QCOMPARE(g::split(text, g::kNameSep), pieces);
        QCOMPARE(g::join(pieces, g::kNameSep), text);
    }

    // Names and lines that hold a separator stay one piece once protected,
    // and come back as they were.
    void protectedText_staysOnePiece_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isName");
        QTest::newRow("name with semicolon") << QStringLiteral("Money; all slots") << true;
        QTest::newRow("name of separators only") << QStringLiteral(";;;") << true;
        QTest::newRow("line with comma") << QStringLiteral("0x1,0x2") << false;
        QTest::newRow("line with bar") << QStringLiteral("0x1|0x2") << false;
        QTest::newRow("line with both") << QStringLiteral(",|,|") << false;
    }
    void protectedText_staysOnePiece()
    {
        QFETCH(QString, text);
        QFETCH(bool, isName);
        // Names are protected against kNameSep, while code lines must survive splitting on both
        // kCheatSep and kLineSep.
        if (isName) {
            const QString stored = g::protectName(text);
            QCOMPARE(g::split(stored, g::kNameSep).size(), 1);
            // Unprotecting must return the exact original, separators included.
            QCOMPARE(g::unprotectName(stored), text);
        } else {
            const QString stored = g::protectCodeLine(text);
            QCOMPARE(g::split(stored, g::kCheatSep).size(), 1);
            QCOMPARE(g::split(stored, g::kLineSep).size(), 1);
            QCOMPARE(g::unprotectCodeLine(stored), text);
        }
    }

    // The stand-ins cannot come from a file: no byte decodes to one, so
    // unprotecting never changes text that was read.
    void noByteOfTheFile_decodesToAStandIn()
    {
        // Each of the 256 bytes is decoded on its own; both unprotect functions must return it
        // unchanged.
        for (int b = 0; b < 256; ++b) {
            const QString c = decodeMacRoman(QByteArray(1, char(b)));
            QCOMPARE(g::unprotectName(c), c);
            QCOMPARE(g::unprotectCodeLine(c), c);
        }
        // A cheat's only code line, when empty, is shown and written empty.
        QCOMPARE(g::unprotectCodeLine(QString(g::kEmptyCodeLine)), QString());
    }
};

ZEMBRIN_TEST_MAIN(TestPacking)
#include "tst_packing.moc"
