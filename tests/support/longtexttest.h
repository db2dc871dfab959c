#pragma once

// Shared steps of the long-text tests: a two-game file with one long field,
// the user's keys into a cell, and the table of key sequences whose saved
// file must hold exactly what the cells showed.
#include "tests/support/editortest.h"

namespace lttest {

using namespace edtest;

inline const QString kTooLong = QStringLiteral("Error: This text is too long to edit here.");

// The texts of a two-game file: the first of each pair is the one edited,
// the second the row after it, where a cut text is pasted.
struct Texts {
    QString title0 = QStringLiteral("Racer [US]");
    QString title1 = QStringLiteral("Beta [EU]");
    QString name0 = QStringLiteral("Speed");
    QString name1 = QStringLiteral("Jump");
    QString line0 = QStringLiteral("0x00000001 0x00000002");
    QString line1 = QStringLiteral("0x00000003 0x00000004");
    QString id0 = QStringLiteral("ULUS-10001");

    // The file that holds them.
    QByteArray file() const;
};

enum class Field { title, name, line };

// Words and digits, so that a text of any length has places to move to.
QString filler(qsizetype n);

// A text of n characters for the field, as the file holds it: a title ends
// in its own region tag, a code line starts with the two words it needs.
QString longText(Field field, qsizetype n);

// The field's text in the edited row, and in the row after it.
QString& first(Texts& t, Field field);
QString& second(Texts& t, Field field);

// The field's list, and its "Edit" button.
ListBox* listOf(Field field);
const char* editButton(Field field);

// Chooses the row of the field's list (and what it belongs to) as the user
// does.
void chooseRow(Field field, int row);

// Chooses the row and presses the list's "Edit".
void openRow(Field field, int row);

// What the file holds after a text that the cell showed was stored in
// place of before: a title gets its game's region tag, a code line that
// the check refuses keeps the line it had.
QString stored(Field field, const QString& shown, const QString& before, const QString& id);

// Where the user's keys go: the open cell, or where the keyboard focus is
// when no cell is open (the user goes on typing after a refused edit).
QWidget* keyTarget(ListBox* list);

// A key, or typed text, sent there.
void key(ListBox* list, Qt::Key k, Qt::KeyboardModifiers modifiers = {});
void keys(ListBox* list, const QString& text);

// What the row shows: its open cell, or the row itself.
QString shownBy(ListBox* list, int row);

// No cell open, and the refusal reported: the text, red lamps, one beep.
void verifyRefused(ListBox* list, int beepsBefore);

// The ways text is put into an open cell: "Ctrl+V", "Shift+Insert", the
// cell's "context menu", the "Edit menu" and a "drop".
QStringList pasteWays();

// Puts text into the open cell the given way, over the cell's whole text
// (a drop, onto the emptied cell).
void pasteBy(ListBox* list, const QString& way, const QString& text);

// Pastes text longer than the limit into the open cell, over its whole
// text: it goes in up to the limit, reported with the beep. shown is what
// the cell then shows.
void pasteOverTheLimit(ListBox* list, const QString& pasted, QString* shown, const QString& way = QStringLiteral("Ctrl+V"));

// Saves with the toolbar item; the file then holds exactly expected.
void saveAndExpect(const QString& path, const QByteArray& expected);

enum class Lengths { opening, overTheLimit };

// The key sequences of one field, at the lengths that open in a cell (just
// under and at the limit) or at those that do not (just over it, and 4 MB):
// every sequence ends with Return and Save, and the file then holds what
// the cells showed. A program for each field and kind of length, so that
// each ends well inside its time-out on a busy machine.
class KeySequenceTest : public QObject {
    Q_OBJECT
public:
    KeySequenceTest(Field field, Lengths lengths);

private Q_SLOTS:
    void init();
    void keysAndClipboard_savedAsShown_data();
    void keysAndClipboard_savedAsShown();

private:
    Field field_;
    Lengths lengths_;
};

} // namespace lttest
