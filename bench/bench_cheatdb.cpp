// Reading and writing a large cheat.db, against the floor: the same bytes
// split into lines, each line decoded and encoded, and nothing else. Save
// (the write and the file written safely, synced) on both of the writer's
// paths: a temporary file renamed over the old one, and where the folder
// takes no new file, the file rewritten in place.
//
//   bench_cheatdb              timings (Google Benchmark options apply)
//   bench_cheatdb --memory     peak memory of each step, from the kernel's
//                              resident high-water mark (VmHWM), reset
//                              before each step through /proc/self/clear_refs
#include "bench/support/benchdb.h"
#include "database/cheatdb.h"
#include "database/g.h"
#include "platform/safefile.h"
#include "tests/support/testfiles.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <optional>

namespace {

constexpr int kGames = 5000;
using benchdb::floorPass;
using benchdb::kCheats;
using benchdb::kLines;

const QByteArray& database()
{
    static const QByteArray db = benchdb::makeDatabase(kGames);
    return db;
}

void readFrom(QByteArray bytes)
{
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    ReadDatabase(in);
}

// The output is reserved, so that the device costs one copy, as the
// floor's output does.
QByteArray writeOut()
{
    QByteArray bytes;
    bytes.reserve(database().size());
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    WriteDatabase(out);
    out.close();
    return bytes;
}

void setCounters(benchmark::State& state, qint64 bytesPerIteration)
{
    state.SetBytesProcessed(state.iterations() * bytesPerIteration);
}

void BM_Floor(benchmark::State& state)
{
    const QByteArray& db = database();
    for (auto _ : state)
        benchmark::DoNotOptimize(floorPass(db));
    setCounters(state, db.size());
}

void BM_ReadDatabase(benchmark::State& state)
{
    const QByteArray& db = database();
    for (auto _ : state) {
        readFrom(db);
        benchmark::DoNotOptimize(g::array_code.size());
    }
    setCounters(state, db.size());
}

void BM_WriteDatabase(benchmark::State& state)
{
    const QByteArray& db = database();
    readFrom(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(writeOut());
    setCounters(state, db.size());
}

void BM_ReadAndWrite(benchmark::State& state)
{
    const QByteArray& db = database();
    for (auto _ : state) {
        readFrom(db);
        benchmark::DoNotOptimize(writeOut());
    }
    setCounters(state, db.size());
}

// A folder holding the database as the card does, taking new files or not.
class SaveTarget {
public:
    explicit SaveTarget(bool inPlace)
    {
        path_ = dir_.filePath(QStringLiteral("cheat.db"));
        QFile file(path_);
        ok_ = file.open(QIODevice::WriteOnly) && file.write(database()) == database().size();
        file.close();
        if (inPlace)
            readOnly_.emplace(dir_.path());
    }
    // False where the in-place path cannot be taken (root's override of
    // permission bits cannot be dropped).
    bool usable() const { return ok_ && (!readOnly_ || readOnly_->applies()); }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
    bool ok_ = false;
    std::optional<testfiles::FolderTakesNoNewFile> readOnly_;
};

bool save(const QString& path)
{
    return WriteFileSafely(path, writeOut()) == WriteResult::written;
}

void runSave(benchmark::State& state, bool inPlace)
{
    readFrom(database());
    const SaveTarget target(inPlace);
    if (!target.usable()) {
        state.SkipWithError(testfiles::kNoInPlacePath);
        return;
    }
    for (auto _ : state) {
        if (!save(target.path())) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    setCounters(state, database().size());
}

void BM_SaveRenamed(benchmark::State& state)
{
    runSave(state, false);
}

void BM_SaveInPlace(benchmark::State& state)
{
    runSave(state, true);
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRenamed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInPlace)->Unit(benchmark::kMillisecond);

qint64 statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

bool resetHighWaterMark()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Peak resident growth of one step over the memory resident before it.
qint64 peakGrowthKb(const std::function<void()>& step)
{
    if (!resetHighWaterMark())
        return -1;
    const qint64 before = statusKb("VmRSS:");
    step();
    return statusKb("VmHWM:") - before;
}

int measureMemory()
{
    // Freed blocks go back to the system at once, so what is resident is
    // what is in use, and one step does not hide in another's free memory.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);

    const QByteArray& db = database();
    const double fileKb = db.size() / 1024.0;
    std::printf("file: %.1f MB (%d games of %d cheats of %d lines)\n", fileKb / 1024.0, kGames,
                kCheats, kLines);

    auto report = [fileKb](const char* what, qint64 kb) {
        if (kb < 0)
            std::printf("%-34s unavailable (no /proc/self/clear_refs)\n", what);
        else
            std::printf("%-34s %8.1f MB  %.2fx the file\n", what, kb / 1024.0, kb / fileKb);
    };
    QByteArray written;
    report("floor (split, decode, encode)", peakGrowthKb([&] { written = floorPass(db); }));
    written.clear();
    const qint64 beforeRead = statusKb("VmRSS:");
    const qint64 readPeak = peakGrowthKb([&] { readFrom(db); });
    report("ReadDatabase peak", readPeak);
    const qint64 held = statusKb("VmRSS:") - beforeRead;
    report("database held after the read", held);
    const qint64 writePeak = peakGrowthKb([&] { written = writeOut(); });
    report("WriteDatabase peak (with output)", writePeak);
    report("read then write, peak", readPeak < 0 ? -1 : std::max(readPeak, held + writePeak));
    bool saved = true;
    for (const bool inPlace : {false, true}) {
        const SaveTarget target(inPlace);
        const char* what = inPlace ? "Save in place, peak" : "Save through a rename, peak";
        if (!target.usable()) {
            std::printf("%-34s unavailable (%s)\n", what, testfiles::kNoInPlacePath);
            continue;
        }
        report(what, peakGrowthKb([&] { saved = save(target.path()) && saved; }));
    }
    return written == db && saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    g::init();
    if (argc > 1 && std::strcmp(argv[1], "--memory") == 0)
        return measureMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
