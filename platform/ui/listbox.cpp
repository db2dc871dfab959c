#include "platform/ui/listbox.h"

#include "platform/ui/celldelegate.h"
#include "platform/ui/focuswatch.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>

namespace {

// Holds back Change while the list rearranges its own selection, so the
// handler sees only the final state and runs once.
class Quiet {
public:
    explicit Quiet(int& depth) : depth_(depth) { ++depth_; }
    ~Quiet() { --depth_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    int& depth_;
};

} // namespace

struct ListBox::Impl {
    CellDelegate* delegate = nullptr;
    int quiet = 0;
    // The selection last announced by Change. A persistent index loses its
    // row when the row is removed, so hadSelection remembers that there was one.
    QPersistentModelIndex announced;
    bool hadSelection = false;
    // The open cell editor and the cell it edits.
    QPointer<QWidget> editor;
    QPersistentModelIndex edited;
    int editedColumn = 0;
};

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
    , d(new Impl)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are never dragged or moved: a press and a move with the button
    // held choose rows.
    setMovement(QListView::Static);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    d->delegate = new CellDelegate(this);
    setItemDelegate(d->delegate);
    setUniformItemSizes(true);
    FocusWatch::Install();
}

ListBox::~ListBox()
{
    // Taking the widget apart moves the focus and the selection; nobody may
    // hear of it any more.
    if (d->editor)
        d->editor->removeEventFilter(d->delegate);
    delete d;
    d = nullptr;
    // Nor is it the list with the focus: the focus watch would meet it half
    // taken apart when QWidget's destructor gives the focus up.
    if (FocusWatch::Owner() == this)
        FocusWatch::SetOwner(nullptr);
}

int ListBox::ListCount() const
{
    return count();
}

int ListBox::LastIndex() const
{
    return count() - 1;
}

int ListBox::ListIndex() const
{
    const QModelIndex index = selectedIndex();
    return index.isValid() ? index.row() : -1;
}

void ListBox::SetListIndex(int row)
{
    const QModelIndex target = (row >= 0 && row < count()) ? model()->index(row, 0) : QModelIndex();
    if (target == selectedIndex())
        return;
    // The edit ends while its row is still the selected one, so its handler
    // checks and stores the row that was edited.
    finishEdit();
    {
        Quiet quiet(d->quiet);
        if (target.isValid())
            setCurrentIndex(target);
        else
            selectionModel()->clear();
    }
    raiseChangeIfMoved();
}

void ListBox::AddRow(const QString& text)
{
    addItem(text);
}

void ListBox::RemoveRow(int row)
{
    if (row < 0 || row >= count())
        return;
    const QModelIndex index = model()->index(row, 0);
    if (d->edited.isValid() && d->edited.row() == row)
        abandonEdit();
    {
        Quiet quiet(d->quiet);
        // The toolkit would move the selection to a neighbouring row; a list
        // whose selected row is removed has none.
        if (currentIndex() == index)
            selectionModel()->clearCurrentIndex();
        if (selectionModel()->isSelected(index))
            selectionModel()->clearSelection();
        delete takeItem(row);
    }
    raiseChangeIfMoved();
}

void ListBox::DeleteAllRows()
{
    abandonEdit();
    {
        Quiet quiet(d->quiet);
        clear();
    }
    raiseChangeIfMoved();
}

QString ListBox::Cell(int row, int column) const
{
    const QListWidgetItem* it = item(row);
    return it && column == 0 ? it->text() : QString();
}

void ListBox::SetCell(int row, int column, const QString& text)
{
    if (QListWidgetItem* it = item(row); it && column == 0)
        it->setText(text);
}

QString ListBox::Text() const
{
    return Cell(ListIndex());
}

QString ListBox::Shown(int row) const
{
    const QString text = Cell(row);
    return d->delegate->shown ? d->delegate->shown(text) : text;
}

void ListBox::Copy() const
{
    if (const int row = ListIndex(); row >= 0)
        QGuiApplication::clipboard()->setText(Shown(row));
}

