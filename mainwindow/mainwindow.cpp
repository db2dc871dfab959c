/*
 * Builds the program's single main window: a content area of fixed size that holds a four-page tab
 * panel and the status line, a toolbar of six actions, and two HTTP sockets, with each control
 * connected to a handler member. instance() creates the window when none exists and keeps it in a
 * guarded pointer, which the destructor clears. The menu bar belongs to the program, not the
 * window; it is fetched through a function pointer handed in with SetMenuBarSource. Layout has to
 * run before CreateControls, because the tab panel and the status line are parented to the content
 * widget that Layout makes. at() stores each control's rectangle in content coordinates;
 * eventFilter uses it to shift page controls by the page's origin, and orderTabsByReading uses it
 * to set the keyboard order.
 */
#include "mainwindow/mainwindow.h"

#include "database/packing.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controlstyle.h"
#include "platform/ui/endprogram.h"
#include "platform/ui/listbox.h"
#include "platform/ui/onscreen.h"
#include "platform/ui/opennewwindow.h"
#include "platform/ui/teardown.h"
#include "platform/ui/oval.h"
#include "resources/resources.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace {

// The one main window, if any. As a QPointer it reads null once the window object is destroyed, so
// instance() builds a new window instead of returning a dangling one.
QPointer<mainWindow> theWindow;

// Where the program keeps its one menu bar; none until it hands one in.
QMenuBar* (*menuBarSource)() = nullptr;

// Null when no source has been handed in, or when the source itself gives none; every caller here
// checks for that.
QMenuBar* programMenuBar()
{
    return menuBarSource ? menuBarSource() : nullptr;
}

// Size in pixels of the content area. The window's own size is fixed later from its size hint,
// which adds the toolbar and menu bar to this.
constexpr int kContentWidth = 458;
constexpr int kContentHeight = 402;

// Name of the dynamic property where at() stores a control's rectangle in content coordinates. A
// widget without it reads back an invalid QRect, which eventFilter skips.
const char* const kContentRect = "zembrinContentRect";

// Label may be QLabel or any subclass built from (text, parent), such as ElidingLabel. pixels,
// bold and italic always go to SetPixelSize, even when left at their defaults.
template <class Label = QLabel>
Label* makeText(QWidget* parent, const QString& name, const QString& text, Qt::Alignment align,
                int pixels = 0, bool bold = false, bool italic = false)
{
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    // Reports and titles carry names from the file: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    // Vertical centring is added to every alignment, so callers pass only the horizontal part.
    label->setAlignment(align | Qt::AlignVCenter);
    SetPixelSize(label, pixels, bold, italic);
    return label;
}

// Unlike makeText, the font size is changed only when pixels is positive; with 0 the list keeps
// its default font.
ListBox* makeList(QWidget* parent, const QString& name, int pixels = 0)
{
    auto* list = new ListBox(parent);
    list->setObjectName(name);
    if (pixels > 0)
        SetPixelSize(list, pixels);
    return list;
}

// The keyboard goes through a page's controls in reading order: top to
// bottom, and left to right along a line.
void orderTabsByReading(QWidget* page)
{
    // Only direct children that accept Tab focus take part. Labels and the pages' nested widgets
    // are left out.
    QList<QWidget*> controls;
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->focusPolicy() & Qt::TabFocus)
            controls.append(control);
    }
    // Stable sort, so two controls at the same top and left keep their creation order. Example on
    // the Cheat Editor: codeList (top 151) comes before addDescription (top 331), and at top 331
    // the order runs addDescription (left 42), removeDescription (57), editDescription (182).
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        const QRect ra = a->property(kContentRect).toRect();
        const QRect rb = b->property(kContentRect).toRect();
        return std::pair(ra.top(), ra.left()) < std::pair(rb.top(), rb.left());
    });
    // Chains each control to the next one, so Tab walks the sorted list from its first control to
    // its last.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

} // namespace

// When no window exists, a new one is handed to openNewWindow together with the guarded pointer,
// and the pointer is then returned as it reads afterwards.
mainWindow* mainWindow::instance()
{
    if (!theWindow)
        openNewWindow(theWindow, new mainWindow());
    return theWindow;
}

