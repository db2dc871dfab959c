#include "platform/safefile.h"

#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testfiles::DiskRefuses;
using testfiles::entries;
using testfiles::readBytes;
using testfiles::writeBytes;

// Bytes of every value, over more than one copy chunk.
QByteArray binaryBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(char(i * 7 % 256));
    return bytes;
}

// Every byte value; 150000 bytes are more than one copy chunk, a few
// hundred fit in a write buffer, which is where a cut-off file slipped through.
QByteArray bytesOfSize(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(i * 13 % 256));
    return bytes;
}

ino_t inode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

mode_t permissions(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

} // namespace

class tst_safefile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readWholeFile_everyByte_orNothing();
    void writeFileSafely_createsAndReplaces();
    void writeFileSafely_folderIsAFile_fails();
    void writeFileSafely_targetIsAFolder_failsAndLeavesIt();
    void writeFileSafely_throughALink_replacesTheFileItLeadsTo();
    void writeFileSafely_keepsPermissions();

    void copyFileOver_copiesEveryByte_data();
    void copyFileOver_copiesEveryByte();
    void copyFileOver_failingCopy_leavesBothFiles_data();
    void copyFileOver_failingCopy_leavesBothFiles();

    void notRegularFile_neitherReadNorReplaced_data();
    void notRegularFile_neitherReadNorReplaced();

    void sameFile_data();
    void sameFile();

    void writeFileSafely_diskRefuses_failsAndKeepsOldFile_data();
    void writeFileSafely_diskRefuses_failsAndKeepsOldFile();
    void copyFileOver_diskRefuses_failsAndKeepsTarget_data();
    void copyFileOver_diskRefuses_failsAndKeepsTarget();

    void renamed_faults_data();
    void renamed_faults();

    void inPlace_data();
    void inPlace();
    void inPlace_copyFileOver_sameRules();
};

void tst_safefile::readWholeFile_everyByte_orNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    QVERIFY(writeBytes(path, binaryBytes()));
    QCOMPARE(ReadWholeFile(path), std::optional<QByteArray>(binaryBytes()));
    QVERIFY(writeBytes(path, QByteArray()));
    QCOMPARE(ReadWholeFile(path), std::optional<QByteArray>(QByteArray()));
    QVERIFY(!ReadWholeFile(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(!ReadWholeFile(dir.path()));
}

void tst_safefile::writeFileSafely_createsAndReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    QCOMPARE(WriteFileSafely(path, "first, longer contents\n"), WriteResult::written);
    QCOMPARE(readBytes(path), QByteArray("first, longer contents\n"));
    QCOMPARE(WriteFileSafely(path, "second\n"), WriteResult::written);
    QCOMPARE(readBytes(path), QByteArray("second\n"));
    QCOMPARE(entries(dir.path()), QStringList{"file"});
}

void tst_safefile::writeFileSafely_folderIsAFile_fails()
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QVERIFY(writeBytes(plain, "kept"));
    QCOMPARE(WriteFileSafely(plain + QStringLiteral("/file"), "new"), WriteResult::leftAsItWas);
    QCOMPARE(readBytes(plain), QByteArray("kept"));
    QCOMPARE(entries(dir.path()), QStringList{"plain"});
}

void tst_safefile::writeFileSafely_targetIsAFolder_failsAndLeavesIt()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("target/inside")));
    QCOMPARE(WriteFileSafely(dir.filePath(QStringLiteral("target")), "new"), WriteResult::leftAsItWas);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("target/inside"))).isDir());
    QCOMPARE(entries(dir.path()), QStringList{"target"});
}

void tst_safefile::writeFileSafely_throughALink_replacesTheFileItLeadsTo()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("card")));
    const QString file = dir.filePath(QStringLiteral("card/cheat.db"));
    const QString link = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(file, "old"));
    QVERIFY(QFile::link(file, link));

    QCOMPARE(WriteFileSafely(link, "new"), WriteResult::written);

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(file), QByteArray("new"));
    QCOMPARE(entries(dir.path()), (QStringList{"card", "cheat.db"}));
    QCOMPARE(entries(dir.filePath(QStringLiteral("card"))), QStringList{"cheat.db"});
}

