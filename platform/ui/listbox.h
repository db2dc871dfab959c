#pragma once

// A single-column list that behaves as the editor expects:
// - Change() whenever the selected row changes: a click, SetListIndex from
//   code, removal of the selected row, deletion of all rows (never when rows
//   are added). It is raised synchronously, before the caller's next step.
//   The selected row is the selection alone: the toolkit's current row, which
//   focus alone can set, does not count.
// - CellAction(row, column) once per finished in-place edit, after the row
//   holds the new text; also when the text did not change and when the
//   edit is left with Escape (the row then keeps what it showed).
// - GotFocus()/LostFocus() when the keyboard focus enters or leaves the list
//   (its own cell editor counts as the list). One list at a time holds the
//   focus; bringing another window to the front does not move it, a click
//   into a list does, and a list that is disabled or hidden gives it up. The
//   program going to the background and coming back raises neither.
// - An edit also ends when code selects another row or opens another cell
//   (before either happens); removing the edited row or all rows drops the
//   edit without CellAction. A click into any list (or on a BevelButton)
//   first ends every open edit of the program, in either window.
// - Opening a cell gives its list the focus; the toolkit handing the focus
//   back to a list whose editor closes is no focus change.
// - Single selection; a click below the last row leaves no row selected;
//   cells are editable only through EditCell.
// - A row is copied as it shows: Copy (and the copy key) carries the shown
//   text. Rows are never dragged: a press and a move choose rows.
// - Every row is one line high and as wide as the list; a text too long for
//   it is painted cut with "…" but kept whole.
// - A cell editor shows the whole text it edits, and takes no more than
//   kCellLimit characters: a longer row does not open, and typing or
//   pasting stops at the limit.
#include <QListWidget>

class QLineEdit;

class ListBox : public QListWidget {
    Q_OBJECT
public:
    // The longest text a cell editor opens or takes: a line editor lays its
    // whole text out again on every key, and stays quick up to here.
    static constexpr int kCellLimit = 1 << 17;

    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    int ListCount() const;
    int LastIndex() const;             // ListCount() - 1
    int ListIndex() const;             // selected row, -1 for none
    void SetListIndex(int row);        // -1 (or a row that does not exist) clears the selection

    void AddRow(const QString& text);
    void RemoveRow(int row);
    void DeleteAllRows();

    QString Cell(int row, int column = 0) const;       // "" for a row that does not exist
    void SetCell(int row, int column, const QString& text);
    QString Text() const;                              // text of the selected row
    QString Shown(int row) const;                      // the row's text as it shows ("" for none)

    // Puts the text the selected row shows on the clipboard; nothing
    // without a selected row.
    void Copy() const;

    // Opens the cell editor; false, changing nothing, when the row does
    // not exist or its text does not fit (CellFits).
    bool EditCell(int row, int column = 0);
    bool CellFits(int row) const;                      // the row's text is at most kCellLimit long
    QLineEdit* ActiveCell() const;                     // the open cell editor, or nullptr

    // Shows each row's text, and opens its cell editor, as shown(text): the
    // rows keep their own text. An edit stores what was typed.
    void SetShownText(QString (*shown)(QString));

    // A list of one row in a box one row high, without a scroll bar: the
    // row fills the box.
    void SetOneRow();

    // Ends every open cell edit of the program as Return would, each with
    // its CellAction: a command must not act while typed text is unstored.
    static void EndOpenEdits();

    // Makes target the list that holds the focus (nullptr: none), raising
    // LostFocus on the one that had it before GotFocus on target.
    static void followFocus(ListBox* target);

Q_SIGNALS:
    void Change();
    void CellAction(int row, int column);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QModelIndex selectedIndex() const;
    void raiseChangeIfMoved();
    void finishEdit();
    void abandonEdit();
    void closeCellEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);

    struct Impl;
    Impl* d;
};
