// Text put into a cell goes in up to the limit and no further, with the
// report, whichever way it comes: the keys, the cell's context menu, the
// Edit menu or a drop. The cell shows what Return then stores.
#include "tests/support/testmain.h"
#include "tests/support/longtexttest.h"

using namespace lttest;

class TestEditorLongTextPaste : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void pasteOverTheLimit_cutAtTheLimit_reported_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("way");
        QTest::addColumn<qsizetype>("length");
        const struct {
            Field field;
            const char* name;
        } fields[] = {{Field::title, "title"}, {Field::name, "cheat name"}, {Field::line, "code line"}};
        for (const auto& field : fields) {
            QTest::addRow("%s, Ctrl+V, 4 MB", field.name) << int(field.field) << QStringLiteral("Ctrl+V")
                                                         << (qsizetype(4) << 20);
            for (const QString& way : pasteWays())
                QTest::addRow("%s, %s, one over the limit", field.name, qPrintable(way))
                    << int(field.field) << way << qsizetype(ListBox::kCellLimit + 1);
        }
    }
    void pasteOverTheLimit_cutAtTheLimit_reported()
    {
        QFETCH(int, field);
        QFETCH(QString, way);
        QFETCH(qsizetype, length);
        const Field f = Field(field);
        QTemporaryDir dir;
        const Texts texts;
        const QString path = uitest::loadFromDisk(dir, texts.file());
        QVERIFY(!path.isEmpty());
        openRow(f, 0);
        ListBox* edited = listOf(f);
        QString shown;
        pasteOverTheLimit(edited, longText(Field::line, length), &shown, way);
        if (QTest::currentTestFailed())
            return;
        key(edited, Qt::Key_Return);
        QVERIFY(!edited->ActiveCell());
        QVERIFY(edited->Cell(0, 0).startsWith(shown));
        Texts expected = texts;
        first(expected, f) = stored(f, shown, first(expected, f), texts.id0);
        saveAndExpect(path, expected.file());
    }
};

ZEMBRIN_UI_TEST_MAIN(TestEditorLongTextPaste)
#include "tst_editor_longtext_paste.moc"