// Only stores the pointer. Windows laid out afterwards use it, and menuItem reads it on every
// call, so a later source takes effect at once. Passing nullptr leaves no bar.
void mainWindow::SetMenuBarSource(QMenuBar* (*source)())
{
    menuBarSource = source;
}

mainWindow* mainWindow::existing()
{
    return theWindow;
}

// Private: windows come only from instance(). Closing the window deletes it, which clears
// theWindow, so the next instance() call builds a fresh window.
mainWindow::mainWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
}

mainWindow::~mainWindow()
{
    // From here on the window is going: nothing may reach it, not even its
    // accessor. The menu bar is the application's and outlives it.
    QMenuBar* bar = programMenuBar();
    // Runs before theWindow is cleared and before the bar is detached, while both the application
    // and the bar are still connected to this window.
    platform::cutConnectionsInto(this, {qApp, bar});
    theWindow = nullptr;
    // Layout's setMenuBar makes this window the bar's parent. Unless the bar is detached here,
    // deleting the window would delete the program's shared bar along with it.
    if (bar && bar->parent() == this) {
        bar->hide();
        bar->setParent(nullptr);
    }
}

void mainWindow::Layout()
{
    // show() undoes the hide() that an earlier window's destructor applied to the same bar when it
    // detached it.
    if (QMenuBar* bar = programMenuBar()) {
        setMenuBar(bar);
        bar->show();
    }
    setWindowTitle(QStringLiteral("Zembrin for Mac OS X"));
    // The title-bar buttons as given: without CustomizeWindowHint a window
    // system may add its own, a maximise button that a fixed size defeats.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    platform::keepOnScreenWhenShown(this);
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    // Fixed size: the page rectangles and the status line are laid out for exactly 458 by 402.
    content->setFixedSize(kContentWidth, kContentHeight);
    setCentralWidget(content);
}

// Controls are made in two halves, in the order of the numbered groups. Afterwards every page has
// been created, so the filters and the keyboard order can be set for all four.
void mainWindow::CreateControls()
{
    _CreateControls0();
    _CreateControls1();

    // Page controls are given in content coordinates: they are placed
    // whenever the tab panel lays out its pages (see eventFilter).
    for (int i = 0; i < zembrintabs->count(); ++i) {
        // Lets the pages' Resize and Move events reach eventFilter, which places the page
        // controls.
        zembrintabs->widget(i)->installEventFilter(this);
        orderTabsByReading(zembrintabs->widget(i));
    }
    // Fixes the window to content plus toolbar plus menu bar, in line with the fixed-size window
    // flags set in Layout.
    setFixedSize(sizeHint());
}

bool mainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The toolbar buttons installed this window as their filter in toolItem. Returning true drops
    // their tooltip events, so no tooltip appears.
    if (event->type() == QEvent::ToolTip && toolbar && watched->parent() == toolbar)
        return true;

    // The pages share one place in the tab panel, but a hidden page is only
    // moved there when first shown: take the origin from whichever page was
    // laid out and place the controls of every page.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
        auto* laidOut = qobject_cast<QWidget*>(watched);
        // Only a visible page of the tab panel counts, since a hidden page may not yet sit in its
        // final place. Example: if the page's top-left lies at (22, 40) in content coordinates,
        // StaticText2, stored at (42, 92), is placed at (20, 52) inside the page.
        if (laidOut && zembrintabs && zembrintabs->indexOf(laidOut) >= 0 && laidOut->isVisible()) {
            const QPoint origin = laidOut->mapTo(content, QPoint(0, 0));
            for (int i = 0; i < zembrintabs->count(); ++i) {
                for (QWidget* child : zembrintabs->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    const QRect r = child->property(kContentRect).toRect();
                    // Widgets that at() never positioned keep their geometry.
                    if (r.isValid())
                        child->setGeometry(r.translated(-origin));
                }
            }
        }
    }
    // The event is not swallowed; the base class still sees it.
    return QMainWindow::eventFilter(watched, event);
}

void mainWindow::closeEvent(QCloseEvent* event)
{
    // The base class settles acceptance first, so a refused close leaves the program running.
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program with 0, as Quit does; the
    // game list and a settings window close with it.
    if (event->isAccepted())
        platform::endProgram(platform::EndBy::closingWindows);
}

