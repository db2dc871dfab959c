/*
 * Checks the lazily loaded picture and sound resources. Each accessor builds its object on the
 * first successful call, keeps it, and returns the same pointer afterwards. The tables kPictures
 * and kIcons tie each accessor to its resource number, expected size and mask, and the data
 * functions turn them into one test row per entry. resourceLoadCount and setResourceMissingForTest
 * observe and block loads per kind and number, and init clears the UI and the resource caches so
 * every count starts at zero. Icons must load their mask through the mask accessor and apply it
 * only once, and a missing resource must be tried again on the next call.
 */
#include "resources/resources.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/canvas.h"
#include "platform/ui/machine.h"
#include "tests/support/testmain.h"
#include "tests/support/uitest.h"

#include <QAction>
#include <QFile>
#include <QPixmap>
#include <QSoundEffect>
#include <QTabWidget>
#include <QtEndian>

namespace {

// One picture accessor, the resource number it loads and the size the loaded pixmap must have.
struct PictureItem {
    const char* name;
    QPixmap* (*accessor)();
    int number;
    QSize size;
};

// Every picture accessor; mainWindow_showsTheIconsAndTolvek expects opening the main window to
// load each of these once.
const PictureItem kPictures[] = {
    {"OpenIcon", OpenIcon, 169, {32, 32}},
    {"OpenIconMask", OpenIconMask, 168, {32, 32}},
    {"SaveIcon", SaveIcon, 172, {32, 32}},
    {"SaveIconMask", SaveIconMask, 173, {32, 32}},
    {"GameListIcon", GameListIcon, 170, {32, 32}},
    {"GameListIconMask", GameListIconMask, 171, {32, 32}},
    {"SortIcon", SortIcon, 174, {32, 32}},
    {"SortIconMask", SortIconMask, 175, {32, 32}},
    {"EditZembrinPrefs", EditZembrinPrefs, 176, {32, 32}},
    {"EditZembrinPrefsMask", EditZembrinPrefsMask, 177, {32, 32}},
    {"UpdateIcon", UpdateIcon, 179, {32, 32}},
    {"UpdateIconMask", UpdateIconMask, 180, {32, 32}},
    {"Tolvek", Tolvek, 178, {145, 184}},
};

// Pairs an icon accessor with its mask accessor and the resource numbers of both.
struct IconItem {
    const char* name;
    QPixmap* (*icon)();
    QPixmap* (*mask)();
    int number;
    int maskNumber;
    QPoint opaquePoint; // a point well inside the drawing
};

const IconItem kIcons[] = {
    {"OpenIcon", OpenIcon, OpenIconMask, 169, 168, {16, 20}},
    {"SaveIcon", SaveIcon, SaveIconMask, 172, 173, {16, 16}},
    {"GameListIcon", GameListIcon, GameListIconMask, 170, 171, {16, 16}},
    {"SortIcon", SortIcon, SortIconMask, 174, 175, {25, 10}},
    {"EditZembrinPrefs", EditZembrinPrefs, EditZembrinPrefsMask, 176, 177, {16, 16}},
    {"UpdateIcon", UpdateIcon, UpdateIconMask, 179, 180, {16, 16}},
};

// Path of a picture in the Qt resource system, used to read the file directly and compare it with
// what an accessor returns.
QString picturePath(int number)
{
    return QStringLiteral(":/pictures/%1.png").arg(number);
}

// Alpha of one pixel, 0 for fully transparent and 255 for opaque; the whole pixmap is converted on
// each call.
int alphaAt(const QPixmap* picture, QPoint p)
{
    return qAlpha(picture->toImage().pixel(p));
}

// Little-endian reads at a byte offset; the bytes from at to at+4 (at+2 for le16) must exist,
// which the WAV test ensures by checking the size first.
quint32 le32(const QByteArray& data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 le16(const QByteArray& data, int at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Clears the cached resources and their load counts so that each row sees first loads.
    void init()
    {
        uitest::resetAll();
        resetResourcesForTest();
    }

    void picture_calledTwice_sameObjectReadOnce_data() { pictureTable(); }
    void picture_calledTwice_sameObjectReadOnce()
    {
        QFETCH(int, item);
        const PictureItem& p = kPictures[item];
        // Zero before the first call shows that init cleared the cache; one after two calls shows
        // that the second call came from the cache.
        QCOMPARE(resourceLoadCount("picture", p.number), 0);
        QPixmap* first = p.accessor();
        QVERIFY(first);
        QCOMPARE(p.accessor(), first);
        QCOMPARE(resourceLoadCount("picture", p.number), 1);
    }

    void picture_loads_atItsSize_data() { pictureTable(); }
    void picture_loads_atItsSize()
    {
        QFETCH(int, item);
        const PictureItem& p = kPictures[item];
        QPixmap* picture = p.accessor();
        QVERIFY(picture);
        QVERIFY(!picture->isNull());
        QCOMPARE(picture->size(), p.size);
    }

    void icon_loadsItsMaskOnce_throughTheMaskAccessor_data() { iconTable(); }
    void icon_loadsItsMaskOnce_throughTheMaskAccessor()
    {
        QFETCH(int, item);
        const IconItem& i = kIcons[item];
        // Calling only the icon already loads the mask picture, once.
        QVERIFY(i.icon());
        QCOMPARE(resourceLoadCount("picture", i.maskNumber), 1);
        QPixmap* mask = i.mask();
        QVERIFY(mask);
        // The mask accessor reuses the object that the icon loaded rather than reading the file
        // again.
        QCOMPARE(i.mask(), mask);
        QCOMPARE(resourceLoadCount("picture", i.maskNumber), 1);
        // The mask picture is the file as it is, not the icon's derived mask.
        QCOMPARE(mask->toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(picturePath(i.maskNumber)).convertToFormat(QImage::Format_RGB32));
    }

    void icon_maskPicture_makesTheOutsideTransparent_data() { iconTable(); }
    void icon_maskPicture_makesTheOutsideTransparent()
    {
        QFETCH(int, item);
        const IconItem& i = kIcons[item];
        QPixmap* icon = i.icon();
        QVERIFY(icon);
        // The corner lies outside every drawing, so the mask makes it transparent; opaquePoint
        // lies inside it.
        QCOMPARE(alphaAt(icon, {0, 0}), 0);
        QCOMPARE(alphaAt(icon, i.opaquePoint), 255);

        // Black in the mask picture is opaque, white transparent, pixel for
        // pixel, and the visible pixels are the icon picture's own.
        const QImage shown = icon->toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage original = QImage(picturePath(i.number)).convertToFormat(QImage::Format_RGB32);
        const QImage mask = QImage(picturePath(i.maskNumber)).convertToFormat(QImage::Format_RGB32);
        int opaque = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Mask pixels darker than mid-grey count as black.
                const bool black = qGray(mask.pixel(x, y)) < 128;
                QCOMPARE(qAlpha(shown.pixel(x, y)), black ? 255 : 0);
                if (black) {
                    QCOMPARE(qRgb(qRed(shown.pixel(x, y)), qGreen(shown.pixel(x, y)), qBlue(shown.pixel(x, y))),
                             original.pixel(x, y));
                    ++opaque;
                }
            }
        }
        // Rejects a mask that is white everywhere, which would pass the loop with nothing opaque.
        QVERIFY(opaque > 0);
    }

