/*
 * Tests the ListBox widget through Qt Test: selection and its Change signal, cell editing started
 * only by EditCell and reported by CellAction, focus signals, scroll bars, layout cost on long
 * lists, painting of long text, the cell length limit, and the one-row lists of the main window.
 * Before each test function and each data row, init builds a fresh window with two lists, a line
 * edit and a bevel button, and attaches a Recorder to the first list. Most tests compare the
 * Recorder's log with expected strings right after an action and again after the event loop has
 * run, so a signal raised twice or late fails. Data-driven tests encode each action as short words
 * such as "click 1", "set -1" or "remove 0", which the test body splits and dispatches. Helper
 * classes wrap the list's delegate and style to count or record what the list measures and draws.
 */
#include "database/g.h"
#include "editor/ui/selectall.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/bevelbutton.h"
#include "platform/ui/listbox.h"
#include "platform/ui/pastecut.h"
#include "tests/support/editortest.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>

namespace {

// Writes down every event of a list with what the list showed at that moment.
class Recorder : public QObject {
public:
    // The recorder is a child of the list, so it is destroyed with it. Each lambda reads the
    // list's state at the moment the signal fires, and the lambdas are connected with the recorder
    // as context, so they stop with it.
    explicit Recorder(ListBox* list)
        : QObject(list)
        , list_(list)
    {
        connect(list, &ListBox::Change, this, [this] {
            // For example, a click on row 1 of the three rows that init adds logs "Change 1/3". An
            // emptied list logs "Change -1/0".
            log << QStringLiteral("Change %1/%2").arg(list_->ListIndex()).arg(list_->ListCount());
        });
        connect(list, &ListBox::CellAction, this, [this](int row, int column) {
            // Logs the cell text as the list holds it when the signal fires, so a test sees
            // whether the edit was committed before the signal. No expected string ends in "
            // editor still open", so any test that sees ActiveCell still set while CellAction is
            // raised fails its comparison.
            log << QStringLiteral("CellAction %1,%2 '%3' selected %4%5")
                       .arg(row)
                       .arg(column)
                       .arg(list_->Cell(row, column))
                       .arg(list_->ListIndex())
                       .arg(list_->ActiveCell() ? QStringLiteral(" editor still open") : QString());
        });
        connect(list, &ListBox::GotFocus, this, [this] { log << QStringLiteral("GotFocus"); });
        connect(list, &ListBox::LostFocus, this, [this] { log << QStringLiteral("LostFocus"); });
    }

    // Public so that tests can clear it after their setup steps, which leaves only the events of
    // the action under test.
    QStringList log;

private:
    // Not owned: the list owns the recorder, not the other way round.
    ListBox* list_;
};

// Makes second a shown window of its own with one list of one row.
ListBox* addListWindow(QWidget& second)
{
    // The caller owns second. The new list is a child of second and is destroyed with it. The
    // single row "Elsewhere" is row 0, which the tests click with rowCentre.
    second.resize(300, 200);
    auto* secondList = new ListBox(&second);
    secondList->setGeometry(10, 10, 200, 120);
    secondList->AddRow(QStringLiteral("Elsewhere"));
    second.show();
    return secondList;
}

QPoint rowCentre(ListBox* list, int row)
{
    // Viewport coordinates, which is what the QTest mouse calls on list->viewport() expect. Only
    // meaningful for a row that exists and has been laid out.
    return list->visualItemRect(list->item(row)).center();
}

using uitest::clickBelowRows;
using uitest::clickRow;

// The list's own delegate, asked through a counter of the sizes asked.
class CountingDelegate : public QAbstractItemDelegate {
public:
    // inner is not owned here and must outlive this wrapper. Painting and sizing are passed
    // straight through, so the list looks and lays out as before, and only the size queries are
    // counted.
    CountingDelegate(QAbstractItemDelegate* inner, QObject* parent)
        : QAbstractItemDelegate(parent)
        , inner_(inner)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        inner_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Every size query the view makes counts, whichever row it is for. The long-list test
        // resets the count after the first layout.
        ++sizeHints;
        return inner_->sizeHint(option, index);
    }
    // Mutable because sizeHint is a const override.
    mutable int sizeHints = 0;

private:
    QAbstractItemDelegate* inner_;
};

// Writes down the row texts that a list hands its style to draw and to measure.
class TextRecorder : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Only item-view items are recorded. The text is what the list hands the style to paint,
        // after any cutting the list does, not the text stored in the row.
        if (auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option); item && element == CE_ItemViewItem)
            drawn << item->text;
        // Always passed on to the base style, so the list is still painted normally while it is
        // being recorded.
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        // Records every text the list asks the style to measure. The long-text test requires each
        // of them to stay under 1000 characters.
        if (auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option); item && type == CT_ItemViewItem)
            measured << item->text;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    // Mutable because QStyle's methods are const. Texts are added in the order in which the list
    // draws them.
    mutable QStringList drawn;
    mutable QStringList measured;
};

// The first row of pixels in area that holds ink (dark text).
int inkTop(const QImage& picture, const QRect& area)
{
    // Scans row by row from the top and, within each row, from left to right. The first pixel
    // whose lightness, on QColor's 0 to 255 scale, is below the midpoint 128 ends the search. An
    // area with no dark pixel returns -1.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture.pixelColor(x, y).lightness() < 128)
                return y;
        }
    }
    return -1;
}

// Where a widget lies in its window.
QRect inWindow(const QWidget* widget)
{
    // Maps the widget's origin into its top-level window. This matches the picture from grab()
    // when the grabbed widget is that window.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

} // namespace

// Qt Test runs each private slot as a test function, with init before it and cleanup after it,
// once for every data row. The pointer fields are rebuilt by each init.
class TestListBox : public QObject {
    Q_OBJECT

private:
    // A QPointer, so it reads as null if the window is ever deleted elsewhere. The other pointers
    // are children of the window; after cleanup they dangle until the next init sets them again.
    QPointer<QWidget> window;
    ListBox* list = nullptr;
    ListBox* other = nullptr;
    QLineEdit* field = nullptr;
    BevelButton* button = nullptr;
    Recorder* recorder = nullptr;

    // Opens an edit of row 1 ("Two", selected) with the focus on the list.
    QLineEdit* editRowOne()
    {
        // The selection is set before the log is cleared, so its "Change 1/3" is not counted. The
        // list is focused first, so opening the editor logs no GotFocus.
        list->SetListIndex(1);
        list->setFocus();
        recorder->log.clear();
        list->EditCell(1, 0);
        // Null if no editor opened. Every caller checks this with QVERIFY before using it.
        return list->ActiveCell();
    }