// Pages are numbered from 1 in the order they were added: 1 Cheat Editor, 2 DB Info, 3 Submit
// Cheat, 4 About. A number outside 1 to 4 gives nullptr from QTabWidget::widget.
QWidget* mainWindow::page(int number) const
{
    return zembrintabs->widget(number - 1);
}

namespace {

// Places w at (x, y) of the content area, size (w, h).
template <typename W>
W* at(W* widget, int x, int y, int w, int h)
{
    // The rectangle is stored before placing, so eventFilter can later place the control again
    // relative to its page. For children of content, such as the status line and the ovals, these
    // coordinates stay final, because no filter moves them.
    widget->setProperty(kContentRect, QRect(x, y, w, h));
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

void mainWindow::_CreateControls0()
{
    // 1
    zembrintabs = new QTabWidget(content);
    zembrintabs->setObjectName(QStringLiteral("zembrintabs"));
    // Set directly and not through at(), so the panel carries no stored rectangle; it is a child
    // of content, which eventFilter does not walk.
    zembrintabs->setGeometry(20, 13, 418, 354);
    // The object name drops the spaces: "Cheat Editor" becomes page_CheatEditor. The order of this
    // list fixes what page(1) to page(4) return.
    for (const char* caption : {"Cheat Editor", "DB Info", "Submit Cheat", "About"}) {
        auto* p = new QWidget;
        p->setObjectName(QStringLiteral("page_%1").arg(QString::fromLatin1(caption).remove(u' ')));
        zembrintabs->addTab(p, QString::fromLatin1(caption));
    }
    zembrintabs->setCurrentIndex(0);

    // 2 to 7: the toolbar.
    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    // Fixed in place, with no context menu, so the user cannot hide or move the toolbar.
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);

    addToolBar(Qt::TopToolBarArea, toolbar);
    // Each action is owned by the window and added to the toolbar. widgetForAction can give no
    // button, in which case the small font and the tooltip filter are skipped.
    auto toolItem = [this](const QString& name, const QString& caption, QPixmap* picture, bool enabled) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        if (picture)
            action->setIcon(QIcon(*picture));
        action->setEnabled(enabled);
        toolbar->addAction(action);
        // Small captions, so the six items fit the window's fixed width.
        if (QWidget* button = toolbar->widgetForAction(action)) {
            SetPixelSize(button, 11);
            // Qt would show the caption again as a tooltip; the items have none.
            button->installEventFilter(this);
        }
        return action;
    };
    // Only Open and the prefs item start enabled. Save, Games, Sort and Update wait until a
    // database has been loaded.
    openDBButton = toolItem(QStringLiteral("openDBButton"), QStringLiteral("Open"), OpenIcon(), true);
    connect(openDBButton, &QAction::triggered, this, &mainWindow::openDBButton_Action);
    saveDBButton = toolItem(QStringLiteral("saveDBButton"), QStringLiteral("Save"), SaveIcon(), false);
    connect(saveDBButton, &QAction::triggered, this, &mainWindow::saveDBButton_Action);
    gameListButton = toolItem(QStringLiteral("gameListButton"), QStringLiteral("Games"), GameListIcon(), false);
    connect(gameListButton, &QAction::triggered, this, &mainWindow::gameListButton_Action);
    sortButton = toolItem(QStringLiteral("sortButton"), QStringLiteral("Sort Games"), SortIcon(), false);
    connect(sortButton, &QAction::triggered, this, &mainWindow::sortButton_Action);
    // As wide as its wider caption, so the items beside it stay put when
    // the caption changes.
    if (QWidget* button = toolbar->widgetForAction(sortButton)) {
        // Measures the button with each caption in turn. The loop ends on "Sort Games", which is
        // the caption the action was created with, so the button starts with that caption at the
        // width of the wider one.
        int width = 0;
        for (const QString& caption : {QStringLiteral("Sort Codes"), QStringLiteral("Sort Games")}) {
            sortButton->setText(caption);
            width = qMax(width, button->sizeHint().width());
        }
        button->setFixedWidth(width);
    }
    prefsButton = toolItem(QStringLiteral("prefsButton"), QStringLiteral("PSP Zembrin Prefs"), EditZembrinPrefs(), true);
    connect(prefsButton, &QAction::triggered, this, &mainWindow::prefsButton_Action);
    updateButton = toolItem(QStringLiteral("updateButton"), QStringLiteral("Update cheat.db"), UpdateIcon(), false);
    connect(updateButton, &QAction::triggered, this, &mainWindow::updateButton_Action);

