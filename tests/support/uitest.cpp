/*
 * Drives the program's real windows the way a user would, and reads back what they show. resetAll
 * closes and deletes every window except the menu bar. It also returns module g, the machine seams
 * and Qt's test config folder to their start values, so each test begins from the same state. The
 * click and typing helpers send QTest events to shown, active windows. The typing helpers act on
 * the cell editor that ListBox::ActiveCell returns, and they fail or return false when no cell is
 * open. The reading helpers reach the status line through mainWindow::existing, so the main window
 * must already exist when they run.
 */
#include "tests/support/uitest.h"

#include "app/menubar.h"
#include "database/g.h"
#include "database/prefsfile.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/elidinglabel.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "platform/ui/pastecut.h"
#include "settings/ui/preferences.h"
#include "tests/support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QWidget>

namespace uitest {

namespace {

// Walks up the parent chain, so both the bar itself and any menu below it count. With a null bar
// nothing matches and no window is skipped.
bool insideMenuBar(const QWidget* w, const QWidget* bar)
{
    for (; w; w = w->parentWidget()) {
        if (w == bar)
            return true;
    }
    return false;
}

} // namespace

void resetAll()
{
    // Every window but the menu bar (the application's, it stays) and its
    // menus: the main window, the game list, the settings windows, any
    // dialog. Those with a parent go with it; the main window goes last, as
    // the others may still look for it.
    const QWidget* bar = mainMenuBar::instance();
    // QPointer is used because closing or deleting one window may destroy another, and a QPointer
    // to a destroyed widget reads as null instead of dangling.
    QList<QPointer<QWidget>> owned;
    QList<QPointer<QWidget>> parentless;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (insideMenuBar(w, bar))
            continue;
        // The main window is appended and every other parentless window is prepended, so the main
        // window is closed and deleted after all the others.
        if (w->parentWidget())
            owned.append(w);
        else if (w == mainWindow::existing())
            parentless.append(w);
        else
            parentless.prepend(w);
    }
    // Closed first, while every window is still whole, so whatever a
    // closing window sets off (an edit that ends, a list that loses the
    // focus) finds the others intact.
    for (const QList<QPointer<QWidget>>& windows : {owned, parentless}) {
        for (const QPointer<QWidget>& w : windows) {
            // The null check covers a window that an earlier close in this loop already destroyed;
            // hidden windows need no close.
            if (w && w->isVisible())
                w->close();
        }
    }
    // Only parentless windows are deleted here; each owned window goes with its parent. If a
    // QPointer is null by now, delete gets nullptr and does nothing.
    for (const QPointer<QWidget>& w : parentless)
        delete w.data();
    // Flushes deleteLater requests so no object from the old windows outlives the reset and reacts
    // after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    // Runs after the windows are gone, so values written to g while they closed do not carry into
    // the next test.
    g::init();
    platform::setMountedVolumesForTest(std::nullopt);
    platform::setOptionKeyDownForTest(std::nullopt);
    platform::clearChosenFilesForTest();
    platform::setSelectionTextForTest(std::nullopt);
    platform::setDropSourceForTest(std::nullopt);
    // Each test starts without the previous test's preferences file or other files in the app
    // config folder under Qt's test paths.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
}

mainWindow* openMainWindow()
{
    mainWindow* w = mainWindow::instance();
    // Failure only warns; the window is still returned so the caller can go on and fail on its own
    // checks.
    if (!activate(w))
        qWarning("uitest: the main window did not become active");
    return w;
}

QString loadFromDisk(const QTemporaryDir& dir, const QByteArray& bytes)
{
    mainWindow* w = openMainWindow();
    const QString path = dir.filePath(QStringLiteral("cheat.db"));
    // The && short-circuits, so LoadDatabase runs only when the write succeeded. Either failure
    // yields an empty QString.
    return testfiles::writeBytes(path, bytes) && w->LoadDatabase(path) ? path : QString();
}

