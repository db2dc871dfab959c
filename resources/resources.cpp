#include "resources/resources.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSoundEffect>
#include <QUrl>

#include <cstring>
#include <map>

namespace {

constexpr int kGlassy = 168;

QString key(const char* kind, int number)
{
    return QStringLiteral("%1 %2").arg(QLatin1StringView(kind)).arg(number);
}

QHash<QString, int>& readCounts()
{
    static QHash<QString, int> counts;
    return counts;
}

QSet<QString>& missingResources()
{
    static QSet<QString> missing;
    return missing;
}

// The cache slots of the pictures, by number (one item per number). Never
// destroyed: the pictures are kept until the process ends. A std::map, so a
// slot's reference stays good while the mask accessor adds the mask's slot.
std::map<int, QPixmap*>& pictureSlots()
{
    static auto* slots = new std::map<int, QPixmap*>;
    return *slots;
}

QPointer<QSoundEffect>& soundSlot()
{
    static QPointer<QSoundEffect> slot;
    return slot;
}

// Where to read a resource from, counting the read. A resource that a test
// has taken away is looked for where there is none.
QString startRead(const char* kind, int number)
{
    const QString k = key(kind, number);
    ++readCounts()[k];
    if (missingResources().contains(k))
        return QStringLiteral(":/missing/%1").arg(k);
    if (std::strcmp(kind, "sound") == 0)
        return QStringLiteral(":/sounds/%1.wav").arg(number);
    return QStringLiteral(":/pictures/%1.png").arg(number);
}

QPixmap* readPicture(int number)
{
    QPixmap picture;
    if (!picture.load(startRead("picture", number)))
        return nullptr;
    return new QPixmap(picture);
}

// Draws the mask picture into the icon's own mask at (0, 0), unscaled; the
// icon's pixels stay as they are. Black in the mask picture is opaque.
void drawMask(QPixmap& icon, const QPixmap& maskPicture)
{
    QImage mask(icon.size(), QImage::Format_RGB32);
    const QBitmap current = icon.mask();
    if (current.isNull())
        mask.fill(Qt::black);
    else
        mask = current.toImage().convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&mask);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(0, 0, maskPicture);
    }
    icon.setMask(QBitmap::fromImage(mask, Qt::MonoOnly | Qt::ThresholdDither));
}

QPixmap* picture(int number)
{
    QPixmap*& slot = pictureSlots()[number];
    if (!slot)
        slot = readPicture(number);
    return slot;
}

QPixmap* icon(int number, QPixmap* (*maskItem)())
{
    QPixmap*& slot = pictureSlots()[number];
    if (slot)
        return slot;
    slot = readPicture(number);
    if (!slot)
        return nullptr;
    if (QPixmap* mask = maskItem())
        drawMask(*slot, *mask);
    return slot;
}

bool isWave(const QByteArray& header)
{
    return header.size() == 12 && header.startsWith("RIFF") && header.endsWith("WAVE");
}

// The status of a sound changes on this thread only, when the loader's
// queued report arrives; user input waits until the load is over.
void waitWhileLoading(QSoundEffect* sound)
{
    if (!sound || sound->status() != QSoundEffect::Loading)
        return;
    QEventLoop loop;
    QObject::connect(sound, &QSoundEffect::statusChanged, &loop, [sound, &loop] {
        if (sound->status() != QSoundEffect::Loading)
            loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QPixmap* OpenIcon() { return icon(169, OpenIconMask); }
QPixmap* OpenIconMask() { return picture(168); }
QPixmap* SaveIcon() { return icon(172, SaveIconMask); }
QPixmap* SaveIconMask() { return picture(173); }
QPixmap* GameListIcon() { return icon(170, GameListIconMask); }
QPixmap* GameListIconMask() { return picture(171); }
QPixmap* SortIcon() { return icon(174, SortIconMask); }
QPixmap* SortIconMask() { return picture(175); }
QPixmap* EditZembrinPrefs() { return icon(176, EditZembrinPrefsMask); }
QPixmap* EditZembrinPrefsMask() { return picture(177); }
QPixmap* UpdateIcon() { return icon(179, UpdateIconMask); }
QPixmap* UpdateIconMask() { return picture(180); }
QPixmap* Tolvek() { return picture(178); }

QSoundEffect* Glassy()
{
    QPointer<QSoundEffect>& slot = soundSlot();
    if (slot)
        return slot;
    const QString path = startRead("sound", kGlassy);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !isWave(file.read(12)))
        return nullptr;
    // Owned by the application, so it goes before the audio back end does.
    auto* sound = new QSoundEffect(QCoreApplication::instance());
    sound->setSource(QUrl(QStringLiteral("qrc") + path));
    slot = sound;
    return slot;
}

void LoadGlassyNow()
{
    waitWhileLoading(Glassy());
}

void ReleaseGlassy()
{
    QPointer<QSoundEffect>& slot = soundSlot();
    waitWhileLoading(slot);
    delete slot.data();
}

int resourceLoadCount(const char* kind, int number)
{
    return readCounts().value(key(kind, number));
}

void setResourceMissingForTest(const char* kind, int number, bool missing)
{
    if (missing)
        missingResources().insert(key(kind, number));
    else
        missingResources().remove(key(kind, number));
}

void resetResourcesForTest()
{
    for (auto& [number, slot] : pictureSlots())
        delete slot;
    pictureSlots().clear();
    ReleaseGlassy();
    readCounts().clear();
    missingResources().clear();
}
