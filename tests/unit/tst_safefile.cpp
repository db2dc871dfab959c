#include "platform/safefile.h"

#include "platform/safefile_testing.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

struct stat statusOf(const QString& path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// The attribute's bytes; empty when the file has none.
QByteArray attribute(const QString& path, const char* name)
{
    QByteArray value(64 * 1024, '\0');
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value.data(), size_t(value.size()));
    return size < 0 ? QByteArray() : value.left(size);
}

bool setAttribute(const QString& path, const char* name, const QByteArray& value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

constexpr char kAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";

// An ACL as the kernel keeps it in its attribute: a version, then each
// entry's tag, permissions and id.
struct AclEntry {
    quint16 tag;  // 1 owner, 2 a user, 4 the group, 0x10 the mask, 0x20 others
    quint16 permissions;
    quint32 id = 0xFFFFFFFF;
};
QByteArray aclBytes(std::initializer_list<AclEntry> entries)
{
    QByteArray bytes;
    const auto put = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    put(2, 4);
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

constexpr quint32 kNobody = 65534;

// 0640 with the user nobody allowed to read and write: the group's own
// entry reads only, the mask lets the named user write.
const QByteArray kNobodyWrites = aclBytes({{1, 6}, {2, 6, kNobody}, {4, 4}, {0x10, 6}, {0x20, 0}});

// Why a test of attributes cannot run here, or nothing.
std::optional<QString> attributesUnsupported(const QString& folder)
{
    const QString probe = QDir(folder).filePath(QStringLiteral("probe"));
    if (!writeBytes(probe, "probe"))
        return QStringLiteral("cannot write in %1").arg(folder);
    QString why;
    if (!setAttribute(probe, kAcl, kNobodyWrites))
        why = QStringLiteral("the file system of %1 keeps no ACL: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    else if (!setAttribute(probe, "user.probe", "1"))
        why = QStringLiteral("the file system of %1 keeps no user attributes: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    QFile::remove(probe);
    return why.isEmpty() ? std::nullopt : std::optional<QString>(why);
}

// The mode of the file the writer wrote its first bytes to, as it was then.
mode_t modeAtFirstWrite = 0;
bool wroteOnce = false;
ssize_t recordingWrite(int fd, const void* bytes, size_t size, off_t offset)
{
    if (!wroteOnce) {
        struct stat status {};
        ::fstat(fd, &status);
        modeAtFirstWrite = status.st_mode & 07777;
        wroteOnce = true;
    }
    return ::pwrite(fd, bytes, size, offset);
}

// The temporary file is not made, for this reason.
int createError = 0;
int refusingCreate(int, const char*, int, mode_t)
{
    errno = createError;
    return -1;
}

// The first close of a written file fails, after closing it.
int closeError = 0;
int closes = 0;
int firstCloseFails(int fd)
{
    ::close(fd);
    if (closes++ > 0)
        return 0;
    errno = closeError;
    return -1;
}

// The named attribute cannot be given, for this reason.
QByteArray refusedAttribute;
int attributeError = 0;
int refusingSetAttribute(int fd, const char* name, const void* value, size_t size, int flags)
{
    if (refusedAttribute == name) {
        errno = attributeError;
        return -1;
    }
    return ::fsetxattr(fd, name, value, size, flags);
}

// Before the first read of the old bytes, another program makes the file
// longer or shorter.
QString changedPath;
qint64 changedLength = 0;
bool changed = false;
ssize_t changingRead(int fd, void* bytes, size_t size, off_t offset)
{
    if (!changed) {
        changed = true;
        const int other = ::open(QFile::encodeName(changedPath).constData(), O_WRONLY);
        const QByteArray more(int(std::max<qint64>(changedLength - statusOf(changedPath).st_size, 0)), 'x');
        if (more.isEmpty())
            (void)::ftruncate(other, off_t(changedLength));
        else
            (void)::pwrite(other, more.constData(), size_t(more.size()), statusOf(changedPath).st_size);
        ::close(other);
    }
    return ::pread(fd, bytes, size, offset);
}

// Every hook put back, whatever a test left.
struct Hooks {
    ~Hooks()
    {
        safefile_testing::SetWrite(nullptr);
        safefile_testing::SetRead(nullptr);
        safefile_testing::SetCreate(nullptr);
        safefile_testing::SetClose(nullptr);
        safefile_testing::SetSetAttribute(nullptr);
    }
};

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

    void noRoomBeside_writtenInPlace_data();
    void noRoomBeside_writtenInPlace();
    void fullCard_shorterOrSameWritten_data();
    void fullCard_shorterOrSameWritten();
    void newBytes_nobodyElsesUntilWhole_data();
    void newBytes_nobodyElsesUntilWhole();
    void access_keptAndNoneGained();
    void access_folderHandsDownAnAcl_noneGained();
    void access_cannotBeGiven_data();
    void access_cannotBeGiven();
    void owner_keptOrWrittenInPlace_data();
    void owner_keptOrWrittenInPlace();
    void temporaryNotMade_inPlaceOnlyForItsReasons_data();
    void temporaryNotMade_inPlaceOnlyForItsReasons();
    void temporaryNameTooLong_writtenInPlace();
    void closeFails_data();
    void closeFails();
    void inPlace_fileChangesWhileRead_data();
    void inPlace_fileChangesWhileRead();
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
    QTest::addColumn<int>("syncError");
    QTest::addColumn<WriteResult>("result");

    const auto kept = WriteResult::leftAsItWas;
    for (const bool exists : {true, false}) {
        const char* over = exists ? "over a file" : "no file yet";
        QTest::addRow("I/O error part way, %s", over) << exists << "once" << "" << EIO << kept;
        QTest::addRow("file sync fails, %s", over) << exists << "" << "files" << EIO << kept;
        QTest::addRow("every sync fails, %s", over) << exists << "" << "all" << EIO << kept;
        // Renamed already: it cannot be said to be as it was.
        QTest::addRow("folder sync fails, %s", over) << exists << "" << "folders" << EIO << WriteResult::mayBeDamaged;
        // A file system gone read-only after an error is a failure too.
        QTest::addRow("folder sync meets a read-only file system, %s", over)
            << exists << "" << "folders" << EROFS << WriteResult::mayBeDamaged;
        // A file system that syncs no folders: the file's sync is all there is.
        QTest::addRow("folder sync unsupported, %s", over) << exists << "" << "folders" << EINVAL << WriteResult::written;
        QTest::addRow("folder sync not an operation, %s", over)
            << exists << "" << "folders" << EOPNOTSUPP << WriteResult::written;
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
    QFETCH(int, syncError);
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
        const testfiles::SyncFails syncFails(sync, syncError);
        written = WriteFileSafely(path, bytes);
    }

    QCOMPARE(written, result);
    if (result != WriteResult::leftAsItWas)
        QCOMPARE(readBytes(path), bytes);
    else if (targetExists)
        QCOMPARE(readBytes(path), old);
    else
        QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(entries(dir.path()), result != WriteResult::leftAsItWas || targetExists ? QStringList{"cheat.db"} : QStringList());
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

void tst_safefile::noRoomBeside_writtenInPlace_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<QString>("where");  // "write": the temporary file's write, "sync": its sync
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("fileMayGrow");
    QTest::addColumn<WriteResult>("result");

    const auto all = WriteResult::written;
    QTest::newRow("shorter") << 5000 << 3000 << "write" << ENOSPC << true << all;
    QTest::newRow("same length") << 5000 << 5000 << "write" << ENOSPC << true << all;
    QTest::newRow("longer, room for the growth") << 5000 << 150000 << "write" << ENOSPC << true << all;
    QTest::newRow("shorter, quota full") << 5000 << 3000 << "write" << EDQUOT << true << all;
    QTest::newRow("shorter, room found lacking at the sync") << 5000 << 3000 << "sync" << ENOSPC << true << all;
    QTest::newRow("longer, no room either way") << 5000 << 150000 << "write" << ENOSPC << false << WriteResult::leftAsItWas;
}

// A full card: no room for a second copy of the file, but a file that is
// no longer than the room it has is rewritten in place. One that fits
// neither way is refused, and the old one stays whole.
void tst_safefile::noRoomBeside_writtenInPlace()
{
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QFETCH(QString, where);
    QFETCH(int, error);
    QFETCH(bool, fileMayGrow);
    QFETCH(WriteResult, result);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    const QByteArray old(oldSize, 'o');
    const QByteArray bytes = bytesOfSize(newSize).replace('o', 'p');
    QVERIFY(writeBytes(path, old));
    const ino_t before = inode(path);

    WriteResult written = WriteResult::written;
    if (where == QLatin1String("write")) {
        const testfiles::NoRoomBeside full(path, error, fileMayGrow);
        written = WriteFileSafely(path, bytes);
    } else {
        const testfiles::SyncFails full(QStringLiteral("firstFile"), error);
        written = WriteFileSafely(path, bytes);
    }

    QCOMPARE(written, result);
    QCOMPARE(readBytes(path), result == WriteResult::written ? bytes : old);
    QCOMPARE(inode(path), before);
    QCOMPARE(entries(dir.path()), QStringList{"cheat.db"});

    // No file to rewrite: nothing is written.
    const QString fresh = dir.filePath(QStringLiteral("fresh.db"));
    {
        const testfiles::NoRoomBeside full(path, error, fileMayGrow);
        QCOMPARE(WriteFileSafely(fresh, bytes), WriteResult::leftAsItWas);
    }
    QCOMPARE(entries(dir.path()), QStringList{"cheat.db"});
}

void tst_safefile::fullCard_shorterOrSameWritten_data()
{
    QTest::addColumn<int>("newSize");
    QTest::addColumn<WriteResult>("result");

    QTest::newRow("2.0 MB over 2.6 MB") << 2000000 << WriteResult::written;
    QTest::newRow("2.6 MB over 2.6 MB") << 2600000 << WriteResult::written;
    QTest::newRow("2.7 MB over 2.6 MB") << 2700000 << WriteResult::leftAsItWas;
}

// A real card of 4 MiB holding a 2.6 MB file, filled to the last block.
void tst_safefile::fullCard_shorterOrSameWritten()
{
    QFETCH(int, newSize);
    QFETCH(WriteResult, result);

    testfiles::SmallCard card;
    if (!card.mounted())
        QSKIP(qPrintable(card.why()));
    const QString path = card.filePath(QStringLiteral("cheat.db"));
    const QByteArray old(2600000, 'o');
    const QByteArray bytes = bytesOfSize(newSize).replace('o', 'p');
    QVERIFY(writeBytes(path, old));
    QVERIFY(card.fill(QStringLiteral("games")));

    QCOMPARE(WriteFileSafely(path, bytes), result);
    QCOMPARE(readBytes(path), result == WriteResult::written ? bytes : old);
    QCOMPARE(entries(card.path()), (QStringList{"cheat.db", "games"}));
}

void tst_safefile::newBytes_nobodyElsesUntilWhole_data()
{
    QTest::addColumn<int>("oldMode");
    QTest::addColumn<int>("mask");

    QTest::newRow("0600, umask 022") << 0600 << 022;
    QTest::newRow("0600, umask 0") << 0600 << 0;
    QTest::newRow("0640, umask 022") << 0640 << 022;
    QTest::newRow("0664, umask 002") << 0664 << 002;
}

// No one else may open the new file while its bytes go in: someone who
// could would read them later through what they opened. Then it takes the
// old file's mode.
void tst_safefile::newBytes_nobodyElsesUntilWhole()
{
    QFETCH(int, oldMode);
    QFETCH(int, mask);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)) == 0);

    const Hooks hooks;
    wroteOnce = false;
    safefile_testing::SetWrite(recordingWrite);
    const mode_t saved = ::umask(mode_t(mask));
    const WriteResult written = WriteFileSafely(path, "new bytes");
    ::umask(saved);
    safefile_testing::SetWrite(nullptr);

    QCOMPARE(written, WriteResult::written);
    QVERIFY(wroteOnce);
    QCOMPARE(modeAtFirstWrite & 077, mode_t(0));
    QCOMPARE(permissions(path), mode_t(oldMode));
    QCOMPARE(readBytes(path), QByteArray("new bytes"));
}

