/*
 * Builds the long-text tests' two-game file with one field made long. It drives that field's list
 * as a user does: choosing rows, pressing Edit, sending keys and pasting five ways. It then checks
 * the saved file byte for byte. KeySequenceTest ties these together: its data function crosses two
 * lengths with five key sequences. Each row loads the file, and the cell either opens or is
 * refused. The row plays its sequence and works out what the cell shows and what the clipboard
 * holds, then derives the expected file through stored() and compares it after Save. Helpers that
 * check with QVERIFY return only from themselves, so callers test QTest::currentTestFailed()
 * before going on.
 */
#include "tests/support/longtexttest.h"

#include "database/regions.h"
#include "editor/checks.h"
#include "platform/ui/oval.h"
#include "tests/support/testfiles.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace lttest {


QByteArray Texts::file() const
{
    QByteArray bytes;
    // The 256 spare bytes cover the fixed tags, line1, name1 and title1, so the appends do not
    // reallocate even for a 4 MB field.
    bytes.reserve(title0.size() + name0.size() + line0.size() + id0.size() + 256);
    // Pieces in file order: the first game (id0, title0) holds cheat name0 with lines line0 and
    // line1, then cheat name1 with one fixed line; the second game, ULES-20002 with title1, holds
    // one cheat, Solo.
    for (const QString& piece :
         {QStringLiteral("_S "), id0, QStringLiteral("\n_G "), title0, QStringLiteral("\n_C1 "), name0,
          QStringLiteral("\n_L "), line0, QStringLiteral("\n_L "), line1, QStringLiteral("\n_C0 "), name1,
          QStringLiteral("\n_L 0x00000005 0x00000006\n\n_S ULES-20002\n_G "), title1,
          QStringLiteral("\n_C0 Solo\n_L 0x0000000B 0x000000BB\n\n")})
        bytes += piece.toLatin1();
    return bytes;
}

// Words and digits, so that a text of any length has places to move to.
QString filler(qsizetype n)
{
    // Built once per program: "word 0 word 1 ... word 9999 " is 98,890 characters, with a space
    // after each word, so any cut still leaves word starts to move between.
    static const QString block = [] {
        QString words;
        for (int i = 0; i < 10000; ++i)
            words += QStringLiteral("word %1 ").arg(i);
        return words;
    }();
    QString text;
    // Reserving one block past n covers the last append before the cut; a 4 MB text takes 43
    // blocks, and n = 5 gives "word ".
    text.reserve(n + block.size());
    while (text.size() < n)
        text += block;
    text.truncate(n);
    return text;
}

// A text of n characters for the field, as the file holds it: a title ends
// in its own region tag, a code line starts with the two words it needs.
QString longText(Field field, qsizetype n)
{
    // Each case comes to exactly n characters: a title is n - 5 filler characters plus the five of
    // " [US]", a code line the 22-character pair of words plus n - 22 of filler.
    switch (field) {
    case Field::title: return filler(n - 5) + QStringLiteral(" [US]");
    case Field::name: return filler(n);
    case Field::line: return QStringLiteral("0x00000001 0x00000002 ") + filler(n - 22);
    }
    return {};
}

QString& first(Texts& t, Field field)
{
    // A reference, so a caller both reads and sets the field through it.
    return field == Field::title ? t.title0 : field == Field::name ? t.name0 : t.line0;
}

QString& second(Texts& t, Field field)
{
    return field == Field::title ? t.title1 : field == Field::name ? t.name1 : t.line1;
}

ListBox* listOf(Field field)
{
    return list(field == Field::title ? "gameList" : field == Field::name ? "descriptionList" : "codeList");
}

const char* editButton(Field field)
{
    return field == Field::title ? "editGame" : field == Field::name ? "editDescription" : "editCode";
}

// Chooses the row of the field's list (and what it belongs to) as the user
// does.
void chooseRow(Field field, int row)
{
    // Lower lists follow the choice above them: a name or code line first needs game row 0, and a
    // code line also cheat row 0; only the field's own list is given row.
    clickRow(list("gameList"), field == Field::title ? row : 0);
    if (field != Field::title)
        clickRow(list("descriptionList"), 0);
    if (field == Field::name)
        clickRow(list("descriptionList"), row);
    if (field == Field::line)
        clickRow(list("codeList"), row);
}

