// Long code lines. A cell shows the whole text it edits: Return stores exactly
// what it shows, and the clipboard carries exactly what is selected;
// typing and pasting stop at the limit. A text over the limit does not
// open: the keys that follow edit nothing.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

using namespace lttest;

class TestEditorLongTextLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void keysAndClipboard_savedAsShown_data() { keySequenceRows(Field::line); }
    void keysAndClipboard_savedAsShown()
    {
        QFETCH(int, field);
        QFETCH(qsizetype, length);
        QFETCH(QString, sequence);
        keySequenceSavedAsShown(field, length, sequence);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextLine)
#include "tst_editor_longtext_line.moc"