// A Save gives no one access: the new file has the old one's ACL, mode and
// the attributes its user set.
void tst_safefile::access_keptAndNoneGained()
{
    QTemporaryDir dir;
    if (const auto why = attributesUnsupported(dir.path()))
        QSKIP(qPrintable(*why));
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    QVERIFY(setAttribute(path, kAcl, kNobodyWrites));
    QVERIFY(setAttribute(path, "user.origin", "card"));
    QVERIFY(setAttribute(path, "user.empty", QByteArray()));
    const QByteArray acl = attribute(path, kAcl);
    const mode_t mode = statusOf(path).st_mode;

    QCOMPARE(WriteFileSafely(path, "new"), WriteResult::written);

    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(attribute(path, kAcl), acl);
    QCOMPARE(statusOf(path).st_mode, mode);
    QCOMPARE(attribute(path, "user.origin"), QByteArray("card"));
    QCOMPARE(::getxattr(QFile::encodeName(path).constData(), "user.empty", nullptr, 0), ssize_t(0));
    QCOMPARE(entries(dir.path()), QStringList{"cheat.db"});
}

// A folder whose ACL gives new files to the user nobody: the file it held
// from before, with no ACL of its own, gets none by a Save either.
void tst_safefile::access_folderHandsDownAnAcl_noneGained()
{
    QTemporaryDir dir;
    if (const auto why = attributesUnsupported(dir.path()))
        QSKIP(qPrintable(*why));
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
    QVERIFY(setAttribute(dir.path(), kDefaultAcl, aclBytes({{1, 7}, {2, 6, kNobody}, {4, 5}, {0x10, 7}, {0x20, 5}})));

    QCOMPARE(WriteFileSafely(path, "new"), WriteResult::written);

    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(attribute(path, kAcl), QByteArray());
    QCOMPARE(permissions(path), mode_t(0600));
}

