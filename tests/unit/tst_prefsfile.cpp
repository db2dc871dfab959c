/*
 * Checks prefsfile, which keeps three values in a small text file: the database location, the
 * auto-load flag and the last-backup text. Parse decodes the bytes as UTF-8, splits lines at LF,
 * CR LF or CR, and drops the first six characters of each line, with a character beyond U+FFFF
 * counting as one. Apply copies the parsed lines into the g globals, Compose builds the bytes, and
 * Write saves them. When a value holds a line break, the target folder is really a file, or the
 * disk refuses, Write returns WriteResult::leftAsItWas and the old file stays as it was. Further
 * tests cover PathIn's file name, HoldsLocation's check for a real cheat.db, and IsCheatDbName's
 * match on the file name.
 */
#include "database/prefsfile.h"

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

} // namespace

class tst_prefsfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { g::init(); }

    void parse_data();
    void parse();

    void apply_data();
    void apply();

    void compose_threeLinesWithPrefixes();
    void write_thenRead_givesTheValuesBack();
    void write_replacesWholeFileWithoutLeftovers();
    void write_folderIsAFile_fails();
    void write_valueWithLineBreak_failsAndKeepsFile_data();
    void write_valueWithLineBreak_failsAndKeepsFile();
    void read_missingFile_fails();

    void holdsLocation_data();
    void holdsLocation();

    void isCheatDbName_data();
    void isCheatDbName();

    void preferencesFile_diskRefuses_keepsOldFile();
};

// Rows cover each line-ending style, six-character prefixes that are skipped without being
// checked, missing lines, and lines too short to hold a value.
void tst_prefsfile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("dbLoc");
    QTest::addColumn<QString>("autoLoad");
    QTest::addColumn<QString>("lastBackup");

    QTest::newRow("defaults") << QByteArray("DBLOC_None\nAUTOL_0\nLASTB_Never\n") << "None" << "0" << "Never";
    QTest::newRow("CR LF") << QByteArray("DBLOC_/a/cheat.db\r\nAUTOL_1\r\nLASTB_Monday, 1 May 2023\r\n")
                           << "/a/cheat.db" << "1" << "Monday, 1 May 2023";
    QTest::newRow("CR") << QByteArray("DBLOC_/a/cheat.db\rAUTOL_1\rLASTB_Never\r") << "/a/cheat.db" << "1" << "Never";
    // Any six characters are dropped: "ABCDEF1" gives "1" and "123456X" gives "X".
    QTest::newRow("prefixes not compared") << QByteArray("xxxxxx/b/cheat.db\nABCDEF1\n123456X\n")
                                           << "/b/cheat.db" << "1" << "X";
    // A line that is missing leaves its value empty rather than failing.
    QTest::newRow("fewer than three lines") << QByteArray("DBLOC_/c/cheat.db\n") << "/c/cheat.db" << "" << "";
    QTest::newRow("empty file") << QByteArray() << "" << "" << "";
    // A line of six characters or fewer has no value: "DBLOC" and "AUTOL_" both read as empty.
    QTest::newRow("short lines read empty") << QByteArray("DBLOC\nAUTOL_\nLAST\n") << "" << "" << "";
    // The path bytes are read as UTF-8, so \xc3\xa9 becomes U+00E9.
    QTest::newRow("path with spaces and accents")
        << QByteArray("DBLOC_/Volumes/My Card \xc3\xa9/dh/cheat.db\nAUTOL_0\nLASTB_Never\n")
        << QStringLiteral("/Volumes/My Card \u00e9/dh/cheat.db") << "0" << "Never";
    // A character outside the Basic Multilingual Plane is one character of
    // the prefix, not two halves of which one would start the value.
    QTest::newRow("prefix with a character beyond U+FFFF")
        << QByteArray("DBLO\xf0\x9f\x98\x80_/d/cheat.db\nAUTOL\xf0\x9f\x98\x80" "1\nLASTB\xf0\x9f\x98\x80\n")
        << "/d/cheat.db" << "1" << "";
}

void tst_prefsfile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, dbLoc);
    QFETCH(QString, autoLoad);
    QFETCH(QString, lastBackup);

    const prefsfile::Lines lines = prefsfile::Parse(bytes);
    QCOMPARE(lines.dbLoc, dbLoc);
    QCOMPARE(lines.autoLoad, autoLoad);
    QCOMPARE(lines.lastBackup, lastBackup);
}

// Apply turns autoLoad on only for exactly "1" and off only for exactly "0". Any other text,
// including empty and "10", leaves autoLoad as it was.
void tst_prefsfile::apply_data()
{
    QTest::addColumn<QString>("autoLoadText");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");

    QTest::newRow("1 turns it on") << "1" << false << true;
    QTest::newRow("0 turns it off") << "0" << true << false;
    QTest::newRow("other text leaves it off") << "2" << false << false;
    QTest::newRow("other text leaves it on") << "yes" << true << true;
    QTest::newRow("missing line leaves it") << "" << true << true;
    QTest::newRow("1 with more after is other text") << "10" << false << false;
}

