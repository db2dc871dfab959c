/*
 * Reads and writes Zembrin.ini as positional lines. Parse splits the bytes at LF, CR LF or CR and
 * drops the first 15 bytes of each line as its key field. Compose writes the fixed key table back
 * with each value and the line end Parse met first. Read and Write wrap these two around a
 * whole-file read and the safe-file writer, and DelayRow maps a delay value's leading number to a
 * row of the delay pop-up.
 */
#include "settings/zembrinini.h"

#include "platform/safefile.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace zembrinini {

namespace {

// Indexed by line number; each entry is exactly keyFieldLength characters, so the key field Parse
// cuts off lines up with what Compose writes.
const std::array<const char*, lineCount> keyFields = {
    "CHEAT ENABLE = ", "DUMP ENABLE  = ", "CLEAR ENABLE = ", "USB ENABLE   = ",
    "CPU CLOCK    = ", "BUS CLOCK    = ", "DELAY TIME   = ", "MENU BTN1    = ",
    "MENU BTN2    = ", "MENU BTN3    = ", "CHEATEN BTN1 = ", "CHEATEN BTN2 = ",
    "CHEATEN BTN3 = ", "CHEATAP BTN1 = ", "CHEATAP BTN2 = ", "CHEATAP BTN3 = ",
    "DUMP BTN1    = ", "DUMP BTN2    = ", "DUMP BTN3    = ",
};

} // namespace

QString keyField(int n)
{
    // std::array::at throws std::out_of_range for n outside 0 to 18.
    return QString::fromLatin1(keyFields.at(n));
}

Contents Parse(const QByteArray& bytes)
{
    Contents contents;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        // A CR followed by LF is one two-byte line end, and a lone CR or LF is one byte: for
        // "a\r\nb" the CR at 1 gives endLength 2, and the next line starts at 3.
        const qsizetype endLength = (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ? 2 : 1;
        if (contents.lineEnd.isEmpty())
            contents.lineEnd = bytes.mid(i, endLength);
        // A line of 15 bytes or fewer gives an empty value.
        contents.values.append(QString::fromLatin1(bytes.mid(start, i - start).mid(keyFieldLength)));
        i += endLength;
        start = i;
    }
    // Text after the last line end is one more line; so is an empty file.
    if (start < bytes.size() || contents.values.isEmpty())
        contents.values.append(QString::fromLatin1(bytes.mid(start).mid(keyFieldLength)));
    if (contents.lineEnd.isEmpty())
        contents.lineEnd = QByteArrayLiteral("\r\n");
    return contents;
}

std::optional<Contents> Read(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return Parse(*bytes);
}

QByteArray Compose(const QStringList& values, const QByteArray& lineEnd)
{
    QByteArray bytes;
    for (int n = 0; n < lineCount; ++n) {
        bytes += keyFields.at(n);
        if (n < values.size())
            bytes += values.at(n).toLatin1();
        bytes += lineEnd;
    }
    return bytes;
}

WriteResult Write(const QString& path, const QStringList& values, const QByteArray& lineEnd)
{
    return WriteFileSafely(path, Compose(values, lineEnd));
}

int DelayRow(const QString& value)
{
    // Matches "5", "+3.", "-.5" or "7.25" at the start, and ignores whatever follows, such as "
    // sec".
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = leadingNumber.match(value);
    const double n = match.hasMatch() ? match.captured().toDouble() : 0.0;
    // "10" gives row 9, "2.9" gives row 1, and "0.5" and "11" give -1.
    if (n < 1.0 || n > 10.0)
        return -1;
    return static_cast<int>(std::trunc(n - 1.0));
}

} // namespace zembrinini