void tst_safefile::access_cannotBeGiven_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("error");
    QTest::addColumn<WriteResult>("result");

    QTest::newRow("ACL, I/O error") << QByteArray(kAcl) << EIO << WriteResult::leftAsItWas;
    QTest::newRow("ACL, not permitted") << QByteArray(kAcl) << EPERM << WriteResult::leftAsItWas;
    QTest::newRow("user attribute, I/O error") << QByteArray("user.origin") << EIO << WriteResult::leftAsItWas;
    // No room for the attributes of a second copy: in place keeps the file's own.
    QTest::newRow("ACL, no room") << QByteArray(kAcl) << ENOSPC << WriteResult::written;
}

// Where the new file cannot have the old one's access, the Save is refused
// rather than written with wider access.
void tst_safefile::access_cannotBeGiven()
{
    QFETCH(QByteArray, name);
    QFETCH(int, error);
    QFETCH(WriteResult, result);

    QTemporaryDir dir;
    if (const auto why = attributesUnsupported(dir.path()))
        QSKIP(qPrintable(*why));
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    QVERIFY(setAttribute(path, kAcl, kNobodyWrites));
    QVERIFY(setAttribute(path, "user.origin", "card"));
    const QByteArray acl = attribute(path, kAcl);
    const mode_t mode = statusOf(path).st_mode;
    const ino_t before = inode(path);

    WriteResult written = WriteResult::written;
    {
        const Hooks hooks;
        refusedAttribute = name;
        attributeError = error;
        safefile_testing::SetSetAttribute(refusingSetAttribute);
        written = WriteFileSafely(path, "new");
    }

    QCOMPARE(written, result);
    QCOMPARE(readBytes(path), result == WriteResult::written ? QByteArray("new") : QByteArray("old"));
    QCOMPARE(inode(path), before);
    QCOMPARE(attribute(path, kAcl), acl);
    QCOMPARE(statusOf(path).st_mode, mode);
    QCOMPARE(attribute(path, "user.origin"), QByteArray("card"));
    QCOMPARE(entries(dir.path()), QStringList{"cheat.db"});
}

