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

    // Text pasted into a cell goes in up to the limit and no further, with
    // the report; the cell shows what Return then stores.
    void pasteOverTheLimit_cutAtTheLimit_reported_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("title") << int(Field::title);
        QTest::newRow("cheat name") << int(Field::name);
        QTest::newRow("code line") << int(Field::line);
    }
    void pasteOverTheLimit_cutAtTheLimit_reported()
    {
        QFETCH(int, field);
        const Field f = Field(field);
        QTemporaryDir dir;
        const Texts texts;
        const QString path = uitest::loadFromDisk(dir, texts.file());
        QVERIFY(!path.isEmpty());
        openRow(f, 0);
        ListBox* edited = listOf(f);
        QString shown;
        pasteOverTheLimit(edited, longText(Field::line, 4 << 20), &shown);
        if (QTest::currentTestFailed())
            return;
        key(edited, Qt::Key_Return);
        QVERIFY(!edited->ActiveCell());
        QVERIFY(edited->Cell(0, 0).startsWith(shown));
        Texts expected = texts;
        first(expected, f) = stored(f, shown, first(expected, f), texts.id0);
        saveAndExpect(path, expected.file());
    }

    // The Submit Cheat form's cells follow the same rule: a paste goes in
    // up to the limit, and the row then holds exactly what the cell showed.
    void submitFormCell_pasteCutAtTheLimit_rowAsShown()
    {
        mainWindow* w = uitest::openMainWindow();
        w->zembrintabs->setCurrentIndex(2);
        press("submit_editTitle");
        ListBox* title = list("submit_title");
        QString shown;
        pasteOverTheLimit(title, filler(ListBox::kCellLimit + 10), &shown);
        if (QTest::currentTestFailed())
            return;
        key(title, Qt::Key_Return);
        QVERIFY(!title->ActiveCell());
        QVERIFY(title->Cell(0, 0) == shown);

        press("submit_editTitle");
        QVERIFY(title->ActiveCell());
        QVERIFY(title->ActiveCell()->text() == shown);
        uitest::escape(title);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongText)
#include "tst_editor_longtext.moc"