// The new file takes the old one's permissions; a new one those of any
// new file.
void tst_safefile::writeFileSafely_keepsPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zembrin.ini"));
    const QByteArray name = QFile::encodeName(path);
    const mode_t mask = ::umask(022);
    const WriteResult created = WriteFileSafely(path, "first");
    const mode_t createdMode = permissions(path);
    QVERIFY(::chmod(name.constData(), 0640) == 0);
    const WriteResult replaced = WriteFileSafely(path, "second");
    ::umask(mask);

    QCOMPARE(created, WriteResult::written);
    QCOMPARE(createdMode, mode_t(0644));
    QCOMPARE(replaced, WriteResult::written);
    QCOMPARE(permissions(path), mode_t(0640));
    QCOMPARE(readBytes(path), QByteArray("second"));
}

void tst_safefile::copyFileOver_copiesEveryByte_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("targetExists");

    QTest::newRow("new target") << binaryBytes() << false;
    QTest::newRow("over a longer target") << QByteArray("_S ULUS-10041\n") << true;
    QTest::newRow("empty source over a target") << QByteArray() << true;
}

void tst_safefile::copyFileOver_copiesEveryByte()
{
    QFETCH(QByteArray, source);
    QFETCH(bool, targetExists);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("from")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("to")));
    const QString from = dir.filePath(QStringLiteral("from/cheat.db"));
    const QString to = dir.filePath(QStringLiteral("to/cheat.db"));
    QVERIFY(writeBytes(from, source));
    if (targetExists)
        QVERIFY(writeBytes(to, binaryBytes()));

    QCOMPARE(CopyFileOver(from, to), WriteResult::written);
    QCOMPARE(readBytes(to), source);
    QCOMPARE(readBytes(from), source);
    QCOMPARE(entries(dir.filePath(QStringLiteral("to"))), QStringList{"cheat.db"});
}

void tst_safefile::copyFileOver_failingCopy_leavesBothFiles_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");

    // Relative to the test folder, which holds "src" (a file), "dst" (a
    // file), "folder" (a folder) and "plain" (a file).
    QTest::newRow("source missing") << "missing" << "dst";
    QTest::newRow("source is a folder") << "folder" << "dst";
    QTest::newRow("target's folder is a file") << "src" << "plain/dst";
    QTest::newRow("target's folder missing") << "src" << "nowhere/dst";
    QTest::newRow("target is a folder") << "src" << "folder";
}

void tst_safefile::copyFileOver_failingCopy_leavesBothFiles()
{
    QFETCH(QString, source);
    QFETCH(QString, target);

    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("src")), "source bytes"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("dst")), "target bytes"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("plain")), "plain bytes"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    QCOMPARE(CopyFileOver(dir.filePath(source), dir.filePath(target)), WriteResult::leftAsItWas);
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("src"))), QByteArray("source bytes"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("dst"))), QByteArray("target bytes"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("plain"))), QByteArray("plain bytes"));
    QCOMPARE(entries(dir.path()), (QStringList{"dst", "folder", "plain", "src"}));
    QVERIFY(entries(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

void tst_safefile::notRegularFile_neitherReadNorReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("link to /dev/urandom") << "urandom";
    QTest::newRow("link to /dev/null") << "null";
}

void tst_safefile::notRegularFile_neitherReadNorReplaced()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QVERIFY(writeBytes(plain, "kept"));
    const QString path = dir.filePath(QStringLiteral("special"));
    const testfiles::NotRegularFile special(path, kind);

    QFile file;
    QVERIFY(!OpenRegularFile(file, path));
    QVERIFY(!file.isOpen());
    QVERIFY(!ReadWholeFile(path));
    QCOMPARE(CopyFileOver(path, plain), WriteResult::leftAsItWas);
    // Only our own FIFO is offered as a target: code that wrongly wrote
    // through a link would replace the machine's device (tests run as root).
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(CopyFileOver(plain, path), WriteResult::leftAsItWas);
        QCOMPARE(WriteFileSafely(path, "new"), WriteResult::leftAsItWas);
    }

    QVERIFY(!special.wasOpened());
    QCOMPARE(readBytes(plain), QByteArray("kept"));
    const QFileInfo info(path);
    QCOMPARE(info.isSymLink(), kind != QLatin1String("fifo"));
    QVERIFY(!info.isFile());
    // Nothing left beside them; a FIFO is a system entry to QDir.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"plain", "special"}));
}

