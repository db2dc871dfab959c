// Long game titles that open in a cell. A cell shows the whole text it edits:
// Return stores exactly what it shows, and the clipboard carries exactly
// what is selected; typing and pasting stop at the limit.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

class TestEditorLongTextTitle : public lttest::KeySequenceTest {
    Q_OBJECT
public:
    TestEditorLongTextTitle() : KeySequenceTest(lttest::Field::title, lttest::Lengths::opening) {}
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextTitle)
#include "tst_editor_longtext_title.moc"
