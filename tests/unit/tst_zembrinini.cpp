/*
 * Checks the reader and writer for a fixed nineteen-line settings file. Parse turns raw bytes into
 * one value per line plus the line ending it found, and Compose writes values back under a fixed
 * table of keys. Read and Write add file access around these, and DelayRow maps a delay value to a
 * list row. Values are matched to lines by position and never by key, so parsing and then
 * composing gives back byte for byte a file whose keys already match the table.
 */
#include "settings/zembrinini.h"

#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using testfiles::DiskRefuses;
using testfiles::entries;
using testfiles::readBytes;
using testfiles::writeBytes;

// The fixture holds 19 lines ending in CR LF, including a value that contains " = " and one with
// leading and trailing spaces.
const QString fixture = testfiles::fixturePath(QStringLiteral("settings_Zembrin.ini"));

// The file the program writes for these values, spelled out key by key.
QByteArray expectedFile(const QList<QByteArray>& values, const QByteArray& end)
{
    // Each key is padded to 15 characters including " = ", the width Parse drops from the front of
    // every line.
    const QList<QByteArray> keys = {
        "CHEAT ENABLE = ", "DUMP ENABLE  = ", "CLEAR ENABLE = ", "USB ENABLE   = ", "CPU CLOCK    = ",
        "BUS CLOCK    = ", "DELAY TIME   = ", "MENU BTN1    = ", "MENU BTN2    = ", "MENU BTN3    = ",
        "CHEATEN BTN1 = ", "CHEATEN BTN2 = ", "CHEATEN BTN3 = ", "CHEATAP BTN1 = ", "CHEATAP BTN2 = ",
        "CHEATAP BTN3 = ", "DUMP BTN1    = ", "DUMP BTN2    = ", "DUMP BTN3    = ",
    };
    QByteArray bytes;
    for (int n = 0; n < keys.size(); ++n)
        bytes += keys.at(n) + (n < values.size() ? values.at(n) : QByteArray()) + end;
    return bytes;
}

} // namespace

class tst_zembrinini : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { g::init(); }

    void parse_data();
    void parse();
    void parse_highBitBytes_comeBackAsLatin1Characters();

    void compose_writesNineteenKeyedLines_data();
    void compose_writesNineteenKeyedLines();
    void compose_keysNotCompared_valuesStayAtTheirLine();

    void roundTrip_fixture_isByteForByte();

    void read_missingOrFolder_fails();
    void write_replacesFileWithoutLeftovers();
    void write_folderIsAFile_failsAndCreatesNothing();

    void delayRow_data();
    void delayRow();

    void zembrinIni_diskRefuses_keepsOldFile();
};

void tst_zembrinini::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("lineEnd");

    // The line end reported is the first one met, whether CR, LF or CR LF; a file with none, even
    // an empty one, reports CR LF.
    QTest::newRow("LF") << QByteArray("CHEAT ENABLE = 1\nDUMP ENABLE  = 0\n")
                        << QStringList{"1", "0"} << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray("CHEAT ENABLE = 1\r\nDUMP ENABLE  = 0\r\n")
                           << QStringList{"1", "0"} << QByteArray("\r\n");
    QTest::newRow("CR") << QByteArray("CHEAT ENABLE = 1\rDUMP ENABLE  = 0\r")
                        << QStringList{"1", "0"} << QByteArray("\r");
    QTest::newRow("no end after the last line") << QByteArray("CHEAT ENABLE = 1\nDUMP ENABLE  = 0")
                                                << QStringList{"1", "0"} << QByteArray("\n");
    // CR is met first, so it is the one reported, yet the later CR LF and LF still split lines.
    QTest::newRow("mixed ends, the first is kept") << QByteArray("CHEAT ENABLE = 1\rDUMP ENABLE  = 0\r\nCLEAR ENABLE = 2\n")
                                                   << QStringList{"1", "0", "2"} << QByteArray("\r");
    QTest::newRow("no line end at all: CR LF") << QByteArray("CHEAT ENABLE = 1") << QStringList{"1"}
                                               << QByteArray("\r\n");
    // A final line end adds no empty value, so "\n\n" gives two values while an empty file still
    // gives one.
    QTest::newRow("empty file: one empty value") << QByteArray() << QStringList{""} << QByteArray("\r\n");
    QTest::newRow("empty lines are values") << QByteArray("\n\n") << QStringList{"", ""} << QByteArray("\n");
    // A value is whatever follows the first 15 characters. "CHEAT ENABLE = " is exactly 15 and so
    // reads empty, as do the shorter "DUMP" and "CLEAR ENABLE =".
    QTest::newRow("15 characters or fewer read empty")
        << QByteArray("CHEAT ENABLE = \nDUMP\nCLEAR ENABLE =\n") << QStringList{"", "", ""} << QByteArray("\n");
    QTest::newRow("spaces and = kept whole")
        << QByteArray("MENU BTN1    =  a = b  \n") << QStringList{" a = b  "} << QByteArray("\n");
    // The key field is never compared: "anything here: " is 15 characters, which leaves "33".
    QTest::newRow("key field dropped unread")
        << QByteArray("anything here: 33\n") << QStringList{"33"} << QByteArray("\n");
}