void tst_safefile::owner_keptOrWrittenInPlace_data()
{
    QTest::addColumn<quint32>("owner");
    QTest::addColumn<quint32>("group");
    QTest::addColumn<bool>("sticky");  // the folder is someone else's and sticky, and permission bits apply
    QTest::addColumn<bool>("inPlace");

    QTest::newRow("someone else's file") << kNobody << kNobody << false << true;
    QTest::newRow("someone else's file in their sticky folder") << kNobody << quint32(0) << true << true;
    QTest::newRow("the user's file, another group") << quint32(0) << kNobody << false << false;
}

// A Save leaves the file whose it was: someone else's file is rewritten
// in place, since a new file would be the writer's; a file of another
// group gets its group back.
void tst_safefile::owner_keptOrWrittenInPlace()
{
    QFETCH(quint32, owner);
    QFETCH(quint32, group);
    QFETCH(bool, sticky);
    QFETCH(bool, inPlace);
    if (::geteuid() != 0)
        QSKIP("only root can give files to other users here");

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    const QString path = QDir(folder).filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, "old"));
    QVERIFY(::chown(QFile::encodeName(path).constData(), owner, group) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0664) == 0);
    if (sticky) {
        QVERIFY(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
    }
    const ino_t before = inode(path);

    WriteResult written = WriteResult::written;
    {
        std::optional<testfiles::PermissionBitsApply> bits;
        if (sticky) {
            bits.emplace();
            if (!bits->applies())
                QSKIP(testfiles::kNoInPlacePath);
        }
        written = WriteFileSafely(path, "new");
    }

    QCOMPARE(written, WriteResult::written);
    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(statusOf(path).st_uid, uid_t(owner));
    QCOMPARE(statusOf(path).st_gid, gid_t(group));
    QCOMPARE(permissions(path), mode_t(0664));
    QCOMPARE(inode(path) == before, inPlace);
    QCOMPARE(entries(folder), QStringList{"cheat.db"});
}

