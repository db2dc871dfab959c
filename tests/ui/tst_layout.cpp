// Every control of the two main windows against its place in the layout.
#include "app/menubar.h"
#include "mainwindow/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/bevelbutton.h"
#include "platform/canvas.h"
#include "platform/httpsocket.h"
#include "platform/listbox.h"
#include "platform/oval.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

struct Row {
    const char* name;
    const char* kind;
    int page;                 // 0 window, 1..4 tab page, -1 toolbar, -2 not on screen
    QRect rect;               // in the content area
    const char16_t* text;     // caption, text or the one initial row; nullptr: not checked
    bool enabled;
};

const Row kMainWindow[] = {
    {"zembrintabs", "QTabWidget", 0, {20, 13, 418, 354}, nullptr, true},
    {"openDBButton", "QAction", -1, {-1, -1, -1, -1}, u"Open", true},
    {"saveDBButton", "QAction", -1, {-1, -1, -1, -1}, u"Save", false},
    {"gameListButton", "QAction", -1, {-1, -1, -1, -1}, u"Games", false},
    {"sortButton", "QAction", -1, {-1, -1, -1, -1}, u"Sort Games", false},
    {"prefsButton", "QAction", -1, {-1, -1, -1, -1}, u"PSP Zembrin Prefs", true},
    {"updateButton", "QAction", -1, {-1, -1, -1, -1}, u"Update cheat.db", false},
    {"StaticText2", "QLabel", 1, {42, 92, 59, 20}, u"Game ID:", true},
    {"StaticText3", "QLabel", 1, {42, 125, 81, 20}, u"Codes", true},
    {"StaticText4", "QLabel", 1, {236, 125, 61, 20}, u"Values", true},
    {"descriptionList", "ListBox", 1, {41, 151, 182, 180}, u"", false},
    {"codeList", "ListBox", 1, {236, 151, 182, 180}, u"", false},
    {"addDescription", "BevelButton", 1, {42, 331, 15, 15}, u"+", false},
    {"removeDescription", "BevelButton", 1, {57, 331, 15, 15}, u"-", false},
    {"addCode", "BevelButton", 1, {236, 331, 15, 15}, u"+", false},
    {"removeCode", "BevelButton", 1, {251, 331, 15, 15}, u"-", false},
    {"editDescription", "BevelButton", 1, {182, 331, 42, 15}, u"Edit", false},
    {"editCode", "BevelButton", 1, {376, 331, 42, 15}, u"Edit", false},
    {"StaticText1", "QLabel", 1, {41, 69, 59, 20}, u"Game:", true},
    {"currentGame", "QLabel", 1, {105, 69, 223, 20}, u"", true},
    {"codeEnabled", "QCheckBox", 1, {343, 125, 75, 20}, u"Enabled", false},
    {"StaticText9", "QLabel", 4, {28, 56, 116, 20}, u"Zembrin", true},
    {"StaticText10", "QLabel", 4, {31, 93, 100, 20}, u"Version 0.4", true},
    {"StaticText11", "QLabel", 4, {31, 78, 97, 20}, nullptr, true},
    {"StaticText13", "QLabel", 4, {51, 331, 356, 20}, u"Suggestions? Feedback? Flames?", true},
    {"StaticText14", "QLabel", 4, {51, 347, 356, 20}, nullptr, true},
    {"gameID", "ListBox", 1, {105, 91, 120, 21}, u"", false},
    {"editGameID", "BevelButton", 1, {224, 91, 42, 21}, u"Edit", false},
    {"message", "QLabel", 0, {20, 375, 418, 20}, nullptr, true},
    {"msg1", "Oval", 0, {4, 379, 12, 12}, u"", true},
    {"msg2", "Oval", 0, {441, 379, 12, 12}, u"", true},
    {"web", "HTTPSocket", -2, {-1, -1, -1, -1}, u"", true},
    {"StaticText16", "QLabel", 2, {79, 57, 300, 20}, u"Cheat.db Info", true},
    {"ng", "QLabel", 2, {100, 94, 258, 20}, u"Number of Games:", true},
    {"nc", "QLabel", 2, {100, 141, 258, 20}, u"Number of Codes:", true},
    {"StaticText17", "QLabel", 2, {130, 204, 199, 20}, u"Games Per Region", true},
    {"info_ng", "QLabel", 2, {179, 113, 100, 20}, u"0", true},
    {"info_nc", "QLabel", 2, {179, 160, 100, 20}, u"0", true},
    {"StaticText18", "QLabel", 2, {45, 236, 100, 20}, u"USA", true},
    {"StaticText19", "QLabel", 2, {179, 236, 100, 20}, u"Europe", true},
    {"StaticText20", "QLabel", 2, {307, 236, 100, 20}, u"Japan", true},
    {"info_usa", "QLabel", 2, {45, 256, 100, 20}, u"0", true},
    {"info_europe", "QLabel", 2, {179, 256, 100, 20}, u"0", true},
    {"info_japan", "QLabel", 2, {307, 256, 100, 20}, u"0", true},
    {"StaticText22", "QLabel", 2, {45, 288, 100, 20}, u"Asia", true},
    {"info_asia", "QLabel", 2, {45, 308, 100, 20}, u"0", true},
    {"StaticText23", "QLabel", 4, {144, 60, 100, 20}, u"For Mac OS X", true},
    {"Canvas1", "Canvas", 4, {270, 53, 145, 184}, u"", false},
    {"StaticText24", "QLabel", 4, {28, 125, 230, 112}, nullptr, true},
    {"StaticText25", "QLabel", 4, {171, 248, 100, 20}, u"Thanks to:", true},
    {"StaticText26", "QLabel", 4, {79, 265, 300, 20}, nullptr, true},
    {"Unknown", "QLabel", 2, {179, 288, 100, 20}, u"Other", true},
    {"info_unknown", "QLabel", 2, {179, 308, 100, 20}, u"0", true},
    {"submitCheat", "HTTPSocket", -2, {-1, -1, -1, -1}, u"", true},
    {"submit_submitButton", "QPushButton", 3, {263, 340, 80, 20}, u"Submit", true},
    {"submit_resetButton", "QPushButton", 3, {349, 340, 80, 20}, u"Reset", true},
    {"StaticText21", "QLabel", 3, {48, 54, 100, 20}, u"Game ID Code:", true},
    {"StaticText27", "QLabel", 3, {48, 79, 100, 20}, u"Game Title:", true},
    {"submit_id", "ListBox", 3, {154, 54, 120, 21}, u"XXXX-00000", true},
    {"submit_title", "ListBox", 3, {154, 79, 238, 21}, u"Untitled Game", true},
    {"StaticText28", "QLabel", 3, {25, 103, 123, 20}, u"Cheat Description:", true},
    {"submit_description", "ListBox", 3, {154, 104, 238, 21}, u"Untitled Description", true},
    {"submit_values", "ListBox", 3, {154, 129, 193, 135}, u"0x00000000 0x00000000", true},
    {"StaticText29", "QLabel", 3, {25, 127, 123, 20}, u"Values:", true},
    {"submit_editID", "BevelButton", 3, {269, 54, 42, 21}, u"Edit", true},
    {"submit_editTitle", "BevelButton", 3, {391, 79, 42, 21}, u"Edit", true},
    {"submit_editDescription", "BevelButton", 3, {391, 104, 42, 21}, u"Edit", true},
    {"submit_addValue", "BevelButton", 3, {154, 263, 15, 15}, u"+", true},
    {"submit_removeValue", "BevelButton", 3, {169, 263, 15, 15}, u"-", false},
    {"submit_editValue", "BevelButton", 3, {305, 263, 42, 15}, u"Edit", false},
    {"StaticText30", "QLabel", 3, {25, 283, 123, 20}, u"Verification Code:", true},
    {"submit_veriCode", "QLabel", 3, {154, 283, 120, 20}, nullptr, true},
    {"StaticText32", "QLabel", 3, {25, 306, 123, 20}, u"Enter Verification:", true},
    {"submit_veriField", "QLineEdit", 3, {150, 305, 87, 22}, u"", true},
};

