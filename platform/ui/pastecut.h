#pragma once

// Text put into a line editor beyond its maximum length. The editor itself
// copies the part that fits once for every character it inserts, so a
// text of megabytes would take seconds: such a text goes in cut to the
// room left, and the rest is refused as the editor refuses typing
// (inputRejected).
#include <QString>

#include <optional>

class QDropEvent;
class QLineEdit;
class QObject;
class QPoint;

namespace platform {

// Puts text in at the field's cursor, over its selection, cut to the room
// left. False, changing nothing, when the whole text fits: the field then
// takes it its own way.
bool insertCut(QLineEdit* field, const QString& text);

// Puts text in where point (in the field) falls, as a drop or a middle
// click does: when it does not fit in beside the field's text, it goes in
// there cut, in place of no selection. False, changing nothing, when it
// fits: the field then takes it its own way.
bool insertCutAt(QLineEdit* field, const QString& text, const QPoint& point);

// Pastes the clipboard into the field as the field's paste does, a text
// too long for it cut as insertCut cuts it.
void paste(QLineEdit* field);

// What a middle click pastes: the text of the selection clipboard, or none
// where the machine has no such clipboard (the offscreen platform has
// none: tests hand one in).
std::optional<QString> selectionText();
void setSelectionTextForTest(std::optional<QString> text);

// The widget a dropped text was dragged from, nullptr for another program.
// The offscreen platform starts no drag: tests name the next drops' source.
const QObject* dropSource(const QDropEvent* drop);
void setDropSourceForTest(std::optional<const QObject*> source);

} // namespace platform