void tst_safefile::temporaryNotMade_inPlaceOnlyForItsReasons_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<WriteResult>("result");

    const auto all = WriteResult::written;
    const auto kept = WriteResult::leftAsItWas;
    // The folder takes no new file, or has no room for one, or no name of
    // that length: the file itself is rewritten.
    QTest::newRow("no permission") << EACCES << all;
    QTest::newRow("not permitted") << EPERM << all;
    QTest::newRow("no room") << ENOSPC << all;
    QTest::newRow("quota full") << EDQUOT << all;
    QTest::newRow("name too long") << ENAMETOOLONG << all;
    // Anything else is the failure it is.
    QTest::newRow("too many open files") << EMFILE << kept;
    QTest::newRow("too many open files in the system") << ENFILE << kept;
    QTest::newRow("I/O error") << EIO << kept;
    QTest::newRow("read-only file system") << EROFS << kept;
    QTest::newRow("every name taken") << EEXIST << kept;
}

void tst_safefile::temporaryNotMade_inPlaceOnlyForItsReasons()
{
    QFETCH(int, error);
    QFETCH(WriteResult, result);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, "old"));
    const ino_t before = inode(path);

    WriteResult written = WriteResult::written;
    WriteResult created = WriteResult::written;
    {
        const Hooks hooks;
        createError = error;
        safefile_testing::SetCreate(refusingCreate);
        written = WriteFileSafely(path, "new");
        created = WriteFileSafely(dir.filePath(QStringLiteral("fresh.db")), "new");
    }

    QCOMPARE(written, result);
    QCOMPARE(readBytes(path), result == WriteResult::written ? QByteArray("new") : QByteArray("old"));
    QCOMPARE(inode(path), before);
    // No file to rewrite in place: nothing at all.
    QCOMPARE(created, WriteResult::leftAsItWas);
    QCOMPARE(entries(dir.path()), QStringList{"cheat.db"});
}

