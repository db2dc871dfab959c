// The main window and the game list window as the user sees them: fonts and
// styles of the controls, the title-bar buttons, the toolbar without help
// tags, texts shown as plain text, and every page drawn without clipping.
#include "database/g.h"
#include "mainwindow/gamelistwindow.h"
#include "mainwindow/mainwindow.h"
#include "platform/bevelbutton.h"
#include "platform/listbox.h"
#include "platform/machine.h"
#include "platform/oval.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolTip>

namespace {

// Expected horizontal alignment of a text control; none skips the alignment check.
enum Align { none = 0, left = 1, right = 2, centred = 3 };

// One row of expected font and alignment for a control found by its object name.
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

// Controls in the game list window; controlStyles looks these up in gameListWindow::instance()
// instead of the main window.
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

// Finds the control among all descendants of window by object name and checks its font and
// alignment against the row. A size above zero must match the font's pixel size. Zero means both
// the point size and the pixel size equal the application font's, so a control with any explicit
// size fails.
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
    // Only labels and line edits are read for alignment; any other control listed with an
    // alignment fails the test with its name.
    if (row.align != none) {
        Qt::Alignment alignment;
        if (auto* label = qobject_cast<QLabel*>(control))
            alignment = label->alignment();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            alignment = edit->alignment();
        else
            QFAIL(row.name);
        // Masking off the vertical bits lets a control also carry any vertical alignment.
        QCOMPARE(alignment & Qt::AlignHorizontal_Mask, horizontal(row.align));
    }
    // Buttons are plain push buttons; the bevel buttons never take the focus.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QVERIFY(!button->isCheckable());
        QVERIFY(!button->menu());
        QVERIFY(button->icon().isNull());
        // Only bevel buttons are held to NoFocus; other push buttons keep their own focus policy.
        if (qobject_cast<BevelButton*>(control))
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
}

// Opens opensave_games.db from the folder through the toolbar's Open;
// whether it loaded.
bool openGames(mainWindow* w, const QTemporaryDir& dir)
{
    // Copies the fixture into the temporary folder as cheat.db, so the open works on that copy.
    const QString path = testfiles::place(dir.path(), QStringLiteral("cheat.db"),
                                          testfiles::fixture(QStringLiteral("opensave_games.db")));
    // Queues the path as the answer of the next file dialog, so triggering Open needs no user
    // input.
    platform::queueChosenFileForTest(path);
    w->openDBButton->trigger();
    // Both the stored database path and the exact success message must match.
    return g::f == path && w->message->text() == QStringLiteral("Cheat.db loaded successfully!");
}

// Where the label draws its one line: the ink of the text, aligned in the
// label's contents as the label aligns it.
QRect inkOf(const QLabel* label)
{
    // Uses the label's own font, since several labels set their own pixel sizes.
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    // The line box is the text's advance by the font's line height, placed in the contents
    // rectangle by the label's alignment.
    const QSize line(metrics.horizontalAdvance(label->text()), metrics.height());
    const QRect lineRect = QStyle::alignedRect(label->layoutDirection(), label->alignment(), line, box);
    // tightBoundingRect is relative to the baseline, so it is moved to the line's left edge and to
    // its top plus ascent. For a line at top 4 with ascent 12 the baseline is at 16, and ink from
    // -10 to 2 ends up at 6 to 18.
    return metrics.tightBoundingRect(label->text()).translated(lineRect.left(), lineRect.top() + metrics.ascent());
}

} // namespace

class TestReviewCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Clears state between rows; each test opens its own main window.
    void init() { uitest::resetAll(); }

    void controlStyles_data()
    {
        // inGameList picks the table and window that a row reads, and index picks the entry in
        // that table.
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
        // Each row opens a fresh main window; game list rows check gameListWindow::instance()
        // instead.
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
    void lists_scrollBars()
    {
        QFETCH(QString, name);
        QFETCH(int, vertical);
        mainWindow* w = uitest::openMainWindow();
        // Looks in the main window first and then in the game list window, which holds gameList.
        auto* list = w->findChild<ListBox*>(name);
        if (!list)
            list = gameListWindow::instance()->findChild<ListBox*>(name);
        QVERIFY(list);
        // The policy column is stored as int, so it is compared as int.
        QCOMPARE(int(list->verticalScrollBarPolicy()), vertical);
        // Every list must also be single-select with no drag and drop.
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->dragDropMode(), QAbstractItemView::NoDragDrop);
    }

    void titleBarButtons_closeAndMinimizeOnly()
    {
        mainWindow* w = uitest::openMainWindow();
        // The main window allows close and minimize only; the game list window allows close only.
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
        // QAction takes its tool tip from its text unless one is set, so a changed caption or
        // enabled state is where a tip could appear.
        item->setEnabled(!item->isEnabled());
        item->setText(item->text() + QStringLiteral(" "));
        QVERIFY2(!tipShown(), qPrintable(QToolTip::text()));
    }

    // Names in reports and titles come from the file; a status line or a
    // title that read them as markup would hide part of them, or load
    // whatever a tag names.
    void texts_withMarkup_areShownAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold") << "Code '<b>Infinite HP</b>' removed.";
        QTest::newRow("entity") << "Code '&lt;3 Lives' removed.";
        QTest::newRow("picture") << "Code '<img src=\"PICTURE\" width=\"400\" height=\"300\">' removed.";
        QTest::newRow("title") << "<i>Racer</i> [US]";
    }
    void texts_withMarkup_areShownAsTyped()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        // A real 400x300 picture on disk: a label that read the img tag as markup would load it
        // and grow to its height.
        const QString picture = dir.filePath(QStringLiteral("big.png"));
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        // Points the tag at that picture.
        text.replace(QStringLiteral("PICTURE"), picture);

        mainWindow* w = uitest::openMainWindow();
        w->ReportStatus(StatusKind::success, text);
        w->currentGame->setText(text);
        for (QLabel* label : {w->message, w->currentGame}) {
            const QFontMetrics metrics(label->font());
            QCOMPARE(label->text(), text);
            // Laid out as one line of exactly these characters.
            QVERIFY2(label->sizeHint().width() >= metrics.horizontalAdvance(text), qPrintable(label->objectName()));
            QVERIFY2(label->sizeHint().height() < 2 * metrics.height(), qPrintable(label->objectName()));
        }
    }

    // Switching pages runs no program code: nothing is reported and the
    // database and the selections stay as they were.
    void selectingAnotherPage_changesNoDataAndReportsNothing()
    {
        mainWindow* w = uitest::openMainWindow();
        QTemporaryDir dir;
        // A loaded database with a selected game and code gives the page switch something to
        // disturb.
        QVERIFY(openGames(w, dir));
        gameListWindow::instance()->gameList->SetListIndex(0);
        w->descriptionList->SetListIndex(0);
        QCOMPARE(g::gameSelected, 0);
        QCOMPARE(g::codeSelected, 0);
        // Sets a known error text and red lamps that any handler run by switching would replace.
        w->ReportStatus(StatusKind::error, QStringLiteral("Before the switch"));
        const QList<QStringList> database = {g::array_game, g::array_id, g::array_description, g::array_code,
                                             g::array_enabled};
        const QString title = w->currentGame->text();
        // The beep count catches any error sound during switching.
        const int beeps = platform::beepCount();

        // Visits every other page and ends back on the first, checking the status after each
        // switch.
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
        mainWindow* w = uitest::openMainWindow();
        QTemporaryDir dir;
        QVERIFY(openGames(w, dir));
        // Selects the first game so that the pages are drawn with a game chosen.
        gameListWindow::instance()->gameList->SetListIndex(0);

        const QStringList pages = {QStringLiteral("cheat_editor"), QStringLiteral("db_info"),
                                   QStringLiteral("submit_cheat"), QStringLiteral("about")};
        // pages names each tab's screenshot by index, in tab order.
        for (int i = 0; i < w->zembrintabs->count(); ++i) {
            w->zembrintabs->setCurrentIndex(i);
            QWidget* page = w->zembrintabs->widget(i);
            QVERIFY(page->isVisible());
            // Checks only the page's direct children that are single-line and not empty; wrapped
            // paragraphs are checked by height below.
            for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (label->wordWrap() || label->text().isEmpty())
                    continue;
                const QRect ink = inkOf(label);
                QVERIFY2(label->rect().contains(ink), qPrintable(label->objectName()));
                // Maps the ink into page coordinates by the label's position, so text pushed past
                // the page edge fails even when it fits its own label.
                QVERIFY2(page->rect().contains(ink.translated(label->pos())), qPrintable(label->objectName()));
            }
            // The multi-line paragraph fits its box at its width.
            for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                // heightForWidth gives the height that the wrapped text needs at the label's
                // current width.
                if (label->wordWrap())
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
            }
            uitest::screenshot(w, QStringLiteral("review_core_") + pages.at(i));
        }
        // The status line and its lamps lie inside the content area.
        for (QWidget* part : QList<QWidget*>{w->message, w->msg1, w->msg2})
            QVERIFY(w->content->rect().contains(part->geometry()));
        // The message set by loading must also fit its label.
        QVERIFY(w->message->rect().contains(inkOf(w->message)));
        // A screenshot of the game list window with the database loaded.
        uitest::screenshot(gameListWindow::instance(), QStringLiteral("review_core_gamelist"));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestReviewCore)
#include "tst_review_core.moc"