    // Fetched once, because every control below is parented to one of these pages.
    QWidget* p1 = page(1);
    QWidget* p2 = page(2);
    QWidget* p4 = page(4);

    // 8 to 21: the Cheat Editor.
    StaticText2 = at(makeText(p1, QStringLiteral("StaticText2"), QStringLiteral("Game ID:"), Qt::AlignLeft), 42, 92, 59, 20);
    StaticText3 = at(makeText(p1, QStringLiteral("StaticText3"), QStringLiteral("Codes"), Qt::AlignLeft), 42, 125, 81, 20);
    StaticText4 = at(makeText(p1, QStringLiteral("StaticText4"), QStringLiteral("Values"), Qt::AlignLeft), 236, 125, 61, 20);

    // Starts disabled, as do the other Cheat Editor controls, until there is something to show.
    descriptionList = at(makeList(p1, QStringLiteral("descriptionList"), 11), 41, 151, 182, 180);
    descriptionList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    descriptionList->setEnabled(false);
    // Separators inside names and code lines are held as look-alikes that
    // not every font has: the lists show the characters the user typed.
    descriptionList->SetShownText(g::unprotectName);
    // Change, CellAction and the focus signals of the description list each go to their own
    // handler.
    connect(descriptionList, &ListBox::Change, this, &mainWindow::descriptionList_Change);
    connect(descriptionList, &ListBox::CellAction, this, &mainWindow::descriptionList_CellAction);
    connect(descriptionList, &ListBox::GotFocus, this, &mainWindow::descriptionList_GotFocus);
    connect(descriptionList, &ListBox::LostFocus, this, &mainWindow::descriptionList_LostFocus);

    codeList = at(makeList(p1, QStringLiteral("codeList"), 11), 236, 151, 182, 180);
    codeList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    codeList->setEnabled(false);
    // The code list shows its rows through the code-line form, just as the description list uses
    // the name form.
    codeList->SetShownText(g::unprotectCodeLine);
    connect(codeList, &ListBox::CellAction, this, &mainWindow::codeList_CellAction);
    connect(codeList, &ListBox::Change, this, &mainWindow::codeList_Change);

    // The + and − buttons are 15 wide and touch each other: + covers 42 to 57 and − starts at 57.
    // The pair under the code list does the same, at 236 and 251.
    addDescription = at(MakeBevelButton(p1, QStringLiteral("addDescription"), QStringLiteral("+")), 42, 331, 15, 15);
    addDescription->setEnabled(false);
    connect(addDescription, &QPushButton::clicked, this, &mainWindow::addDescription_Action);
    removeDescription = at(MakeBevelButton(p1, QStringLiteral("removeDescription"), QStringLiteral("-")), 57, 331, 15, 15);
    removeDescription->setEnabled(false);
    connect(removeDescription, &QPushButton::clicked, this, &mainWindow::removeDescription_Action);
    addCode = at(MakeBevelButton(p1, QStringLiteral("addCode"), QStringLiteral("+")), 236, 331, 15, 15);
    addCode->setEnabled(false);
    connect(addCode, &QPushButton::clicked, this, &mainWindow::addCode_Action);
    removeCode = at(MakeBevelButton(p1, QStringLiteral("removeCode"), QStringLiteral("-")), 251, 331, 15, 15);
    removeCode->setEnabled(false);
    connect(removeCode, &QPushButton::clicked, this, &mainWindow::removeCode_Action);
    editDescription = at(MakeBevelButton(p1, QStringLiteral("editDescription"), QStringLiteral("Edit")), 182, 331, 42, 15);
    editDescription->setEnabled(false);
    connect(editDescription, &QPushButton::clicked, this, &mainWindow::editDescription_Action);
    editCode = at(MakeBevelButton(p1, QStringLiteral("editCode"), QStringLiteral("Edit")), 376, 331, 42, 15);
    editCode->setEnabled(false);
    connect(editCode, &QPushButton::clicked, this, &mainWindow::editCode_Action);

    StaticText1 = at(makeText(p1, QStringLiteral("StaticText1"), QStringLiteral("Game:"), Qt::AlignRight), 41, 69, 59, 20);
    // A long title keeps its start and its region tag in sight.
    currentGame = at(makeText<ElidingLabel>(p1, QStringLiteral("currentGame"), QString(), Qt::AlignLeft), 105, 69, 223, 20);