void tst_safefile::sameFile_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    // Relative to the test folder, which holds "prefs/cheat.db", a link
    // "link" to the folder "prefs" and "other/cheat.db".
    QTest::newRow("same path") << "prefs/cheat.db" << "prefs/cheat.db" << true;
    QTest::newRow("other spelling") << "prefs/./x/../cheat.db" << "prefs/cheat.db" << true;
    QTest::newRow("through a link") << "link/cheat.db" << "prefs/cheat.db" << true;
    QTest::newRow("other file") << "other/cheat.db" << "prefs/cheat.db" << false;
    QTest::newRow("missing file, same path") << "prefs/gone.db" << "prefs/gone.db" << true;
    QTest::newRow("missing files") << "prefs/gone.db" << "other/gone.db" << false;
}

void tst_safefile::sameFile()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("prefs")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("other")));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("prefs/cheat.db")), "a"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("other/cheat.db")), "a"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("prefs")), dir.filePath(QStringLiteral("link"))));

    QCOMPARE(SameFile(dir.filePath(a), dir.filePath(b)), same);
}

void tst_safefile::writeFileSafely_diskRefuses_failsAndKeepsOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("targetExists");

    // The limit cuts the new bytes at the start, inside and near the end.
    QTest::newRow("small, nothing fits") << 300 << qint64(1) << true;
    QTest::newRow("small, part fits") << 300 << qint64(16) << true;
    QTest::newRow("small, all but the last byte fits") << 300 << qint64(299) << true;
    QTest::newRow("small, part fits, no file yet") << 300 << qint64(16) << false;
    QTest::newRow("large, part fits") << 150000 << qint64(4096) << true;
    QTest::newRow("large, all but the last byte fits") << 150000 << qint64(149999) << true;
}

void tst_safefile::writeFileSafely_diskRefuses_failsAndKeepsOldFile()
{
    QFETCH(int, size);
    QFETCH(qint64, limit);
    QFETCH(bool, targetExists);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Zembrin.ini"));
    const QByteArray old = "CHEAT ENABLE = 1\r\n";
    if (targetExists)
        QVERIFY(writeBytes(path, old));

    WriteResult written = WriteResult::written;
    {
        DiskRefuses full(limit);
        written = WriteFileSafely(path, bytesOfSize(size));
    }

    QCOMPARE(written, WriteResult::leftAsItWas);
    if (targetExists) {
        QCOMPARE(readBytes(path), old);
        QCOMPARE(entries(dir.path()), QStringList{"Zembrin.ini"});
    } else {
        QVERIFY(entries(dir.path()).isEmpty());
    }
    // Room again: the same write goes through whole.
    QCOMPARE(WriteFileSafely(path, bytesOfSize(size)), WriteResult::written);
    QCOMPARE(readBytes(path), bytesOfSize(size));
}

void tst_safefile::copyFileOver_diskRefuses_failsAndKeepsTarget_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("limit");

    QTest::newRow("small, nothing fits") << 300 << qint64(1);
    QTest::newRow("small, part fits") << 300 << qint64(16);
    QTest::newRow("small, all but the last byte fits") << 300 << qint64(299);
    QTest::newRow("large, first chunk fits") << 150000 << qint64(70000);
    QTest::newRow("large, all but the last byte fits") << 150000 << qint64(149999);
}

void tst_safefile::copyFileOver_diskRefuses_failsAndKeepsTarget()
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
    QVERIFY(writeBytes(copy, "_S ULUS-10041\n"));

    WriteResult copied = WriteResult::written;
    {
        DiskRefuses full(limit);
        copied = CopyFileOver(database, copy);
    }

    QCOMPARE(copied, WriteResult::leftAsItWas);
    QCOMPARE(readBytes(copy), QByteArray("_S ULUS-10041\n"));
    QCOMPARE(readBytes(database), bytesOfSize(size));
    QCOMPARE(entries(dir.filePath(QStringLiteral("prefs"))), QStringList{"cheat.db"});
    QCOMPARE(entries(dir.filePath(QStringLiteral("card"))), QStringList{"cheat.db"});
}

