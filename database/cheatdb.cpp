#include "database/cheatdb.h"

#include "database/g.h"
#include "database/macroman.h"
#include "database/packing.h"

#include <QBuffer>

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

// Text editors on Windows put it before the first line.
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// "_S" (any letter case) starts a game.
bool startsGame(QByteArrayView line)
{
    return line.size() >= 2 && line[0] == '_' && lowered(line[1]) == 's';
}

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

// Splits bytes into lines at LF, CR LF and CR, and keeps the first line
// end it meets.
class LineSplitter {
public:
    explicit LineSplitter(QByteArrayView bytes) : p_(bytes.begin()), end_(bytes.end()) { }

    // The next line; false after the last. holdsSeparator tells whether a
    // separator of the packed texts is in it.
    bool next(QByteArrayView& line, bool& holdsSeparator)
    {
        if (p_ == end_)
            return false;
        holdsSeparator = false;
        const char* e = findLineEnd(p_, end_, holdsSeparator);
        line = QByteArrayView(p_, e);
        p_ = e;
        if (e != end_) {
            const qsizetype size = (*e == '\r' && e + 1 != end_ && e[1] == '\n') ? 2 : 1;
            if (firstLineEnd_.isNull())
                firstLineEnd_ = QByteArrayView(e, size);
            p_ += size;
        }
        return true;
    }

    // Null when the bytes hold no line end.
    QByteArrayView firstLineEnd() const { return firstLineEnd_; }

private:
    const char* p_;
    const char* const end_;
    QByteArrayView firstLineEnd_;
};

// A packed text being built: it grows like a vector and is handed over at
// its exact size, so a game costs its own length and no spare room stays.
// Decoding into this warm buffer and copying the text out once is quicker
// than decoding straight into each newly allocated string.
class TextBuilder {
public:
    void add(QChar c) { *extend(1) = c.unicode(); }
    void add(const QString& text)
    {
        std::memcpy(extend(text.size()), text.utf16(), text.size() * sizeof(char16_t));
    }
    void addDecoded(QByteArrayView bytes) { decodeMacRoman(bytes, extend(bytes.size())); }
    void chop(qsizetype n) { size_ -= n; }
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
    int dropped() const { return dropped_; }

private:
    void drop(QByteArrayView line);
    void startGame(QByteArrayView id);
    void addCheat(QByteArrayView name, QChar flag, bool holdsSeparator);
    void addCodeLine(QByteArrayView codeLine, bool holdsSeparator);

    bool open_ = false;
    bool titled_ = false;
    int dropped_ = 0;
    QString id_;
    QString title_;
    TextBuilder names_;
    TextBuilder flags_;
    TextBuilder code_;
    int cheats_ = 0;
    int cheatLines_ = 0;
    // The current cheat's code part is kEmptyCodeLine so far.
    bool loneEmptyLine_ = false;
};

void Reader::line(QByteArrayView line, bool holdsSeparator)
{
    if (startsGame(line)) {
        startGame(textFrom(line, 4));
        return;
    }
    // Tag lines before the first game have nowhere to go.
    if (!open_ || line.size() < 2 || line[0] != '_') {
        drop(line);
        return;
    }
    const char tag = lowered(line[1]);
    if (tag == 'g') {
        // Only the last title of a game is kept.
        if (titled_)
            ++dropped_;
        titled_ = true;
        title_ = decodeMacRoman(textFrom(line, 4));
    } else if (tag == 'c' && line.size() >= 3 && line[2] == ' ') {
        addCheat(textFrom(line, 4), u'0', holdsSeparator);
    } else if (tag == 'c' && line.size() >= 3 && (line[2] == '0' || line[2] == '1')) {
        addCheat(textFrom(line, 5), line[2] == '1' ? u'1' : u'0', holdsSeparator);
    } else if (tag == 'l') {
        addCodeLine(textFrom(line, 4), holdsSeparator);
    } else {
        drop(line);
    }
}

// Blank lines (the one after each game among them) carry nothing to lose.
void Reader::drop(QByteArrayView line)
{
    for (const char c : line) {
        if (c != ' ' && c != '\t') {
            ++dropped_;
            return;
        }
    }
}

void Reader::startGame(QByteArrayView id)
{
    finish();
    open_ = true;
    id_ = decodeMacRoman(id);
    title_.clear();
    titled_ = false;
    cheats_ = 0;
    cheatLines_ = 0;
    loneEmptyLine_ = false;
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
    loneEmptyLine_ = false;
}

