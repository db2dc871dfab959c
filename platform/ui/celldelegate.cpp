#include "platform/ui/celldelegate.h"

#include "platform/ui/listbox.h"
#include "platform/ui/textcut.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

QString CellDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    return shown ? shown(value.toString()) : QStyledItemDelegate::displayText(value, locale);
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // What is typed or pasted goes in up to the limit, no further.
    if (auto* cell = qobject_cast<QLineEdit*>(editor))
        cell->setMaxLength(ListBox::kCellLimit);
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* cell = qobject_cast<QLineEdit*>(editor);
    if (!cell) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString text = index.data(Qt::EditRole).toString();
    cell->setText(shown ? shown(text) : text);
}

// The toolkit ends an edit on Return only on the next pass of the event
// loop; ending it at once lets CellAction run before the key press returns,
// like every other way of leaving the cell.
bool CellDelegate::eventFilter(QObject* object, QEvent* event)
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
        if (auto* cell = qobject_cast<QLineEdit*>(object); cell && press->matches(QKeySequence::Paste) && pasteCut(cell))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// A line editor given more than it has room for copies the part that
// fits once for every character it inserts; a clipboard of megabytes
// would take seconds. Such a paste goes in cut to the room left, and is
// refused for the rest as the editor refuses it. False when the
// clipboard fits: the editor pastes it itself.
bool CellDelegate::pasteCut(QLineEdit* cell)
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
