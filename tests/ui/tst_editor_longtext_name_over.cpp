// Long cheat names over the limit do not open in a cell: the keys that follow
// edit nothing (the copy key copies the row whole), and the file keeps
// what it held.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

class TestEditorLongTextNameOver : public lttest::KeySequenceTest {
    Q_OBJECT
public:
    TestEditorLongTextNameOver() : KeySequenceTest(lttest::Field::name, lttest::Lengths::overTheLimit) {}
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextNameOver)
#include "tst_editor_longtext_name_over.moc"