// Chooses the row and presses the list's "Edit".
void openRow(Field field, int row)
{
    chooseRow(field, row);
    press(editButton(field));
}

// What the file holds after a text that the cell showed was stored in
// place of before: a title gets its game's region tag, a code line that
// the check refuses keeps the line it had.
QString stored(Field field, const QString& shown, const QString& before, const QString& id)
{
    switch (field) {
    case Field::title: return regions::Retag(shown, id);
    case Field::name: return shown;
    // An unchanged code line is kept even if the check would refuse it; a changed one is kept only
    // when CodeLineAccepted allows it, else the line before stays.
    case Field::line: return shown == before || CodeLineAccepted(shown) ? shown : before;
    }
    return shown;
}

// Where the user's keys go: the open cell, or where the keyboard focus is
// when no cell is open (the user goes on typing after a refused edit).
QWidget* keyTarget(ListBox* list)
{
    QWidget* target = list->ActiveCell();
    return target ? target : QApplication::focusWidget();
}

void key(ListBox* list, Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    // With neither a cell nor a focus widget, the key is dropped without a word.
    if (QWidget* target = keyTarget(list))
        QTest::keyClick(target, k, modifiers);
}

void keys(ListBox* list, const QString& text)
{
    if (QWidget* target = keyTarget(list))
        QTest::keyClicks(target, text);
}

// What the row shows: its open cell, or the row itself.
QString shownBy(ListBox* list, int row)
{
    const QLineEdit* cell = list->ActiveCell();
    // An open cell wins even when it belongs to another row; row matters only when no cell is
    // open.
    return cell ? cell->text() : list->Cell(row, 0);
}

void verifyRefused(ListBox* list, int beepsBefore)
{
    QVERIFY(!list->ActiveCell());
    QCOMPARE(message(), kTooLong);
    for (const char* lamp : {"msg1", "msg2"})
        QCOMPARE(find<Oval>(lamp)->FillColor(), QColor(0xFF, 0x00, 0x00));
    // One beep more than the count taken before Edit, so a second beep fails the check.
    QCOMPARE(platform::beepCount(), beepsBefore + 1);
}

// Pastes text longer than the limit into the open cell, whose whole text is
// selected: it goes in up to the limit, reported with the beep. shown is
// what the cell then shows.
QStringList pasteWays()
{
    // The names are the keys pasteBy switches on, so a new way needs a branch there too.
    return {QStringLiteral("Ctrl+V"), QStringLiteral("Shift+Insert"), QStringLiteral("context menu"),
            QStringLiteral("Edit menu"), QStringLiteral("drop")};
}

void pasteBy(ListBox* list, const QString& way, const QString& text)
{
    QLineEdit* cell = list->ActiveCell();
    QVERIFY(cell);
    QApplication::clipboard()->setText(text);
    // The whole text is selected first, so each way replaces it rather than inserting into it.
    cell->selectAll();
    if (way == u"Ctrl+V") {
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(cell, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == u"context menu") {
        const QPoint at = cell->rect().center();
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, cell->mapToGlobal(at));
        QApplication::sendEvent(cell, &menuAsked);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        // Triggered before the loop runs again: the offscreen platform makes
        // the menu the active window, which would end the edit.
        paste->trigger();
        menu->close();
    } else if (way == u"Edit menu") {
        // The focus must be in the cell before the Edit menu is used; EnableMenuItems is called so
        // Paste's enabled state is current when checked.
        QCOMPARE(QApplication::focusWidget(), cell);
        mainWin()->EnableMenuItems();
        QVERIFY(mainWin()->EditPaste()->isEnabled());
        mainWin()->EditPaste()->trigger();
    } else if (way == u"drop") {
        // Delete removes the selected text, so the drop lands in an empty cell, matching the other
        // ways that replace the whole text.
        QTest::keyClick(cell, Qt::Key_Delete);
        QMimeData dragged;
        dragged.setText(text);
        const QPointF at = cell->rect().center();
        // Qt accepts a drop only after an accepted drag-enter, so both events are sent and both
        // must be accepted.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(cell, &drop);
        QVERIFY(drop.isAccepted());
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown way ") + way));
    }
}

