// Placeholder: the full list behaviour is being built.
#include "platform/listbox.h"

#include <QLineEdit>

struct ListBox::Impl {};

ListBox::ListBox(QWidget* parent) : QListWidget(parent), d(new Impl) {}
ListBox::~ListBox() { delete d; }
int ListBox::ListCount() const { return count(); }
// One less than the count, so -1 when the list is empty.
int ListBox::LastIndex() const { return count() - 1; }
int ListBox::ListIndex() const { return currentRow(); }
void ListBox::SetListIndex(int row) { setCurrentRow(row); }
void ListBox::AddRow(const QString& text) { addItem(text); }
// takeItem hands the removed item to the caller, which deletes it; a row out of range gives null,
// and nothing happens.
void ListBox::RemoveRow(int row) { delete takeItem(row); }
void ListBox::DeleteAllRows() { clear(); }
// The column is not used; a row with no item gives an empty string.
QString ListBox::Cell(int row, int) const { auto* i = item(row); return i ? i->text() : QString(); }
void ListBox::SetCell(int row, int, const QString& text) { if (auto* i = item(row)) i->setText(text); }
QString ListBox::Text() const { return Cell(ListIndex()); }
void ListBox::EditCell(int, int) {}
QLineEdit* ListBox::ActiveCell() const { return nullptr; }
