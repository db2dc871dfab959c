/*
 * Builds the program's single menu bar from a fixed table of menus and items, where an item whose
 * text is "-" becomes a separator. Each menu and item gets its table name as its objectName, so
 * item() can find it later by that name. Items whose table flag is false start disabled.
 * instance() creates the bar on first use and creates it again if it has been deleted.
 */
#include "app/menubar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

namespace {

// A QPointer becomes null when the bar is deleted, which lets instance() build a fresh one.
QPointer<mainMenuBar> theBar;

struct Item {
    const char* name;
    const char* text;
    const char* shortcut;   // "Cmd+O" style; "" for none
    bool autoEnable;
};

struct Menu {
    const char* name;
    const char* text;
    QList<Item> items;
};

const QList<Menu>& menus()
{
    // Built once, on the first call.
    static const QList<Menu> table = {
        {"FileMenu", "&File", {
            {"menu_open", "Open", "Cmd+O", true},
            {"menu_save", "Save", "Cmd+S", false},
            {"menu_preferences", "Preferences", "", true},
            {"UntitledSeparator", "-", "", true},
            {"menu_quit", "Quit", "Cmd+Q", true},
        }},
        {"EditMenu", "&Edit", {
            {"EditUndo", "&Undo", "Cmd+Z", true},
            {"UntitledMenu1", "-", "", true},
            {"EditCut", "Cu&t", "Cmd+X", true},
            {"EditCopy", "&Copy", "Cmd+C", true},
            {"EditPaste", "&Paste", "Cmd+V", true},
            {"EditClear", "Clear", "", true},
            {"UntitledMenu0", "-", "", true},
            {"EditSelectAll", "Select &All", "Cmd+A", true},
        }},
        {"gameMenu", "Game", {
            {"menu_gamelist", "Game List", "Cmd+L", false},
            {"menu_pspprefs", "PSP Zembrin Prefs", "", true},
            {"menu_update", "Update cheat.db", "Cmd+U", false},
        }},
    };
    return table;
}

// "Cmd" is the Control key here.
QKeySequence keysOf(const char* shortcut)
{
    QString text = QString::fromLatin1(shortcut);
    // For example, "Cmd+O" becomes "Ctrl+O", and "" gives an empty sequence, meaning no shortcut.
    text.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    return QKeySequence(text, QKeySequence::PortableText);
}

} // namespace

mainMenuBar* mainMenuBar::instance()
{
    if (!theBar)
        theBar = new mainMenuBar();
    return theBar;
}

mainMenuBar::mainMenuBar()
{
    setObjectName(QStringLiteral("mainMenuBar"));
    // Keeps the bar inside the window instead of handing it to the platform's global menu.
    setNativeMenuBar(false);
    for (const Menu& m : menus()) {
        auto* menu = new QMenu(QString::fromLatin1(m.text), this);
        menu->setObjectName(QString::fromLatin1(m.name) + QStringLiteral("_menu"));
        QAction* menuAction = addMenu(menu);
        menuAction->setObjectName(QString::fromLatin1(m.name));
        menuAction->setProperty("autoEnable", true);
        for (const Item& i : m.items) {
            QAction* action = nullptr;
            if (QByteArray(i.text) == "-") {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(QString::fromLatin1(i.text));
                action->setShortcut(keysOf(i.shortcut));
                // Lets the shortcut fire while any window of the application is active.
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            action->setObjectName(QString::fromLatin1(i.name));
            action->setProperty("autoEnable", i.autoEnable);
            if (!i.autoEnable)
                action->setEnabled(false);
            if (QByteArray(i.name) == "menu_quit")
                action->setMenuRole(QAction::QuitRole);
        }
    }
}

mainMenuBar::~mainMenuBar() = default;

QAction* mainMenuBar::item(const QString& name) const
{
    // The search is recursive, so it reaches the items inside each menu. Menus match by their
    // action's name, because the QMenu objects themselves carry the "_menu" suffix.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}
