// The Submit Cheat form's cells follow the editor's rule: text put into a
// cell goes in up to the limit, with the report, whichever way it comes, and
// the row then holds exactly what the cell showed.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

using namespace lttest;

class TestEditorLongTextPasteSubmit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void submitFormCell_pasteCutAtTheLimit_rowAsShown_data()
    {
        QTest::addColumn<QString>("way");
        for (const QString& way : pasteWays())
            QTest::newRow(qPrintable(way)) << way;
    }
    void submitFormCell_pasteCutAtTheLimit_rowAsShown()
    {
        QFETCH(QString, way);
        mainWindow* w = uitest::openMainWindow();
        w->zembrintabs->setCurrentIndex(2);
        press("submit_editTitle");
        ListBox* title = list("submit_title");
        QString shown;
        pasteOverTheLimit(title, filler(ListBox::kCellLimit + 10), &shown, way);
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

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextPasteSubmit)
#include "tst_editor_longtext_paste_submit.moc"
