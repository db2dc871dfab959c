// A cell shows the whole text it edits: Return stores exactly what it
// shows, and the clipboard carries exactly what is selected; typing and
// pasting stop at the limit. The texts that open, up to the limit.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

using namespace lttest;

class TestEditorLongText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void keysAndClipboard_savedAsShown_data() { keySequenceRows(true); }
    void keysAndClipboard_savedAsShown()
    {
        QFETCH(int, field);
        QFETCH(qsizetype, length);
        QFETCH(QString, sequence);
        keySequenceSavedAsShown(field, length, sequence);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongText)
#include "tst_editor_longtext.moc"