void Reader::addCodeLine(QByteArrayView codeLine, bool holdsSeparator)
{
    // A line before any cheat of its game gets a cheat of its own, so that
    // it is kept.
    if (cheats_ == 0)
        addCheat({}, u'0', false);
    // An empty line among others is an empty piece of the code part.
    if (loneEmptyLine_)
        code_.chop(1);
    if (cheatLines_ > 0)
        code_.add(g::kLineSep);
    loneEmptyLine_ = cheatLines_ == 0 && codeLine.isEmpty();
    if (loneEmptyLine_)
        code_.add(g::kEmptyCodeLine);
    else if (holdsSeparator)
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

// Encodes lines straight into a byte array from a position on, as writes
// to a buffer would: the array grows as needed and what lies past the
// written end stays.
class Writer {
public:
    Writer(QByteArray& bytes, qsizetype at) : bytes_(bytes), base_(bytes.data()), at_(at) { }

    // Where the written bytes end.
    qsizetype end() const { return at_; }
    // Whether a field put a line end inside its line.
    bool broken() const { return broken_; }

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
    void endGame() { finish(room(lineEnd_.size())); }
    void putBytes(QByteArrayView bytes) { at_ = copy(room(bytes.size()), bytes) - base_; }

private:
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
        return copy(room(tag.size() + characters + lineEnd_.size()), tag);
    }
    void finish(char* out)
    {
        // The line's own bytes, tag and field: one line end among them
        // would make the reader see two lines.
        const char* line = base_ + at_;
        if (findAny(line, static_cast<const char*>(out), '\n', '\r') != out)
            broken_ = true;
        // A byte or two: a loop, where a call to copy them would cost more.
        for (const char c : lineEnd_)
            *out++ = c;
        at_ = out - base_;
    }
    char* room(qsizetype bytes)
    {
        if (at_ + bytes > bytes_.size()) {
            // The array's spare room is taken first; past it, QByteArray
            // grows to the next power of two.
            bytes_.resize(std::max(at_ + bytes, bytes_.capacity()));
            base_ = bytes_.data();
        }
        return base_ + at_;
    }

    QByteArray& bytes_;
    char* base_;
    qsizetype at_;
    bool broken_ = false;
    const QByteArrayView lineEnd_ = g::dbLineEnd;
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
        // A cheat given no flag (the named empty row of a game that had no
        // cheats) is off, as it is shown and as a flagless line reads back.
        out.putCheat(cheatFlag.isEmpty() ? QStringView(u"0") : cheatFlag, cheatName);
        // An empty code part is a cheat without lines (a section header).
        if (lines.atEnd() || lines.skipEmpty(g::kCheatSep))
            continue;
        QChar stop;
        do
            out.put("_L ", lines.next(g::kLineSep, g::kCheatSep, &stop), g::unprotectCodeLine);
        while (stop == g::kLineSep);
    }
}

// The bytes from the device's position to its end. A buffer's own bytes
// are read in place, without a copy; other devices are read into held.
QByteArrayView readToEnd(QIODevice& stream, QByteArray& held)
{
    if (auto* buffer = qobject_cast<QBuffer*>(&stream); buffer && buffer->isReadable()) {
        const QByteArrayView bytes = QByteArrayView(buffer->data()).sliced(buffer->pos());
        buffer->seek(buffer->size());
        return bytes;
    }
    held = stream.readAll();
    return held;
}

// Writes every game at position at of bytes; returns where they end, and
// sets broken when a field held a line end.
qsizetype writeGames(QByteArray& bytes, qsizetype at, bool& broken)
{
    Writer out(bytes, at);
    if (g::dbByteOrderMark)
        out.putBytes(kByteOrderMark);
    for (qsizetype i = 0; i < g::array_game.size(); ++i) {
        out.put("_S ", g::array_id.value(i));
        out.put("_G ", g::array_game.at(i));
        writeCheats(out, g::array_description.value(i), g::array_enabled.value(i),
                    g::array_code.value(i));
        out.endGame();
    }
    broken = out.broken();
    return out.end();
}

// The bytes without a leading byte-order mark.
QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith(kByteOrderMark) ? bytes.sliced(kByteOrderMark.size()) : bytes;
}

} // namespace

QString WithLinesNotKept(const QString& report)
{
    const int dropped = g::dbLinesDropped;
    if (dropped == 0)
        return report;
    QString text = report;
    if (!text.endsWith(u'.') && !text.endsWith(u'!'))
        text += u'.';
    if (dropped == 1)
        return text + QStringLiteral(" 1 line that is not a cheat line will not be saved.");
    return text + QStringLiteral(" %1 lines that are not cheat lines will not be saved.").arg(dropped);
}

bool HoldsLineEnd(QStringView text)
{
    const char16_t* end = text.utf16() + text.size();
    return findAny(text.utf16(), end, u'\n', u'\r') != end;
}

bool HoldsGame(QByteArrayView bytes)
{
    LineSplitter lines(withoutByteOrderMark(bytes));
    QByteArrayView line;
    bool holdsSeparator = false;
    while (lines.next(line, holdsSeparator)) {
        if (startsGame(line))
            return true;
    }
    return false;
}

void ReadDatabase(QIODevice& stream)
{
    g::emptyDatabase();

    QByteArray held;
    const QByteArrayView bytes = readToEnd(stream, held);
    g::dbByteOrderMark = bytes.startsWith(kByteOrderMark);
    LineSplitter lines(withoutByteOrderMark(bytes));
    Reader reader;
    QByteArrayView line;
    bool holdsSeparator = false;
    while (lines.next(line, holdsSeparator))
        reader.line(line, holdsSeparator);
    reader.finish();
    g::dbLinesDropped = reader.dropped();
    g::dbLineEnd = lines.firstLineEnd().isNull() ? QByteArrayLiteral("\r\n")
                                                 : lines.firstLineEnd().toByteArray();
}

bool WriteDatabase(QIODevice& stream)
{
    bool broken = false;
    // A buffer gets the bytes written into its own array, as its writes
    // would put them, without going through a copy.
    if (auto* buffer = qobject_cast<QBuffer*>(&stream); buffer && buffer->isWritable()) {
        QByteArray& bytes = buffer->buffer();
        const qsizetype size = bytes.size();
        const qsizetype end = writeGames(bytes, buffer->pos(), broken);
        bytes.resize(std::max(size, end));
        buffer->seek(end);
        return !broken;
    }
    QByteArray bytes;
    bytes.resize(writeGames(bytes, 0, broken));
    if (broken)
        return false;
    stream.write(bytes);
    return true;
}
