#pragma once

// The whole-text selection the editor's lists and the Submit Cheat form use
// when a cell opens for editing.
class ListBox;

namespace g {

// Selects the whole text of the list's open cell editor.
void SelectAll(ListBox* list);

} // namespace g