void tst_zembrinini::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, values);
    QFETCH(QByteArray, lineEnd);

    const zembrinini::Contents contents = zembrinini::Parse(bytes);
    QCOMPARE(contents.values, values);
    QCOMPARE(contents.lineEnd, lineEnd);
}

void tst_zembrinini::parse_highBitBytes_comeBackAsLatin1Characters()
{
    // Bytes are read as Latin-1, so each high byte becomes one character: four bytes give a
    // four-character value that converts back unchanged.
    const zembrinini::Contents contents = zembrinini::Parse(QByteArray("MENU BTN1    = \xa9\xe9\xff\x80\n"));
    QCOMPARE(contents.values.size(), 1);
    QCOMPARE(contents.values.at(0).size(), 4);
    QCOMPARE(contents.values.at(0).toLatin1(), QByteArray("\xa9\xe9\xff\x80"));
}

void tst_zembrinini::compose_writesNineteenKeyedLines_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<QByteArray>("expected");

    QStringList nineteen;
    QList<QByteArray> nineteenBytes;
    for (int n = 0; n < 19; ++n) {
        nineteen.append(QString::number(n));
        nineteenBytes.append(QByteArray::number(n));
    }
    QTest::newRow("19 values, CR LF") << nineteen << QByteArray("\r\n") << expectedFile(nineteenBytes, "\r\n");
    QTest::newRow("19 values, LF") << nineteen << QByteArray("\n") << expectedFile(nineteenBytes, "\n");
    QTest::newRow("19 values, CR") << nineteen << QByteArray("\r") << expectedFile(nineteenBytes, "\r");

    QStringList more = nineteen;
    more << "extra 19" << "extra 20";
    // Twenty-one values still produce exactly nineteen lines, the two extras dropped.
    QTest::newRow("lines past 19 dropped") << more << QByteArray("\r\n") << expectedFile(nineteenBytes, "\r\n");

    // Three values fill the first three keys and leave lines four to nineteen with nothing after
    // the key.
    QTest::newRow("fewer values: the rest empty") << QStringList{"1", "0", "1"} << QByteArray("\n")
                                                  << expectedFile({"1", "0", "1"}, "\n");
    QTest::newRow("no values at all") << QStringList() << QByteArray("\r\n") << expectedFile({}, "\r\n");
}

void tst_zembrinini::compose_writesNineteenKeyedLines()
{
    QFETCH(QStringList, values);
    QFETCH(QByteArray, lineEnd);
    QFETCH(QByteArray, expected);

    QCOMPARE(zembrinini::Compose(values, lineEnd), expected);
}

void tst_zembrinini::compose_keysNotCompared_valuesStayAtTheirLine()
{
    // Lines in another order are read by position and written back under
    // the table's keys.
    QByteArray shuffled = "DUMP BTN3    = 1\nCHEAT ENABLE = 0\n";
    for (int n = 2; n < 19; ++n)
        shuffled += "WHATEVER KEY = v" + QByteArray::number(n) + "\n";

    const zembrinini::Contents contents = zembrinini::Parse(shuffled);
    QList<QByteArray> values = {"1", "0"};
    for (int n = 2; n < 19; ++n)
        values.append("v" + QByteArray::number(n));
    // Values keep their positions: "1" from the first line lands under "CHEAT ENABLE = ", not back
    // under "DUMP BTN3    = ".
    QCOMPARE(zembrinini::Compose(contents.values, contents.lineEnd), expectedFile(values, "\n"));
}

