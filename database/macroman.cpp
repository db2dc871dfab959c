/*
 * Converts between Mac OS Roman bytes and UTF-16 using two tables built at compile time: a
 * 256-entry decode table and a 65536-entry encode table inverted from the same 128 high entries.
 * The internal decode and encode loops check a 64-bit word at a time and do a plain widening or
 * narrowing copy when that word holds only ASCII. Both directions map one character to one byte,
 * so an output buffer as long as the input is enough.
 */
#include "database/macroman.h"

#include <array>
#include <cstring>

namespace {

// Apple's table for 0x80-0xFF (0xDB is the euro sign, 0xF0 the Apple logo
// in the private use area); 0x00-0x7F are ASCII.
constexpr char16_t kHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 0x80; ++b)
        t[b] = char16_t(b);
    for (int b = 0x80; b < 0x100; ++b)
        t[b] = kHigh[b - 0x80];
    return t;
}

// Byte for every UTF-16 unit above ASCII; 0 where there is none.
constexpr std::array<unsigned char, 0x10000> makeEncodeTable()
{
    // The table starts zeroed, so any unit that no high byte decodes to maps to 0, which encode
    // turns into '?'. ASCII units are also 0 here, but encode never looks them up.
    std::array<unsigned char, 0x10000> t{};
    for (int b = 0x80; b < 0x100; ++b)
        t[kHigh[b - 0x80]] = static_cast<unsigned char>(b);
    return t;
}

constexpr auto kDecode = makeDecodeTable();
constexpr auto kEncode = makeEncodeTable();

constexpr quint64 kHighBytes = 0x8080808080808080ULL;
constexpr quint64 kNonAsciiUnits = 0xFF80FF80FF80FF80ULL;

void decode(const unsigned char* src, qsizetype n, char16_t* dst)
{
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, src + i, 8);
        // None of the eight bytes has its top bit set, so each one is ASCII and equals its own
        // UTF-16 unit.
        if (!(w & kHighBytes)) {
            for (int k = 0; k < 8; ++k)
                dst[i + k] = src[i + k];
        } else {
            for (int k = 0; k < 8; ++k)
                dst[i + k] = kDecode[src[i + k]];
        }
    }
    for (; i < n; ++i)
        dst[i] = kDecode[src[i]];
}

// Returns the number of bytes written: one per character, so a surrogate
// pair (one character outside the set) gives a single '?'.
qsizetype encode(const char16_t* src, qsizetype n, char* dst, bool* replaced)
{
    qsizetype i = 0;
    qsizetype o = 0;
    while (i < n) {
        // Four UTF-16 units fill one 64-bit word. The mask's 0xFF80 in each unit is nonzero for
        // any unit of 0x80 or more.
        if (i + 4 <= n) {
            quint64 w;
            std::memcpy(&w, src + i, 8);
            if (!(w & kNonAsciiUnits)) {
                for (int k = 0; k < 4; ++k)
                    dst[o + k] = static_cast<char>(src[i + k]);
                i += 4;
                o += 4;
                continue;
            }
        }
        const char16_t c = src[i++];
        if (c < 0x80) {
            dst[o++] = static_cast<char>(c);
            continue;
        }
        // A high surrogate followed by a low one consumes both units. A surrogate is never in the
        // table, so the pair yields a single '?'.
        if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(src[i]))
            ++i;
        const unsigned char b = kEncode[c];
        if (b) {
            dst[o++] = static_cast<char>(b);
        } else {
            dst[o++] = '?';
            // This flag is only ever set to true and never cleared, so callers must start it at
            // false.
            if (replaced)
                *replaced = true;
        }
    }
    return o;
}

} // namespace

QString decodeMacRoman(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    // Decoding writes exactly one unit per byte, filling bytes.size() characters; an empty input
    // returns a null string.
    QString out(bytes.size(), Qt::Uninitialized);
    decodeMacRoman(bytes, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

void decodeMacRoman(QByteArrayView bytes, char16_t* out)
{
    decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out);
}

QByteArray encodeMacRoman(QStringView text, bool* replaced)
{
    if (text.isEmpty())
        return {};
    QByteArray out(text.size(), Qt::Uninitialized);
    // The buffer starts at one byte per unit and shrinks when surrogate pairs have collapsed to
    // single bytes.
    out.resize(encodeMacRoman(text, out.data(), replaced));
    return out;
}

qsizetype encodeMacRoman(QStringView text, char* out, bool* replaced)
{
    return encode(text.utf16(), text.size(), out, replaced);
}