    // A press on row from, the pointer moved to row to with the button held,
    // and the release there.
    void pressAndMove(int from, int to)
    {
        QWidget* area = list->viewport();
        const QPoint start = rowCentre(list, from);
        const QPoint end = rowCentre(list, to);
        // The move events are built by hand so that their buttons state carries the held left
        // button, which is what makes them drag moves rather than hovering. The first move stays
        // one pixel inside the pressed row, and the second reaches the target row. The release
        // then happens over the target.
        QTest::mousePress(area, Qt::LeftButton, {}, start);
        for (const QPoint& at : {start + QPoint(0, 1), end}) {
            QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(area, &move);
        }
        QTest::mouseRelease(area, Qt::LeftButton, {}, end);
    }

private Q_SLOTS:
    void init()
    {
        // Resets shared test state before the new window is built, so that nothing from the
        // previous test carries over.
        uitest::resetAll();
        window = new QWidget;
        window->resize(440, 220);
        // Laid out as a grid: the list at top left, other to its right, the field below the list
        // and the button below other. The focus tests rely on list coming before other in tab
        // order.
        list = new ListBox(window);
        list->setObjectName(QStringLiteral("list"));
        list->setGeometry(10, 10, 200, 150);
        // Rows "One", "Two" and "Three" at indexes 0 to 2, with no row selected. Expected strings
        // such as "Change 1/3" depend on this count.
        for (const char* text : {"One", "Two", "Three"})
            list->AddRow(QString::fromLatin1(text));
        other = new ListBox(window);
        other->setGeometry(220, 10, 200, 150);
        other->AddRow(QStringLiteral("Other"));
        field = new QLineEdit(window);
        field->setGeometry(10, 170, 200, 24);
        button = new BevelButton(QStringLiteral("Edit"), window);
        button->setGeometry(220, 170, 42, 15);
        // A failed QVERIFY here skips the test function, because the focus checks mean nothing
        // without an active window.
        QVERIFY(uitest::activate(window));
        // Created after activation, so any focus signals raised while the window was shown are
        // never logged.
        recorder = new Recorder(list);
    }

    void cleanup()
    {
        // Deleting the window also deletes both lists, the field, the button and the recorder,
        // which are all its children.
        delete window;
    }

    void selection_data()
    {
        // Each row gives the starting selection, the action words, the signals expected, and then
        // the ListIndex, Text and ListCount expected afterwards.
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");

        // Used for the rows where the action must raise no signal at all.
        const QStringList none;
        QTest::newRow("click a row, none selected") << -1 << "click 1" << QStringList{"Change 1/3"} << 1 << "Two" << 3;
        QTest::newRow("click another row") << 0 << "click 2" << QStringList{"Change 2/3"} << 2 << "Three" << 3;
        // Change is raised only when the index really changes. Selecting the row that is already
        // selected, by a click or by code, is silent.
        QTest::newRow("click the selected row") << 1 << "click 1" << none << 1 << "Two" << 3;
        QTest::newRow("click below the last row") << 1 << "click below" << QStringList{"Change -1/3"} << -1 << "" << 3;
        QTest::newRow("click below the last row, none selected") << -1 << "click below" << none << -1 << "" << 3;
        QTest::newRow("code selects a row") << -1 << "set 2" << QStringList{"Change 2/3"} << 2 << "Three" << 3;
        QTest::newRow("code moves the selection") << 0 << "set 1" << QStringList{"Change 1/3"} << 1 << "Two" << 3;
        QTest::newRow("code selects the selected row") << 1 << "set 1" << none << 1 << "Two" << 3;
        QTest::newRow("code selects none") << 1 << "set -1" << QStringList{"Change -1/3"} << -1 << "" << 3;
        QTest::newRow("code selects none, none selected") << -1 << "set -1" << none << -1 << "" << 3;
        // An index past the last row clears the selection rather than being ignored: from row 1,
        // "set 3" gives -1 and one Change.
        QTest::newRow("code selects a row past the last") << 1 << "set 3" << QStringList{"Change -1/3"} << -1 << "" << 3;
        // Removing the selected row leaves nothing selected instead of moving the selection to a
        // neighbouring row.
        QTest::newRow("remove the selected row") << 1 << "remove 1" << QStringList{"Change -1/2"} << -1 << "" << 2;
        QTest::newRow("remove the selected first row") << 0 << "remove 0" << QStringList{"Change -1/2"} << -1 << "" << 2;
        QTest::newRow("remove the selected last row") << 2 << "remove 2" << QStringList{"Change -1/2"} << -1 << "" << 2;
        // Worked example: with row 2 ("Three") selected, removing row 0 shifts the selection to
        // index 1. It still reads "Three" and raises no Change, because the selected row itself
        // did not change.
        QTest::newRow("remove a row before the selected one") << 2 << "remove 0" << none << 1 << "Three" << 2;
        QTest::newRow("remove a row after the selected one") << 0 << "remove 2" << none << 0 << "One" << 2;
        QTest::newRow("remove a row, none selected") << -1 << "remove 1" << none << -1 << "" << 2;
        QTest::newRow("delete all rows") << 1 << "delete all" << QStringList{"Change -1/0"} << -1 << "" << 0;
        QTest::newRow("delete all rows, none selected") << -1 << "delete all" << none << -1 << "" << 0;
        // Adding a row keeps the selection and raises no signal, and the count grows from 3 to 4.
        QTest::newRow("add a row") << 1 << "add" << none << 1 << "Two" << 4;
        QTest::newRow("add a row, none selected") << -1 << "add" << none << -1 << "" << 4;
        // Rows are never dragged: the selection follows the pointer.
        QTest::newRow("press a row and move to another") << -1 << "press 0 move 2" << QStringList{"Change 0/3", "Change 2/3"}
                                                         << 2 << "Three" << 3;
        QTest::newRow("press the selected row and move to another")
            << 0 << "press 0 move 2" << QStringList{"Change 2/3"} << 2 << "Three" << 3;
    }

    void selection()
    {
        QFETCH(int, start);
        QFETCH(QString, action);
        QFETCH(QStringList, events);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, rows);

        list->SetListIndex(start);
        // Checks that the starting index was really reached, including -1, before the action is
        // tried.
        QCOMPARE(list->ListIndex(), start);
        recorder->log.clear();