void tst_safefile::renamed_faults_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QString>("fault");  // as testfiles::WriteFaults
    QTest::addColumn<QString>("sync");   // as testfiles::SyncFails
    QTest::addColumn<WriteResult>("result");

    const auto kept = WriteResult::leftAsItWas;
    for (const bool exists : {true, false}) {
        const char* over = exists ? "over a file" : "no file yet";
        QTest::addRow("I/O error part way, %s", over) << exists << "once" << "" << kept;
        QTest::addRow("file sync fails, %s", over) << exists << "" << "files" << kept;
        QTest::addRow("every sync fails, %s", over) << exists << "" << "all" << kept;
        // Renamed already: it cannot be said to be as it was.
        QTest::addRow("folder sync fails, %s", over) << exists << "" << "folders" << WriteResult::mayBeDamaged;
    }
}

// Where the folder takes a new file, success means the new file and its
// name are on the disk. A write or sync of the temporary file that fails
// leaves the target as it was; a folder that cannot be synced after the
// rename leaves the new bytes, but not for sure. No temporary file stays.
void tst_safefile::renamed_faults()
{
    QFETCH(bool, targetExists);
    QFETCH(QString, fault);
    QFETCH(QString, sync);
    QFETCH(WriteResult, result);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    const QByteArray old = "_S ULUS-10041\n";
    if (targetExists)
        QVERIFY(writeBytes(path, old));
    const QByteArray bytes = bytesOfSize(150000);

    WriteResult written = WriteResult::written;
    {
        const testfiles::WriteFaults faults(fault);
        const testfiles::SyncFails syncFails(sync);
        written = WriteFileSafely(path, bytes);
    }

    QCOMPARE(written, result);
    if (result == WriteResult::mayBeDamaged)
        QCOMPARE(readBytes(path), bytes);
    else if (targetExists)
        QCOMPARE(readBytes(path), old);
    else
        QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(entries(dir.path()), result == WriteResult::mayBeDamaged || targetExists ? QStringList{"cheat.db"} : QStringList());
    // The card works again: the same write goes through.
    QCOMPARE(WriteFileSafely(path, bytes), WriteResult::written);
    QCOMPARE(readBytes(path), bytes);
}

void tst_safefile::inPlace_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<qint64>("limit");      // file size limit, 0 for none
    QTest::addColumn<bool>("cannotReserve");
    QTest::addColumn<QString>("fault");     // as testfiles::WriteFaults
    QTest::addColumn<QString>("sync");      // as testfiles::SyncFails
    QTest::addColumn<WriteResult>("result");
    QTest::addColumn<int>("newBytesKept");  // how many new bytes lead the old ones afterwards

    const auto all = WriteResult::written;
    const auto kept = WriteResult::leftAsItWas;
    QTest::newRow("longer, room") << 300 << 150000 << qint64(0) << false << "" << "" << all << 150000;
    QTest::newRow("shorter, room") << 150000 << 300 << qint64(0) << false << "" << "" << all << 300;
    QTest::newRow("longer, no way to reserve, room") << 300 << 150000 << qint64(0) << true << "" << "" << all << 150000;
    // The limit stands in for a full card: growing past it fails.
    QTest::newRow("longer, limit past the old end") << 300 << 150000 << qint64(4096) << false << "" << "" << kept << 0;
    QTest::newRow("longer, limit past the old end, no way to reserve")
        << 300 << 150000 << qint64(70000) << true << "" << "" << kept << 0;
    // Even overwriting stops at the limit: the write fails part way.
    QTest::newRow("longer, limit inside the old file") << 5000 << 150000 << qint64(1000) << false << "" << "" << kept << 0;
    QTest::newRow("shorter, limit inside both") << 5000 << 3000 << qint64(1000) << false << "" << "" << kept << 0;
    QTest::newRow("same length, limit inside") << 5000 << 5000 << qint64(1) << false << "" << "" << kept << 0;
    QTest::newRow("I/O error part way, old bytes back") << 5000 << 3000 << qint64(0) << false << "once" << "" << kept << 0;
    QTest::newRow("I/O error part way, longer, old bytes back")
        << 300 << 150000 << qint64(0) << false << "once" << "" << kept << 0;
    QTest::newRow("I/O error part way and on the way back")
        << 5000 << 3000 << qint64(0) << false << "always" << "" << WriteResult::mayBeDamaged << 1500;
    // No old byte is overwritten before the room is taken: a card that
    // breaks once full then finds nothing to put back.
    QTest::newRow("longer, card full and broken after")
        << 300 << 150000 << qint64(4096) << false << "afterFailure" << "" << kept << 0;
    QTest::newRow("longer, card full and broken after, no way to reserve")
        << 300 << 150000 << qint64(70000) << true << "afterFailure" << "" << kept << 0;
    // Success means on the card: a sync that fails undoes the rewrite, and
    // where the way back cannot be synced either, the file may be damaged.
    QTest::newRow("sync fails, old bytes back") << 5000 << 3000 << qint64(0) << false << "" << "firstFile" << kept << 0;
    QTest::newRow("sync fails, longer, old bytes back")
        << 300 << 150000 << qint64(0) << false << "" << "firstFile" << kept << 0;
    QTest::newRow("every sync fails") << 5000 << 3000 << qint64(0) << false << "" << "all" << WriteResult::mayBeDamaged << 0;
}

