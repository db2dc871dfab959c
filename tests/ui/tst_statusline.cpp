// The status line: one report sets the text, both lamps and, for an error, one beep.
#include "mainwindow/mainwindow.h"
#include "platform/machine.h"
#include "platform/oval.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QLabel>

Q_DECLARE_METATYPE(StatusKind)

class TestStatusLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { uitest::resetAll(); }

    void reportStatus_setsTextLampsAndBeep_data()
    {
        QTest::addColumn<StatusKind>("kind");
        QTest::addColumn<QColor>("lamp");
        QTest::addColumn<int>("beeps");
        QTest::newRow("success") << StatusKind::success << QColor(0x00, 0xFF, 0x00) << 0;
        QTest::newRow("pending") << StatusKind::pending << QColor(0x00, 0x00, 0xFF) << 0;
        QTest::newRow("error") << StatusKind::error << QColor(0xFF, 0x00, 0x00) << 1;
    }

    void reportStatus_setsTextLampsAndBeep()
    {
        QFETCH(StatusKind, kind);
        QFETCH(QColor, lamp);
        QFETCH(int, beeps);
        mainWindow* w = uitest::openMainWindow();
        // Start from another colour so both lamps must change.
        w->ReportStatus(kind == StatusKind::pending ? StatusKind::success : StatusKind::pending, QStringLiteral("before"));
        const int before = platform::beepCount();

        w->ReportStatus(kind, QStringLiteral("A report"));

        QCOMPARE(w->message->text(), QStringLiteral("A report"));
        QCOMPARE(w->msg1->FillColor(), lamp);
        QCOMPARE(w->msg2->FillColor(), lamp);
        QCOMPARE(platform::beepCount() - before, beeps);
    }

    void twoErrors_beepTwice_andStayRed()
    {
        mainWindow* w = uitest::openMainWindow();
        const int before = platform::beepCount();
        w->ReportStatus(StatusKind::error, QStringLiteral("first"));
        w->ReportStatus(StatusKind::error, QStringLiteral("second"));
        QCOMPARE(platform::beepCount() - before, 2);
        QCOMPARE(w->message->text(), QStringLiteral("second"));
        QCOMPARE(w->msg1->FillColor(), QColor(0xFF, 0x00, 0x00));

        w->ReportStatus(StatusKind::success, QStringLiteral("done"));
        QCOMPARE(w->msg1->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(w->msg2->FillColor(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(platform::beepCount() - before, 2);
    }

    void lamps_areRoundAndFilled()
    {
        mainWindow* w = uitest::openMainWindow();
        w->ReportStatus(StatusKind::error, QStringLiteral("red"));
        const QImage lamp = w->msg1->grab().toImage();
        QCOMPARE(lamp.pixelColor(lamp.width() / 2, lamp.height() / 2), QColor(0xFF, 0x00, 0x00));
        // The corners lie outside the circle.
        QVERIFY(lamp.pixelColor(0, 0) != QColor(0xFF, 0x00, 0x00));
        uitest::screenshot(w, QStringLiteral("statusline_error"));
    }
};

ZEMBRIN_UI_TEST_MAIN(TestStatusLine)
#include "tst_statusline.moc"