    // QCheckBox::toggled fires on setChecked from code as well as on clicks, so codeEnabled_Action
    // runs whenever the box changes state.
    codeEnabled = at(new QCheckBox(QStringLiteral("Enabled"), p1), 343, 125, 75, 20);
    codeEnabled->setObjectName(QStringLiteral("codeEnabled"));
    codeEnabled->setEnabled(false);
    connect(codeEnabled, &QCheckBox::toggled, this, &mainWindow::codeEnabled_Action);

    // 22 to 26: About.
    StaticText9 = at(makeText(p4, QStringLiteral("StaticText9"), QStringLiteral("Zembrin"), Qt::AlignLeft, 24, true, true), 28, 56, 116, 20);
    // A 24-pixel line is taller than its 20-pixel box, and the slant reaches
    // left of the first letter: move the text just far enough down and right
    // that no letter is cut at the box's edge.
    StaticText9->setContentsMargins(1, 2, 0, 0);
    StaticText10 = at(makeText(p4, QStringLiteral("StaticText10"), QStringLiteral("Version 0.4"), Qt::AlignLeft, 10), 31, 93, 100, 20);
    StaticText11 = at(makeText(p4, QStringLiteral("StaticText11"), QStringLiteral("By its authors"), Qt::AlignLeft, 10), 31, 78, 97, 20);
    StaticText13 = at(makeText(p4, QStringLiteral("StaticText13"), QStringLiteral("Suggestions? Feedback? Flames?"), Qt::AlignHCenter, 10), 51, 331, 356, 20);
    StaticText14 = at(makeText(p4, QStringLiteral("StaticText14"), QStringLiteral("Send them through the Submit Cheat page's server."), Qt::AlignHCenter, 10), 51, 347, 356, 20);

    // 27, 28: the game ID.
    gameID = at(makeList(p1, QStringLiteral("gameID")), 105, 91, 120, 21);
    // A one-row list used as a field whose cell opens for editing through gameID_CellAction or the
    // Edit button beside it.
    gameID->SetOneRow();
    gameID->setEnabled(false);
    connect(gameID, &ListBox::CellAction, this, &mainWindow::gameID_CellAction);
    editGameID = at(MakeBevelButton(p1, QStringLiteral("editGameID"), QStringLiteral("Edit")), 224, 91, 42, 21);
    editGameID->setEnabled(false);
    connect(editGameID, &QPushButton::clicked, this, &mainWindow::editGameID_Action);

    // 29 to 31: the status line, on the window itself.
    // A long report keeps its start and its end in sight, and its last
    // sentence (a count of lines not kept, a warning) whole.
    message = at(makeText<ElidingLabel>(content, QStringLiteral("message"), QStringLiteral("None"), Qt::AlignHCenter, 10), 20, 375, 418, 20);
    message->SetKeepsLastSentence(true);
    // One oval sits on each side of the status line: the line covers 20 to 438, and the ovals
    // cover 4 to 16 and 441 to 453 inside the 458-wide content area.
    msg1 = at(new Oval(content), 4, 379, 12, 12);
    msg1->setObjectName(QStringLiteral("msg1"));
    // Both ovals start green.
    msg1->SetFillColor(QColor(0x00, 0xFF, 0x00));
    msg2 = at(new Oval(content), 441, 379, 12, 12);
    msg2->setObjectName(QStringLiteral("msg2"));
    msg2->SetFillColor(QColor(0x00, 0xFF, 0x00));

    // 32
    web = new HTTPSocket(this);
    web->setObjectName(QStringLiteral("web"));
    // This socket handles the download side; its progress, completion and error go to the web_
    // handlers.
    connect(web, &HTTPSocket::Error, this, &mainWindow::web_Error);
    connect(web, &HTTPSocket::DownloadComplete, this, &mainWindow::web_DownloadComplete);
    connect(web, &HTTPSocket::ReceiveProgress, this, &mainWindow::web_ReceiveProgress);

