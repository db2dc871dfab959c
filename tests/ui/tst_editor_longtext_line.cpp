// Long code lines that open in a cell. A cell shows the whole text it edits:
// Return stores exactly what it shows, and the clipboard carries exactly
// what is selected; typing and pasting stop at the limit.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

class TestEditorLongTextLine : public lttest::KeySequenceTest {
    Q_OBJECT
public:
    TestEditorLongTextLine() : KeySequenceTest(lttest::Field::line, lttest::Lengths::opening) {}
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextLine)
#include "tst_editor_longtext_line.moc"
