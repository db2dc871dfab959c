#include "database/cheatdb.h"

#include "database/g.h"
#include "database/macroman.h"
#include "database/packing.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The text of a line from a 1-based character position on; empty when the
// line is shorter. One byte is one character in Mac OS Roman.
QByteArrayView textFrom(QByteArrayView line, qsizetype position)
{
    return line.size() >= position ? line.sliced(position - 1) : QByteArrayView();
}

char lowered(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c | 0x20) : c;
}

char ascii(QChar c)
{
    return char(c.unicode());
}

constexpr qsizetype kReadChunk = 1 << 16;

#if defined(__SSE2__)
template <typename Unit>
__m128i equalUnits(__m128i block, Unit unit)
{
    if constexpr (sizeof(Unit) == 1)
        return _mm_cmpeq_epi8(block, _mm_set1_epi8(char(unit)));
    else
        return _mm_cmpeq_epi16(block, _mm_set1_epi16(short(unit)));
}
#endif

// The first unit at or after p that is one of units, or end. Looks at
// sixteen bytes at a time where it can: most of the text holds none.
template <typename Unit, typename... Units>
const Unit* findAny(const Unit* p, const Unit* end, Units... units)
{
#if defined(__SSE2__)
    constexpr qsizetype perBlock = 16 / sizeof(Unit);
    for (; end - p >= perBlock; p += perBlock) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, equalUnits(block, Unit(units)))), ...);
        if (const int mask = _mm_movemask_epi8(hits))
            return p + __builtin_ctz(unsigned(mask)) / sizeof(Unit);
    }
#endif
    while (p < end && ((*p != Unit(units)) && ...))
        ++p;
    return p;
}

// The first CR or LF at or after p, or end. holdsSeparator is set when a
// separator of the packed texts comes before it, so that lines without one
// need no further look.
const char* findLineEnd(const char* p, const char* end, bool& holdsSeparator)
{
    for (;;) {
        p = findAny(p, end, '\n', '\r', ascii(g::kNameSep), ascii(g::kLineSep), ascii(g::kCheatSep));
        if (p == end || *p == '\n' || *p == '\r')
            return p;
        holdsSeparator = true;
        ++p;
    }
}

// A packed text being built: it grows like a vector and is handed over at
// its exact size, so a game costs its own length and no spare room stays.
class TextBuilder {
public:
    void add(QChar c) { *extend(1) = c.unicode(); }
    void add(const QString& text)
    {
        std::memcpy(extend(text.size()), text.utf16(), text.size() * sizeof(char16_t));
    }
    void addDecoded(QByteArrayView bytes) { decodeMacRoman(bytes, extend(bytes.size())); }
    QString take()
    {
        const QString text(reinterpret_cast<const QChar*>(buffer_.constData()), size_);
        size_ = 0;
        return text;
    }

private:
    char16_t* extend(qsizetype n)
    {
        if (size_ + n > buffer_.size())
            buffer_.resize(std::max(2 * buffer_.size(), size_ + n));
        char16_t* at = reinterpret_cast<char16_t*>(buffer_.data()) + size_;
        size_ += n;
        return at;
    }

    QString buffer_;
    qsizetype size_ = 0;
};

// Collects one game at a time and appends it to the five arrays when the
// next game starts or the file ends.
class Reader {
public:
    void line(QByteArrayView line, bool holdsSeparator);
    void finish();

private:
    void startGame(QByteArrayView id);
    void addCheat(QByteArrayView name, QChar flag, bool holdsSeparator);
    void addCodeLine(QByteArrayView codeLine, bool holdsSeparator);

    bool open_ = false;
    QString id_;
    QString title_;
    TextBuilder names_;
    TextBuilder flags_;
    TextBuilder code_;
    int cheats_ = 0;
    int cheatLines_ = 0;
};

void Reader::line(QByteArrayView line, bool holdsSeparator)
{
    if (line.size() < 2 || line[0] != '_')
        return;
    const char tag = lowered(line[1]);
    if (tag == 's') {
        startGame(textFrom(line, 4));
        return;
    }
    // Tag lines before the first game have nowhere to go.
    if (!open_)
        return;
    if (tag == 'g') {
        title_ = decodeMacRoman(textFrom(line, 4));
    } else if (tag == 'c' && line.size() >= 3) {
        if (line[2] == ' ')
            addCheat(textFrom(line, 4), u'0', holdsSeparator);
        else if (line[2] == '0')
            addCheat(textFrom(line, 5), u'0', holdsSeparator);
        else if (line[2] == '1')
            addCheat(textFrom(line, 5), u'1', holdsSeparator);
    } else if (tag == 'l') {
        addCodeLine(textFrom(line, 4), holdsSeparator);
    }
}

