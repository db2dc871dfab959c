#include "database/prefsfile.h"

#include "database/g.h"
#include "platform/safefile.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace prefsfile {

namespace {
constexpr int prefixLength = 6;

// The line from its seventh character on. A character beyond U+FFFF is two
// QChars but one character: cutting between them would leave half of it.
QString valueOf(const QString& line)
{
    qsizetype at = 0;
    for (int n = 0; n < prefixLength && at < line.size(); ++n) {
        const bool pair = line.at(at).isHighSurrogate() && at + 1 < line.size() && line.at(at + 1).isLowSurrogate();
        at += pair ? 2 : 1;
    }
    return line.mid(at);
}
} // namespace

QString PathIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Zembrin Preferences"));
}

Lines Parse(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    auto value = [&lines](int n) { return n < lines.size() ? valueOf(lines.at(n)) : QString(); };
    return {value(0), value(1), value(2)};
}

std::optional<Lines> Read(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return Parse(*bytes);
}

void Apply(const Lines& lines)
{
    g::DBloc = lines.dbLoc;
    if (lines.autoLoad == QLatin1String("0"))
        g::autoLoad = false;
    else if (lines.autoLoad == QLatin1String("1"))
        g::autoLoad = true;
    g::lastBackup = lines.lastBackup;
}

QByteArray Compose(const QString& dbLoc, bool autoLoad, const QString& lastBackup)
{
    const QString text = QStringLiteral("DBLOC_") + dbLoc + u'\n'
                         + (autoLoad ? QStringLiteral("AUTOL_1") : QStringLiteral("AUTOL_0")) + u'\n'
                         + QStringLiteral("LASTB_") + lastBackup + u'\n';
    return text.toUtf8();
}

WriteResult Write(const QString& path, const QString& dbLoc, bool autoLoad, const QString& lastBackup)
{
    // Each value is one line: a line break would carry the rest of it into
    // the next line, to be read back as another setting.
    for (const QString* value : {&dbLoc, &lastBackup}) {
        if (value->contains(u'\n') || value->contains(u'\r'))
            return WriteResult::leftAsItWas;
    }
    return WriteFileSafely(path, Compose(dbLoc, autoLoad, lastBackup));
}

bool HoldsLocation(const QString& dbLoc)
{
    const QString readBack = Parse(Compose(dbLoc, false, QString())).dbLoc;
    return readBack == dbLoc && QFileInfo::exists(readBack);
}

} // namespace prefsfile

bool IsCheatDbName(const QString& path)
{
    return QFileInfo(path).fileName().compare(QLatin1String("cheat.db"), Qt::CaseInsensitive) == 0;
}
