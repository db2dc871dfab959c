/*
 * Lets text into a QLineEdit the field's own way when it fits, and otherwise inserts only the
 * start that fits, cut by cutPoint so no surrogate pair is split, then emits inputRejected. The
 * test overrides replace the selection clipboard and a drop's source until cleared with nullopt.
 */
#include "platform/ui/pastecut.h"

#include "platform/ui/textcut.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>

namespace platform {

namespace {

std::optional<QString> selectionForTest;
std::optional<const QObject*> dropSourceForTest;

} // namespace

bool insertCut(QLineEdit* field, const QString& text)
{
    if (field->isReadOnly())
        return false;
    // The selection counts as room because the insert replaces it: maxLength 10 with 8 characters,
    // 3 of them selected, leaves 10 - 8 + 3 = 5.
    const qsizetype room = field->maxLength() - field->text().size() + field->selectedText().size();
    // Text that fits returns false so the caller lets the field insert it itself.
    if (text.size() <= room)
        return false;
    field->insert(text.left(cutPoint(text, room)));
    Q_EMIT field->inputRejected();
    return true;
}

bool insertCutAt(QLineEdit* field, const QString& text, const QPoint& point)
{
    // The room is checked before deselect runs; after it, insertCut finds the same room, since no
    // selection is left to count.
    if (field->isReadOnly() || text.size() <= field->maxLength() - field->text().size())
        return false;
    field->deselect();
    field->setCursorPosition(field->cursorPositionAt(point));
    return insertCut(field, text);
}

void paste(QLineEdit* field)
{
    // The field's own paste runs only when the clipboard text fits.
    if (!insertCut(field, QGuiApplication::clipboard()->text()))
        field->paste();
}

std::optional<QString> selectionText()
{
    if (selectionForTest)
        return selectionForTest;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return std::nullopt;
    return clipboard->text(QClipboard::Selection);
}

void setSelectionTextForTest(std::optional<QString> text)
{
    selectionForTest = std::move(text);
}

const QObject* dropSource(const QDropEvent* drop)
{
    // A set override wins even when it holds nullptr.
    return dropSourceForTest ? *dropSourceForTest : drop->source();
}

void setDropSourceForTest(std::optional<const QObject*> source)
{
    dropSourceForTest = source;
}

} // namespace platform
