// Every control of the two main windows and the two settings windows against
// its place and style in the layout; the windows' frames, the settings
// windows' hold on the main window, the toolbar without help tags, and the
// pages, switched without effect and drawn without clipping.
#include "app/menubar.h"
#include "database/g.h"
#include "database/prefsfile.h"
#include "editor/ui/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/httpsocket.h"
#include "platform/ui/listbox.h"
#include "platform/ui/machine.h"
#include "platform/ui/oval.h"
#include "settings/ui/preferences.h"
#include "settings/ui/zembrinprefs.h"
#include "settings/zembrinini.h"
#include "tests/support/editortest.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

namespace {

// One line of the layout table. rect is only checked when page >= 0. For a ListBox the text is its
// first row, and an empty text means the list must have no rows at all.
struct Row {
    const char* name;
    const char* kind;
    int page;                 // 0 window, 1..4 tab page, -1 toolbar, -2 not on screen
    QRect rect;               // in the content area
    const char16_t* text;     // caption, text or the one initial row; nullptr: not checked
    bool enabled;
};

// Every control of the main window; rects are relative to w->content. Toolbar actions (page -1)
// and the HTTPSocket objects (page -2) are checked only for kind, enabled state and text. Their -1
// rects are never compared.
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

// Controls of the game list window. checkRow is given the window itself as the area, so these
// rects are relative to the window.
const Row kGameList[] = {
    {"gameList", "ListBox", 0, {20, 14, 203, 272}, u"", false},
    {"addGame", "BevelButton", 0, {20, 285, 15, 15}, u"+", false},
    {"removeGame", "BevelButton", 0, {35, 285, 15, 15}, u"-", false},
    {"editGame", "BevelButton", 0, {181, 285, 42, 15}, u"Edit", false},
};

// The visible text of a control, tried in this order. A ListBox gives its first row, or an empty
// string when it has none. Any other kind gives an empty string, which compares equal to the
// table's u"".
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

// QAction is not a QWidget, so it is checked first. Any other object that is not a widget counts
// as enabled.
bool isEnabled(QObject* control)
{
    if (auto* action = qobject_cast<QAction*>(control))
        return action->isEnabled();
    if (auto* widget = qobject_cast<QWidget*>(control))
        return widget->isEnabled();
    return true;
}

// Finds the control by name anywhere under window. inherits() lets a subclass of the expected kind
// pass. Tab page n is tabs->widget(n - 1); zembrintabs is the one page-0 row whose parent is not
// checked. The game list passes nullptr for tabs, and tabs is read only for rows with page > 0,
// which the game list table does not have. A failed check returns only from this helper.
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

// none means the alignment is not checked.
enum Align { none = 0, left = 1, right = 2, centred = 3 };

// With size 0 the control must match the application font in both point size and pixel size.
struct Style {
    const char* name;
    int size;       // pixel size; 0 for the platform's default size
    bool bold;
    bool italic;
    Align align;    // static texts only
};

// The "Style" column of the layout, for every control that has text.
const Style kStyles[] = {
    {"StaticText2", 0, false, false, left},
    {"StaticText3", 0, false, false, left},
    {"StaticText4", 0, false, false, left},
    {"descriptionList", 11, false, false, none},
    {"codeList", 11, false, false, none},
    {"addDescription", 12, false, false, none},
    {"removeDescription", 12, false, false, none},
    {"addCode", 12, false, false, none},
    {"removeCode", 12, false, false, none},
    {"editDescription", 12, false, false, none},
    {"editCode", 12, false, false, none},
    {"StaticText1", 0, false, false, right},
    {"currentGame", 0, false, false, left},
    {"codeEnabled", 0, false, false, none},
    {"StaticText9", 24, true, true, left},
    {"StaticText10", 10, false, false, left},
    {"StaticText11", 10, false, false, left},
    {"StaticText13", 10, false, false, centred},
    {"StaticText14", 10, false, false, centred},
    {"gameID", 0, false, false, none},
    {"editGameID", 12, false, false, none},
    {"message", 10, false, false, centred},
    {"StaticText16", 0, true, false, centred},
    {"ng", 0, false, false, centred},
    {"nc", 0, false, false, centred},
    {"StaticText17", 0, false, false, centred},
    {"info_ng", 0, true, false, centred},
    {"info_nc", 0, true, false, centred},
    {"StaticText18", 0, false, false, centred},
    {"StaticText19", 0, false, false, centred},
    {"StaticText20", 0, false, false, centred},
    {"info_usa", 0, true, false, centred},
    {"info_europe", 0, true, false, centred},
    {"info_japan", 0, true, false, centred},
    {"StaticText22", 0, false, false, centred},
    {"info_asia", 0, true, false, centred},
    {"StaticText23", 0, false, true, left},
    {"StaticText24", 0, false, false, centred},
    {"StaticText25", 10, true, false, centred},
    {"StaticText26", 10, false, false, centred},
    {"Unknown", 0, false, false, centred},
    {"info_unknown", 0, true, false, centred},
    {"submit_submitButton", 0, false, false, none},
    {"submit_resetButton", 0, false, false, none},
    {"StaticText21", 0, false, false, right},
    {"StaticText27", 0, false, false, right},
    {"submit_id", 0, false, false, none},
    {"submit_title", 0, false, false, none},
    {"StaticText28", 0, false, false, right},
    {"submit_description", 0, false, false, none},
    {"submit_values", 0, false, false, none},
    {"StaticText29", 0, false, false, right},
    {"submit_editID", 12, false, false, none},
    {"submit_editTitle", 12, false, false, none},
    {"submit_editDescription", 12, false, false, none},
    {"submit_addValue", 12, false, false, none},
    {"submit_removeValue", 12, false, false, none},
    {"submit_editValue", 12, false, false, none},
    {"StaticText30", 0, false, false, right},
    {"submit_veriCode", 0, false, false, left},
    {"StaticText32", 0, false, false, right},
    {"submit_veriField", 0, false, false, left},
};

// Styles of the game list window's four controls.
const Style kGameListStyles[] = {
    {"gameList", 0, false, false, none},
    {"addGame", 12, false, false, none},
    {"removeGame", 12, false, false, none},
    {"editGame", 12, false, false, none},
};

Qt::Alignment horizontal(Align align)
{
    switch (align) {
    case left: return Qt::AlignLeft;
    case right: return Qt::AlignRight;
    case centred: return Qt::AlignHCenter;
    case none: break;
    }
    return {};
}

// Checks the pixel size, or the default size when size is 0, then weight, slant and, for texts
// with an alignment, only the horizontal part of it. A row with an alignment that is neither a
// QLabel nor a QLineEdit fails. The focus policy is checked only for bevel buttons that are also
// QPushButtons, because that check sits inside the QPushButton branch.
void checkStyle(QWidget* window, const Style& row)
{
    auto* control = window->findChild<QWidget*>(QLatin1String(row.name));
    QVERIFY2(control, row.name);
    const QFont font = control->font();
    if (row.size > 0) {
        QCOMPARE(font.pixelSize(), row.size);
    } else {
        const QFont standard = QApplication::font();
        QCOMPARE(font.pointSizeF(), standard.pointSizeF());
        QCOMPARE(font.pixelSize(), standard.pixelSize());
    }
    QCOMPARE(font.bold(), row.bold);
    QCOMPARE(font.italic(), row.italic);
    if (row.align != none) {
        Qt::Alignment alignment;
        if (auto* label = qobject_cast<QLabel*>(control))
            alignment = label->alignment();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            alignment = edit->alignment();
        else
            QFAIL(row.name);
        QCOMPARE(alignment & Qt::AlignHorizontal_Mask, horizontal(row.align));
    }
    // Buttons are plain push buttons; the bevel buttons never take the focus.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QVERIFY(!button->isCheckable());
        QVERIFY(!button->menu());
        QVERIFY(button->icon().isNull());
        if (qobject_cast<BevelButton*>(control))
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
}

// Opens opensave_games.db from the folder through the toolbar's Open;
// whether it loaded.
bool openGames(mainWindow* w, const QTemporaryDir& dir)
{
    // The fixture is copied as cheat.db into dir and queued as the file the next open dialog
    // chooses. Open is then triggered from the toolbar. The result is true only when g::f equals
    // that path and the success message is shown.
    const QString path = testfiles::place(dir.path(), QStringLiteral("cheat.db"),
                                          testfiles::fixture(QStringLiteral("opensave_games.db")));
    platform::queueChosenFileForTest(path);
    w->openDBButton->trigger();
    return g::f == path && w->message->text() == QStringLiteral("Cheat.db loaded successfully!");
}

// Where the label draws its one line: the ink of the text, aligned in the
// label's contents as the label aligns it.
QRect inkOf(const QLabel* label)
{
    // The line's size comes from the text's advance and the font height, placed in contentsRect by
    // the label's alignment. tightBoundingRect is measured from the baseline, so it is moved to
    // the line's left edge and down by the ascent. For example, a line rect with top 4 and an
    // ascent of 12 puts the baseline at y 16.
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    const QSize line(metrics.horizontalAdvance(label->text()), metrics.height());
    const QRect lineRect = QStyle::alignedRect(label->layoutDirection(), label->alignment(), line, box);
    return metrics.tightBoundingRect(label->text()).translated(lineRect.left(), lineRect.top() + metrics.ascent());
}

// A settings file of 19 lines with these first seven values.
QByteArray iniWith(const QStringList& firstSeven)
{
    // Pads with "BTN n" up to zembrinini::lineCount; with seven values given, the padding starts
    // at "BTN 7". The values are joined with CRLF.
    QStringList values = firstSeven;
    for (int n = values.size(); n < zembrinini::lineCount; ++n)
        values.append(QStringLiteral("BTN %1").arg(n));
    return zembrinini::Compose(values, "\r\n");
}

// A one-game file with CRLF line ends, written as cheat.db for the click-blocking test.
const QByteArray oneGame = "_S ULUS-10041\r\n_G Game [US]\r\n_C1 Cheat\r\n_L 0x00000000 0x00000001\r\n\r\n";

// One control as the window table gives it. parent is "" for the window.
struct Control {
    QString kind;
    QString parent;
    QRect rect;            // in the window's content
    QString caption;
    int pixelSize;         // 0: the system font at its default size
    int alignment;         // horizontal alignment of a static text, else 0
    bool enabled;
};

// Compares the exact class name, so a subclass fails here where checkRow would pass it. Then it
// checks the parent found by name, the rect mapped to the window, visibility and enabled state.
// Captions are compared only for buttons and labels; labels must also have the given alignment, no
// wrapping and black text. With pixelSize 0 the control must not have set a font of its own. A
// non-empty caption must fit in the control's width.
void compareControl(QWidget* window, const QString& name, const Control& c)
{
    QWidget* control = window->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), c.kind);
    QWidget* parent = c.parent.isEmpty() ? window : window->findChild<QWidget*>(c.parent);
    QVERIFY(parent);
    QCOMPARE(control->parentWidget(), parent);
    QCOMPARE(QRect(control->mapTo(window, QPoint(0, 0)), control->size()), c.rect);
    QVERIFY(control->isVisible());
    QCOMPARE(control->isEnabled(), c.enabled);

    if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), c.caption);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), c.caption);
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), c.alignment);
        QVERIFY(!label->wordWrap());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    const QFont font = control->font();
    QCOMPARE(font.family(), QApplication::font().family());
    QVERIFY(!font.bold());
    QVERIFY(!font.italic());
    if (c.pixelSize != 0)
        QCOMPARE(font.pixelSize(), c.pixelSize);
    else
        QVERIFY2(!control->testAttribute(Qt::WA_SetFont), qPrintable(name + QStringLiteral(" has a font of its own")));
    // Nothing of the caption is cut off (a check box's box included).
    if (!c.caption.isEmpty())
        QVERIFY2(control->sizeHint().width() <= control->width(), qPrintable(name));
}

