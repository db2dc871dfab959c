#include "platform/ui/celldelegate.h"

#include "platform/ui/listbox.h"
#include "platform/ui/pastecut.h"
#include "platform/ui/textcut.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyle>

QString CellDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    return shown ? shown(value.toString()) : QStyledItemDelegate::displayText(value, locale);
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    // A plain line editor: the toolkit's own lays its whole text out a
    // second time on every change, to widen itself past a row that is as
    // wide as the list already.
    auto* cell = new QLineEdit(parent);
    cell->setFrame(cell->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, cell));
    // What is typed or pasted goes in up to the limit, no further.
    cell->setMaxLength(ListBox::kCellLimit);
    return cell;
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

// An edit that leaves the shown text as it was leaves the row its own
// text, which the shown text may stand for.
void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* cell = qobject_cast<QLineEdit*>(editor);
    if (cell && shown && cell->text() == shown(index.data(Qt::EditRole).toString()))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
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
        if (auto* cell = qobject_cast<QLineEdit*>(object); cell && press->matches(QKeySequence::Paste)
            && platform::insertCut(cell, QGuiApplication::clipboard()->text()))
            return true;
    }
    // Every other way text comes into a cell goes through the same cut.
    if (auto* cell = qobject_cast<QLineEdit*>(object)) {
        if (event->type() == QEvent::ContextMenu)
            return showMenu(cell, static_cast<QContextMenuEvent*>(event));
        if (event->type() == QEvent::Drop && dropCut(cell, static_cast<QDropEvent*>(event)))
            return true;
        if (event->type() == QEvent::MouseButtonRelease && middleClickCut(cell, static_cast<QMouseEvent*>(event)))
            return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// The cell's own menu, whose Paste pastes as the key does.
bool CellDelegate::showMenu(QLineEdit* cell, QContextMenuEvent* event)
{
    QMenu* menu = cell->createStandardContextMenu();
    if (!menu)
        return false;
    // Named so by newer toolkits; older ones are known by the item's text.
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* paste : menu->actions()) {
        if (paste->objectName() != QLatin1String("edit-paste") && !paste->text().startsWith(pasteText))
            continue;
        paste->setObjectName(QStringLiteral("edit-paste"));
        QObject::disconnect(paste, &QAction::triggered, cell, nullptr);
        QObject::connect(paste, &QAction::triggered, cell, [cell] { platform::paste(cell); });
        break;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    return true;
}

// A drop goes in where it lands; the editor takes one that fits itself.
// Text moved within the cell never grows it.
bool CellDelegate::dropCut(QLineEdit* cell, QDropEvent* event)
{
    const QMimeData* dropped = event->mimeData();
    if (!dropped || !dropped->hasText() || (platform::dropSource(event) == cell && event->dropAction() == Qt::MoveAction)
        || !platform::insertCutAt(cell, dropped->text(), event->position().toPoint()))
        return false;
    event->acceptProposedAction();
    return true;
}

// A middle click pastes the selection clipboard where it lands.
bool CellDelegate::middleClickCut(QLineEdit* cell, QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton)
        return false;
    const std::optional<QString> selection = platform::selectionText();
    return selection && platform::insertCutAt(cell, *selection, event->position().toPoint());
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