void pasteOverTheLimit(ListBox* list, const QString& pasted, QString* shown, const QString& way)
{
    QVERIFY(list->ActiveCell());
    const int beeps = platform::beepCount();

    pasteBy(list, way, pasted);
    // QVERIFY and QFAIL inside pasteBy return only from pasteBy, so a failure there is caught here
    // before more checks.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(message(), kTooLong);
    QCOMPARE(platform::beepCount(), beeps + 1);
    *shown = shownBy(list, 0);
    // The cell keeps the first kCellLimit characters; QVERIFY rather than QCOMPARE keeps a failure
    // from printing the long strings.
    QVERIFY(*shown == pasted.left(ListBox::kCellLimit));
}

void saveAndExpect(const QString& path, const QByteArray& expected)
{
    clickToolbar(mainWin()->saveDBButton);
    QCOMPARE(message(), QStringLiteral("Save Success: File saved successfully!"));
    const QByteArray saved = testfiles::readBytes(path);
    if (saved == expected)
        return;
    // Reported by size and first difference: the texts are megabytes long.
    const qsizetype common = qMin(saved.size(), expected.size());
    // Compared over the common length only: when one file is a prefix of the other, at is that
    // length, e.g. 10 bytes saved against 12 expected with equal starts gives 10.
    const qsizetype at =
        std::mismatch(saved.cbegin(), saved.cbegin() + common, expected.cbegin()).first - saved.cbegin();
    QFAIL(qPrintable(QStringLiteral("%1 bytes saved, %2 expected, first difference at %3")
                         .arg(saved.size()).arg(expected.size()).arg(at)));
}

KeySequenceTest::KeySequenceTest(Field field, Lengths lengths)
    : field_(field)
    , lengths_(lengths)
{
}

void KeySequenceTest::init()
{
    uitest::resetAll();
}

void KeySequenceTest::keysAndClipboard_savedAsShown_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("sequence");
    // Opening runs use limit - 1 and limit; the others use limit + 1 and 4 MiB (4,194,304). With
    // five sequences that makes ten rows, named like "title, at the limit, copy".
    const int limit = ListBox::kCellLimit;
    const char* fieldName = field_ == Field::title ? "title" : field_ == Field::name ? "cheat name" : "code line";
    struct Length {
        qsizetype length;
        const char* name;
    };
    const QList<Length> lengths = lengths_ == Lengths::opening
        ? QList<Length>{{limit - 1, "under the limit"}, {limit, "at the limit"}}
        : QList<Length>{{limit + 1, "over the limit"}, {qsizetype(4) << 20, "4 MB"}};
    const char* sequences[] = {"shift end from the middle", "end then type", "select all, type, undo, redo",
                               "cut and paste into the next row", "copy"};
    for (const Length& length : lengths) {
        for (const char* sequence : sequences)
            QTest::addRow("%s, %s, %s", fieldName, length.name, sequence)
                << length.length << QString::fromLatin1(sequence);
    }
}