    void icon_secondCall_drawsNoMaskAgain()
    {
        // The first call loads 169 and its mask 168 and makes the corner transparent.
        QPixmap* icon = OpenIcon();
        QVERIFY(icon);
        QCOMPARE(alphaAt(icon, {0, 0}), 0);
        // Put the unmasked picture into the kept object: a call that drew
        // the mask again would make the corner transparent again.
        *icon = QPixmap(picturePath(169));
        QCOMPARE(alphaAt(icon, {0, 0}), 255);

        // The second call returns the kept object untouched: alpha stays 255 and neither file is
        // read again.
        QCOMPARE(OpenIcon(), icon);
        QCOMPARE(alphaAt(icon, {0, 0}), 255);
        QCOMPARE(resourceLoadCount("picture", 169), 1);
        QCOMPARE(resourceLoadCount("picture", 168), 1);
    }

    void icon_maskMissing_returnedUnmasked()
    {
        // Blocks picture 175, the SortIcon mask, before the icon's first call.
        setResourceMissingForTest("picture", 175, true);
        QPixmap* icon = SortIcon();
        QVERIFY(icon);
        QVERIFY(!SortIconMask());
        // Without a mask, the icon has none and equals the plain picture 174.
        QVERIFY(icon->mask().isNull());
        QCOMPARE(alphaAt(icon, {0, 0}), 255);
        QCOMPARE(icon->toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(picturePath(174)).convertToFormat(QImage::Format_RGB32));

        // The mask coming back later changes nothing on the kept icon.
        setResourceMissingForTest("picture", 175, false);
        QCOMPARE(SortIcon(), icon);
        QVERIFY(icon->mask().isNull());
        QVERIFY(SortIconMask());
        // The icon was never loaded again after its mask became available.
        QCOMPARE(resourceLoadCount("picture", 174), 1);
    }

