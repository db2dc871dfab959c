#include "editor/ui/gamelistwindow.h"

#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/controlstyle.h"
#include "platform/ui/listbox.h"
#include "platform/ui/onscreen.h"
#include "platform/ui/teardown.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace {

QPointer<gameListWindow> theWindow;

// Keeps the game list beside the main window's frame. A window manager
// frames a window only after it is shown, so the place is taken again when
// either window is exposed (framed by then), and whenever the main window
// moves or changes size.
class Follower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Expose:
            if (theWindow)
                theWindow->FollowMainWindow();
            break;
        default:
            break;
        }
        return false;
    }
};

BevelButton* makeBevel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h)
{
    auto* button = MakeBevelButton(parent, name, caption);
    button->setGeometry(x, y, w, h);
    button->setEnabled(false);
    return button;
}

} // namespace

gameListWindow* gameListWindow::instance()
{
    if (!theWindow) {
        theWindow = new gameListWindow();
        theWindow->Layout();
        theWindow->CreateControls();
        theWindow->AddMenuHandlers();
        theWindow->FollowMainWindow();
        theWindow->show();
        theWindow->windowHandle()->installEventFilter(theWindow->follower_);
    }
    return theWindow;
}

gameListWindow* gameListWindow::existing()
{
    return theWindow;
}

gameListWindow::gameListWindow() = default;
gameListWindow::~gameListWindow()
{
    // From here on the window is going: nothing may reach it, not its
    // accessor, nor the main window's moves through the follower.
    platform::cutConnectionsInto(this);
    theWindow = nullptr;
}

void gameListWindow::Layout()
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Game List"));
    setFixedSize(243, 306);
    follower_ = new Follower(this);
    if (mainWindow* main = mainWindow::existing()) {
        main->installEventFilter(follower_);
        if (QWindow* frame = main->windowHandle())
            frame->installEventFilter(follower_);
    }
}

void gameListWindow::CreateControls()
{
    _CreateControls0();
}

void gameListWindow::_CreateControls0()
{
    gameList = new ListBox(this);
    gameList->setObjectName(QStringLiteral("gameList"));
    gameList->setGeometry(20, 14, 203, 272);
    gameList->setEnabled(false);
    connect(gameList, &ListBox::Change, this, &gameListWindow::gameList_Change);
    connect(gameList, &ListBox::CellAction, this, &gameListWindow::gameList_CellAction);
    connect(gameList, &ListBox::GotFocus, this, &gameListWindow::gameList_GotFocus);
    connect(gameList, &ListBox::LostFocus, this, &gameListWindow::gameList_LostFocus);

    addGame = makeBevel(this, QStringLiteral("addGame"), QStringLiteral("+"), 20, 285, 15, 15);
    connect(addGame, &QPushButton::clicked, this, &gameListWindow::addGame_Action);
    removeGame = makeBevel(this, QStringLiteral("removeGame"), QStringLiteral("-"), 35, 285, 15, 15);
    connect(removeGame, &QPushButton::clicked, this, &gameListWindow::removeGame_Action);
    editGame = makeBevel(this, QStringLiteral("editGame"), QStringLiteral("Edit"), 181, 285, 42, 15);
    connect(editGame, &QPushButton::clicked, this, &gameListWindow::editGame_Action);
}

void gameListWindow::AddMenuHandlers()
{
}

void gameListWindow::FollowMainWindow()
{
    mainWindow* main = mainWindow::existing();
    if (!main)
        return;
    // Beside the main window's right edge where the screen has room, else
    // beside its left edge, else as near as the screen lets it be.
    const QRect beside = main->frameGeometry();
    const QRect area = platform::availableArea(main);
    const QSize size = frameGeometry().size();
    QRect place(QPoint(beside.right() + 1, beside.top()), size);
    const QRect left(QPoint(beside.left() - size.width(), beside.top()), size);
    if (place.right() > area.right() && left.left() >= area.left())
        place = left;
    move(platform::placeInside(place, area));
}