        const QStringList words = action.split(u' ');
        // For one-word actions such as "add", value(1) yields an empty string and n is 0, but
        // those branches do not use n. For "press 0 move 2", words.at(3) gives the target row 2.
        const int n = words.value(1).toInt();
        // "click below" must be tested before the plain "click" branch, because both start with
        // the same word and "below" would read as row 0.
        if (words[0] == u"click" && words[1] == u"below")
            clickBelowRows(list);
        else if (words[0] == u"click")
            clickRow(list, n);
        else if (words[0] == u"set")
            list->SetListIndex(n);
        else if (words[0] == u"remove")
            list->RemoveRow(n);
        else if (words[0] == u"delete")
            list->DeleteAllRows();
        else if (words[0] == u"add")
            list->AddRow(QStringLiteral("Four"));
        else if (words[0] == u"press")
            pressAndMove(n, words.at(3).toInt());

        // Raised before the call returned, once.
        QCOMPARE(recorder->log, events);
        QCOMPARE(list->ListIndex(), index);
        QCOMPARE(list->Text(), text);
        QCOMPARE(list->ListCount(), rows);
        // LastIndex is always the count minus one, which is -1 for an empty list.
        QCOMPARE(list->LastIndex(), rows - 1);
        // Running the event loop and comparing again catches any signal that was queued or raised
        // a second time after the call returned.
        QCoreApplication::processEvents();
        QCOMPARE(recorder->log, events);
        // The list's own selection agrees with ListIndex: exactly one selected item when a row is
        // selected, and none otherwise.
        QCOMPARE(list->selectedItems().size(), index >= 0 ? 1 : 0);
    }

    void focusByKeyboard_selectsNoRow()
    {
        other->setFocus();
        recorder->log.clear();
        // Backtab from other moves the focus back to list, the widget before it in tab order.
        QTest::keyClick(other, Qt::Key_Backtab);
        QVERIFY(list->hasFocus());
        QCOMPARE(recorder->log, QStringList{"GotFocus"});
        // Gaining the focus from the keyboard raises only GotFocus and selects no row.
        QCOMPARE(list->ListIndex(), -1);
        QCOMPARE(list->Text(), QString());
    }

    void rows_readAndWrittenByIndex()
    {
        // Cell(row) and Cell(row, 0) read the same single column. A row outside 0..2, including
        // -1, reads as an empty string.
        QCOMPARE(list->Cell(0), QStringLiteral("One"));
        QCOMPARE(list->Cell(2, 0), QStringLiteral("Three"));
        QCOMPARE(list->Cell(3), QString());
        QCOMPARE(list->Cell(-1), QString());
        QCOMPARE(list->Text(), QString());

        list->SetCell(1, 0, QStringLiteral("Deux"));
        // Writing to a row that does not exist is ignored, so the count stays at 3.
        list->SetCell(7, 0, QStringLiteral("nowhere"));
        QCOMPARE(list->Cell(1), QStringLiteral("Deux"));
        QCOMPARE(list->ListCount(), 3);

        list->RemoveRow(0);
        // Removing a row past the end changes nothing, so after the two calls the rows are "Deux"
        // and "Three".
        list->RemoveRow(5);
        QCOMPARE(list->ListCount(), 2);
        QCOMPARE(list->LastIndex(), 1);
        QCOMPARE(list->Cell(0), QStringLiteral("Deux"));
        list->SetListIndex(list->LastIndex());
        QCOMPARE(list->Text(), QStringLiteral("Three"));
        list->DeleteAllRows();
        QCOMPARE(list->LastIndex(), -1);
        // DeleteAllRows with row 1 selected raises "Change -1/0" exactly once.
        QCOMPARE(recorder->log.count(QStringLiteral("Change -1/0")), 1);
    }

    void editCell_opensEditorWithFocus()
    {
        QLineEdit* editor = editRowOne();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("Two"));
        QVERIFY(editor->hasFocus());
        QVERIFY(editor->isVisible());
        // The editor is placed over row 1: its geometry overlaps that row's rectangle.
        QVERIFY(list->visualItemRect(list->item(1)).intersects(editor->geometry()));
        // Opening the editor keeps the focus in the list.
        QCOMPARE(recorder->log, QStringList());
        // Opening the editor leaves the selection on the edited row.
        QCOMPARE(list->ListIndex(), 1);
        uitest::screenshot(list, QStringLiteral("listbox_editing"));
    }

    void editCell_missingCell_opensNothing()
    {
        list->setFocus();
        // Row 3 does not exist, since the rows are 0 to 2, and column 1 does not exist in a list
        // with one column. Neither call opens an editor, and the list keeps the focus.
        list->EditCell(3, 0);
        QVERIFY(!list->ActiveCell());
        list->EditCell(0, 1);
        QVERIFY(!list->ActiveCell());
        QVERIFY(list->hasFocus());
    }

    void cellsOnlyEditedThroughEditCell()
    {
        list->setFocus();
        // A double click, F2 and typing must not open an editor, and Return on the list must not
        // commit anything.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
        QVERIFY(!list->ActiveCell());
        QTest::keyClick(list, Qt::Key_F2);
        QTest::keyClicks(list, QStringLiteral("x"));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->ActiveCell());
        // findChild searches all descendants, so no editor widget exists anywhere under the list,
        // not even a hidden one.
        QVERIFY(!list->findChild<QLineEdit*>());
        QCOMPARE(list->Cell(0), QStringLiteral("One"));
        QVERIFY(!recorder->log.join(u'|').contains(QStringLiteral("CellAction")));
    }

    void cellAction_data()
    {
        // typed holds the keys entered into the opened editor of row 1. finish is the way the edit
        // ends. rowText is what row 1 must hold afterwards.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("finish");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("rowText");

        // Typing "Four" into the editor of "Two" leaves "Four", not "TwoFour", so the text is
        // selected when the editor opens.
        QTest::newRow("Return") << "Four" << "Return" << QStringList{"CellAction 1,0 'Four' selected 1"} << "Four";
        QTest::newRow("Enter") << "Four" << "Enter" << QStringList{"CellAction 1,0 'Four' selected 1"} << "Four";
        QTest::newRow("Return, text unchanged") << "" << "Return" << QStringList{"CellAction 1,0 'Two' selected 1"} << "Two";
        // The marker "\b" stands for one Backspace. Because the text is selected on opening, it
        // erases all of "Two", and the empty text is committed.
        QTest::newRow("Return, text emptied") << "\b" << "Return" << QStringList{"CellAction 1,0 '' selected 1"} << "";
        // Escape still reports the edit, but with the old text "Two", which the row keeps.
        QTest::newRow("Escape keeps the text") << "Four" << "Escape" << QStringList{"CellAction 1,0 'Two' selected 1"} << "Two";
        QTest::newRow("Tab") << "Four" << "Tab" << QStringList{"CellAction 1,0 'Four' selected 1"} << "Four";
        // When the focus leaves, the edit is reported first, and only then the list's LostFocus.
        QTest::newRow("focus moves to another control")
            << "Four" << "focus field" << QStringList{"CellAction 1,0 'Four' selected 1", "LostFocus"} << "Four";
        QTest::newRow("focus moves to another list")
            << "Four" << "focus other" << QStringList{"CellAction 1,0 'Four' selected 1", "LostFocus"} << "Four";
        // A click on another row commits the edit before the selection moves, so CellAction comes
        // before "Change 2/3".
        QTest::newRow("click on another row")
            << "Four" << "click 2" << QStringList{"CellAction 1,0 'Four' selected 1", "Change 2/3"} << "Four";
        QTest::newRow("code selects another row")
            << "Four" << "set 2" << QStringList{"CellAction 1,0 'Four' selected 1", "Change 2/3"} << "Four";
        QTest::newRow("code selects none")
            << "Four" << "set -1" << QStringList{"CellAction 1,0 'Four' selected 1", "Change -1/3"} << "Four";
        // Opening any cell, even the same one, first ends the open edit and reports it.
        QTest::newRow("another cell is opened")
            << "Four" << "edit 2" << QStringList{"CellAction 1,0 'Four' selected 1"} << "Four";
        QTest::newRow("the same cell is opened again")
            << "Four" << "edit 1" << QStringList{"CellAction 1,0 'Four' selected 1"} << "Four";
    }

    void cellAction()
    {
        QFETCH(QString, typed);
        QFETCH(QString, finish);
        QFETCH(QStringList, events);
        QFETCH(QString, rowText);

        QLineEdit* editor = editRowOne();
        QVERIFY(editor);
        if (typed == u"\b")
            QTest::keyClick(editor, Qt::Key_Backspace);
        else if (!typed.isEmpty())
            QTest::keyClicks(editor, typed);

        const QStringList words = finish.split(u' ');
        // Stays -1 unless the edit ends by opening a cell again; it then holds that row for the
        // checks below.
        int reopened = -1;
        // Keys go to the editor itself. Enter is sent with the keypad modifier, as the keypad key.
        if (finish == u"Return")
            QTest::keyClick(editor, Qt::Key_Return);
        else if (finish == u"Enter")
            QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
        else if (finish == u"Escape")
            QTest::keyClick(editor, Qt::Key_Escape);
        else if (finish == u"Tab")
            QTest::keyClick(editor, Qt::Key_Tab);
        else if (finish == u"focus field")
            field->setFocus();
        else if (finish == u"focus other")
            other->setFocus();
        else if (words[0] == u"click")
            clickRow(list, words[1].toInt());
        else if (words[0] == u"set")
            list->SetListIndex(words[1].toInt());
        else if (words[0] == u"edit")
            list->EditCell(reopened = words[1].toInt(), 0);

        QCOMPARE(recorder->log, events);
        // Row 1 holds the committed text, or "Two" where the edit was cancelled.
        QCOMPARE(list->Cell(1), rowText);
        // Once per edit, also after the event loop has run.
        QCoreApplication::processEvents();
        QCOMPARE(recorder->log, events);
        // When a cell was opened again, its new editor holds that row's text and has the focus.
        // Otherwise no editor remains open.
        if (reopened >= 0) {
            QVERIFY(list->ActiveCell());
            QCOMPARE(list->ActiveCell()->text(), list->Cell(reopened));
            QVERIFY(list->ActiveCell()->hasFocus());
        } else {
            QVERIFY(!list->ActiveCell());
        }
        // The next row is never opened by the keyboard.
        if (finish == u"Tab" || finish == u"Return") {
            // After Tab or Return the focus goes back to the list itself, and row 1 stays
            // selected.
            QVERIFY(list->hasFocus());
            QCOMPARE(list->ListIndex(), 1);
        }
    }

    void cellAction_handlerReacts_data()
    {
        // Each row names what a CellAction handler does from inside the signal, the log expected,
        // row 1's text, and the row whose editor must be open afterwards, or -1.
        QTest::addColumn<QString>("reaction");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("rowText");
        QTest::addColumn<int>("editedRow");

        // The handler writes "kept" over the committed "bad", which shows that the signal comes
        // after the commit and that the handler's write is not overwritten.
        QTest::newRow("puts the kept text back")
            << "put back" << QStringList{"CellAction 1,0 'bad' selected 1"} << "kept" << -1;
        QTest::newRow("changes the selection")
            << "select 0" << QStringList{"CellAction 1,0 'bad' selected 1", "Change 0/3"} << "bad" << -1;
        // An edit opened from inside the handler must survive the closing of the edit that raised
        // the signal.
        QTest::newRow("opens another edit")
            << "edit 2" << QStringList{"CellAction 1,0 'bad' selected 1"} << "bad" << 2;
        QTest::newRow("opens the same cell again")
            << "edit 1" << QStringList{"CellAction 1,0 'bad' selected 1"} << "bad" << 1;
    }

    void cellAction_handlerReacts()
    {
        QFETCH(QString, reaction);
        QFETCH(QStringList, events);
        QFETCH(QString, rowText);
        QFETCH(int, editedRow);

        // Only the first CellAction triggers the reaction. Otherwise, ending the second edit would
        // raise CellAction again and open yet another editor.
        bool first = true;
        // The connection lives only as long as this local object. It ends before the lambda's
        // captured locals go out of scope, and before cleanup deletes the list.
        QObject context;
        connect(list, &ListBox::CellAction, &context, [&](int row, int) {
            if (!first)
                return;
            first = false;
            if (reaction == u"put back")
                list->SetCell(row, 0, QStringLiteral("kept"));
            else if (reaction == u"select 0")
                list->SetListIndex(0);
            else
                list->EditCell(reaction.split(u' ')[1].toInt(), 0);
        });

        QLineEdit* editor = editRowOne();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("bad"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Runs any work the handler left queued, so the checks see its final effect.
        QCoreApplication::processEvents();

        QCOMPARE(recorder->log, events);
        QCOMPARE(list->Cell(1), rowText);
        if (editedRow < 0) {
            QVERIFY(!list->ActiveCell());
            QVERIFY(list->hasFocus());
            return;
        }
        QLineEdit* next = list->ActiveCell();
        QVERIFY(next);
        // The new editor is a different object from the one that was just closed.
        QVERIFY(next != editor);
        QVERIFY(next->hasFocus());
        QCOMPARE(next->text(), list->Cell(editedRow));
        QTest::keyClicks(next, QStringLiteral("Five"));
        QTest::keyClick(next, Qt::Key_Return);
        // Ending the second edit adds exactly one CellAction. It reports "Five" for that row, and
        // the selection is still on row 1.
        QCOMPARE(recorder->log.size(), events.size() + 1);
        QCOMPARE(recorder->log.last(), QStringLiteral("CellAction %1,0 'Five' selected 1").arg(editedRow));
        QVERIFY(!list->ActiveCell());
    }

    void rowsChangeUnderEdit_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("events");
        // The row the open edit belongs to after the change, or -1 when the edit has gone.
        QTest::addColumn<int>("stillEditedRow");

        // A removed row takes its edit with it: nothing is reported for a
        // row that is gone.
        QTest::newRow("the edited row is removed") << "remove 1" << QStringList{"Change -1/2"} << -1;
        QTest::newRow("all rows are deleted") << "delete all" << QStringList{"Change -1/0"} << -1;
        // Removing row 0 moves the edited row from 1 to 0 without ending the edit or raising any
        // signal.
        QTest::newRow("an earlier row is removed") << "remove 0" << QStringList() << 0;
        QTest::newRow("a later row is removed") << "remove 2" << QStringList() << 1;
        // A row added at the end leaves the edit on row 1 untouched.
        QTest::newRow("a row is added") << "add" << QStringList() << 1;
    }

    void rowsChangeUnderEdit()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, events);
        QFETCH(int, stillEditedRow);

        QLineEdit* editor = editRowOne();
        QVERIFY(editor);
        // Typing makes the edit differ from the row, so a silent loss of the edit would show.
        QTest::keyClicks(editor, QStringLiteral("Typed"));
        if (action == u"delete all")
            list->DeleteAllRows();
        else if (action == u"add")
            list->AddRow(QStringLiteral("Four"));
        else
            list->RemoveRow(action.split(u' ')[1].toInt());
        QCoreApplication::processEvents();

        QCOMPARE(recorder->log, events);
        // The focus stays in the list either way.
        QVERIFY(list->hasFocus() || (list->ActiveCell() && list->ActiveCell()->hasFocus()));
        if (stillEditedRow < 0) {
            QVERIFY(!list->ActiveCell());
            return;
        }
        // The same editor object stays open after the change.
        QCOMPARE(list->ActiveCell(), editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(recorder->log.size(), events.size() + 1);
        // Both %1 take the same number, because the selection moved with the row. After "remove 0"
        // the string is "CellAction 0,0 'Typed' selected 0".
        QCOMPARE(recorder->log.last(), QStringLiteral("CellAction %1,0 'Typed' selected %1").arg(stillEditedRow));
    }

    void focus_data()
    {
        // from names the widget focused first. listHasFocus is whether the list itself, not its
        // editor, has the focus at the end.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("listHasFocus");

        QTest::newRow("focus enters") << "field" << "focus list" << QStringList{"GotFocus"} << true;
        QTest::newRow("focus leaves") << "list" << "focus field" << QStringList{"LostFocus"} << false;
        QTest::newRow("focus leaves for another list") << "list" << "focus other" << QStringList{"LostFocus"} << false;
        QTest::newRow("click on a row from elsewhere") << "field" << "click 0" << QStringList{"GotFocus", "Change 0/3"} << true;
        // A bevel button takes no focus from the list, so the list raises nothing and keeps the
        // focus.
        QTest::newRow("click on a bevel button") << "list" << "click button" << QStringList() << true;
        // EditCell is called without selecting a row, so the CellAction reports "selected -1", and
        // opening and closing the editor raise no focus signals.
        QTest::newRow("editor opens and closes") << "list" << "edit and Return" << QStringList{"CellAction 0,0 'One' selected -1"} << true;
        // Opening the editor while the field has the focus raises GotFocus, but then the editor
        // holds the focus, not the list itself.
        QTest::newRow("editor opened from elsewhere") << "field" << "edit" << QStringList{"GotFocus"} << false;
        QTest::newRow("editor left for another control")
            << "list" << "edit and focus field" << QStringList{"CellAction 0,0 'One' selected -1", "LostFocus"} << false;
        // A window that loses its active state and gets it back raises no focus signals on the
        // list.
        QTest::newRow("window deactivated and activated again") << "list" << "deactivate" << QStringList() << true;
    }

    void focus()
    {
        QFETCH(QString, from);
        QFETCH(QString, action);
        QFETCH(QStringList, events);
        QFETCH(bool, listHasFocus);

        // The spies confirm that each action reached its target: other gained the focus, or the
        // button was really clicked.
        QSignalSpy otherGot(other, &ListBox::GotFocus);
        QSignalSpy clicked(button, &QPushButton::clicked);
        (from == u"list" ? static_cast<QWidget*>(list) : field)->setFocus();
        recorder->log.clear();

        if (action == u"focus list") {
            list->setFocus();
        } else if (action == u"focus field") {
            field->setFocus();
        } else if (action == u"focus other") {
            other->setFocus();
            QCOMPARE(otherGot.size(), 1);
        } else if (action == u"click 0") {
            clickRow(list, 0);
        } else if (action == u"click button") {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(clicked.size(), 1);
        } else if (action.startsWith(u"edit")) {
            list->EditCell(0, 0);
            QVERIFY(list->ActiveCell());
            QVERIFY(list->ActiveCell()->hasFocus());
            if (action.endsWith(u"Return"))
                QTest::keyClick(list->ActiveCell(), Qt::Key_Return);
            else if (action.endsWith(u"field"))
                field->setFocus();
        } else if (action == u"deactivate") {
            // Clears the active window and sets it again, then waits until the window system has
            // made it active.
            QApplication::setActiveWindow(nullptr);
            QApplication::setActiveWindow(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
        }

        QCOMPARE(recorder->log, events);
        QCOMPARE(list->hasFocus(), listHasFocus);
    }

    void focus_anotherWindowInFront_leavesTheListItsFocus()
    {
        // The log outlives the window, whose list hears of its hiding; the
        // recording ends with the test.
        QStringList log;
        QWidget second;
        QObject recording;
        second.resize(300, 200);
        auto* secondField = new QLineEdit(&second);
        auto* secondList = new ListBox(&second);
        secondList->setGeometry(10, 40, 200, 120);
        secondList->AddRow(QStringLiteral("Elsewhere"));
        // Both lists log into the same local list, so the order between the two lists can be
        // checked.
        connect(list, &ListBox::GotFocus, &recording, [&log] { log << QStringLiteral("list got"); });
        connect(list, &ListBox::LostFocus, &recording, [&log] { log << QStringLiteral("list lost"); });
        connect(secondList, &ListBox::GotFocus, &recording, [&log] { log << QStringLiteral("second got"); });
        connect(secondList, &ListBox::LostFocus, &recording, [&log] { log << QStringLiteral("second lost"); });
        list->setFocus();
        log.clear();

        // The other window comes to the front with its field focused.
        second.show();
        secondField->setFocus();
        QApplication::setActiveWindow(&second);
        QVERIFY(QTest::qWaitForWindowActive(&second));
        QVERIFY(secondField->hasFocus());
        // Bringing another window to the front, with its own field focused, raises nothing on
        // either list.
        QCOMPARE(log, QStringList());

        // Another list takes the focus: the first hears of it first.
        secondList->setFocus();
        QCOMPARE(log, (QStringList{QStringLiteral("list lost"), QStringLiteral("second got")}));

        // Back to the first window, whose list still has the window's focus:
        // coming to the front changes nothing, a click into the list does.
        log.clear();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The list kept the focus of its own window while the other window was in front.
        QVERIFY(list->hasFocus());
        QCOMPARE(log, QStringList());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        // A click back into the first list ends the second list's focus before the first list
        // reports gaining it.
        QCOMPARE(log, (QStringList{QStringLiteral("second lost"), QStringLiteral("list got")}));
    }

    void openEdits_endedByAClickElsewhere_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("events");

        // Neither takes the focus from the open cell, so the click itself
        // ends the edit before it acts.
        QTest::newRow("a row of a list in another window")
            << "second list" << QStringList{"CellAction 1,0 'Typed' selected 1", "LostFocus", "second got", "second Change 0"};
        // The edit is ended and reported before the button's clicked signal is raised.
        QTest::newRow("a bevel button") << "button" << QStringList{"CellAction 1,0 'Typed' selected 1", "button clicked"};
    }

    void openEdits_endedByAClickElsewhere()
    {
        QFETCH(QString, clicked);
        QFETCH(QStringList, events);

        QWidget second;
        // The second window is shown first, and then the first window is made active again, so the
        // click goes into a window that is not in front.
        ListBox* secondList = addListWindow(second);
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QVERIFY(uitest::activate(window));
        QObject recording;
        connect(secondList, &ListBox::GotFocus, &recording, [this] { recorder->log << QStringLiteral("second got"); });
        connect(secondList, &ListBox::Change, &recording,
                [this, secondList] { recorder->log << QStringLiteral("second Change %1").arg(secondList->ListIndex()); });
        connect(button, &QPushButton::clicked, &recording, [this] { recorder->log << QStringLiteral("button clicked"); });
        QLineEdit* editor = editRowOne();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("Typed"));

        // This window stays in front.
        if (clicked == u"button")
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::mouseClick(secondList->viewport(), Qt::LeftButton, {}, rowCentre(secondList, 0));

        // The order of the log shows that the edit ended before the click had any effect, in
        // either window.
        QCOMPARE(recorder->log, events);
        QVERIFY(!list->ActiveCell());
        QCOMPARE(list->Cell(1), QStringLiteral("Typed"));
        // A click into the other window did not bring that window to the front.
        QCOMPARE(QApplication::activeWindow(), window.data());
    }

    void editCell_inAWindowBehind_takesTheFocus()
    {
        QWidget second;
        ListBox* secondList = addListWindow(second);
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QVERIFY(uitest::activate(window));
        QSignalSpy secondGot(secondList, &ListBox::GotFocus);
        list->setFocus();
        recorder->log.clear();

        // EditCell on a list in a window that is not active moves the focus into that list's
        // editor: the first list loses the focus, and the second raises GotFocus once.
        secondList->EditCell(0, 0);

        QVERIFY(secondList->ActiveCell());
        // The active window stays the same even though the focus moved into the other window.
        QCOMPARE(QApplication::activeWindow(), window.data());
        QCOMPARE(recorder->log, QStringList{"LostFocus"});
        QCOMPARE(secondGot.size(), 1);
    }

    void closingEditor_handsTheFocusBack_noFocusChange_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<QStringList>("events");

        // The report expected when the typed text is committed.
        const QStringList ended{"CellAction 1,0 'Typed' selected 1"};
        QTest::newRow("Return") << "Return" << ended;
        // Escape reports the old text "Two" instead of the typed one.
        QTest::newRow("Escape") << "Escape" << QStringList{"CellAction 1,0 'Two' selected 1"};
        QTest::newRow("code selects none") << "set -1" << (ended + QStringList{"Change -1/3"});
        // EndOpenEdits is static and ends the edits of every list, including this one.
        QTest::newRow("every open edit ended") << "end all" << ended;
        // Deleting the rows removes the edit with them, so no CellAction is raised, only the
        // Change.
        QTest::newRow("all rows deleted") << "delete all" << QStringList{"Change -1/0"};
    }

    void closingEditor_handsTheFocusBack_noFocusChange()
    {
        QFETCH(QString, close);
        QFETCH(QStringList, events);

        // Counts any LostFocus that other raises while the edit is being closed.
        QSignalSpy otherLost(other, &ListBox::LostFocus);
        QLineEdit* editor = editRowOne();
        QVERIFY(editor);
        QVERIFY(editor->hasFocus());
        QTest::keyClicks(editor, QStringLiteral("Typed"));
        // As a click into a list of the other window does: that list is the
        // user's, while the toolkit's focus stays in this open cell.
        ListBox::followFocus(other);
        recorder->log.clear();

        if (close == u"Return")
            QTest::keyClick(editor, Qt::Key_Return);
        else if (close == u"Escape")
            QTest::keyClick(editor, Qt::Key_Escape);
        else if (close == u"set -1")
            list->SetListIndex(-1);
        else if (close == u"end all")
            ListBox::EndOpenEdits();
        else
            list->DeleteAllRows();
        // Runs any queued focus work before the checks.
        QCoreApplication::processEvents();

        QVERIFY(!list->ActiveCell());
        QCOMPARE(recorder->log, events);
        // Closing the editor in any of these ways never takes the focus from the list that
        // followFocus named.
        QCOMPARE(otherLost.size(), 0);
    }

    void scrollBars_verticalAsNeededHorizontalNever()
    {
        // A row of 200 W characters is far wider than the 200-pixel list, but it must not bring a
        // horizontal scroll bar.
        list->AddRow(QString(200, u'W'));
        list->doItemsLayout();
        // QTRY_VERIFY retries for a while, because the scroll bars may change only after layout
        // work queued in the event loop.
        QTRY_VERIFY(!list->verticalScrollBar()->isVisible());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // 34 rows in a list 150 pixels high need a vertical scroll bar, and still no horizontal
        // one.
        for (int i = 0; i < 30; ++i)
            list->AddRow(QStringLiteral("Row %1").arg(i));
        list->doItemsLayout();
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
    }

    // Rows of one list share one height: a change to one row of a long list
    // lays the list out without asking the size of every row.
    void longList_oneRowChanges_rowsNotMeasuredAgain_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("remove a row") << "remove";
        QTest::newRow("rewrite a row") << "rewrite";
        QTest::newRow("add a row") << "add";
    }

    void longList_oneRowChanges_rowsNotMeasuredAgain()
    {
        // Fills a list with 10000 rows, so that measuring every row again would exceed the
        // on-screen bound by far.
        list->DeleteAllRows();
        for (int i = 0; i < 10000; ++i)
            list->AddRow(QStringLiteral("Game number %1").arg(i));
        // Wrapped only after the rows are added, and the pending layout is run before the count is
        // reset, so only the change under test is counted.
        auto* counting = new CountingDelegate(list->itemDelegate(), list);
        list->setItemDelegate(counting);
        QCoreApplication::processEvents();
        const int rowHeight = list->visualItemRect(list->item(0)).height();
        QVERIFY(rowHeight > 0);
        // The number of rows that can be shown, plus one for a row that is partly visible. For
        // example, a 130-pixel viewport with rows 20 pixels high allows 7 size queries.
        const int rowsOnScreen = list->viewport()->height() / rowHeight + 1;
        counting->sizeHints = 0;

        QFETCH(QString, action);
        if (action == u"remove")
            list->RemoveRow(5000);
        else if (action == u"rewrite")
            list->SetCell(5000, 0, QStringLiteral("A much longer title than any other row of this list has"));
        else
            list->AddRow(QStringLiteral("One more game"));
        QCoreApplication::processEvents();
        // Paints at once, so that any size queries made while painting are counted too.
        list->viewport()->repaint();

        // Laid out again: the rows still follow each other.
        QCOMPARE(list->visualItemRect(list->item(5000)).top(), list->visualItemRect(list->item(4999)).bottom() + 1);
        // The last row, which is the new row in the "add" case, has the same height as row 0.
        QCOMPARE(list->visualItemRect(list->item(list->LastIndex())).height(), rowHeight);
        QVERIFY2(counting->sizeHints <= rowsOnScreen,
                 qPrintable(QStringLiteral("%1 rows measured").arg(counting->sizeHints)));
    }

    // Only what is painted of a long text is cut; the row, the cell editor
    // and Cell() keep the whole text, and nothing measures it.
    void longText_paintedCut_keptWhole()
    {
        // 100000 characters between two markers, so both the start and the end of what is drawn
        // can be checked.
        const QString longText = QStringLiteral("Start ") + QString(100000, u'x') + QStringLiteral(" end");
        list->AddRow(longText);
        TextRecorder style;
        list->setStyle(&style);
        // Declared after the style, so it runs first and the list drops the local style before
        // that style is destroyed, even when a check returns early.
        const auto restore = qScopeGuard([this] { list->setStyle(nullptr); });
        list->doItemsLayout();
        list->viewport()->repaint();

        // No single text passed to the style for measuring reaches 1000 characters.
        for (const QString& measured : std::as_const(style.measured))
            QVERIFY2(measured.size() < 1000, qPrintable(QStringLiteral("%1 characters measured").arg(measured.size())));
        QStringList drawnStarts;
        QString drawnLong;
        // The long row's drawn text is told apart by its start. All the other texts drawn must be
        // exactly the three short rows, each once, in order.
        for (const QString& drawn : std::as_const(style.drawn)) {
            if (drawn.startsWith(u"Start"))
                drawnLong = drawn;
            else
                drawnStarts << drawn;
        }
        QCOMPARE(drawnStarts, (QStringList{"One", "Two", "Three"}));
        QVERIFY(drawnLong.startsWith(QStringLiteral("Start xxx")));
        QVERIFY(drawnLong.endsWith(QChar(0x2026)));
        // What is drawn of the long row is bounded by the width of the viewport, not by the length
        // of the text.
        QVERIFY2(drawnLong.size() <= list->viewport()->width() + 2, qPrintable(QString::number(drawnLong.size())));

        // Cutting affects only painting: Cell returns the whole 100000-character text, and the
        // editor opens holding it whole.
        QCOMPARE(list->Cell(3), longText);
        list->EditCell(3, 0);
        QVERIFY(list->ActiveCell());
        QCOMPARE(list->ActiveCell()->text(), longText);
    }

    // The cell editor shows the whole text it edits: a row up to the limit
    // opens whole and takes keys up to the limit; a longer row does not
    // open at all and keeps its text, and no edit ends.
    void cellLimit_opensWhole_refusesLonger_data()
    {
        // length is the length of the new row, and afterTyping is what remains of "xyz" typed at
        // the end of the text.
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("afterTyping"); // what "xyz" at the end leaves
        // With two characters of room left, "xyz" keeps "xy", and the z is refused. At the limit
        // nothing is kept.
        QTest::newRow("two under the limit") << ListBox::kCellLimit - 2 << true << QStringLiteral("xy");
        QTest::newRow("at the limit") << ListBox::kCellLimit << true << QString();
        QTest::newRow("one over the limit") << ListBox::kCellLimit + 1 << false << QString();
        QTest::newRow("a megabyte") << (1 << 20) << false << QString();
    }

    void cellLimit_opensWhole_refusesLonger()
    {
        QFETCH(int, length);
        QFETCH(bool, opens);
        QFETCH(QString, afterTyping);
        QString text;
        // Repeated "Name i " pieces fill the text past length, and truncate then cuts it to
        // exactly length characters.
        text.reserve(length + 16);
        for (int i = 0; text.size() < length; ++i)
            text += QStringLiteral("Name %1 ").arg(i);
        text.truncate(length);
        list->AddRow(text);
        // Row 3 is the new row. Selecting it before clearing the log keeps its Change out of the
        // checks.
        list->SetListIndex(3);
        recorder->log.clear();

        // CellFits gives the same answer as EditCell's return value, and both follow the limit.
        QCOMPARE(list->CellFits(3), opens);
        QCOMPARE(list->EditCell(3, 0), opens);
        QLineEdit* cell = list->ActiveCell();
        QCOMPARE(cell != nullptr, opens);
        if (!opens) {
            QCOMPARE(list->Cell(3), text);
            // A refused row raises no signal and keeps its text unchanged.
            QCOMPARE(recorder->log, QStringList());
            return;
        }
        QVERIFY(cell->text() == text);
        QTest::keyClick(cell, Qt::Key_End);
        QTest::keyClicks(cell, QStringLiteral("xyz"));
        QVERIFY(cell->text() == text + afterTyping);
        QTest::keyClick(cell, Qt::Key_Return);
        QVERIFY(!list->ActiveCell());
        QVERIFY(list->Cell(3) == text + afterTyping);
    }

    // Text that comes into a cell with two characters of room left goes in
    // cut there, never half a character: a drop from another program or
    // copied within the cell, and a middle click, which pastes the selection
    // clipboard. A text moved within the cell never grows it: the cell
    // moves it itself.
    void textIntoACell_twoCharactersOfRoom_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("dropped from elsewhere, copied") << "drop elsewhere copy";
        QTest::newRow("dropped from elsewhere, moved") << "drop elsewhere move";
        QTest::newRow("copied within the cell") << "drop cell copy";
        QTest::newRow("middle click") << "middle";
    }

    void textIntoACell_twoCharactersOfRoom()
    {
        QFETCH(QString, way);
        // Leaves room for exactly two more characters in the cell.
        const QString text(ListBox::kCellLimit - 2, u'a');
        // "s", a character of two halves, more; the clipboard holds others.
        const QString coming = QStringLiteral("s") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("tail");
        list->SetCell(0, 0, text);
        QVERIFY(list->EditCell(0, 0));
        QLineEdit* cell = list->ActiveCell();
        QVERIFY(cell);
        QSignalSpy refused(cell, &QLineEdit::inputRejected);
        // Any text pasted from the main clipboard would show up as 'c' characters, which the
        // checks below would catch.
        QApplication::clipboard()->setText(QString(8, u'c'));
        const QPoint at = cell->rect().center();

        if (way == u"middle") {
            // Supplies the selection clipboard text that the middle click pastes.
            platform::setSelectionTextForTest(coming);
            QTest::mouseClick(cell, Qt::MiddleButton, {}, at);
        } else {
            const QStringList words = way.split(u' ');
            // A drop whose source is the cell counts as text copied within the cell. A null source
            // counts as text from another program.
            platform::setDropSourceForTest(words.at(1) == u"cell" ? static_cast<const QObject*>(cell) : nullptr);
            const Qt::DropAction action = words.at(2) == u"move" ? Qt::MoveAction : Qt::CopyAction;
            QMimeData dragged;
            dragged.setText(coming);
            QDragEnterEvent enter(at, action, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cell, &enter);
            QDropEvent drop(at, action, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(cell, &drop);
            // The drop is accepted even though only part of the text fits.
            QVERIFY(drop.isAccepted());
        }

        // Where it landed: the room held "s" alone, not half of the next.
        QCOMPARE(cell->text().size(), text.size() + 1);
        QCOMPARE(cell->text().count(u'a'), text.size());
        QVERIFY(cell->text().contains(u's'));
        QCOMPARE(refused.count(), 1);
    }

    // The one-row lists of the main window: the row fills the box, so its
    // text stands centred on the line of the label beside it, and so does
    // the cell editor.
    void oneRowList_centredOnTheLabelsLine_data()
    {
        // The tab page that shows the list, the list's object name, and the label beside it.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("gameID") << 0 << "gameID" << "StaticText2";
        QTest::newRow("submit_id") << 2 << "submit_id" << "StaticText21";
        QTest::newRow("submit_title") << 2 << "submit_title" << "StaticText27";
        QTest::newRow("submit_description") << 2 << "submit_description" << "StaticText28";
    }

    void oneRowList_centredOnTheLabelsLine()
    {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(QString, label);
        // A main window with two games is loaded, and row 0 of gameList is clicked before the tab
        // is changed to the page that holds the box.
        mainWindow* w = edtest::load(edtest::twoGames());
        clickRow(edtest::list("gameList"), 0);
        w->zembrintabs->setCurrentIndex(page);
        auto* box = w->findChild<ListBox*>(name);
        auto* caption = w->findChild<QLabel*>(label);
        QVERIFY(box && caption && box->isVisible());

        const QRect viewport = box->viewport()->rect();
        const QRect row = box->visualItemRect(box->item(0));
        // The space above the row and the space below it differ by at most one pixel.
        QVERIFY2(qAbs((row.top() - viewport.top()) - (viewport.bottom() - row.bottom())) <= 1,
                 qPrintable(QStringLiteral("row %1..%2 in %3..%4").arg(row.top()).arg(row.bottom()).arg(viewport.top()).arg(viewport.bottom())));
        const QImage picture = w->grab().toImage();
        // Both areas are scanned in the same grabbed picture, so the two tops are in the same
        // window coordinates. The first dark pixel row of the list text and of the label must be
        // within one pixel of each other.
        const int textTop = inkTop(picture, inWindow(box->viewport()));
        const int captionTop = inkTop(picture, inWindow(caption));
        QVERIFY(textTop >= 0 && captionTop >= 0);
        QVERIFY2(qAbs(textTop - captionTop) <= 1, qPrintable(QStringLiteral("text at %1, label at %2").arg(textTop).arg(captionTop)));

        box->EditCell(0, 0);
        QLineEdit* cell = box->ActiveCell();
        QVERIFY(cell);
        const QRect editor = cell->geometry();
        // The editor is centred in the viewport as well, with the same one-pixel tolerance.
        QVERIFY2(qAbs((editor.top() - viewport.top()) - (viewport.bottom() - editor.bottom())) <= 1,
                 qPrintable(QStringLiteral("editor %1..%2 in %3..%4").arg(editor.top()).arg(editor.bottom()).arg(viewport.top()).arg(viewport.bottom())));
        uitest::screenshot(box, QStringLiteral("listbox_one_row_") + name);
        uitest::escape(box);
    }

    void mainWindowList_clickOnRow_raisesChange()
    {
        mainWindow* w = uitest::openMainWindow();
        // Switches to the page that holds the submit_values list, so that the list is visible and
        // can be clicked.
        w->zembrintabs->setCurrentIndex(2);
        ListBox* values = w->findChild<ListBox*>(QStringLiteral("submit_values"));
        QVERIFY(values);
        QVERIFY(values->isVisible());
        QSignalSpy change(values, &ListBox::Change);
        clickRow(values, 0);
        // A click on a row of a list in the main window raises Change once and selects that row.
        QCOMPARE(change.size(), 1);
        QCOMPARE(values->ListIndex(), 0);
        uitest::screenshot(values, QStringLiteral("listbox_submit_values"));
    }
};

// The Q_OBJECT class is declared in this .cpp file, so the moc output included below is needed to
// build it.
ZEMBRIN_UI_TEST_MAIN(TestListBox)
#include "tst_listbox.moc"