void KeySequenceTest::keysAndClipboard_savedAsShown()
{
    QFETCH(qsizetype, length);
    QFETCH(QString, sequence);
    const Field f = field_;
    Texts texts;
    // Only the first row's field is long; every other text keeps its Texts default.
    first(texts, f) = longText(f, length);
    const QString original = first(texts, f);
    QTemporaryDir dir;
    const QString path = uitest::loadFromDisk(dir, texts.file());
    QVERIFY(!path.isEmpty());
    // A known clipboard text, so a sequence that copies nothing leaves "Clip" there to compare.
    QApplication::clipboard()->setText(QStringLiteral("Clip"));
    // A cell opens only up to kCellLimit characters; a longer text is refused at Edit.
    const bool opens = length <= ListBox::kCellLimit;
    // A snapshot of the loaded lists, compared after a refused Edit to show it changed nothing.
    const QList<QStringList> before{g::array_game, g::array_id, g::array_description, g::array_code};
    chooseRow(f, 0);
    // Taken after the row is chosen and before Edit, so the refusal is checked against what the
    // row already had.
    const QString keptCode = g::savedCode;
    const int beeps = platform::beepCount();

    press(editButton(f));
    ListBox* edited = listOf(f);
    if (opens) {
        QVERIFY(edited->ActiveCell());
        QVERIFY(edited->ActiveCell()->text() == original);
    } else {
        verifyRefused(edited, beeps);
        if (QTest::currentTestFailed())
            return;
        // The row still shows the whole long text, though no cell opened.
        QVERIFY(edited->Cell(0, 0) == original);
        QCOMPARE((QList<QStringList>{g::array_game, g::array_id, g::array_description, g::array_code}), before);
        QCOMPARE(g::savedCode, keptCode);
    }

    QString expectedShown = original;
    QString clipped = QStringLiteral("Clip");
    if (sequence == u"shift end from the middle") {
        // From the 30th character, Shift+End selects the rest and Delete removes it, leaving 30
        // characters; when refused, the keys go to the focus widget and the row keeps the
        // original.
        key(edited, Qt::Key_Home);
        for (int i = 0; i < 30; ++i)
            key(edited, Qt::Key_Right);
        key(edited, Qt::Key_End, Qt::ShiftModifier);
        key(edited, Qt::Key_Delete);
        if (opens)
            expectedShown = original.left(30);
    } else if (sequence == u"end then type") {
        key(edited, Qt::Key_End);
        keys(edited, QStringLiteral("XYZ"));
        // Typing stops at the limit: at limit - 1 only "X" fits, and at the limit nothing does
        // (left(0)).
        if (opens)
            expectedShown = original + QStringLiteral("XYZ").left(ListBox::kCellLimit - length);
    } else if (sequence == u"select all, type, undo, redo") {
        key(edited, Qt::Key_A, Qt::ControlModifier);
        keys(edited, QStringLiteral("0x00000009 0x00000009"));
        key(edited, Qt::Key_Z, Qt::ControlModifier);
        key(edited, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        // Undo then redo brings back the typed text, which had replaced the whole selection.
        if (opens)
            expectedShown = QStringLiteral("0x00000009 0x00000009");
    } else if (sequence == u"cut and paste into the next row") {
        key(edited, Qt::Key_A, Qt::ControlModifier);
        key(edited, Qt::Key_X, Qt::ControlModifier);
        // Cutting empties the cell and puts the whole text on the clipboard; when refused, both
        // stay as they were.
        if (opens) {
            expectedShown = QString();
            clipped = original;
        }
    } else {
        // A list without an open cell copies its row whole, too.
        key(edited, Qt::Key_A, Qt::ControlModifier);
        key(edited, Qt::Key_C, Qt::ControlModifier);
        clipped = original;
    }
    const QString shown = shownBy(edited, 0);
    // QCOMPARE on the sizes prints them; equality is then checked with QVERIFY, which does not
    // print megabyte strings.
    QCOMPARE(shown.size(), expectedShown.size());
    QVERIFY(shown == expectedShown);
    QCOMPARE(QApplication::clipboard()->text().size(), clipped.size());
    QVERIFY(QApplication::clipboard()->text() == clipped);
    // Return ends the edit; when refused, there was no cell to begin with, and there must still be
    // none.
    key(edited, Qt::Key_Return);
    QVERIFY(!edited->ActiveCell());

    Texts expected = texts;
    // The expected file comes from what was shown, passed through the same rules the store
    // applies.
    first(expected, f) = stored(f, shown, original, texts.id0);
    if (sequence == u"cut and paste into the next row") {
        // The cut text replaces the whole text of row 1; for a title that row is the second game,
        // whose id ULES-20002 is passed for its tag.
        openRow(f, 1);
        QVERIFY(edited->ActiveCell());
        key(edited, Qt::Key_A, Qt::ControlModifier);
        key(edited, Qt::Key_V, Qt::ControlModifier);
        const QString pasted = shownBy(edited, 1);
        QVERIFY(pasted == clipped);
        key(edited, Qt::Key_Return);
        second(expected, f) = stored(f, pasted, second(texts, f), QStringLiteral("ULES-20002"));
    }
    saveAndExpect(path, expected.file());
}


} // namespace lttest