    // 33 to 46: DB Info.
    StaticText16 = at(makeText(p2, QStringLiteral("StaticText16"), QStringLiteral("Cheat.db Info"), Qt::AlignHCenter, 0, true), 79, 57, 300, 20);
    ng = at(makeText(p2, QStringLiteral("ng"), QStringLiteral("Number of Games:"), Qt::AlignHCenter), 100, 94, 258, 20);
    nc = at(makeText(p2, QStringLiteral("nc"), QStringLiteral("Number of Codes:"), Qt::AlignHCenter), 100, 141, 258, 20);
    StaticText17 = at(makeText(p2, QStringLiteral("StaticText17"), QStringLiteral("Games Per Region"), Qt::AlignHCenter), 130, 204, 199, 20);
    // The count labels start at "0" and are bold, so they stand apart from their captions above.
    info_ng = at(makeText(p2, QStringLiteral("info_ng"), QStringLiteral("0"), Qt::AlignHCenter, 0, true), 179, 113, 100, 20);
    info_nc = at(makeText(p2, QStringLiteral("info_nc"), QStringLiteral("0"), Qt::AlignHCenter, 0, true), 179, 160, 100, 20);
    StaticText18 = at(makeText(p2, QStringLiteral("StaticText18"), QStringLiteral("USA"), Qt::AlignHCenter), 45, 236, 100, 20);
    StaticText19 = at(makeText(p2, QStringLiteral("StaticText19"), QStringLiteral("Europe"), Qt::AlignHCenter), 179, 236, 100, 20);
    StaticText20 = at(makeText(p2, QStringLiteral("StaticText20"), QStringLiteral("Japan"), Qt::AlignHCenter), 307, 236, 100, 20);
    info_usa = at(makeText(p2, QStringLiteral("info_usa"), QStringLiteral("0"), Qt::AlignHCenter, 0, true), 45, 256, 100, 20);
    info_europe = at(makeText(p2, QStringLiteral("info_europe"), QStringLiteral("0"), Qt::AlignHCenter, 0, true), 179, 256, 100, 20);
    info_japan = at(makeText(p2, QStringLiteral("info_japan"), QStringLiteral("0"), Qt::AlignHCenter, 0, true), 307, 256, 100, 20);
    StaticText22 = at(makeText(p2, QStringLiteral("StaticText22"), QStringLiteral("Asia"), Qt::AlignHCenter), 45, 288, 100, 20);
    info_asia = at(makeText(p2, QStringLiteral("info_asia"), QStringLiteral("0"), Qt::AlignHCenter, 0, true), 45, 308, 100, 20);

    // 47 to 50: About.
    StaticText23 = at(makeText(p4, QStringLiteral("StaticText23"), QStringLiteral("For Mac OS X"), Qt::AlignLeft, 0, false, true), 144, 60, 100, 20);
    Canvas1 = at(new Canvas(p4), 270, 53, 145, 184);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    // When Tolvek gives no picture, the canvas keeps no backdrop. The canvas is disabled, so it
    // takes no input.
    if (QPixmap* picture = Tolvek())
        Canvas1->SetBackdrop(*picture);
    Canvas1->setEnabled(false);
    StaticText24 = at(makeText(p4, QStringLiteral("StaticText24"),
                               QStringLiteral("For everyone who still carries a handheld in their pocket and "
                                              "keeps a folder of codes for the games they love."),
                               Qt::AlignHCenter), 28, 125, 230, 112);
    // Wrapping lets the long dedication fill its 230 by 112 box rather than run off one line.
    StaticText24->setWordWrap(true);
    StaticText25 = at(makeText(p4, QStringLiteral("StaticText25"), QStringLiteral("Thanks to:"), Qt::AlignHCenter, 10, true), 171, 248, 100, 20);
}

