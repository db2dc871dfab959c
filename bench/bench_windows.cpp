// The windows on large databases, driven offscreen through their controls
// as the user drives them, beside the floor of the reader and writer for
// the same file (run in the same process, so the figures compare).
//
//   bench_windows      timings (Google Benchmark options apply)
//
// Each timed step ends once the event loop has done what the step left
// for it (laying out the lists, painting). A step's "of_floor" counter is
// its time per iteration as a share of the floor's; the steps on 20 MB
// texts give their seconds per step ("_s" counters).
#include "bench/support/benchdb.h"
#include "database/g.h"
#include "database/packing.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <optional>

namespace {

constexpr int kGames = 50000;
constexpr qsizetype kHugeText = 20 << 20;

const QByteArray& largeDatabase()
{
    static const QByteArray db = benchdb::makeDatabase(kGames);
    return db;
}

// Three games; the middle one's ID, title and cheat name are each 20 MB.
const QByteArray& hugeGameDatabase()
{
    static const QByteArray db = [] {
        QByteArray id = "ULUS-" + QByteArray(kHugeText - 5, '7');
        QByteArray title = QByteArray(kHugeText - 5, 'T') + " [US]";
        QByteArray name(kHugeText, 'N');
        QByteArray bytes = benchdb::makeDatabase(1);
        bytes += "_S " + id + "\r\n_G " + title + "\r\n_C1 " + name + "\r\n_L 0x00000001 0x00000002\r\n\r\n";
        bytes += benchdb::makeDatabase(1);
        return bytes;
    }();
    return db;
}

// The floor's time per iteration, once BM_Floor has run.
std::optional<double> floorSeconds;

// Lets the event loop do what the last step left for it.
void settle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Opens bytes as cheat.db through "Open", as the user does, unless they are
// open already. The game list, or nullptr when the file did not load.
gameListWindow* open(const QByteArray& bytes)
{
    static const QByteArray* opened = nullptr;
    static QTemporaryDir dir;
    if (opened == &bytes && gameListWindow::existing())
        return gameListWindow::existing();
    uitest::resetAll();
    opened = nullptr;
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    if (!testfiles::writeBytes(path, bytes))
        return nullptr;
    mainWindow* w = uitest::openMainWindow();
    platform::queueChosenFileForTest(path);
    uitest::clickToolbar(w->openDBButton);
    settle();
    if (g::f.isEmpty())
        return nullptr;
    opened = &bytes;
    return gameListWindow::existing();
}

// Times only the spans between start() and stop(), for the share of the floor.
class Span {
public:
    void start() { timer_.start(); }
    void stop() { total_ += timer_.nsecsElapsed(); }
    void report(benchmark::State& state) const
    {
        if (floorSeconds && state.iterations() > 0)
            state.counters["of_floor"] = double(total_) * 1e-9 / double(state.iterations()) / *floorSeconds;
    }

private:
    QElapsedTimer timer_;
    qint64 total_ = 0;
};

void BM_Floor(benchmark::State& state)
{
    const QByteArray& db = largeDatabase();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(benchdb::floorPass(db));
    floorSeconds = double(timer.nsecsElapsed()) * 1e-9 / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * db.size());
}

void BM_RemoveGame(benchmark::State& state)
{
    gameListWindow* games = open(largeDatabase());
    if (!games) {
        state.SkipWithError("the database did not load");
        return;
    }
    Span span;
    for (auto _ : state) {
        state.PauseTiming();
        uitest::clickRow(games->gameList, 100);
        settle();
        const int before = g::numGames;
        state.ResumeTiming();
        span.start();
        uitest::click(games->removeGame);
        settle();
        span.stop();
        if (g::numGames != before - 1) {
            state.SkipWithError("the game was not removed");
            break;
        }
    }
    span.report(state);
}

// Renames the row through its "Edit" button, again and again, timing from
// Return until the event loop is done; stored(text) tells whether the new
// text reached the database.
void timeRenames(benchmark::State& state, ListBox* list, QAbstractButton* edit, int row,
                 const std::function<bool(const QString&)>& stored)
{
    Span span;
    int renamed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        uitest::clickRow(list, row);
        uitest::click(edit);
        QLineEdit* cell = list->ActiveCell();
        const QString text = QStringLiteral("Renamed %1").arg(++renamed);
        if (cell)
            cell->setText(text);
        settle();
        state.ResumeTiming();
        span.start();
        if (cell)
            QTest::keyClick(cell, Qt::Key_Return);
        settle();
        span.stop();
        if (!stored(text)) {
            state.SkipWithError("the row was not renamed");
            break;
        }
    }
    span.report(state);
}