// A name as long as the file system takes leaves no room for the
// temporary file's: the file itself is rewritten.
void tst_safefile::temporaryNameTooLong_writtenInPlace()
{
    QTemporaryDir dir;
    const QString name = QString(250, u'c') + QStringLiteral(".db");
    const QString path = dir.filePath(name);
    QVERIFY(writeBytes(path, "old"));
    const ino_t before = inode(path);

    QCOMPARE(WriteFileSafely(path, "new"), WriteResult::written);
    QCOMPARE(readBytes(path), QByteArray("new"));
    QCOMPARE(inode(path), before);
    QCOMPARE(entries(dir.path()), QStringList{name});
}

void tst_safefile::closeFails_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<int>("error");
    QTest::addColumn<WriteResult>("result");
    QTest::addColumn<bool>("newBytes");

    // A close that fails may have lost what was written (as on a network
    // file system): in place, the file was changed and may be damaged.
    QTest::newRow("in place, I/O error") << true << EIO << WriteResult::mayBeDamaged << true;
    QTest::newRow("beside, I/O error") << false << EIO << WriteResult::leftAsItWas << false;
    QTest::newRow("beside, no room") << false << ENOSPC << WriteResult::written << true;
}

void tst_safefile::closeFails()
{
    QFETCH(bool, inPlace);
    QFETCH(int, error);
    QFETCH(WriteResult, result);
    QFETCH(bool, newBytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, "old"));
    WriteResult written = WriteResult::written;
    {
        const testfiles::WritePath writePath(dir.path(), inPlace);
        if (!writePath.applies())
            QSKIP(testfiles::kNoInPlacePath);
        const Hooks hooks;
        closes = 0;
        closeError = error;
        safefile_testing::SetClose(firstCloseFails);
        written = WriteFileSafely(path, "new");
    }

    QCOMPARE(written, result);
    QCOMPARE(readBytes(path), newBytes ? QByteArray("new") : QByteArray("old"));
    QCOMPARE(entries(dir.path()), QStringList{"cheat.db"});
}

void tst_safefile::inPlace_fileChangesWhileRead_data()
{
    QTest::addColumn<int>("length");  // what another program makes of the file's 5000 bytes

    QTest::newRow("grows") << 6000;
    QTest::newRow("shrinks") << 1000;
    QTest::newRow("emptied") << 0;
}

// The old bytes are what goes back on a failure: read while another program
// changes the file's length, they are not the file, and nothing is written.
void tst_safefile::inPlace_fileChangesWhileRead()
{
    QFETCH(int, length);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    QVERIFY(writeBytes(path, QByteArray(5000, 'o')));
    const QByteArray other = QByteArray(5000, 'o').left(length) + QByteArray(std::max(length - 5000, 0), 'x');

    WriteResult written = WriteResult::written;
    {
        testfiles::FolderTakesNoNewFile readOnly(dir.path());
        if (!readOnly.applies())
            QSKIP(testfiles::kNoInPlacePath);
        const Hooks hooks;
        changedPath = path;
        changedLength = length;
        changed = false;
        safefile_testing::SetRead(changingRead);
        written = WriteFileSafely(path, bytesOfSize(3000));
    }

    QVERIFY(changed);
    QCOMPARE(written, WriteResult::leftAsItWas);
    QCOMPARE(readBytes(path), other);
}

ZEMBRIN_TEST_MAIN(tst_safefile)
#include "tst_safefile.moc"