void mainWindow::_CreateControls1()
{
    // Pages are fetched again here because each half fetches only the pages it needs.
    QWidget* p2 = page(2);
    QWidget* p3 = page(3);
    QWidget* p4 = page(4);

    // 51 to 53
    StaticText26 = at(makeText(p4, QStringLiteral("StaticText26"), QStringLiteral("The makers of the cheat plug-in, for their work."), Qt::AlignHCenter, 10), 79, 265, 300, 20);
    // Label and count for games that fall outside the four named regions, placed beside Asia in
    // the same row.
    Unknown = at(makeText(p2, QStringLiteral("Unknown"), QStringLiteral("Other"), Qt::AlignHCenter), 179, 288, 100, 20);
    info_unknown = at(makeText(p2, QStringLiteral("info_unknown"), QStringLiteral("0"), Qt::AlignHCenter, 0, true), 179, 308, 100, 20);

    // 54
    submitCheat = new HTTPSocket(this);
    submitCheat->setObjectName(QStringLiteral("submitCheat"));
    // This socket handles the submission: its send progress, the page it receives back and any
    // error go to the submitCheat_ handlers.
    connect(submitCheat, &HTTPSocket::Error, this, &mainWindow::submitCheat_Error);
    connect(submitCheat, &HTTPSocket::SendProgress, this, &mainWindow::submitCheat_SendProgress);
    connect(submitCheat, &HTTPSocket::PageReceived, this, &mainWindow::submitCheat_PageReceived);

    // 55 to 74: Submit Cheat.
    auto pushButton = [p3](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, p3);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    };
    submit_submitButton = at(pushButton(QStringLiteral("submit_submitButton"), QStringLiteral("Submit")), 263, 340, 80, 20);
    connect(submit_submitButton, &QPushButton::clicked, this, &mainWindow::submit_submitButton_Action);
    submit_resetButton = at(pushButton(QStringLiteral("submit_resetButton"), QStringLiteral("Reset")), 349, 340, 80, 20);
    connect(submit_resetButton, &QPushButton::clicked, this, &mainWindow::submit_resetButton_Action);

    StaticText21 = at(makeText(p3, QStringLiteral("StaticText21"), QStringLiteral("Game ID Code:"), Qt::AlignRight), 48, 54, 100, 20);
    StaticText27 = at(makeText(p3, QStringLiteral("StaticText27"), QStringLiteral("Game Title:"), Qt::AlignRight), 48, 79, 100, 20);

    // Each one-row field of the form starts with a placeholder row that the user edits in place.
    submit_id = at(makeList(p3, QStringLiteral("submit_id")), 154, 54, 120, 21);
    submit_id->SetOneRow();
    submit_id->AddRow(QStringLiteral("XXXX-00000"));
    connect(submit_id, &ListBox::CellAction, this, &mainWindow::submit_id_CellAction);
    submit_title = at(makeList(p3, QStringLiteral("submit_title")), 154, 79, 238, 21);
    submit_title->SetOneRow();
    submit_title->AddRow(QStringLiteral("Untitled Game"));
    connect(submit_title, &ListBox::CellAction, this, &mainWindow::submit_title_CellAction);

    StaticText28 = at(makeText(p3, QStringLiteral("StaticText28"), QStringLiteral("Cheat Description:"), Qt::AlignRight), 25, 103, 123, 20);
    submit_description = at(makeList(p3, QStringLiteral("submit_description")), 154, 104, 238, 21);
    submit_description->SetOneRow();
    submit_description->AddRow(QStringLiteral("Untitled Description"));
    connect(submit_description, &ListBox::CellAction, this, &mainWindow::submit_description_CellAction);

    submit_values = at(makeList(p3, QStringLiteral("submit_values")), 154, 129, 193, 135);
    submit_values->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The values list starts with one row of two zero words, and its scroll bar always shows.
    submit_values->AddRow(QStringLiteral("0x00000000 0x00000000"));
    connect(submit_values, &ListBox::Change, this, &mainWindow::submit_values_Change);
    connect(submit_values, &ListBox::CellAction, this, &mainWindow::submit_values_CellAction);

    StaticText29 = at(makeText(p3, QStringLiteral("StaticText29"), QStringLiteral("Values:"), Qt::AlignRight), 25, 127, 123, 20);

    submit_editID = at(MakeBevelButton(p3, QStringLiteral("submit_editID"), QStringLiteral("Edit")), 269, 54, 42, 21);
    connect(submit_editID, &QPushButton::clicked, this, &mainWindow::submit_editID_Action);
    submit_editTitle = at(MakeBevelButton(p3, QStringLiteral("submit_editTitle"), QStringLiteral("Edit")), 391, 79, 42, 21);
    connect(submit_editTitle, &QPushButton::clicked, this, &mainWindow::submit_editTitle_Action);
    submit_editDescription = at(MakeBevelButton(p3, QStringLiteral("submit_editDescription"), QStringLiteral("Edit")), 391, 104, 42, 21);
    connect(submit_editDescription, &QPushButton::clicked, this, &mainWindow::submit_editDescription_Action);
    submit_addValue = at(MakeBevelButton(p3, QStringLiteral("submit_addValue"), QStringLiteral("+")), 154, 263, 15, 15);
    connect(submit_addValue, &QPushButton::clicked, this, &mainWindow::submit_addValue_Action);
    submit_removeValue = at(MakeBevelButton(p3, QStringLiteral("submit_removeValue"), QStringLiteral("-")), 169, 263, 15, 15);
    // Remove and Edit for values start disabled, while Add is enabled from the start.
    submit_removeValue->setEnabled(false);
    connect(submit_removeValue, &QPushButton::clicked, this, &mainWindow::submit_removeValue_Action);
    submit_editValue = at(MakeBevelButton(p3, QStringLiteral("submit_editValue"), QStringLiteral("Edit")), 305, 263, 42, 15);
    submit_editValue->setEnabled(false);
    connect(submit_editValue, &QPushButton::clicked, this, &mainWindow::submit_editValue_Action);

    StaticText30 = at(makeText(p3, QStringLiteral("StaticText30"), QStringLiteral("Verification Code:"), Qt::AlignRight), 25, 283, 123, 20);
    submit_veriCode = at(makeText(p3, QStringLiteral("submit_veriCode"), QStringLiteral("XXXX-YYYY"), Qt::AlignLeft), 154, 283, 120, 20);
    StaticText32 = at(makeText(p3, QStringLiteral("StaticText32"), QStringLiteral("Enter Verification:"), Qt::AlignRight), 25, 306, 123, 20);
    submit_veriField = at(new QLineEdit(p3), 150, 305, 87, 22);
    submit_veriField->setObjectName(QStringLiteral("submit_veriField"));
    // Nine characters, the length of the shown code pattern "XXXX-YYYY".
    submit_veriField->setMaxLength(9);
    submit_veriField->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// A recursive search of the bar's children by object name. Gives nullptr when no bar has been
