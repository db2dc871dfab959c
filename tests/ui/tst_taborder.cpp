// The keyboard goes through a page in reading order: top to bottom, and
// left to right along a line.
#include "tests/support/editortest.h"
#include "tests/support/testmain.h"

#include <QTabWidget>

using namespace edtest;

namespace {

// The names of the controls that the key visits, starting at the focused one.
QStringList visit(Qt::Key key, Qt::KeyboardModifiers modifiers, int steps)
{
    QStringList names{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

} // namespace

class TestTabOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void tab_goesInReadingOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Cheat Editor") << 0 << QStringList{"gameID", "codeEnabled", "descriptionList", "codeList"};
        QTest::newRow("Submit Cheat") << 2
                                      << QStringList{"submit_id", "submit_title", "submit_description", "submit_values",
                                                     "submit_veriField", "submit_submitButton", "submit_resetButton"};
    }

    void tab_goesInReadingOrder()
    {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        // A game and a cheat chosen, so every control of the Cheat Editor
        // takes the focus.
        mainWindow* w = load(twoGames());
        clickRow(list("gameList"), 0);
        clickRow(list("descriptionList"), 0);
        w->zembrintabs->setCurrentIndex(page);
        QVERIFY(activate(w));
        for (const QString& name : std::as_const(order))
            QVERIFY2(w->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));

        w->findChild<QWidget*>(order.first())->setFocus(Qt::TabFocusReason);
        QCOMPARE(visit(Qt::Key_Tab, Qt::NoModifier, int(order.size()) - 1), order);

        QStringList backwards(order.rbegin(), order.rend());
        QCOMPARE(visit(Qt::Key_Backtab, Qt::ShiftModifier, int(order.size()) - 1), backwards);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
