// Long code lines over the limit do not open in a cell: the keys that follow
// edit nothing (the copy key copies the row whole), and the file keeps
// what it held.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

class TestEditorLongTextLineOver : public lttest::KeySequenceTest {
    Q_OBJECT
public:
    TestEditorLongTextLineOver() : KeySequenceTest(lttest::Field::line, lttest::Lengths::overTheLimit) {}
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextLineOver)
#include "tst_editor_longtext_line_over.moc"