void Reader::startGame(QByteArrayView id)
{
    finish();
    open_ = true;
    id_ = decodeMacRoman(id);
    title_.clear();
    cheats_ = 0;
    cheatLines_ = 0;
}

// Text without a separator needs no protecting: it is decoded straight into
// place.
void Reader::addCheat(QByteArrayView name, QChar flag, bool holdsSeparator)
{
    if (cheats_ > 0) {
        names_.add(g::kNameSep);
        flags_.add(g::kFlagSep);
        code_.add(g::kCheatSep);
    }
    if (holdsSeparator && name.contains(ascii(g::kNameSep)))
        names_.add(g::protectName(decodeMacRoman(name)));
    else
        names_.addDecoded(name);
    flags_.add(flag);
    ++cheats_;
    cheatLines_ = 0;
}

void Reader::addCodeLine(QByteArrayView codeLine, bool holdsSeparator)
{
    // A line before any cheat of its game gets a cheat of its own, so that
    // it is kept.
    if (cheats_ == 0)
        addCheat({}, u'0', false);
    if (cheatLines_ > 0)
        code_.add(g::kLineSep);
    if (holdsSeparator)
        code_.add(g::protectCodeLine(decodeMacRoman(codeLine)));
    else
        code_.addDecoded(codeLine);
    ++cheatLines_;
}

void Reader::finish()
{
    if (!open_)
        return;
    open_ = false;
    g::array_id.append(id_);
    g::array_game.append(title_);
    g::array_description.append(names_.take());
    g::array_enabled.append(flags_.take());
    g::array_code.append(code_.take());
    g::numGames = int(g::array_game.size()) - 1;
}

// Walks a packed text piece by piece, as g::split cuts it, without copies.
class Cursor {
public:
    explicit Cursor(QStringView text) : text_(text) { }

    bool atEnd() const { return pos_ > text_.size(); }

    // Steps over an empty piece ended by sep or by the end of the text.
    bool skipEmpty(QChar sep)
    {
        if (pos_ < text_.size() && text_[pos_] != sep)
            return false;
        ++pos_;
        return true;
    }

