// Reading and writing a large cheat.db, against the floor: the same bytes
// split into lines, each line decoded and encoded, and nothing else.
//
//   bench_cheatdb              timings (Google Benchmark options apply)
//   bench_cheatdb --memory     peak memory of each step, from the kernel's
//                              resident high-water mark (VmHWM), reset
//                              before each step through /proc/self/clear_refs
#include "database/cheatdb.h"
#include "database/g.h"
#include "database/macroman.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include <malloc.h>

namespace {

constexpr int kGames = 5000;
constexpr int kCheats = 20;
constexpr int kLines = 3;

QByteArray makeDatabase()
{
    QByteArray db;
    db.reserve(11 << 20);
    unsigned address = 0x08800000;
    for (int game = 0; game < kGames; ++game) {
        db += "_S ULUS-" + QByteArray::number(10000 + game) + "\r\n";
        db += "_G Game number " + QByteArray::number(game) + " [US]\r\n";
        for (int cheat = 0; cheat < kCheats; ++cheat) {
            db += (cheat % 4 == 0 ? "_C1 " : "_C0 ");
            db += "Infinite item " + QByteArray::number(cheat) + " (slot " + QByteArray::number(game % 7) + ")\r\n";
            for (int line = 0; line < kLines; ++line) {
                db += "_L 0x" + QByteArray::number(address, 16).rightJustified(8, '0') + " 0x"
                    + QByteArray::number(address ^ 0x5A5A, 16).rightJustified(8, '0') + "\r\n";
                address += 4;
            }
        }
        db += "\r\n";
    }
    return db;
}

const QByteArray& database()
{
    static const QByteArray db = makeDatabase();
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

// The least a reader and a writer have to do with these bytes: find the
// lines, decode each into one reused buffer, encode it into one output.
QByteArray floorPass(const QByteArray& in)
{
    QByteArray out(in.size() + 2, Qt::Uninitialized);
    char* o = out.data();
    std::vector<char16_t> line;
    const char* p = in.constData();
    const char* const end = p + in.size();
    while (p < end) {
        const char* e = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (!e)
            e = end;
        const char* lineEnd = (e > p && e[-1] == '\r') ? e - 1 : e;
        line.resize(lineEnd - p);
        decodeMacRoman(QByteArrayView(p, lineEnd), line.data());
        o += encodeMacRoman(QStringView(line.data(), line.size()), o);
        *o++ = '\r';
        *o++ = '\n';
        p = e + 1;
    }
    out.resize(o - out.constData());
    return out;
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

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndWrite)->Unit(benchmark::kMillisecond);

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
    return written == db ? 0 : 1;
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