void tst_prefsfile::apply()
{
    QFETCH(QString, autoLoadText);
    QFETCH(bool, before);
    QFETCH(bool, after);

    g::autoLoad = before;
    // Lines is brace-built in field order: location, auto-load text, last backup. Location and
    // backup text are copied whatever the flag text is.
    prefsfile::Apply({QStringLiteral("/x/cheat.db"), autoLoadText, QStringLiteral("today")});
    QCOMPARE(g::autoLoad, after);
    QCOMPARE(g::DBloc, QStringLiteral("/x/cheat.db"));
    QCOMPARE(g::lastBackup, QStringLiteral("today"));
}

// Compose ends each line with LF, writes the flag as "0" or "1", and puts DBLOC_, AUTOL_ and
// LASTB_ in front of the three values.
void tst_prefsfile::compose_threeLinesWithPrefixes()
{
    QCOMPARE(prefsfile::Compose(QStringLiteral("None"), false, QStringLiteral("Never")),
             QByteArray("DBLOC_None\nAUTOL_0\nLASTB_Never\n"));
    QCOMPARE(prefsfile::Compose(QStringLiteral("/m/dh/cheat.db"), true, QStringLiteral("1 May 2023")),
             QByteArray("DBLOC_/m/dh/cheat.db\nAUTOL_1\nLASTB_1 May 2023\n"));
}

void tst_prefsfile::write_thenRead_givesTheValuesBack()
{
    QTemporaryDir dir;
    const QString path = prefsfile::PathIn(dir.path());
    // PathIn adds the file name "Zembrin Preferences" inside the given folder.
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Zembrin Preferences"));
    const QString location = QStringLiteral("/Volumes/Card \u00e9\u00df/dh/cheat.db");

    // The location includes non-ASCII characters, so the round trip also checks the UTF-8 encoding
    // in both directions.
    QCOMPARE(prefsfile::Write(path, location, true, QStringLiteral("Tuesday, 2 May 2023")), WriteResult::written);
    const std::optional<prefsfile::Lines> lines = prefsfile::Read(path);
    QVERIFY(lines);
    QCOMPARE(lines->dbLoc, location);
    QCOMPARE(lines->autoLoad, QStringLiteral("1"));
    QCOMPARE(lines->lastBackup, QStringLiteral("Tuesday, 2 May 2023"));
}

// The old file is longer and has an extra fourth line. Afterwards the file must hold exactly the
// composed bytes, with no old tail left.
void tst_prefsfile::write_replacesWholeFileWithoutLeftovers()
{
    QTemporaryDir dir;
    const QString path = prefsfile::PathIn(dir.path());
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("DBLOC_/a/very/long/path/that/is/longer/than/the/new/one/cheat.db\nAUTOL_1\nLASTB_Never\nextra\n");
    }
    QCOMPARE(prefsfile::Write(path, QStringLiteral("None"), false, QStringLiteral("Never")), WriteResult::written);
    QCOMPARE(readBytes(path), QByteArray("DBLOC_None\nAUTOL_0\nLASTB_Never\n"));
    // No other file, hidden ones included, may be left in the folder after Write.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Zembrin Preferences"});
}

// Rows put a LF or CR into the location, or a LF into the date.
void tst_prefsfile::write_valueWithLineBreak_failsAndKeepsFile_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("lastBackup");
    QTest::newRow("line feed in the location") << "/media/a\nAUTOL_1/cheat.db" << "Never";
    QTest::newRow("carriage return in the location") << "/media/a\rb/cheat.db" << "Never";
    QTest::newRow("line break in the date") << "/media/a/cheat.db" << "Monday\n1 May";
}

// Each value is one line: one that holds a line break would carry its
// rest into the next line.
void tst_prefsfile::write_valueWithLineBreak_failsAndKeepsFile()
{
    QFETCH(QString, location);
    QFETCH(QString, lastBackup);
    QTemporaryDir dir;
    const QString path = prefsfile::PathIn(dir.path());
    // A known old file is written first so the test can show it survives the refused write byte
    // for byte.
    const QByteArray before = "DBLOC_/old/cheat.db\nAUTOL_0\nLASTB_Never\n";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    QCOMPARE(old.write(before), before.size());
    old.close();

    // A value with a line break makes Write refuse and return leftAsItWas.
    QCOMPARE(prefsfile::Write(path, location, false, lastBackup), WriteResult::leftAsItWas);
    QCOMPARE(readBytes(path), before);
}