void tst_zembrinini::roundTrip_fixture_isByteForByte()
{
    // Reading the fixture and writing its values and line end to a new file must give the same
    // bytes, which holds because the fixture's keys match the table.
    const QByteArray original = readBytes(fixture);
    QVERIFY(!original.isEmpty());
    const std::optional<zembrinini::Contents> contents = zembrinini::Read(fixture);
    QVERIFY(contents);
    QCOMPARE(contents->values.size(), 19);
    QCOMPARE(contents->values.at(8), QStringLiteral("L TRIGGER = x"));
    QCOMPARE(contents->values.at(15), QStringLiteral("  two  spaces "));
    QCOMPARE(contents->lineEnd, QByteArray("\r\n"));

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Zembrin.ini"));
    QCOMPARE(zembrinini::Write(copy, contents->values, contents->lineEnd), WriteResult::written);
    QCOMPARE(readBytes(copy), original);
}

void tst_zembrinini::read_missingOrFolder_fails()
{
    QTemporaryDir dir;
    // Read gives an empty optional both for a path that does not exist and for a directory by that
    // name.
    QVERIFY(!zembrinini::Read(dir.filePath(QStringLiteral("missing.ini"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Zembrin.ini")));
    QVERIFY(!zembrinini::Read(dir.filePath(QStringLiteral("Zembrin.ini"))));
}

void tst_zembrinini::write_replacesFileWithoutLeftovers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zembrin.ini"));
    // The old file is longer than the new content; afterwards the file must hold only the new
    // lines, and the listing, hidden entries included, must show nothing left beside it.
    QVERIFY(writeBytes(path, "old contents that are much longer than the new ones will be, line after line\n"));

    QCOMPARE(zembrinini::Write(path, {"1"}, "\n"), WriteResult::written);
    QCOMPARE(readBytes(path), expectedFile({"1"}, "\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Zembrin.ini"});
}

void tst_zembrinini::write_folderIsAFile_failsAndCreatesNothing()
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("dh"));
    QVERIFY(writeBytes(notAFolder, "a file where the folder should be"));

    // When a file sits where the parent folder should be, Write reports leftAsItWas, the file
    // keeps its bytes and nothing else appears in the directory.
    QCOMPARE(zembrinini::Write(notAFolder + QStringLiteral("/Zembrin.ini"), {"1"}, "\n"), WriteResult::leftAsItWas);
    QCOMPARE(readBytes(notAFolder), QByteArray("a file where the folder should be"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"dh"});
}

void tst_zembrinini::delayRow_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("row");

    // The rows expect the leading number, with an optional '+' and fraction, to lie in 1..10, and
    // the row to be its whole part minus one; anything else gives -1. "7 ms" reads 7, giving row
    // 6. "2.5" is in range and cuts down to row 1, while "10.5" and "0.9" fall outside and give
    // -1.
    QTest::newRow("1") << "1" << 0;
    QTest::newRow("5") << "5" << 4;
    QTest::newRow("10") << "10" << 9;
    QTest::newRow("leading zero") << "05" << 4;
    QTest::newRow("number then text") << "7 ms" << 6;
    QTest::newRow("fraction cut down") << "2.5" << 1;
    QTest::newRow("plus sign") << "+3" << 2;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("text") << "x" << -1;
    // A leading blank stops the number before it starts, so " 5" gives -1.
    QTest::newRow("leading space is not a number") << " 5" << -1;
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("negative") << "-3" << -1;
    QTest::newRow("11") << "11" << -1;
    QTest::newRow("just past 10") << "10.5" << -1;
    QTest::newRow("below 1") << "0.9" << -1;
}

void tst_zembrinini::delayRow()
{
    QFETCH(QString, value);
    QFETCH(int, row);
    QCOMPARE(zembrinini::DelayRow(value), row);
}

void tst_zembrinini::zembrinIni_diskRefuses_keepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zembrin.ini"));
    QStringList values;
    for (int n = 0; n < zembrinini::lineCount; ++n)
        values.append(QString::number(n));
    // The old file holds lineCount numbered values with CR LF, composed the same way Write would
    // write them.
    const QByteArray old = zembrinini::Compose(values, "\r\n");
    QVERIFY(writeBytes(path, old));
    values[0] = QStringLiteral("0");

    // Starts at written, so the check after the block passes only if Write itself reports
    // leftAsItWas.
    WriteResult written = WriteResult::written;
    {
        // The first lines fit, the rest does not.
        DiskRefuses full(100);
        written = zembrinini::Write(path, values, "\r\n");
    }

    // Although only part of the new content could be written, the old file must keep every byte,
    // and no other entry may be left in the folder.
    QCOMPARE(written, WriteResult::leftAsItWas);
    QCOMPARE(readBytes(path), old);
    QCOMPARE(entries(dir.path()), QStringList{"Zembrin.ini"});
}

ZEMBRIN_TEST_MAIN(tst_zembrinini)
#include "tst_zembrinini.moc"
