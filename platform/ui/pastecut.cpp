#include "platform/ui/pastecut.h"

#include "platform/ui/textcut.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace platform {

bool insertCut(QLineEdit* field, const QString& text)
{
    if (field->isReadOnly())
        return false;
    const qsizetype room = field->maxLength() - field->text().size() + field->selectedText().size();
    if (text.size() <= room)
        return false;
    field->insert(text.left(cutPoint(text, room)));
    Q_EMIT field->inputRejected();
    return true;
}

bool insertCutAt(QLineEdit* field, const QString& text, const QPoint& point)
{
    if (field->isReadOnly() || text.size() <= field->maxLength() - field->text().size())
        return false;
    field->deselect();
    field->setCursorPosition(field->cursorPositionAt(point));
    return insertCut(field, text);
}

void paste(QLineEdit* field)
{
    if (!insertCut(field, QGuiApplication::clipboard()->text()))
        field->paste();
}

} // namespace platform