void BM_RenameGame(benchmark::State& state)
{
    gameListWindow* games = open(largeDatabase());
    if (!games) {
        state.SkipWithError("the database did not load");
        return;
    }
    timeRenames(state, games->gameList, games->editGame, 200, [](const QString& title) {
        return g::array_game.value(200) == title + QStringLiteral(" [US]");
    });
}

void BM_RenameCheat(benchmark::State& state)
{
    gameListWindow* games = open(largeDatabase());
    if (!games) {
        state.SkipWithError("the database did not load");
        return;
    }
    mainWindow* w = mainWindow::existing();
    uitest::clickRow(games->gameList, 300);
    timeRenames(state, w->descriptionList, w->editDescription, 5, [](const QString& name) {
        return g::split(g::array_description.value(g::gameSelected), g::kNameSep).value(5) == name;
    });
}

// Choosing the game with the 20 MB texts; then Save must write the file
// back byte for byte.
void BM_ChooseHugeGame(benchmark::State& state)
{
    gameListWindow* games = open(hugeGameDatabase());
    if (!games) {
        state.SkipWithError("the database did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        uitest::clickRow(games->gameList, 0);
        settle();
        state.ResumeTiming();
        uitest::clickRow(games->gameList, 1);
        settle();
    }
    if (g::gameSelected != 1) {
        state.SkipWithError("the game was not chosen");
        return;
    }
    uitest::clickToolbar(mainWindow::existing()->saveDBButton);
    settle();
    if (testfiles::readBytes(g::f) != hugeGameDatabase()) {
        state.SkipWithError("Save did not keep every byte");
        return;
    }
    state.counters["saved_intact"] = 1;
}

// The 20 MB cheat name: opening its cell editor with "Edit", typing a key
// there and ending the edit with Return, each timed from the user's step
// until the event loop is done, in seconds per step.
void BM_EditHugeCheatName(benchmark::State& state)
{
    gameListWindow* games = open(hugeGameDatabase());
    if (!games) {
        state.SkipWithError("the database did not load");
        return;
    }
    mainWindow* w = mainWindow::existing();
    uitest::clickRow(games->gameList, 1);
    settle();
    QElapsedTimer timer;
    qint64 opening = 0;
    qint64 typing = 0;
    qint64 ending = 0;
    for (auto _ : state) {
        uitest::clickRow(w->descriptionList, 0);
        settle();
        timer.start();
        uitest::click(w->editDescription);
        settle();
        opening += timer.nsecsElapsed();
        QLineEdit* cell = w->descriptionList->ActiveCell();
        if (!cell) {
            state.SkipWithError("the cell did not open");
            return;
        }
        QTest::keyClick(cell, Qt::Key_Home);
        settle();
        timer.start();
        QTest::keyClick(cell, Qt::Key_X);
        settle();
        typing += timer.nsecsElapsed();
        QTest::keyClick(cell, Qt::Key_Backspace);
        timer.start();
        QTest::keyClick(cell, Qt::Key_Return);
        settle();
        ending += timer.nsecsElapsed();
    }
    const double n = double(state.iterations()) * 1e9;
    state.counters["open_s"] = double(opening) / n;
    state.counters["key_s"] = double(typing) / n;
    state.counters["return_s"] = double(ending) / n;
    if (g::split(g::array_description.value(1), g::kNameSep).value(0).size() != kHugeText)
        state.SkipWithError("the name did not stay whole");
}

// Hovering the status line while it shows the 20 MB cheat name, until the
// tooltip is shown.
void BM_HugeReportToolTip(benchmark::State& state)
{
    if (!open(hugeGameDatabase())) {
        state.SkipWithError("the database did not load");
        return;
    }
    mainWindow* w = mainWindow::existing();
    w->ReportStatus(StatusKind::success, g::split(g::array_description.value(1), g::kNameSep).value(0));
    settle();
    for (auto _ : state) {
        state.PauseTiming();
        QToolTip::hideText();
        settle();
        state.ResumeTiming();
        const QPoint inside = w->message->rect().center();
        QHelpEvent tip(QEvent::ToolTip, inside, w->message->mapToGlobal(inside));
        QApplication::sendEvent(w->message, &tip);
        settle();
    }
    if (!QToolTip::isVisible())
        state.SkipWithError("no tooltip was shown");
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RemoveGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenameCheat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseHugeGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditHugeCheatName)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HugeReportToolTip)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ZEMBRIN_TEST_OWN_HOME
    QStandardPaths::setTestModeEnabled(true);
    Zembrin app(argc, argv);
    app.setApplicationName(QStringLiteral("Zembrin"));
    g::init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    uitest::resetAll();
    return 0;
}
