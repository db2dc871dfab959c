/*
 * Tests four platform widgets, each placed in a fresh white window that init builds and cleanup
 * deletes: a bevel button that takes clicks without taking focus from a list, an oval that paints
 * only its fill, a canvas that paints its backdrop at its top-left corner without scaling, and an
 * eliding label whose shown text and tooltip follow its text. The pixel checks grab the whole
 * window and read colours at window coordinates, so any pixel a widget leaves unpainted reads
 * white.
 */
#include "platform/ui/bevelbutton.h"
#include "platform/ui/canvas.h"
#include "platform/ui/elidinglabel.h"
#include "platform/ui/listbox.h"
#include "platform/ui/oval.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace {

// A window with a plain white background, so every pixel a widget leaves
// unpainted reads white.
QWidget* whiteWindow()
{
    auto* window = new QWidget;
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(120, 120);
    return window;
}

// True when value lies between a and b in either order, with two units of slack at each end:
// between(257, 0, 255) holds, while between(258, 0, 255) and between(-3, 0, 255) fail. It lets
// antialiased rim pixels vary slightly.
bool between(int value, int a, int b)
{
    return value >= qMin(a, b) - 2 && value <= qMax(a, b) + 2;
}

} // namespace

class TestWidgets : public QObject {
    Q_OBJECT
private:
    // A QPointer turns null if the window is destroyed elsewhere, and cleanup's delete of null
    // then does nothing.
    QPointer<QWidget> window;

private Q_SLOTS:
    void init()
    {
        // Qt Test runs init before each test function and before each data row, so every row gets
        // its own window.
        uitest::resetAll();
        window = whiteWindow();
    }

    // Deleting the window also deletes every widget a test parented to it, so the tests never
    // delete their own widgets.
    void cleanup() { delete window; }

    void bevelButton_click_leavesFocusOnList()
    {
        auto* list = new ListBox(window);
        list->setGeometry(0, 0, 100, 80);
        list->AddRow(QStringLiteral("One"));
        auto* button = new BevelButton(QStringLiteral("+"), window);
        button->setGeometry(0, 85, 15, 15);
        QVERIFY(uitest::activate(window));
        list->setFocus();
        QVERIFY(list->hasFocus());

        // The spies are made after focus is set, so they count only what the click and the keys
        // do.
        QSignalSpy lost(list, &ListBox::LostFocus);
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        // The click must leave focus where it was, and the list must not report losing it.
        QVERIFY(list->hasFocus());
        QCOMPARE(lost.size(), 0);
        // Nor do the keys that press a focused or default button reach it.
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
        // A non-checkable button keeps no toggled state after the click.
        QVERIFY(!button->isCheckable());
    }

    void oval_filledCircleWithoutBorder_data()
    {
        QTest::addColumn<QColor>("fill");
        QTest::newRow("green") << QColor(0x00, 0xFF, 0x00);
        QTest::newRow("blue") << QColor(0x00, 0x00, 0xFF);
        QTest::newRow("red") << QColor(0xFF, 0x00, 0x00);
    }

    void oval_filledCircleWithoutBorder()
    {
        QFETCH(QColor, fill);
        auto* oval = new Oval(window);
        oval->setGeometry(10, 10, 40, 40);
        oval->SetFillColor(fill);
        // The fill colour reads back exactly as it was set.
        QCOMPARE(oval->FillColor(), fill);

        // The oval covers window pixels 10 to 49 on each axis, and 30,30 is its centre.
        const QImage picture = window->grab().toImage();
        QCOMPARE(picture.pixelColor(30, 30), fill);
        // A circle: the corners of its square stay background.
        QCOMPARE(picture.pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(49, 49), QColor(Qt::white));
        // The rim only blends fill and background: no pen colour of its own.
        for (const QPoint rim : {QPoint(30, 10), QPoint(10, 30), QPoint(49, 30), QPoint(30, 49)}) {
            const QColor c = picture.pixelColor(rim);
            QVERIFY2(between(c.red(), fill.red(), 255) && between(c.green(), fill.green(), 255)
                         && between(c.blue(), fill.blue(), 255),
                     qPrintable(c.name()));
        }
    }

    void canvas_drawsBackdrop_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }

    void canvas_drawsBackdrop()
    {
        QFETCH(bool, enabled);
        QPixmap backdrop(30, 20);
        backdrop.fill(QColor(0x12, 0x34, 0x56));
        auto* canvas = new Canvas(window);
        canvas->setGeometry(10, 10, 60, 60);
        canvas->SetBackdrop(backdrop);
        // Both rows expect the same backdrop colours, so disabling the canvas must not change how
        // the backdrop is drawn.
        canvas->setEnabled(enabled);
        QCOMPARE(canvas->Backdrop().size(), backdrop.size());
        // The canvas takes no keyboard focus.
        QCOMPARE(canvas->focusPolicy(), Qt::NoFocus);

        const QImage picture = window->grab().toImage();
        // At the canvas's top-left corner, unchanged, and nothing beyond it.
        QCOMPARE(picture.pixelColor(10, 10), QColor(0x12, 0x34, 0x56));
        // This is the backdrop's last pixel, at 10+30-1 by 10+20-1.
        QCOMPARE(picture.pixelColor(39, 29), QColor(0x12, 0x34, 0x56));
        // The pixels one step to the right and one step down read white, so the 30 by 20 backdrop
        // is neither stretched to the 60 by 60 canvas nor tiled across it.
        QCOMPARE(picture.pixelColor(40, 29), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(39, 30), QColor(Qt::white));
    }

    // However the text is set, through QLabel as well, the label shows it
    // cut in the middle when too wide, and the whole of it as its tooltip.
    void elidingLabel_textSetAnyWay_tooltipAndShownTextFollow_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString longText = QStringLiteral("Code 'Infinite ") + QString(80, u'H') + QStringLiteral("' removed.");
        QTest::newRow("short to long") << "None" << longText;
        QTest::newRow("long to short") << longText << "Saved.";
        QTest::newRow("long to other long") << longText << longText + QStringLiteral(" Again.");
    }

    void elidingLabel_textSetAnyWay_tooltipAndShownTextFollow()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The window and its label are deleted when the row ends.
        std::unique_ptr<QWidget> window(whiteWindow());
        window->resize(200, 40);
        auto* label = new ElidingLabel(before, window.get());
        label->setGeometry(0, 0, 150, 20);
        QVERIFY(uitest::activate(window.get()));
        // Width of the label's contents after activation; the expected elision uses this width
        // with the label's own font.
        const int width = label->contentsRect().width();

        // Through a QLabel pointer, QLabel's own non-virtual setText runs, so the label must
        // follow a change it does not make itself.
        static_cast<QLabel*>(label)->setText(after);
        QCOMPARE(label->text(), after);
        const QString shown = label->fontMetrics().elidedText(after, Qt::ElideMiddle, width);
        QCOMPARE(label->shownText(), shown);
        // When the elided text equals the whole text, no tooltip is expected; when the text is
        // cut, the tooltip holds the whole text.
        QCOMPARE(uitest::hoverToolTip(label), shown == after ? QString() : after);
    }
};

ZEMBRIN_UI_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
