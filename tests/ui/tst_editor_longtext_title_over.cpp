// Long game titles over the limit do not open in a cell: the keys that follow
// edit nothing (the copy key copies the row whole), and the file keeps
// what it held.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

class TestEditorLongTextTitleOver : public lttest::KeySequenceTest {
    Q_OBJECT
public:
    TestEditorLongTextTitleOver() : KeySequenceTest(lttest::Field::title, lttest::Lengths::overTheLimit) {}
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextTitleOver)
#include "tst_editor_longtext_title_over.moc"