    // The piece up to the next sep or other (or the end); stop tells which
    // ended it, a null character for the end.
    QStringView next(QChar sep, QChar other, QChar* stop = nullptr)
    {
        const char16_t* text = text_.utf16();
        const qsizetype size = text_.size();
        const qsizetype end = findAny(text + pos_, text + size, sep.unicode(), other.unicode()) - text;
        if (stop)
            *stop = end < size ? QChar(text[end]) : QChar();
        const QStringView piece = text_.sliced(pos_, end - pos_);
        pos_ = end + 1;
        return piece;
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// Encodes lines straight into a buffer and hands it to the device in
// large pieces.
class Writer {
public:
    explicit Writer(QIODevice& stream) : stream_(stream), buffer_(kChunk, Qt::Uninitialized) { }
    ~Writer() { flush(); }

    using Unprotect = QString (*)(QString);

    // A name or a code line is written in the file's own characters.
    void put(QByteArrayView tag, QStringView text, Unprotect unprotect = nullptr)
    {
        finish(encode(start(tag, text.size()), text, unprotect));
    }
    void putCheat(QStringView flag, QStringView name)
    {
        char* out = encode(start("_C", flag.size() + 1 + name.size()), flag);
        *out++ = ' ';
        finish(encode(out, name, g::unprotectName));
    }
    void endGame() { finish(room(g::dbLineEnd.size())); }

private:
    static constexpr qsizetype kChunk = 1 << 16;

    static char* copy(char* out, QByteArrayView bytes)
    {
        std::memcpy(out, bytes.data(), bytes.size());
        return out + bytes.size();
    }
    // The stand-ins for separators are outside Mac OS Roman: only text in
    // which a character had no byte can hold one.
    static char* encode(char* out, QStringView text, Unprotect unprotect = nullptr)
    {
        bool replaced = false;
        qsizetype written = encodeMacRoman(text, out, &replaced);
        if (replaced && unprotect)
            written = encodeMacRoman(unprotect(text.toString()), out);
        return out + written;
    }
    // Room for the tag, the characters that follow it and the line end;
    // each character takes at most one byte.
    char* start(QByteArrayView tag, qsizetype characters)
    {
        return copy(room(tag.size() + characters + g::dbLineEnd.size()), tag);
    }
    void finish(char* out) { used_ = copy(out, g::dbLineEnd) - buffer_.data(); }
    char* room(qsizetype bytes)
    {
        if (used_ + bytes > buffer_.size()) {
            flush();
            if (bytes > buffer_.size())
                buffer_.resize(bytes);
        }
        return buffer_.data() + used_;
    }
    void flush()
    {
        if (used_ > 0)
            stream_.write(buffer_.constData(), used_);
        used_ = 0;
    }

    QIODevice& stream_;
    QByteArray buffer_;
    qsizetype used_ = 0;
};

void writeCheats(Writer& out, const QString& names, const QString& flags, const QString& code)
{
    // A game without cheats stays without: an empty cheat would be invented.
    if (names.isEmpty() && flags.isEmpty() && code.isEmpty())
        return;
    Cursor name(names);
    Cursor flag(flags);
    Cursor lines(code);
    while (!name.atEnd()) {
        const QStringView cheatName = name.next(g::kNameSep, g::kNameSep);
        const QStringView cheatFlag = flag.atEnd() ? QStringView() : flag.next(g::kFlagSep, g::kFlagSep);
        out.putCheat(cheatFlag, cheatName);
        // An empty code part is a cheat without lines (a section header).
        if (lines.atEnd() || lines.skipEmpty(g::kCheatSep))
            continue;
        QChar stop;
        do
            out.put("_L ", lines.next(g::kLineSep, g::kCheatSep, &stop), g::unprotectCodeLine);
        while (stop == g::kLineSep);
    }
}

} // namespace

void ReadDatabase(QIODevice& stream)
{
    g::array_code.clear();
    g::array_description.clear();
    g::array_enabled.clear();
    g::array_game.clear();
    g::array_id.clear();
    g::numGames = -1;
    g::dbLineEnd = QByteArrayLiteral("\r\n");

    // The file is read a piece at a time; what is held over is the
    // unfinished last line of the piece, and how much of it was looked at.
    QByteArray buffer(kReadChunk, Qt::Uninitialized);
    qsizetype held = 0;
    qsizetype scanned = 0;
    bool holdsSeparator = false;
    bool atEnd = false;
    bool lineEndSeen = false;
    Reader reader;
    for (;;) {
        if (held == buffer.size())
            buffer.resize(buffer.size() * 2);
        const qint64 got = stream.read(buffer.data() + held, buffer.size() - held);
        if (got > 0)
            held += got;
        else
            atEnd = true;
        const char* p = buffer.constData();
        const char* const end = p + held;
        for (;;) {
            const char* e = findLineEnd(p + scanned, end, holdsSeparator);
            // A CR at the end of the piece may be the start of a CR LF.
            if (e == end || (!atEnd && *e == '\r' && e + 1 == end)) {
                scanned = e - p;
                break;
            }
            const qsizetype lineEnd = (*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1;
            if (!lineEndSeen) {
                g::dbLineEnd = QByteArray(e, lineEnd);
                lineEndSeen = true;
            }
            reader.line(QByteArrayView(p, e), holdsSeparator);
            p = e + lineEnd;
            scanned = 0;
            holdsSeparator = false;
        }
        if (atEnd) {
            // The last line, which may be empty.
            reader.line(QByteArrayView(p, end), holdsSeparator);
            break;
        }
        held = end - p;
        std::memmove(buffer.data(), p, held);
    }
    reader.finish();
}

void WriteDatabase(QIODevice& stream)
{
    Writer out(stream);
    for (qsizetype i = 0; i < g::array_game.size(); ++i) {
        out.put("_S ", g::array_id.value(i));
        out.put("_G ", g::array_game.at(i));
        writeCheats(out, g::array_description.value(i), g::array_enabled.value(i),
                    g::array_code.value(i));
        out.endGame();
    }
}
