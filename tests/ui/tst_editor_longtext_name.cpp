// Long cheat names that open in a cell. A cell shows the whole text it edits:
// Return stores exactly what it shows, and the clipboard carries exactly
// what is selected; typing and pasting stop at the limit.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

class TestEditorLongTextName : public lttest::KeySequenceTest {
    Q_OBJECT
public:
    TestEditorLongTextName() : KeySequenceTest(lttest::Field::name, lttest::Lengths::opening) {}
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextName)
#include "tst_editor_longtext_name.moc"
