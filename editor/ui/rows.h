#pragma once

// Steps the editor's handlers share on their lists.
#include <QString>
#include <QStringList>

class ListBox;

namespace editor {

// The texts of all rows, in order.
QStringList rows(const ListBox* list);

// The texts of all rows as stored: each passed through protect; a row whose
// text changes shows the stored text from then on.
QStringList storeRows(ListBox* list, QString (*protect)(QString));

// After row r was removed: selects row r (the row that followed), the last
// row when r was the last, row 0 when only one row is left.
void selectAfterRemoval(ListBox* list, int r);

// Opens the cell of row for editing with its whole text selected, after
// taking the row's text into keep (when given). A text too long to edit in
// place is refused with the error report, keep unchanged; a row that does
// not exist opens nothing. Typing or pasting beyond the limit is reported
// as it happens. False when no cell opened.
bool openCell(ListBox* list, int row, QString* keep = nullptr);

// The error report of a typed text that cheat.db cannot hold.
QString unstorableText();

// Refuses the text typed into row when cheat.db cannot hold it in place of
// before: the error report, and the row shows before again. False, doing
// nothing, when the text can be stored.
bool refuseUnstorable(ListBox* list, int row, const QString& before);

} // namespace editor
