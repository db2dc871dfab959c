// The status line: one report sets the text, both lamps and, for an error,
// one beep; texts are shown as typed, never read as markup.
#include "mainwindow/mainwindow.h"
#include "platform/ui/machine.h"
#include "platform/ui/oval.h"
#include "tests/support/editortest.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>

Q_DECLARE_METATYPE(StatusKind)

namespace {

// What a label paints on white, without its window's background.
QImage painted(QLabel* label)
{
    QImage picture(label->size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    label->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    return picture;
}

// What a plain label of the same look paints for text.
QImage paintedAs(const QLabel* label, const QString& text)
{
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAlignment(label->alignment());
    plain.setContentsMargins(label->contentsMargins());
    plain.resize(label->size());
    plain.setText(text);
    return painted(&plain);
}

} // namespace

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

    // A text wider than its label keeps its start and its end, with "…" in
    // the middle; the label keeps the whole text and shows it as its tooltip.
    void longText_elidedInTheMiddle_withTooltip_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        const QString longName = QStringLiteral("Infinite Ka-ching ") + QString(40, u'$') + QStringLiteral(" from the second stage onwards");
        QTest::newRow("long report") << "message" << QStringLiteral("Code '%1' removed.").arg(longName);
        QTest::newRow("short report") << "message" << QStringLiteral("Game removed.");
        QTest::newRow("long title keeps its tag")
            << "currentGame" << QStringLiteral("The Legend of the ") + QString(30, u'W') + QStringLiteral(" Chronicles [US]");
        QTest::newRow("short title") << "currentGame" << QStringLiteral("Racer [US]");
    }

    void longText_elidedInTheMiddle_withTooltip()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        mainWindow* w = nullptr;
        if (label == u"message") {
            w = uitest::openMainWindow();
            w->ReportStatus(StatusKind::success, text);
        } else {
            w = edtest::load({{text, QStringLiteral("ULUS-10001"), QStringLiteral("Speed"),
                               QStringLiteral("0x00000001 0x00000002"), QStringLiteral("1")}});
            edtest::clickRow(edtest::list("gameList"), 0);
        }
        auto* shown = w->findChild<QLabel*>(label);
        QVERIFY(shown);
        QCOMPARE(shown->text(), text);

        const QFontMetrics metrics(shown->font());
        const int width = shown->contentsRect().width();
        const bool fits = metrics.horizontalAdvance(text) <= width;
        const QString expected = metrics.elidedText(text, Qt::ElideMiddle, width);
        QCOMPARE(fits, expected == text);
        if (!fits) {
            QVERIFY(expected.contains(QChar(0x2026)));
            QCOMPARE(expected.left(4), text.left(4));
            QCOMPARE(expected.right(4), text.right(4));
        }
        QCOMPARE(uitest::hoverToolTip(shown), fits ? QString() : text);
        QVERIFY(painted(shown) == paintedAs(shown, expected));
        uitest::screenshot(shown, QStringLiteral("statusline_elided_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    }

    // A report of several sentences that does not fit keeps its start and
    // its last sentence (where a count of lines not kept or a warning is
    // added) whole, with "…" between them; a last sentence too wide by itself
    // is cut in its middle as any long text. The tooltip holds it all.
    void longReport_keepsItsLastSentence_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("last");  // shown whole; empty when too wide
        const QString update = QStringLiteral("Update successful. Please save your database.");
        const QString one = QStringLiteral(" 1 line that is not a cheat line will not be saved.");
        const QString most = QStringLiteral(" 2147483647 lines that are not cheat lines will not be saved.");
        const QString open = QStringLiteral(" The database is still open in the editor.");
        const QString wide = QStringLiteral(" Then ") + QString(200, u'W') + QStringLiteral(" ends.");
        QTest::newRow("one line not kept") << update + one << one;
        QTest::newRow("the most lines not kept") << update + most << most;
        QTest::newRow("a warning") << QStringLiteral("Save Error: Could not write Cheat.DB, the file may be damaged.") + open << open;
        QTest::newRow("last sentence too wide") << update + wide << QString();
    }

    void longReport_keepsItsLastSentence()
    {
        QFETCH(QString, text);
        QFETCH(QString, last);
        mainWindow* w = uitest::openMainWindow();
        w->ReportStatus(StatusKind::success, text);

        const QFontMetrics metrics(w->message->font());
        const int width = w->message->contentsRect().width();
        QVERIFY(metrics.horizontalAdvance(text) > width);
        const QString shown = w->message->shownText();
        QCOMPARE(w->message->text(), text);
        if (last.isEmpty()) {
            QCOMPARE(shown, metrics.elidedText(text, Qt::ElideMiddle, width));
        } else {
            QVERIFY2(shown.endsWith(QChar(0x2026) + last), qPrintable(shown));
            const QString start = shown.chopped(last.size() + 1);
            QVERIFY2(!start.isEmpty() && text.startsWith(start), qPrintable(shown));
            QVERIFY(metrics.horizontalAdvance(shown) <= width);
        }
        QCOMPARE(uitest::hoverToolTip(w->message), text);
        QVERIFY(painted(w->message) == paintedAs(w->message, shown));
        uitest::screenshot(w, QStringLiteral("statusline_last_sentence_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    }

    // A last sentence that leaves no room for the report's first word is cut
    // in its middle too: a report never shows without its start.
    void longReport_lastSentenceLeavingNoRoomForTheFirstWord_cutInTheMiddle()
    {
        mainWindow* w = uitest::openMainWindow();
        const QFontMetrics metrics(w->message->font());
        const int width = w->message->contentsRect().width();
        const QString firstWord = QStringLiteral("Update");
        QString last = QStringLiteral(" Then");
        while (metrics.horizontalAdvance(firstWord + QChar(0x2026) + last + u'.') <= width)
            last += QStringLiteral(" i");
        last += u'.';
        // Room for a part of the first word, not all of it.
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("Up") + QChar(0x2026) + last) <= width);
        const QString text = firstWord + QStringLiteral(" successful.") + last;

        w->ReportStatus(StatusKind::success, text);

        QCOMPARE(w->message->shownText(), metrics.elidedText(text, Qt::ElideMiddle, width));
        QVERIFY(w->message->shownText().startsWith(firstWord));
        QCOMPARE(uitest::hoverToolTip(w->message), text);
    }

    // A report of a megabyte is kept whole, but its tooltip holds only its
    // first and its last thousand characters, with "…" between them.
    void hugeReport_tooltipHoldsItsEnds()
    {
        mainWindow* w = uitest::openMainWindow();
        QString text;
        for (int i = 0; text.size() < (1 << 20); ++i)
            text += QStringLiteral("Code %1 ").arg(i);
        w->ReportStatus(StatusKind::error, text);

        QCOMPARE(w->message->text(), text);
        QCOMPARE(uitest::hoverToolTip(w->message), text.left(1000) + QChar(0x2026) + text.right(1000));
    }

    // A tooltip reads what looks like markup as markup: a long report that
    // holds some shows it there as typed too.
    void longReport_withMarkup_tooltipShowsItAsTyped()
    {
        mainWindow* w = uitest::openMainWindow();
        const QString text = QStringLiteral("Code '<b>Infinite ") + QString(200, u'$') + QStringLiteral("</b>' removed.");
        w->ReportStatus(StatusKind::success, text);

        const QString tip = uitest::hoverToolTip(w->message);
        QVERIFY(!tip.isEmpty());
        QTextDocument shown;
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        QCOMPARE(shown.toPlainText(), text);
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

    // Names in reports and titles come from the file; a status line or a
    // title that read them as markup would hide part of them, or load
    // whatever a tag names.
    void texts_withMarkup_areShownAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold") << "Code '<b>Infinite HP</b>' removed.";
        QTest::newRow("entity") << "Code '&lt;3 Lives' removed.";
        QTest::newRow("picture") << "Code '<img src=\"PICTURE\" width=\"400\" height=\"300\">' removed.";
        QTest::newRow("title") << "<i>Racer</i> [US]";
    }

    void texts_withMarkup_areShownAsTyped()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("big.png"));
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        text.replace(QStringLiteral("PICTURE"), picture);

        mainWindow* w = uitest::openMainWindow();
        w->ReportStatus(StatusKind::success, text);
        w->currentGame->setText(text);
        for (QLabel* label : {w->message, w->currentGame}) {
            const QFontMetrics metrics(label->font());
            QCOMPARE(label->text(), text);
            // Laid out as one line of exactly these characters.
            QVERIFY2(label->sizeHint().width() >= metrics.horizontalAdvance(text), qPrintable(label->objectName()));
            QVERIFY2(label->sizeHint().height() < 2 * metrics.height(), qPrintable(label->objectName()));
        }
    }
};

ZEMBRIN_UI_TEST_MAIN(TestStatusLine)
#include "tst_statusline.moc"