// The folder takes no new file, the file may be written: it is rewritten in
// place, and a failure leaves the old bytes, or says the file may be damaged.
void tst_safefile::inPlace()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QFETCH(qint64, limit);
    QFETCH(bool, cannotReserve);
    QFETCH(QString, fault);
    QFETCH(QString, sync);
    QFETCH(WriteResult, result);
    QFETCH(int, newBytesKept);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    // Old and new bytes differ at every place.
    const QByteArray old = QByteArray(oldSize, 'o');
    const QByteArray bytes = bytesOfSize(newSize).replace('o', 'p');
    QVERIFY(writeBytes(path, old));
    const ino_t before = inode(path);

    WriteResult written = WriteResult::written;
    {
        testfiles::FolderTakesNoNewFile readOnly(dir.path());
        if (!readOnly.applies())
            QSKIP(testfiles::kNoInPlacePath);
        const testfiles::WriteFaults faults(fault, limit, cannotReserve);
        const testfiles::SyncFails syncFails(sync);
        written = WriteFileSafely(path, bytes);
    }

    QCOMPARE(written, result);
    QCOMPARE(inode(path), before);
    QCOMPARE(entries(dir.path()), QStringList{"cheat.db"});
    const QByteArray expected = result == WriteResult::written
                                    ? bytes
                                    : bytes.left(newBytesKept) + old.mid(newBytesKept);
    QCOMPARE(readBytes(path), expected);
}

// Backup and restore copy through the same writer, on the same terms.
void tst_safefile::inPlace_copyFileOver_sameRules()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("card")));
    const QString source = dir.filePath(QStringLiteral("cheat.db"));
    const QString target = dir.filePath(QStringLiteral("card/cheat.db"));
    QVERIFY(writeBytes(source, bytesOfSize(150000)));
    QVERIFY(writeBytes(target, "_S ULUS-10041\n"));

    testfiles::FolderTakesNoNewFile readOnly(dir.filePath(QStringLiteral("card")));
    if (!readOnly.applies())
        QSKIP(testfiles::kNoInPlacePath);
    {
        DiskRefuses full(4096);
        QCOMPARE(CopyFileOver(source, target), WriteResult::leftAsItWas);
    }
    QCOMPARE(readBytes(target), QByteArray("_S ULUS-10041\n"));
    QCOMPARE(CopyFileOver(source, target), WriteResult::written);
    QCOMPARE(readBytes(target), bytesOfSize(150000));
    QCOMPARE(entries(dir.filePath(QStringLiteral("card"))), QStringList{"cheat.db"});
}

ZEMBRIN_TEST_MAIN(tst_safefile)
#include "tst_safefile.moc"