bool ListBox::CellFits(int row) const
{
    // A text over the limit is never copied to be shown.
    return row >= 0 && row < count() && Cell(row).size() <= kCellLimit && Shown(row).size() <= kCellLimit;
}

bool ListBox::EditCell(int row, int column)
{
    if (!CellFits(row) || column != 0)
        return false;
    finishEdit();
    // The handler of the edit that just ended may have changed the rows.
    QListWidgetItem* it = item(row);
    if (!it || !CellFits(row))
        return false;
    it->setFlags(it->flags() | Qt::ItemIsEditable);
    const QModelIndex index = indexFromItem(it);
    scrollTo(index);
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr))
        return false;
    d->editor = indexWidget(index);
    d->edited = index;
    d->editedColumn = column;
    // The user types here now, also when the list's window is not in front.
    followFocus(this);
    return true;
}

QLineEdit* ListBox::ActiveCell() const
{
    if (!d->editor || !d->edited.isValid() || indexWidget(d->edited) != d->editor)
        return nullptr;
    return qobject_cast<QLineEdit*>(d->editor.data());
}

void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListWidget::selectionChanged(selected, deselected);
    if (d->quiet == 0)
        raiseChangeIfMoved();
}

void ListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab ends the edit like Return: the next row is never opened.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    const bool ours = editor && editor == d->editor;
    const QPersistentModelIndex edited = d->edited;
    const int column = d->editedColumn;
    if (ours) {
        d->editor = nullptr;
        d->edited = QPersistentModelIndex();
    }
    closeCellEditor(editor, hint);
    // Raised once the editor is gone, so the handler may put a text back into
    // the cell, change the selection or open another edit.
    if (ours && edited.isValid())
        Q_EMIT CellAction(edited.row(), column);
}

QModelIndex ListBox::selectedIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void ListBox::raiseChangeIfMoved()
{
    const QModelIndex now = selectedIndex();
    const bool moved = now.isValid() ? (!d->hadSelection || now != QModelIndex(d->announced)) : d->hadSelection;
    if (!moved)
        return;
    d->announced = now;
    d->hadSelection = now.isValid();
    Q_EMIT Change();
}

void ListBox::followFocus(ListBox* target)
{
    if (target == FocusWatch::Owner())
        return;
    // The list that loses the focus hears of it before the one that gains it.
    QPointer<ListBox> previous = FocusWatch::Owner();
    FocusWatch::SetOwner(target);
    if (previous)
        Q_EMIT previous->LostFocus();
    if (target && FocusWatch::Owner() == target)
        Q_EMIT target->GotFocus();
}

void ListBox::hideEvent(QHideEvent* event)
{
    // Hidden, also with its window, it gives up the focus.
    if (FocusWatch::Owner() == this)
        followFocus(nullptr);
    QListWidget::hideEvent(event);
}

void ListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled() && FocusWatch::Owner() == this)
        followFocus(nullptr);
    QListWidget::changeEvent(event);
}

// The toolkit copies the current row as it is held, which may not be the
// selected row nor what it shows.
void ListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    // A click into a list of the other window takes no focus from an open
    // cell; what was typed there is stored before the click acts.
    EndOpenEdits();
    // Its window may have come to the front with this click and handed the
    // focus back without a focus change of its own.
    followFocus(this);
    QListWidget::mousePressEvent(event);
}

void ListBox::SetShownText(QString (*shown)(QString))
{
    d->delegate->shown = shown;
    viewport()->update();
}

void ListBox::SetOneRow()
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->delegate->oneRow = true;
    scheduleDelayedItemsLayout();
}

void ListBox::EndOpenEdits()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* list = qobject_cast<ListBox*>(widget))
            list->finishEdit();
    }
}

void ListBox::finishEdit()
{
    if (QLineEdit* editor = ActiveCell()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void ListBox::abandonEdit()
{
    // The row under the edit is going away: its text has nowhere to go and
    // there is no row left to report.
    QWidget* editor = ActiveCell();
    d->editor = nullptr;
    d->edited = QPersistentModelIndex();
    if (editor)
        closeCellEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void ListBox::closeCellEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const FocusWatch::Closing closing(this);
    QListWidget::closeEditor(editor, hint);
}