    void missingResource_isTriedAgainOnTheNextCall_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::newRow("Tolvek") << QStringLiteral("Tolvek") << QStringLiteral("picture") << 178;
        QTest::newRow("OpenIconMask") << QStringLiteral("OpenIconMask") << QStringLiteral("picture") << 168;
        QTest::newRow("UpdateIcon") << QStringLiteral("UpdateIcon") << QStringLiteral("picture") << 179;
        // Sound 168 shares its number with the picture OpenIconMask; the kind argument keeps them
        // apart.
        QTest::newRow("Glassy") << QStringLiteral("Glassy") << QStringLiteral("sound") << 168;
    }
    void missingResource_isTriedAgainOnTheNextCall()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, number);
        const QByteArray k = kind.toLatin1();
        // Returns either kind of resource as void* so that pictures and the sound go through one
        // check; nullptr for a name in neither table.
        auto get = [&]() -> void* {
            if (name == QLatin1String("Glassy"))
                return Glassy();
            for (const PictureItem& p : kPictures)
                if (name == QLatin1String(p.name))
                    return p.accessor();
            return nullptr;
        };

        // While blocked, each call tries to load again and fails, so the count rises with each
        // call instead of the failure being kept.
        setResourceMissingForTest(k.constData(), number, true);
        QVERIFY(!get());
        QVERIFY(!get());
        QCOMPARE(resourceLoadCount(k.constData(), number), 2);

        setResourceMissingForTest(k.constData(), number, false);
        // The first call after unblocking loads and the next returns the same object, so the
        // counts read 2, 3, 3.
        void* loaded = get();
        QVERIFY(loaded);
        QCOMPARE(resourceLoadCount(k.constData(), number), 3);
        QCOMPARE(get(), loaded);
        QCOMPARE(resourceLoadCount(k.constData(), number), 3);
    }

    void glassyAndOpenIconMask_bothNumber168_areTwoResources()
    {
        // Taking the picture 168 away leaves the sound 168 alone, and back.
        setResourceMissingForTest("picture", 168, true);
        // With picture 168 blocked the sound still loads and the picture count stays 0, so
        // blocking and counting are kept per kind.
        QSoundEffect* sound = Glassy();
        QVERIFY(sound);
        QCOMPARE(sound->source(), QUrl(QStringLiteral("qrc:/sounds/168.wav")));
        QCOMPARE(resourceLoadCount("sound", 168), 1);
        QCOMPARE(resourceLoadCount("picture", 168), 0);

        setResourceMissingForTest("picture", 168, false);
        setResourceMissingForTest("sound", 168, true);
        QPixmap* mask = OpenIconMask();
        QVERIFY(mask);
        QCOMPARE(mask->size(), QSize(32, 32));
        QCOMPARE(resourceLoadCount("picture", 168), 1);
        QCOMPARE(resourceLoadCount("sound", 168), 1);
        // Blocking the sound after it was kept does not drop it: the cached pointer comes back
        // without another load.
        QCOMPARE(Glassy(), sound);
    }

    void glassy_isAShortSixteenBitPcmChime()
    {
        // Reads the canonical 44-byte WAV header: format tag at 20 (1 is PCM), channels at 22,
        // sample rate at 24, bits per sample at 34, and the data chunk's id at 36 and size at 40.
        // The check at 36 requires the data chunk to follow the format chunk directly.
        QFile file(QStringLiteral(":/sounds/168.wav"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray wav = file.readAll();
        QVERIFY(wav.size() > 44);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le16(wav, 20), quint16(1)); // PCM
        const int channels = le16(wav, 22);
        const int rate = int(le32(wav, 24));
        QCOMPARE(le16(wav, 34), quint16(16));
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        // Duration is data bytes over bytes per second, at two bytes per 16-bit sample per
        // channel; for example, 22050 bytes at 44100 Hz mono give 22050 / 88200 = 0.25 s.
        const double seconds = double(le32(wav, 40)) / (rate * channels * 2);
        QVERIFY2(seconds > 0.1 && seconds < 1.0, qPrintable(QString::number(seconds)));
    }

    void glassy_playedWithoutAudioDevice_returnsPromptly()
    {
        QSoundEffect* sound = Glassy();
        QVERIFY(sound);
        // Waits for the asynchronous load to finish so that PlaySound gets a ready effect.
        QTRY_COMPARE(sound->status(), QSoundEffect::Ready);
        const int before = platform::soundPlayCount();
        platform::PlaySound(Glassy());
        platform::PlaySound(Glassy());
        // Gives queued playback work a short time to run; both plays must be counted within it,
        // and playing must not load the sound again.
        QTest::qWait(50);
        QCoreApplication::processEvents();
        QCOMPARE(platform::soundPlayCount(), before + 2);
        QCOMPARE(resourceLoadCount("sound", 168), 1);
    }

    void mainWindow_showsTheIconsAndTolvek()
    {
        // Opening the main window loads every picture exactly once, including Tolvek, which the
        // canvas shows as its backdrop.
        mainWindow* w = uitest::openMainWindow();
        for (const PictureItem& p : kPictures)
            QCOMPARE(resourceLoadCount("picture", p.number), 1);

        const char* actions[] = {"openDBButton", "saveDBButton", "gameListButton",
                                 "sortButton", "prefsButton", "updateButton"};
        for (const char* name : actions) {
            auto* action = w->findChild<QAction*>(QLatin1String(name));
            QVERIFY2(action, name);
            QVERIFY2(!action->icon().isNull(), name);
            const QImage shown = action->icon().pixmap(32, 32).toImage();
            // A transparent corner at 32x32 shows that each action uses the masked icon.
            QVERIFY2(qAlpha(shown.pixel(0, 0)) == 0, name);
        }
        auto* canvas = w->findChild<Canvas*>(QStringLiteral("Canvas1"));
        QVERIFY(canvas);
        QCOMPARE(canvas->Backdrop().toImage(), Tolvek()->toImage());

        uitest::screenshot(w, QStringLiteral("resources_toolbar"));
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("zembrintabs"));
        QVERIFY(tabs);
        // Screenshots of the toolbar view and of the tab at index 3.
        tabs->setCurrentIndex(3);
        uitest::screenshot(w, QStringLiteral("resources_about"));
    }

private:
    // One row per entry, tagged with its name; the row carries only the table index, and the test
    // looks up the entry itself.
    static void pictureTable()
    {
        QTest::addColumn<int>("item");
        for (int i = 0; i < int(std::size(kPictures)); ++i)
            QTest::newRow(kPictures[i].name) << i;
    }

    static void iconTable()
    {
        QTest::addColumn<int>("item");
        for (int i = 0; i < int(std::size(kIcons)); ++i)
            QTest::newRow(kIcons[i].name) << i;
    }
};

ZEMBRIN_UI_TEST_MAIN(TestResources)
#include "tst_resources.moc"