void tst_prefsfile::holdsLocation_data()
{
    // Names below the test's folder; the file "cheat.db" is made in each.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("held");
    // HoldsLocation is true only when the named cheat.db exists. Locations with a line break are
    // rejected even though the file is on disk, as Write refuses such a value.
    QTest::newRow("plain") << "card" << "card/cheat.db" << true;
    QTest::newRow("spaces and accents") << QStringLiteral(u"Caf\u00E9 \u00FC") << QStringLiteral(u"Caf\u00E9 \u00FC/cheat.db")
                                        << true;
    QTest::newRow("beyond U+FFFF") << QStringLiteral(u"\U0001F525") << QStringLiteral(u"\U0001F525/cheat.db") << true;
    QTest::newRow("no such file") << "card" << "gone/cheat.db" << false;
    QTest::newRow("a line feed") << "a\nb" << "a\nb/cheat.db" << false;
    QTest::newRow("a carriage return") << "a\rb" << "a\rb/cheat.db" << false;
    // What a name of bytes that are no UTF-8 reads as: it names another file.
    QTest::newRow("a replacement character") << "card" << QStringLiteral(u"car\uFFFD/cheat.db") << false;
    // Made on the disk through the same lossy text, but read back as another.
    QTest::newRow("half of a surrogate pair") << QStringLiteral(u"card\xD83D") << QStringLiteral(u"card\xD83D/cheat.db")
                                              << false;
}

void tst_prefsfile::holdsLocation()
{
    QFETCH(QString, folder);
    QFETCH(QString, location);
    QFETCH(bool, held);
    QTemporaryDir dir;
    // The folder is made first, then a cheat.db with a short body is written inside it.
    QVERIFY(QDir(dir.path()).mkpath(folder));
    QVERIFY(writeBytes(dir.filePath(folder + QStringLiteral("/cheat.db")), "_S A\n"));
    // dir.filePath joins the relative location to the temporary folder.
    QCOMPARE(prefsfile::HoldsLocation(dir.filePath(location)), held);
}

void tst_prefsfile::write_folderIsAFile_fails()
{
    QTemporaryDir dir;
    // A plain file named "Zembrin" takes the place of a folder, so PathIn gives a path inside a
    // file.
    const QString notAFolder = dir.filePath(QStringLiteral("Zembrin"));
    {
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain file");
    }
    // Write must fail and leave the plain file's bytes alone.
    QCOMPARE(prefsfile::Write(prefsfile::PathIn(notAFolder), QStringLiteral("None"), false, QStringLiteral("Never")), WriteResult::leftAsItWas);
    QCOMPARE(readBytes(notAFolder), QByteArray("plain file"));
}

void tst_prefsfile::read_missingFile_fails()
{
    QTemporaryDir dir;
    // Read returns an empty optional when the file does not exist.
    QVERIFY(!prefsfile::Read(prefsfile::PathIn(dir.path())));
}

// Only the last path part is compared, it must equal "cheat.db" ignoring case, and both "None" and
// empty are refused.
void tst_prefsfile::isCheatDbName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << "/a/dh/cheat.db" << true;
    QTest::newRow("upper case") << "/a/dh/CHEAT.DB" << true;
    QTest::newRow("mixed case") << "/a/dh/Cheat.Db" << true;
    QTest::newRow("name only") << "cheat.db" << true;
    QTest::newRow("other name") << "/a/dh/cheats.db" << false;
    QTest::newRow("prefix") << "/a/dh/mycheat.db" << false;
    QTest::newRow("suffix") << "/a/dh/cheat.db.bak" << false;
    // A folder called cheat.db does not count, because the last part is other.txt.
    QTest::newRow("folder named cheat.db") << "/a/cheat.db/other.txt" << false;
    QTest::newRow("None") << "None" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_prefsfile::isCheatDbName()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    QCOMPARE(IsCheatDbName(path), accepted);
}

void tst_prefsfile::preferencesFile_diskRefuses_keepsOldFile()
{
    QTemporaryDir dir;
    const QString path = prefsfile::PathIn(dir.path());
    const QByteArray old = prefsfile::Compose(QStringLiteral("/media/card/dh/cheat.db"), true, QStringLiteral("Never"));
    QVERIFY(writeBytes(path, old));

    // Starts as written, so the check below shows that Write itself returned leftAsItWas.
    WriteResult written = WriteResult::written;
    {
        // Write runs only while the DiskRefuses object is alive; the braces end its scope before
        // the checks.
        DiskRefuses full(16);
        written = prefsfile::Write(path, QStringLiteral("/media/other/dh/cheat.db"), false,
                                   QStringLiteral("Monday, 1 May 2023"));
    }

    QCOMPARE(written, WriteResult::leftAsItWas);
    QCOMPARE(readBytes(path), old);
    // After the refusal, the old bytes and a single folder entry remain.
    QCOMPARE(entries(dir.path()), QStringList{"Zembrin Preferences"});
}

ZEMBRIN_TEST_MAIN(tst_prefsfile)
#include "tst_prefsfile.moc"