// The plug-in settings window over a main window opened as at start-up, its
// file on a card volume in dir.
zembrinprefs* openPluginSettings(const QTemporaryDir& dir, const QByteArray& ini)
{
    // Writes the settings file to card/dh/Zembrin.ini, lists the volumes boot and card, opens the
    // main window and triggers the plug-in settings item. The result may be null, so callers check
    // it.
    const QString card = dir.filePath(QStringLiteral("card"));
    QDir().mkpath(card + QStringLiteral("/dh"));
    testfiles::writeBytes(card + QStringLiteral("/dh/Zembrin.ini"), ini);
    platform::setMountedVolumesForTest(QStringList{dir.filePath(QStringLiteral("boot")), card});
    mainWindow* w = uitest::openMainWindow();
    w->prefsButton->trigger();
    return zembrinprefs::existing();
}

// Start-up with this location (auto-load off), then the Preferences window.
Preferences* openPreferences(const QString& location)
{
    // Writes a preferences file with the location, auto-load off and "Never", then opens the main
    // window and the Preferences window.
    testfiles::writeBytes(uitest::preferencesFile(), prefsfile::Compose(location, false, QStringLiteral("Never")));
    uitest::openMainWindow();
    return uitest::openPreferences();
}

} // namespace

// Lets Control be used as a column type in the data functions.
Q_DECLARE_METATYPE(Control)

class TestLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row, so each one opens its windows afresh.
    void init() { uitest::resetAll(); }

    // One data row per table entry, named after its control.
    void mainWindow_everyControlAsLaidOut_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kMainWindow)); ++i)
            QTest::newRow(kMainWindow[i].name) << i;
    }

    // Each row opens a fresh main window and checks only its own control.
    void mainWindow_everyControlAsLaidOut()
    {
        QFETCH(int, index);
        mainWindow* w = uitest::openMainWindow();
        checkRow(w, w->content, kMainWindow[index], w->zembrintabs);
    }

    // A fixed-size window (its minimum and maximum sizes are equal) with four tabs in order and
    // the Cheat Editor shown first. It uses the shared menu bar, and the toolbar items are in the
    // table's order.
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

    // Both lamps start green and the code box unchecked. The verification field takes at most 9
    // characters. The Submit and Reset buttons are not default buttons, so Return does not press
    // them.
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

    // Ten characters are typed but maxLength is 9, so "1234-56789" keeps only "1234-5678".
    void mainWindow_typingATenthCharacter_hasNoEffect()
    {
        mainWindow* w = uitest::openMainWindow();
        w->zembrintabs->setCurrentIndex(2);
        w->submit_veriField->setFocus();
        QTest::keyClicks(w->submit_veriField, QStringLiteral("1234-56789"));
        QCOMPARE(w->submit_veriField->text(), QStringLiteral("1234-5678"));
    }

    // A single tab widget shows the window's controls were built once.
    void mainWindow_accessor_createsOnce()
    {
        mainWindow* w = uitest::openMainWindow();
        QCOMPARE(mainWindow::instance(), w);
        QCOMPARE(w->findChildren<QTabWidget*>().size(), 1);
    }

    // Closing deletes the window; QTRY waits for the deferred delete to clear the QPointer.
    // instance() then builds a new window with the same menu bar and one tab widget.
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

    // The game list window exists once the main window is open, so instance() is read after
    // openMainWindow.
    void gameListWindow_everyControlAsLaidOut()
    {
        QFETCH(int, index);
        uitest::openMainWindow();
        gameListWindow* w = gameListWindow::instance();
        checkRow(w, w, kGameList[index], nullptr);
    }

    // The game list sits just right of the main window's frame, top edges level. After the main
    // window moves by (40, 30) it follows; QTRY_COMPARE waits because the move is handled through
    // events.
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

    // Both style tables feed one test; inGameList picks the table and the window.
    void controlStyles_data()
    {
        QTest::addColumn<bool>("inGameList");
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kStyles)); ++i)
            QTest::newRow(kStyles[i].name) << false << i;
        for (int i = 0; i < int(std::size(kGameListStyles)); ++i)
            QTest::newRow(kGameListStyles[i].name) << true << i;
    }

    void controlStyles()
    {
        QFETCH(bool, inGameList);
        QFETCH(int, index);
        mainWindow* w = uitest::openMainWindow();
        if (inGameList)
            checkStyle(gameListWindow::instance(), kGameListStyles[index]);
        else
            checkStyle(w, kStyles[index]);
    }

    // The vertical scroll bar: hidden while the rows fit, always, or never;
    // no list has a horizontal one.
    void lists_scrollBars_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("vertical");
        QTest::newRow("descriptionList") << "descriptionList" << int(Qt::ScrollBarAsNeeded);
        QTest::newRow("codeList") << "codeList" << int(Qt::ScrollBarAsNeeded);
        QTest::newRow("gameID") << "gameID" << int(Qt::ScrollBarAlwaysOff);
        QTest::newRow("submit_id") << "submit_id" << int(Qt::ScrollBarAlwaysOff);
        QTest::newRow("submit_title") << "submit_title" << int(Qt::ScrollBarAlwaysOff);
        QTest::newRow("submit_description") << "submit_description" << int(Qt::ScrollBarAlwaysOff);
        QTest::newRow("submit_values") << "submit_values" << int(Qt::ScrollBarAlwaysOn);
        QTest::newRow("gameList") << "gameList" << int(Qt::ScrollBarAsNeeded);
    }

    // A list not found in the main window is looked up in the game list window. Every list allows
    // a single selection and has no horizontal bar.
    void lists_scrollBars()
    {
        QFETCH(QString, name);
        QFETCH(int, vertical);
        mainWindow* w = uitest::openMainWindow();
        auto* list = w->findChild<ListBox*>(name);
        if (!list)
            list = gameListWindow::instance()->findChild<ListBox*>(name);
        QVERIFY(list);
        QCOMPARE(int(list->verticalScrollBarPolicy()), vertical);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        // Rows cannot be dragged or reordered.
        QCOMPARE(list->dragDropMode(), QAbstractItemView::NoDragDrop);
        QVERIFY(!list->dragEnabled());
        QVERIFY(!list->acceptDrops());
    }

    // The main window has close and minimize buttons only; the game list has close only.
    void titleBarButtons_closeAndMinimizeOnly()
    {
        mainWindow* w = uitest::openMainWindow();
        const Qt::WindowFlags main = w->windowFlags();
        QVERIFY(main.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(main.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!main.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!main.testFlag(Qt::WindowFullscreenButtonHint));

        const Qt::WindowFlags games = gameListWindow::instance()->windowFlags();
        QVERIFY(games.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!games.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!games.testFlag(Qt::WindowMaximizeButtonHint));
    }

    // No toolbar item has a help tag, also after its caption or enabled
    // state changed.
    void toolbarItems_showNoHelpTag_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"openDBButton", "saveDBButton", "gameListButton", "sortButton", "prefsButton", "updateButton"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // The lambda sends a ToolTip help event to the centre of the item's toolbar button and reports
    // whether a tip became visible. The item's enabled state is then flipped and a space is added
    // to its caption, and still no tip may show. QToolTip::text names any tip that did show.
    void toolbarItems_showNoHelpTag()
    {
        QFETCH(QString, name);
        mainWindow* w = uitest::openMainWindow();
        auto* item = w->findChild<QAction*>(name);
        QVERIFY(item);
        // Whether hovering the item's button shows a tip.
        auto tipShown = [w, item] {
            QWidget* button = w->toolbar->widgetForAction(item);
            const QPoint inside = button->rect().center();
            QHelpEvent tip(QEvent::ToolTip, inside, button->mapToGlobal(inside));
            QApplication::sendEvent(button, &tip);
            return QToolTip::isVisible();
        };
        QVERIFY(w->toolbar->widgetForAction(item));
        QVERIFY2(!tipShown(), qPrintable(QToolTip::text()));
        item->setEnabled(!item->isEnabled());
        item->setText(item->text() + QStringLiteral(" "));
        QVERIFY2(!tipShown(), qPrintable(QToolTip::text()));
    }

    // The sort item is as wide with either caption, so the items to its
    // right never move when the focus goes from one list to the other.
    void sortItem_keepsItsWidth_withEitherCaption()
    {
        // Clicks games, cheats, then games again. list[0] == 'g' picks the expected caption.
        // places gets two entries per click: the sort item's geometry, then Prefs' geometry. So
        // entries 2 and 4 must equal 0, and entries 3 and 5 must equal 1.
        mainWindow* w = edtest::load(edtest::twoGames());
        QWidget* sort = w->toolbar->widgetForAction(w->sortButton);
        QWidget* next = w->toolbar->widgetForAction(w->prefsButton);
        QVERIFY(sort && next);
        QList<QRect> places;
        for (const char* list : {"gameList", "descriptionList", "gameList"}) {
            edtest::clickRow(edtest::list(list), 0);
            QApplication::processEvents();
            QCOMPARE(w->sortButton->text(), QString::fromLatin1(list[0] == 'g' ? "Sort Games" : "Sort Codes"));
            places << sort->geometry() << next->geometry();
        }
        QCOMPARE(places.at(2), places.at(0));
        QCOMPARE(places.at(3), places.at(1));
        QCOMPARE(places.at(4), places.at(0));
        QCOMPARE(places.at(5), places.at(1));
    }

    // Switching pages runs no program code: nothing is reported and the
    // database and the selections stay as they were.
    void selectingAnotherPage_changesNoDataAndReportsNothing()
    {
        // An error report turns both lamps red (0xFF0000) and sets the message. Showing pages 1,
        // 2, 3 and 0 must keep both, make no beep and leave the five arrays, both selections and
        // the shown title as they were.
        mainWindow* w = uitest::openMainWindow();
        QTemporaryDir dir;
        QVERIFY(openGames(w, dir));
        gameListWindow::instance()->gameList->SetListIndex(0);
        w->descriptionList->SetListIndex(0);
        QCOMPARE(g::gameSelected, 0);
        QCOMPARE(g::codeSelected, 0);
        w->ReportStatus(StatusKind::error, QStringLiteral("Before the switch"));
        const QList<QStringList> database = {g::array_game, g::array_id, g::array_description, g::array_code,
                                             g::array_enabled};
        const QString title = w->currentGame->text();
        const int beeps = platform::beepCount();

        for (int page : {1, 2, 3, 0}) {
            w->zembrintabs->setCurrentIndex(page);
            QCOMPARE(w->message->text(), QStringLiteral("Before the switch"));
            QCOMPARE(w->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));
            QCOMPARE(w->msg2->FillColor(), QColor(0xFF, 0x00, 0x00));
        }

        QCOMPARE(platform::beepCount(), beeps);
        QCOMPARE((QList<QStringList>{g::array_game, g::array_id, g::array_description, g::array_code,
                                     g::array_enabled}),
                 database);
        QCOMPARE(g::gameSelected, 0);
        QCOMPARE(g::codeSelected, 0);
        QCOMPARE(w->currentGame->text(), title);
        QCOMPARE(w->descriptionList->ListIndex(), 0);
    }

    // Every page, drawn with a database loaded: each one-line text shows its
    // whole ink inside its own box and inside the visible page.
    void pages_drawTheirTextsUnclipped()
    {
        // For each page, every direct child label with one line of text must show its whole ink
        // inside its own rect, and inside the page once moved by the label's position. Empty
        // labels are skipped. Wrapped labels must be tall enough for their wrapped height at their
        // current width.
        mainWindow* w = uitest::openMainWindow();
        QTemporaryDir dir;
        QVERIFY(openGames(w, dir));
        gameListWindow::instance()->gameList->SetListIndex(0);

        const QStringList pages = {QStringLiteral("cheat_editor"), QStringLiteral("db_info"),
                                   QStringLiteral("submit_cheat"), QStringLiteral("about")};
        for (int i = 0; i < w->zembrintabs->count(); ++i) {
            w->zembrintabs->setCurrentIndex(i);
            QWidget* page = w->zembrintabs->widget(i);
            QVERIFY(page->isVisible());
            for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (label->wordWrap() || label->text().isEmpty())
                    continue;
                const QRect ink = inkOf(label);
                QVERIFY2(label->rect().contains(ink), qPrintable(label->objectName()));
                QVERIFY2(page->rect().contains(ink.translated(label->pos())), qPrintable(label->objectName()));
            }
            // The multi-line paragraph fits its box at its width.
            for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (label->wordWrap())
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
            }
            uitest::screenshot(w, QStringLiteral("layout_page_") + pages.at(i));
        }
        // The status line and its lamps lie inside the content area.
        for (QWidget* part : QList<QWidget*>{w->message, w->msg1, w->msg2})
            QVERIFY(w->content->rect().contains(part->geometry()));
        QVERIFY(w->message->rect().contains(inkOf(w->message)));
        uitest::screenshot(gameListWindow::instance(), QStringLiteral("layout_pages_gamelist"));
    }

    // instance() returns the window that was opened, shown, with its content at 458 by 402.
    void accessor_returnsTheSameWindow()
    {
        mainWindow* w = uitest::openMainWindow();
        QCOMPARE(mainWindow::instance(), w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->content->size(), QSize(458, 402));
        uitest::screenshot(w, QStringLiteral("mainwindow"));
    }

    // Rects are relative to the window, even for controls inside Placard1. Labels carry a
    // horizontal alignment; every other control carries 0.
    void zembrinprefs_controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Control>("control");

        const int centre = Qt::AlignHCenter;
        const int left = Qt::AlignLeft;
        QTest::newRow("Placard1") << "Placard1" << Control{"QFrame", "", {20, 22, 260, 234}, "", 0, 0, true};
        QTest::newRow("zb_cheat") << "zb_cheat" << Control{"QCheckBox", "Placard1", {62, 49, 126, 20}, "Enable Cheats", 0, 0, true};
        QTest::newRow("zb_dump") << "zb_dump" << Control{"QCheckBox", "Placard1", {62, 72, 126, 20}, "Enable Dump", 0, 0, true};
        QTest::newRow("zb_clear") << "zb_clear"
                                  << Control{"QCheckBox", "Placard1", {62, 94, 176, 20}, "Clear Menu Background", 0, 0, true};
        QTest::newRow("zb_usb") << "zb_usb" << Control{"QCheckBox", "Placard1", {62, 116, 176, 20}, "USB Enabled", 0, 0, true};
        QTest::newRow("zb_cpu") << "zb_cpu" << Control{"QComboBox", "Placard1", {53, 174, 80, 20}, "", 0, 0, true};
        QTest::newRow("zb_bus") << "zb_bus" << Control{"QComboBox", "Placard1", {163, 174, 80, 20}, "", 0, 0, true};
        QTest::newRow("zb_controller") << "zb_controller" << Control{"QComboBox", "Placard1", {188, 208, 80, 20}, "", 0, 0, true};
        QTest::newRow("StaticText1") << "StaticText1"
                                     << Control{"QLabel", "Placard1", {43, 148, 100, 20}, "CPU Speed", 0, centre, true};
        QTest::newRow("StaticText2") << "StaticText2"
                                     << Control{"QLabel", "Placard1", {152, 148, 100, 20}, "Bus Speed", 0, centre, true};
        QTest::newRow("StaticText3") << "StaticText3"
                                     << Control{"QLabel", "Placard1", {33, 209, 155, 20}, "Controller Check Delay", 0, left, true};
        QTest::newRow("zb_save") << "zb_save" << Control{"BevelButton", "", {173, 259, 107, 28}, "Save Changes", 0, 0, true};
    }

    // Six "0" values and a seventh "1" give the settings window's starting state. compareControl's
    // failures return only from it, so the test stops here if one happened. Then check boxes must
    // be unchecked and popups at index 0.
    void zembrinprefs_controls()
    {
        QFETCH(QString, name);
        QFETCH(Control, control);
        QTemporaryDir dir;

        // Values that leave every control as the builder made it.
        zembrinprefs* window = openPluginSettings(dir, iniWith({"0", "0", "0", "0", "0", "0", "1"}));
        QVERIFY(window);
        compareControl(window, name, control);
        if (QTest::currentTestFailed())
            return;
        if (auto* box = qobject_cast<QCheckBox*>(window->findChild<QWidget*>(name)))
            QVERIFY(!box->isChecked());
        if (auto* popup = qobject_cast<QComboBox*>(window->findChild<QWidget*>(name)))
            QCOMPARE(popup->currentIndex(), 0);
    }

    // The backup, restore and auto-load controls start disabled. cheatLocation is an empty label
    // at pixel size 10.
    void preferences_controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Control>("control");

        const int centre = Qt::AlignHCenter;
        QTest::newRow("btn_close") << "btn_close" << Control{"QPushButton", "", {318, 269, 80, 20}, "Close", 0, 0, true};
        QTest::newRow("selectCheat") << "selectCheat"
                                     << Control{"BevelButton", "", {141, 14, 136, 22}, "Select a Cheat File", 12, 0, true};
        QTest::newRow("backupDB") << "backupDB" << Control{"BevelButton", "", {104, 98, 99, 22}, "Backup", 12, 0, false};
        QTest::newRow("restoreDB") << "restoreDB" << Control{"BevelButton", "", {215, 98, 99, 22}, "Restore", 12, 0, false};
        QTest::newRow("lastBackupText") << "lastBackupText"
                                        << Control{"QLabel", "", {20, 132, 378, 20}, "Last Backup: Never", 0, centre, true};
        QTest::newRow("autoloadcheck") << "autoloadcheck"
                                       << Control{"QCheckBox", "", {135, 66, 148, 20}, "AutoLoad on Open", 0, 0, false};
        QTest::newRow("cheatLocation") << "cheatLocation" << Control{"QLabel", "", {20, 46, 378, 13}, "", 10, centre, true};
    }

    // No preferences file is written first, so the window opens as it would on first run. The
    // Close button must not be a default button.
    void preferences_controls()
    {
        QFETCH(QString, name);
        QFETCH(Control, control);

        // First run: the window as the builder made it.
        uitest::openMainWindow();
        Preferences* window = uitest::openPreferences();
        QVERIFY(window);
        compareControl(window, name, control);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!window->autoloadcheck->isChecked());
        QVERIFY(!window->btn_close->isDefault());
        QVERIFY(!window->btn_close->autoDefault());
    }

    // The plug-in window must be fixed at 300 by 289 with close and minimize buttons only. It is
    // closed, and events are processed, before Preferences opens. Preferences is a dialog with a
    // fixed 418 by 309 size.
    void bothWindows_fixedWithCloseAndMinimizeBoxes()
    {
        QTemporaryDir dir;
        zembrinprefs* plugin = openPluginSettings(dir, iniWith({"0", "0", "0", "0", "0", "0", "1"}));
        QVERIFY(plugin);
        QCOMPARE(plugin->windowTitle(), QStringLiteral("Zembrin Preferences"));
        QCOMPARE(plugin->size(), QSize(300, 289));
        QCOMPARE(plugin->minimumSize(), QSize(300, 289));
        QCOMPARE(plugin->maximumSize(), QSize(300, 289));
        QVERIFY(plugin->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(plugin->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(plugin->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!plugin->isFullScreen());
        plugin->close();
        QApplication::processEvents();

        Preferences* prefs = uitest::openPreferences();
        QVERIFY(prefs);
        QCOMPARE(prefs->windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(prefs->minimumSize(), QSize(418, 309));
        QCOMPARE(prefs->maximumSize(), QSize(418, 309));
        QCOMPARE(prefs->windowType(), Qt::Dialog);
        QVERIFY(prefs->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(prefs->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(prefs->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    // One row per settings window.
    void settingsWindow_blocksClicksOnMainWindow_data()
    {
        QTest::addColumn<bool>("pluginSettings");
        QTest::newRow("Preferences") << false;
        QTest::newRow("plug-in settings") << true;
    }

    // Writes cheat.db, opens one settings window, and finds the toolbar button whose default
    // action is Open. It then clicks that button's centre through the main window's handle, so the
    // window system delivers the click. While the settings window is open the click must not open
    // the file, so g::f stays empty. The path is queued only once, before the first click.
    void settingsWindow_blocksClicksOnMainWindow()
    {
        QFETCH(bool, pluginSettings);
        QTemporaryDir dir;

        const QString path = dir.filePath(QStringLiteral("cheat.db"));
        QVERIFY(testfiles::writeBytes(path, oneGame));
        QPointer<QWidget> window;
        if (pluginSettings)
            window = openPluginSettings(dir, iniWith({"0", "0", "0", "0", "0", "0", "1"}));
        else
            window = openPreferences(QStringLiteral("None"));
        QVERIFY(window);
        mainWindow* w = mainWindow::existing();

        // A real click, through the window system, on the toolbar's Open.
        QToolButton* open = nullptr;
        for (QToolButton* button : w->findChildren<QToolButton*>()) {
            if (button->defaultAction() == w->openDBButton)
                open = button;
        }
        QVERIFY(open);
        const QPoint where = open->mapTo(w, open->rect().center());
        platform::queueChosenFileForTest(path);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, where);
        QVERIFY(g::f.isEmpty());

        // Once the window is closed the same click opens the database.
        window->close();
        // QTRY waits until the closed window is deleted. The same click, at the same point, must
        // then open the file.
        QTRY_VERIFY(!window);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, where);
        QCOMPARE(g::f, path);
    }
};

// Generates the test program's main for TestLayout; the moc include is needed because the class
// declares Q_OBJECT inside this .cpp file.
ZEMBRIN_UI_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