// handed in or no item has that name.
QAction* mainWindow::menuItem(const QString& name)
{
    QMenuBar* bar = programMenuBar();
    return bar ? bar->findChild<QAction*>(name) : nullptr;
}

// Each accessor searches the bar again on every call, so the result follows the current menu bar
// source.
QAction* mainWindow::gameMenu() { return menuItem(QStringLiteral("gameMenu")); }
QAction* mainWindow::menu_update() { return menuItem(QStringLiteral("menu_update")); }
QAction* mainWindow::menu_pspprefs() { return menuItem(QStringLiteral("menu_pspprefs")); }
QAction* mainWindow::menu_gamelist() { return menuItem(QStringLiteral("menu_gamelist")); }
QAction* mainWindow::EditMenu() { return menuItem(QStringLiteral("EditMenu")); }
QAction* mainWindow::EditSelectAll() { return menuItem(QStringLiteral("EditSelectAll")); }
QAction* mainWindow::UntitledMenu0() { return menuItem(QStringLiteral("UntitledMenu0")); }
QAction* mainWindow::EditClear() { return menuItem(QStringLiteral("EditClear")); }
QAction* mainWindow::EditPaste() { return menuItem(QStringLiteral("EditPaste")); }
QAction* mainWindow::EditCopy() { return menuItem(QStringLiteral("EditCopy")); }
QAction* mainWindow::EditCut() { return menuItem(QStringLiteral("EditCut")); }
QAction* mainWindow::UntitledMenu1() { return menuItem(QStringLiteral("UntitledMenu1")); }
QAction* mainWindow::EditUndo() { return menuItem(QStringLiteral("EditUndo")); }
QAction* mainWindow::FileMenu() { return menuItem(QStringLiteral("FileMenu")); }
QAction* mainWindow::menu_quit() { return menuItem(QStringLiteral("menu_quit")); }
QAction* mainWindow::UntitledSeparator() { return menuItem(QStringLiteral("UntitledSeparator")); }
QAction* mainWindow::menu_preferences() { return menuItem(QStringLiteral("menu_preferences")); }
QAction* mainWindow::menu_save() { return menuItem(QStringLiteral("menu_save")); }
QAction* mainWindow::menu_open() { return menuItem(QStringLiteral("menu_open")); }