void screenshot(QWidget* widget, const QString& name)
{
    // Test programs live in build/tests/.
    const QString dir = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../screens"));
    QDir().mkpath(dir);
    widget->window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Both the platform request and setActiveWindow are made. qWaitForWindowActive then polls
    // until the window reports active, and returns false on timeout.
    return QTest::qWaitForWindowActive(window);
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void clickRow(ListBox* list, int row)
{
    activate(list->window());
    // Scrolling first puts the row's rect inside the viewport, so the click lands on that row and
    // not on whatever is drawn at that spot.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void clickBelowRows(ListBox* list)
{
    activate(list->window());
    const QRect last = list->visualItemRect(list->item(list->LastIndex()));
    // The point is 10 pixels under the last row's bottom edge, at the row's centre x. For example,
    // a bottom at 59 gives y 69.
    const QPoint below(last.center().x(), last.bottom() + 10);
    // When the rows fill the viewport, the point falls outside it and the test fails here instead
    // of clicking something else.
    QVERIFY(list->viewport()->rect().contains(below));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
}

void clickBox(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    // Uses the indicator rect as the style draws it, so the click hits the square wherever the
    // label puts it.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

void clickToolbar(QAction* item)
{
    mainWindow* w = mainWindow::existing();
    activate(w);
    // The toolbar is looked up by its object name, and widgetForAction gives the button that shows
    // this action.
    auto* bar = w->findChild<QToolBar*>(QStringLiteral("toolbar"));
    QTest::mouseClick(bar->widgetForAction(item), Qt::LeftButton);
}

bool type(ListBox* list, const QString& text, Qt::Key key)
{
    QLineEdit* cell = list->ActiveCell();
    if (!cell) {
        QTest::qFail("no cell is open for editing", __FILE__, __LINE__);
        return false;
    }
    // Any character at or above 0x80, such as U+00E9, sends the whole text through the input
    // method path.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (text.isEmpty()) {
        // The cell's text is selected when the edit opens, so one Backspace leaves the cell empty.
        QTest::keyClick(cell, Qt::Key_Backspace);
    } else if (ascii) {
        QTest::keyClicks(cell, text);
    } else {
        // Letters outside ASCII come from the input method.
        QInputMethodEvent compose;
        compose.setCommitString(text);
        QApplication::sendEvent(cell, &compose);
    }
    QTest::keyClick(cell, key);
    return true;
}

bool pasteAndReturn(ListBox* list, const QString& text)
{
    QLineEdit* cell = list->ActiveCell();
    if (!cell)
        return false;
    // This replaces the system clipboard's text; the test keeps nothing of what was there before.
    QApplication::clipboard()->setText(text);
    QTest::keySequence(cell, QKeySequence::Paste);
    QTest::keyClick(cell, Qt::Key_Return);
    return true;
}

void escape(ListBox* list)
{
    QLineEdit* cell = list->ActiveCell();
    QVERIFY2(cell, "no cell is open for editing");
    QTest::keyClick(cell, Qt::Key_Escape);
}

QStringList rows(const ListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->ListCount(); ++i)
        texts.append(list->Cell(i, 0));
    return texts;
}

QString message()
{
    return mainWindow::existing()->findChild<QLabel*>(QStringLiteral("message"))->text();
}

void compareCountInSight(const QString& report)
{
    // The text from the first digit onward. For example, "Found 12 games" gives "12 games".
    const QString inSight = report.mid(report.indexOf(QRegularExpression(QStringLiteral("[0-9]"))));
    mainWindow* w = mainWindow::existing();
    QVERIFY(w);
    ElidingLabel* line = w->message;
    QCOMPARE(line->text(), report);
    const QString shown = line->shownText();
    // A tooltip is expected only when the painted text differs from the report, that is, when it
    // was shortened.
    QCOMPARE(hoverToolTip(line), shown == report ? QString() : report);
    // The first word is everything before the first space. For "Found 12 games" it is "Found".
    QVERIFY2(shown.startsWith(report.section(u' ', 0, 0)), qPrintable(shown));
    QVERIFY2(shown.contains(inSight), qPrintable(shown));
    // The painted text must fit inside the label's contents rect.
    QVERIFY2(line->fontMetrics().horizontalAdvance(shown) <= line->contentsRect().width(), qPrintable(shown));
}

QString preferencesFile()
{
    return prefsfile::PathIn(platform::preferencesFolder());
}

QString backupCopy()
{
    return QDir(platform::preferencesFolder()).filePath(QStringLiteral("cheat.db"));
}

Preferences* openPreferences()
{
    // Triggers the item as a user would; existing() then returns the window the trigger opened, or
    // null if none opened.
    mainMenuBar::instance()->item(QStringLiteral("menu_preferences"))->trigger();
    return Preferences::existing();
}

QString hoverToolTip(QWidget* widget)
{
    // A tip hides a moment after it is told to; the last one must be gone
    // before this hover, or it would pass for this one's.
    QToolTip::hideText();
    // If the previous tip never hides, a marker string is returned that no expected tooltip
    // equals, so the comparison fails.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(the last tooltip stayed)");
    const QPoint inside = widget->rect().center();
    // A synthetic ToolTip help event at the widget's centre, carrying both local and global
    // positions as a real hover would.
    QHelpEvent hover(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
    QApplication::sendEvent(widget, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace uitest
