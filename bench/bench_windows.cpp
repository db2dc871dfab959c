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
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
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

// A cheat name one character shorter than a cell takes, of words.
const QByteArray& longestName()
{
    static const QByteArray name = [] {
        QByteArray words;
        for (int i = 0; words.size() < ListBox::kCellLimit; ++i)
            words += "Name " + QByteArray::number(i) + ' ';
        return words.left(ListBox::kCellLimit - 1);
    }();
    return name;
}

// Three games; the middle one's ID, title and first cheat name are each
// 20 MB, its second cheat name is longestName().
const QByteArray& hugeGameDatabase()
{
    static const QByteArray db = [] {
        QByteArray id = "ULUS-" + QByteArray(kHugeText - 5, '7');
        QByteArray title = QByteArray(kHugeText - 5, 'T') + " [US]";
        QByteArray name(kHugeText, 'N');
        QByteArray bytes = benchdb::makeDatabase(1);
        bytes += "_S " + id + "\r\n_G " + title + "\r\n_C1 " + name + "\r\n_L 0x00000001 0x00000002\r\n_C0 "
            + longestName() + "\r\n_L 0x00000003 0x00000004\r\n\r\n";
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

// The database with the 20 MB texts open and their game chosen; nullptr,
// the benchmark skipped, when it did not load.
mainWindow* chooseHugeGame(benchmark::State& state)
{
    gameListWindow* games = open(hugeGameDatabase());
    if (!games) {
        state.SkipWithError("the database did not load");
        return nullptr;
    }
    uitest::clickRow(games->gameList, 1);
    settle();
    return mainWindow::existing();
}

// The 20 MB cheat name: "Edit" is refused with its report, from the click
// until the event loop is done, in seconds per step; the name stays whole.
void BM_EditHugeCheatName(benchmark::State& state)
{
    mainWindow* w = chooseHugeGame(state);
    if (!w)
        return;
    QElapsedTimer timer;
    qint64 refusing = 0;
    for (auto _ : state) {
        uitest::clickRow(w->descriptionList, 0);
        settle();
        timer.start();
        uitest::click(w->editDescription);
        settle();
        refusing += timer.nsecsElapsed();
        if (w->descriptionList->ActiveCell() || uitest::message() != QStringLiteral("Error: This text is too long to edit here.")) {
            state.SkipWithError("the edit was not refused");
            return;
        }
    }
    state.counters["refuse_s"] = double(refusing) / (double(state.iterations()) * 1e9);
    if (g::split(g::array_description.value(1), g::kNameSep).value(0).size() != kHugeText)
        state.SkipWithError("the name did not stay whole");
}

// The longest cheat name a cell takes: opening it with "Edit", a key at its
// end, selecting all, copying, typing over the selection, undo, redo,
// putting the 20 MB name in (cut at the limit) with the paste key, Edit >
// Paste, the cell's own menu (opened and used, and its Paste alone) and a
// drop, pasting the name back and Return, each timed from the user's step
// until the event loop is done, in seconds per step.
void BM_EditLongestCheatName(benchmark::State& state)
{
    mainWindow* w = chooseHugeGame(state);
    if (!w)
        return;
    const QString huge = g::split(g::array_description.value(1), g::kNameSep).value(0);
    const QString longest = QString::fromLatin1(longestName());
    const QStringList steps{"open", "key", "select", "copy", "replace", "undo", "redo", "paste_huge",
                            "paste_huge_edit_menu", "paste_huge_cell_menu", "drop_huge", "paste", "return",
                            "paste_huge_cell_menu_item"};
    QList<qint64> spent(steps.size(), 0);
    QElapsedTimer timer;
    for (auto _ : state) {
        uitest::clickRow(w->descriptionList, 1);
        settle();
        QPointer<QLineEdit> cell;
        // Each step: the user's action, then the event loop until it is done.
        const auto step = [&](int i, const std::function<void()>& action) {
            timer.start();
            action();
            settle();
            spent[i] += timer.nsecsElapsed();
        };
        step(0, [&] { uitest::click(w->editDescription); });
        cell = w->descriptionList->ActiveCell();
        if (!cell || cell->text() != longest) {
            state.SkipWithError("the cell did not open whole");
            return;
        }
        QTest::keyClick(cell, Qt::Key_End);
        step(1, [&] { QTest::keyClick(cell, Qt::Key_X); });
        QTest::keyClick(cell, Qt::Key_Backspace);
        step(2, [&] { QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier); });
        step(3, [&] { QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier); });
        step(4, [&] { QTest::keyClick(cell, Qt::Key_Y); });
        step(5, [&] { QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier); });
        step(6, [&] { QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); });
        // Each way of putting the 20 MB name in, over the whole text (a
        // drop onto the emptied cell).
        const auto putHuge = [&](int i, const std::function<void()>& how, const std::function<void()>& before = {}) {
            QApplication::clipboard()->setText(huge);
            QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
            if (before)
                before();
            step(i, how);
            // The offscreen platform makes a menu the active window, which
            // ends the edit with what the cell held: open it again.
            const bool cut = (cell ? cell->text() : w->descriptionList->Cell(1)).size() == ListBox::kCellLimit;
            if (!cell) {
                uitest::click(w->editDescription);
                settle();
                cell = w->descriptionList->ActiveCell();
            }
            if (!cut || !cell)
                state.SkipWithError(qPrintable(steps.at(i) + QStringLiteral(": not cut at the limit")));
            return cut && cell;
        };
        QMenu* cellMenu = nullptr;
        QMimeData dragged;
        dragged.setText(huge);
        const QPointF middle = cell->rect().center();
        if (!putHuge(7, [&] { QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier); }))
            return;
        w->EnableMenuItems();
        if (!putHuge(8, [&] { w->EditPaste()->trigger(); }))
            return;
        if (!putHuge(9, [&] {
                QContextMenuEvent asked(QContextMenuEvent::Mouse, middle.toPoint(), cell->mapToGlobal(middle.toPoint()));
                QApplication::sendEvent(cell, &asked);
                cellMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (QAction* paste = cellMenu ? cellMenu->findChild<QAction*>(QStringLiteral("edit-paste")) : nullptr)
                    paste->trigger();
                if (cellMenu)
                    cellMenu->close();
            }))
            return;
        // The menu's Paste alone, the menu open before the clock starts: as
        // quick as the paste key, since both cut the text to the room first.
        QPointer<QAction> menuPaste;
        if (!putHuge(
                13,
                [&] {
                    if (menuPaste)
                        menuPaste->trigger();
                    if (cellMenu)
                        cellMenu->close();
                },
                [&] {
                    QContextMenuEvent asked(QContextMenuEvent::Mouse, middle.toPoint(), cell->mapToGlobal(middle.toPoint()));
                    QApplication::sendEvent(cell, &asked);
                    cellMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    menuPaste = cellMenu ? cellMenu->findChild<QAction*>(QStringLiteral("edit-paste")) : nullptr;
                }))
            return;
        if (!putHuge(10, [&] {
                QTest::keyClick(cell, Qt::Key_Delete);
                QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(cell, &enter);
                QDropEvent drop(middle, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(cell, &drop);
            }))
            return;
        QApplication::clipboard()->setText(longest);
        QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
        step(11, [&] { QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier); });
        step(12, [&] { QTest::keyClick(cell, Qt::Key_Return); });
        if (g::split(g::array_description.value(1), g::kNameSep).value(1) != longest) {
            state.SkipWithError("the name was not stored as shown");
            return;
        }
    }
    for (qsizetype i = 0; i < steps.size(); ++i)
        state.counters[(steps.at(i) + QStringLiteral("_s")).toStdString()] = double(spent.at(i)) / (double(state.iterations()) * 1e9);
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
BENCHMARK(BM_EditLongestCheatName)->Unit(benchmark::kMillisecond)->Iterations(3);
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