const Row kGameList[] = {
    {"gameList", "ListBox", 0, {20, 14, 203, 272}, u"", false},
    {"addGame", "BevelButton", 0, {20, 285, 15, 15}, u"+", false},
    {"removeGame", "BevelButton", 0, {35, 285, 15, 15}, u"-", false},
    {"editGame", "BevelButton", 0, {181, 285, 42, 15}, u"Edit", false},
};

QString textOf(QObject* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* action = qobject_cast<QAction*>(control))
        return action->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* list = qobject_cast<ListBox*>(control))
        return list->ListCount() == 0 ? QString() : list->Cell(0);
    return {};
}

bool isEnabled(QObject* control)
{
    if (auto* action = qobject_cast<QAction*>(control))
        return action->isEnabled();
    if (auto* widget = qobject_cast<QWidget*>(control))
        return widget->isEnabled();
    return true;
}

void checkRow(QWidget* window, QWidget* area, const Row& row, QTabWidget* tabs)
{
    const QString name = QString::fromLatin1(row.name);
    QObject* control = window->findChild<QObject*>(name);
    QVERIFY2(control, row.name);
    QVERIFY2(control->inherits(row.kind), row.name);
    QCOMPARE(isEnabled(control), row.enabled);
    if (row.text) {
        QCOMPARE(textOf(control), QString::fromUtf16(row.text));
        if (auto* list = qobject_cast<ListBox*>(control))
            QCOMPARE(list->ListCount(), QString::fromUtf16(row.text).isEmpty() ? 0 : 1);
    }
    if (row.page >= 0) {
        auto* widget = qobject_cast<QWidget*>(control);
        QVERIFY2(widget, row.name);
        QCOMPARE(QRect(widget->mapTo(area, QPoint(0, 0)), widget->size()), row.rect);
        if (row.page > 0)
            QCOMPARE(widget->parentWidget(), tabs->widget(row.page - 1));
        else if (name != QLatin1String("zembrintabs"))
            QCOMPARE(widget->parentWidget(), area);
    }
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void mainWindow_everyControlAsLaidOut_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kMainWindow)); ++i)
            QTest::newRow(kMainWindow[i].name) << i;
    }

    void mainWindow_everyControlAsLaidOut()
    {
        QFETCH(int, index);
        mainWindow* w = uitest::openMainWindow();
        checkRow(w, w->content, kMainWindow[index], w->zembrintabs);
    }

    void mainWindow_windowSettings()
    {
        mainWindow* w = uitest::openMainWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("Zembrin for Mac OS X"));
        QCOMPARE(w->content->size(), QSize(458, 402));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->zembrintabs->count(), 4);
        const QStringList captions = {QStringLiteral("Cheat Editor"), QStringLiteral("DB Info"),
                                      QStringLiteral("Submit Cheat"), QStringLiteral("About")};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->zembrintabs->tabText(i), captions.at(i));
        QCOMPARE(w->zembrintabs->currentIndex(), 0);
        QCOMPARE(w->menuBar(), static_cast<QMenuBar*>(mainMenuBar::instance()));

        QStringList toolbarOrder;
        for (QAction* action : w->toolbar->actions())
            toolbarOrder << action->objectName();
        QCOMPARE(toolbarOrder, (QStringList{QStringLiteral("openDBButton"), QStringLiteral("saveDBButton"),
                                            QStringLiteral("gameListButton"), QStringLiteral("sortButton"),
                                            QStringLiteral("prefsButton"), QStringLiteral("updateButton")}));
        uitest::screenshot(w, QStringLiteral("layout_main"));
    }

    void mainWindow_startState()
    {
        mainWindow* w = uitest::openMainWindow();
        QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(w->msg2->FillColor(), QColor(0x00, 0xFF, 0x00));
        QVERIFY(!w->codeEnabled->isChecked());
        QCOMPARE(w->submit_veriField->maxLength(), 9);
        // The window's open handler has drawn the first verification code.
        QCOMPARE(w->submit_veriCode->text(), QStringLiteral("%1-%2").arg(g::ran1).arg(g::ran2));
        QCOMPARE(w->message->text(), QStringLiteral("Zembrin is Ready."));
        QVERIFY(!w->submit_submitButton->isDefault() && !w->submit_submitButton->autoDefault());
        QVERIFY(!w->submit_resetButton->isDefault() && !w->submit_resetButton->autoDefault());
    }

    void mainWindow_typingATenthCharacter_hasNoEffect()
    {
        mainWindow* w = uitest::openMainWindow();
        w->zembrintabs->setCurrentIndex(2);
        w->submit_veriField->setFocus();
        QTest::keyClicks(w->submit_veriField, QStringLiteral("1234-56789"));
        QCOMPARE(w->submit_veriField->text(), QStringLiteral("1234-5678"));
    }

    void mainWindow_accessor_createsOnce()
    {
        mainWindow* w = uitest::openMainWindow();
        QCOMPARE(mainWindow::instance(), w);
        QCOMPARE(w->findChildren<QTabWidget*>().size(), 1);
    }

    void mainWindow_closedWindow_isMadeAgain()
    {
        QPointer<mainWindow> first = uitest::openMainWindow();
        first->close();
        QTRY_VERIFY(first.isNull());
        mainWindow* second = mainWindow::instance();
        QVERIFY(second);
        QCOMPARE(second->menuBar(), static_cast<QMenuBar*>(mainMenuBar::instance()));
        QCOMPARE(second->findChildren<QTabWidget*>().size(), 1);
        QCOMPARE(mainWindow::instance(), second);
    }

    void gameListWindow_everyControlAsLaidOut_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kGameList)); ++i)
            QTest::newRow(kGameList[i].name) << i;
    }

    void gameListWindow_everyControlAsLaidOut()
    {
        QFETCH(int, index);
        uitest::openMainWindow();
        gameListWindow* w = gameListWindow::instance();
        checkRow(w, w, kGameList[index], nullptr);
    }

    void gameListWindow_settingsAndPlace()
    {
        mainWindow* main = uitest::openMainWindow();
        gameListWindow* w = gameListWindow::instance();
        QCOMPARE(gameListWindow::instance(), w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Game List"));
        QCOMPARE(w->size(), QSize(243, 306));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->pos().x(), main->frameGeometry().right() + 1);

        main->move(main->pos() + QPoint(40, 30));
        QTRY_COMPARE(w->pos().x(), main->frameGeometry().right() + 1);
        QCOMPARE(w->pos().y(), main->frameGeometry().top());
        uitest::screenshot(w, QStringLiteral("layout_gamelist"));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
