/*
 * Builds a synthetic cheat.db in memory and runs the least work any reader and writer of it must
 * do. makeDatabase writes each game as CR LF text, and floorPass splits such bytes into lines,
 * decodes each into one reused UTF-16 buffer and encodes it straight into a single output array.
 */
#include "bench/support/benchdb.h"

#include "database/macroman.h"

#include <QStringView>

#include <cstring>
#include <vector>

namespace benchdb {

QByteArray makeDatabase(int games)
{
    QByteArray db;
    db.reserve(qsizetype(games) * 2200);
    // One running address serves every code line of every game and steps by 4, so no two lines
    // repeat. The first line is written as "_L 0x08800000 0x08805A5A".
    unsigned address = 0x08800000;
    for (int game = 0; game < games; ++game) {
        db += "_S ULUS-" + QByteArray::number(10000 + game) + "\r\n";
        db += "_G Game number " + QByteArray::number(game) + " [US]\r\n";
        for (int cheat = 0; cheat < kCheats; ++cheat) {
            // Every fourth cheat, counting from cheat 0, is enabled.
            db += (cheat % 4 == 0 ? "_C1 " : "_C0 ");
            db += "Infinite item " + QByteArray::number(cheat) + " (slot " + QByteArray::number(game % 7) + ")\r\n";
            for (int line = 0; line < kLines; ++line) {
                db += "_L 0x" + QByteArray::number(address, 16).rightJustified(8, '0') + " 0x"
                    + QByteArray::number(address ^ 0x5A5A, 16).rightJustified(8, '0') + "\r\n";
                address += 4;
            }
        }
        db += "\r\n";
    }
    return db;
}

QByteArray floorPass(const QByteArray& in)
{
    QByteArray out(in.size() + 2, Qt::Uninitialized);
    char* o = out.data();
    std::vector<char16_t> line;
    const char* p = in.constData();
    const char* const end = p + in.size();
    while (p < end) {
        const char* e = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (!e)
            e = end;
        // A CR just before the LF is left out of the line, so each line end comes out as CR LF.
        const char* lineEnd = (e > p && e[-1] == '\r') ? e - 1 : e;
        line.resize(lineEnd - p);
        decodeMacRoman(QByteArrayView(p, lineEnd), line.data());
        o += encodeMacRoman(QStringView(line.data(), line.size()), o);
        *o++ = '\r';
        *o++ = '\n';
        p = e + 1;
    }
    out.resize(o - out.constData());
    return out;
}

} // namespace benchdb
