// Files written while the card refuses bytes: every writer of the settings
// must fail and leave the old file whole, never commit a cut-off one.
#include "database/prefsfile.h"
#include "settings/safefile.h"
#include "settings/zembrinini.h"

#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using testfiles::DiskRefuses;
using testfiles::entries;
using testfiles::readBytes;
using testfiles::writeBytes;

// Every byte value; 150000 bytes are more than one copy chunk, a few
// hundred fit in a write buffer, which is where a cut-off file slipped through.
QByteArray bytesOfSize(int size)
{
    QByteArray bytes;
    // Because 13 is odd, i * 13 % 256 takes each of the 256 values once in any 256 consecutive
    // indices; for example, i = 20 gives 260 % 256 = 4. A size of 300 covers every value and
    // repeats 44 of them.
    for (int i = 0; i < size; ++i)
        bytes.append(char(i * 13 % 256));
    return bytes;
}

} // namespace

class tst_review_settings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before each test function.
    void init() { g::init(); }

    void writeFileSafely_diskRefuses_failsAndKeepsOldFile_data();
    void writeFileSafely_diskRefuses_failsAndKeepsOldFile();
    void copyFileOver_diskRefuses_failsAndKeepsTarget_data();
    void copyFileOver_diskRefuses_failsAndKeepsTarget();
    void preferencesFile_diskRefuses_keepsOldFile();
    void zembrinIni_diskRefuses_keepsOldFile();
};

void tst_review_settings::writeFileSafely_diskRefuses_failsAndKeepsOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("targetExists");

    // The limit cuts the new bytes at the start, inside and near the end.
    QTest::newRow("small, nothing fits") << 300 << qint64(1) << true;
    // Limits of 16 and 299 out of 300 let a prefix of the new bytes through before the refusal, so
    // a kept old file shows that the short write was not committed.
    QTest::newRow("small, part fits") << 300 << qint64(16) << true;
    QTest::newRow("small, all but the last byte fits") << 300 << qint64(299) << true;
    // With no file yet, a failure must leave no file at all, not a short new one.
    QTest::newRow("small, part fits, no file yet") << 300 << qint64(16) << false;
    // Limits of 4096 and 149999 out of 150000 cut the large write early and at its very last byte.
    QTest::newRow("large, part fits") << 150000 << qint64(4096) << true;
    QTest::newRow("large, all but the last byte fits") << 150000 << qint64(149999) << true;
}

void tst_review_settings::writeFileSafely_diskRefuses_failsAndKeepsOldFile()
{
    QFETCH(int, size);
    QFETCH(qint64, limit);
    QFETCH(bool, targetExists);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zembrin.ini"));
    const QByteArray old = "CHEAT ENABLE = 1\r\n";
    if (targetExists)
        QVERIFY(writeBytes(path, old));

    // Starts true so the check after the block passes only if the call itself returned false.
    bool written = true;
    {
        // The limit lasts for this block only and ends before the file is checked and written
        // again.
        DiskRefuses full(limit);
        written = WriteFileSafely(path, bytesOfSize(size));
    }

    QVERIFY(!written);
    if (targetExists) {
        QCOMPARE(readBytes(path), old);
        // Only the one name remains, so no temporary or partial file is left beside it.
        QCOMPARE(entries(dir.path()), QStringList{"Zembrin.ini"});
    } else {
        QVERIFY(entries(dir.path()).isEmpty());
    }
    // Room again: the same write goes through whole.
    QVERIFY(WriteFileSafely(path, bytesOfSize(size)));
    // With the limit gone, the same call succeeds and writes every byte, so the earlier failure
    // came from the limit rather than from state left by the failed write.
    QCOMPARE(readBytes(path), bytesOfSize(size));
}

void tst_review_settings::copyFileOver_diskRefuses_failsAndKeepsTarget_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("limit");

    QTest::newRow("small, nothing fits") << 300 << qint64(1);
    QTest::newRow("small, part fits") << 300 << qint64(16);
    QTest::newRow("small, all but the last byte fits") << 300 << qint64(299);
    // A limit of 70000 out of 150000 lets the copy get about half way before the refusal.
    QTest::newRow("large, first chunk fits") << 150000 << qint64(70000);
    QTest::newRow("large, all but the last byte fits") << 150000 << qint64(149999);
}

void tst_review_settings::copyFileOver_diskRefuses_failsAndKeepsTarget()
{
    QFETCH(int, size);
    QFETCH(qint64, limit);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("card")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("prefs")));
    const QString database = dir.filePath(QStringLiteral("card/cheat.db"));
    const QString copy = dir.filePath(QStringLiteral("prefs/cheat.db"));
    // Written before the limit: the source may be larger than it.
    QVERIFY(writeBytes(database, bytesOfSize(size)));
    // The target holds short bytes unlike the source's, so a kept target can be told apart from
    // one the copy overwrote.
    QVERIFY(writeBytes(copy, "_S ULUS-10041\n"));

    bool copied = true;
    {
        DiskRefuses full(limit);
        copied = CopyFileOver(database, copy);
    }

    QVERIFY(!copied);
    QCOMPARE(readBytes(copy), QByteArray("_S ULUS-10041\n"));
    // A failed copy must leave the source untouched as well.
    QCOMPARE(readBytes(database), bytesOfSize(size));
    // Each folder still holds only its one file, so nothing half copied stays behind.
    QCOMPARE(entries(dir.filePath(QStringLiteral("prefs"))), QStringList{"cheat.db"});
    QCOMPARE(entries(dir.filePath(QStringLiteral("card"))), QStringList{"cheat.db"});
}

void tst_review_settings::preferencesFile_diskRefuses_keepsOldFile()
{
    QTemporaryDir dir;
    const QString path = prefsfile::PathIn(dir.path());
    // Compose takes the same three values that Write takes after the path, so old is a file as the
    // writer would make it, only with other values.
    const QByteArray old = prefsfile::Compose(QStringLiteral("/media/card/dh/cheat.db"), true, QStringLiteral("Never"));
    QVERIFY(writeBytes(path, old));

    bool written = true;
    {
        DiskRefuses full(16);
        written = prefsfile::Write(path, QStringLiteral("/media/other/dh/cheat.db"), false,
                                   QStringLiteral("Monday, 1 May 2023"));
    }

    QVERIFY(!written);
    QCOMPARE(readBytes(path), old);
    // The name PathIn gives is the only entry afterwards, so no temporary file remains beside the
    // preferences.
    QCOMPARE(entries(dir.path()), QStringList{"Zembrin Preferences"});
}

void tst_review_settings::zembrinIni_diskRefuses_keepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zembrin.ini"));
    QStringList values;
    // Each line of the ini gets its own index as text, so the composed file has lineCount distinct
    // lines.
    for (int n = 0; n < zembrinini::lineCount; ++n)
        values.append(QString::number(n));
    // The old file uses the same CRLF ending that the writer is given.
    const QByteArray old = zembrinini::Compose(values, "\r\n");
    QVERIFY(writeBytes(path, old));
    values[0] = QStringLiteral("0");

    bool written = true;
    {
        // The first lines fit, the rest does not.
        DiskRefuses full(100);
        written = zembrinini::Write(path, values, "\r\n");
    }

    QVERIFY(!written);
    QCOMPARE(readBytes(path), old);
    // No second file is left beside Zembrin.ini after the refused write.
    QCOMPARE(entries(dir.path()), QStringList{"Zembrin.ini"});
}

ZEMBRIN_TEST_MAIN(tst_review_settings)
#include "tst_review_settings.moc"
