#include "platform/ui/listbox.h"

#include "platform/ui/textcut.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyledItemDelegate>

#include <utility>

namespace {

// The toolkit ends an edit on Return only on the next pass of the event
// loop; ending it at once lets CellAction run before the key press returns,
// like every other way of leaving the cell.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // How a row's text is shown, in the row and in its cell editor.
    QString (*shown)(QString) = nullptr;
    // The list holds one row in a box one row high.
    bool oneRow = false;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return shown ? shown(value.toString()) : QStyledItemDelegate::displayText(value, locale);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // What is typed or pasted goes in up to the limit, no further.
        if (auto* cell = qobject_cast<QLineEdit*>(editor))
            cell->setMaxLength(ListBox::kCellLimit);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* cell = qobject_cast<QLineEdit*>(editor);
        if (!cell) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        const QString text = index.data(Qt::EditRole).toString();
        cell->setText(shown ? shown(text) : text);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* press = static_cast<QKeyEvent*>(event);
            const int key = press->key();
            auto* editor = qobject_cast<QWidget*>(object);
            if (editor && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
            if (auto* cell = qobject_cast<QLineEdit*>(object); cell && press->matches(QKeySequence::Paste)
                && pasteCut(cell))
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // A line editor given more than it has room for copies the part that
    // fits once for every character it inserts; a clipboard of megabytes
    // would take seconds. Such a paste goes in cut to the room left, and is
    // refused for the rest as the editor refuses it. False when the
    // clipboard fits: the editor pastes it itself.
    static bool pasteCut(QLineEdit* cell)
    {
        if (cell->isReadOnly())
            return false;
        const QString clip = QGuiApplication::clipboard()->text();
        const qsizetype room = cell->maxLength() - cell->text().size() + cell->selectedText().size();
        if (clip.size() <= room)
            return false;
        cell->insert(clip.left(platform::cutPoint(clip, room)));
        Q_EMIT cell->inputRejected();
        return true;
    }
};

// A row is painted from no more of its text than can show: it can be
// megabytes long. Only the painting is cut; the row keeps its text.
void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = platform::cutToWidth(option->text, option->rect.width());
}

// Every row of a list is one line of its font high, whatever it holds, and
// as wide as the list: the view takes all rows' size from one row, so a
// change to one row never measures the others. A one-row list's row fills
// its box, so that its text and its cell editor sit centred on the line.
QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem line = option;
    initStyleOption(&line, index);
    line.text = QStringLiteral("X");
    const QWidget* view = line.widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    int height = style->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), view).height();
    if (const auto* list = qobject_cast<const QAbstractScrollArea*>(view); oneRow && list)
        height = qMax(height, list->maximumViewportSize().height());
    return QSize(0, height);
}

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

namespace {

// The one list that holds the keyboard focus, as the program sees it.
QPointer<ListBox> focusOwner;

// The list whose cell editor is closing: the toolkit hands the focus back to
// it, which is not the user choosing that list.
ListBox* closingEditorOf = nullptr;

ListBox* listOf(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (auto* list = qobject_cast<ListBox*>(o))
            return list;
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
            break;
    }
    return nullptr;
}

// Follows the keyboard focus through the whole program. A window coming to
// the front hands the focus back to the widget it had there; that is not
// the user moving to another control, so it changes nothing (a click on the
// main window's toolbar must not take the focus from the game list) unless
// no list holds it. A click into a list of a window in the background claims
// it in the list's own mouse handling.
class FocusWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (event->type() == QEvent::FocusOut) {
            // A widget that is disabled or hidden passes the focus on by
            // itself; the user did not move. A list that goes away so gives
            // up the focus.
            passedOn_ = !widget->isEnabled() || !widget->isVisible();
            if (passedOn_ && listOf(widget) == focusOwner)
                ListBox::followFocus(nullptr);
            return false;
        }
        const bool passedOn = std::exchange(passedOn_, false)
            && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason);
        const bool handedBack = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (passedOn || (handedBack && focusOwner) || (closingEditorOf && listOf(widget) == closingEditorOf))
            return false;
        ListBox::followFocus(listOf(widget));
        return false;
    }

private:
    bool passedOn_ = false;
};

} // namespace

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
    , d(new Impl)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setAcceptDrops(false);
    setMovement(QListView::Static);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new CellDelegate(this));
    setUniformItemSizes(true);
    static const bool watching = [] {
        qApp->installEventFilter(new FocusWatch(qApp));
        return true;
    }();
    Q_UNUSED(watching);
}

ListBox::~ListBox()
{
    // Taking the widget apart moves the focus and the selection; nobody may
    // hear of it any more.
    if (d->editor)
        d->editor->removeEventFilter(itemDelegate());
    delete d;
    d = nullptr;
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

bool ListBox::CellFits(int row) const
{
    const QListWidgetItem* it = item(row);
    if (!it)
        return false;
    const auto* delegate = static_cast<const CellDelegate*>(itemDelegate());
    // A text over the limit is never copied to be shown.
    const QString text = it->text();
    return text.size() <= kCellLimit && (delegate->shown ? delegate->shown(text) : text).size() <= kCellLimit;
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
    if (target == focusOwner)
        return;
    // The list that loses the focus hears of it before the one that gains it.
    QPointer<ListBox> previous = focusOwner;
    focusOwner = target;
    if (previous)
        Q_EMIT previous->LostFocus();
    if (target && focusOwner == target)
        Q_EMIT target->GotFocus();
}

void ListBox::hideEvent(QHideEvent* event)
{
    // Hidden, also with its window, it gives up the focus.
    if (focusOwner == this)
        followFocus(nullptr);
    QListWidget::hideEvent(event);
}

void ListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled() && focusOwner == this)
        followFocus(nullptr);
    QListWidget::changeEvent(event);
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
    static_cast<CellDelegate*>(itemDelegate())->shown = shown;
    viewport()->update();
}

void ListBox::SetOneRow()
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    static_cast<CellDelegate*>(itemDelegate())->oneRow = true;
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
    const QScopedValueRollback<ListBox*> closing(closingEditorOf, this);
    QListWidget::closeEditor(editor, hint);
}
