#pragma once

// The two checks of an in-place edit. An accepted text is stored as typed.
#include <QString>

// "0xXXXXXXXX 0xYYYYYYYY": the first two words (split at single spaces, a
// missing word counts as empty) have 10 characters each, with "x" (either
// case) as their second character. Nothing else is tested.
bool CodeLineAccepted(const QString& text);

// "XXXX-XXXXX": exactly one "-", with 4 characters before it and 5 after.
bool GameIdAccepted(const QString& text);

// Whether cheat.db can hold text typed in place of before, inside one line:
// it holds no line end, and either it is before unchanged (what was read
// from the file stays as it was, control bytes and look-alikes of separators
// included) or it holds no control character but the tab and every
// character has a byte in Mac OS Roman. Tested before any format check.
bool TypedTextStorable(const QString& text, const QString& before);
