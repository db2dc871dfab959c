#pragma once

// How a ListBox paints its rows and edits its cells: every row one line
// high, a long text painted cut but kept whole, a cell editor that shows a
// row's whole text and takes no more than the list's limit, and Return that
// ends the edit at once.
#include <QStyledItemDelegate>

class QContextMenuEvent;
class QDropEvent;
class QLineEdit;
class QMouseEvent;

class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // How a row's text is shown, in the row and in its cell editor.
    QString (*shown)(QString) = nullptr;
    // The list holds one row in a box one row high.
    bool oneRow = false;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static bool showMenu(QLineEdit* cell, QContextMenuEvent* event);
    static bool dropCut(QLineEdit* cell, QDropEvent* event);
    static bool middleClickCut(QLineEdit* cell, QMouseEvent* event);
};
