#include "database/cheatdb.h"

#include "database/g.h"
#include "database/macroman.h"
#include "database/packing.h"

#include <QIODevice>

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

// Collects one game at a time and appends it to the five arrays when the
// next game starts or the file ends. The packed texts are built by
// appending each piece after its separator, so a game costs its own length.
class Reader {
public:
    void line(QByteArrayView line);
    void finish();

private:
    void startGame(QByteArrayView id);
    void addCheat(QByteArrayView name, QChar flag);
    void addCodeLine(QByteArrayView codeLine);

    bool open_ = false;
    QString id_;
    QString title_;
    QString names_;
    QString flags_;
    QString code_;
    int cheats_ = 0;
    int cheatLines_ = 0;
    QString scratch_;
};

void Reader::line(QByteArrayView line)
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
            addCheat(textFrom(line, 4), u'0');
        else if (line[2] == '0')
            addCheat(textFrom(line, 5), u'0');
        else if (line[2] == '1')
            addCheat(textFrom(line, 5), u'1');
    } else if (tag == 'l') {
        addCodeLine(textFrom(line, 4));
    }
}

void Reader::startGame(QByteArrayView id)
{
    finish();
    open_ = true;
    id_ = decodeMacRoman(id);
    title_.clear();
    // Keep the buffers: the next game needs about as much room.
    names_.resize(0);
    flags_.resize(0);
    code_.resize(0);
    cheats_ = 0;
    cheatLines_ = 0;
}

void Reader::addCheat(QByteArrayView name, QChar flag)
{
    if (cheats_ > 0) {
        names_ += g::kNameSep;
        flags_ += g::kFlagSep;
        code_ += g::kCheatSep;
    }
    decodeMacRomanInto(name, scratch_);
    scratch_ = g::protectName(std::move(scratch_));
    names_ += scratch_;
    flags_ += flag;
    ++cheats_;
    cheatLines_ = 0;
}

void Reader::addCodeLine(QByteArrayView codeLine)
{
    // A line before any cheat of its game gets a cheat of its own, so that
    // it is kept.
    if (cheats_ == 0)
        addCheat({}, u'0');
    if (cheatLines_ > 0)
        code_ += g::kLineSep;
    decodeMacRomanInto(codeLine, scratch_);
    scratch_ = g::protectCodeLine(std::move(scratch_));
    code_ += scratch_;
    ++cheatLines_;
}

void Reader::finish()
{
    if (!open_)
        return;
    open_ = false;
    g::array_id.append(id_);
    g::array_game.append(title_);
    // Exact copies: the builders keep their spare room for the next game.
    g::array_description.append(QString(names_.constData(), names_.size()));
    g::array_enabled.append(QString(flags_.constData(), flags_.size()));
    g::array_code.append(QString(code_.constData(), code_.size()));
    g::numGames = int(g::array_game.size()) - 1;
}

// The pieces of a packed text, as g::split gives them, without copies.
// Each piece is cut from the stored text (where separators are real) and
// handed back from the same text in the file's own characters; the two
// have the same length, as unprotecting replaces one character by one.
class Pieces {
public:
    Pieces(QStringView stored, QStringView plain, QChar sep)
        : stored_(stored), plain_(plain), sep_(sep) { }

    bool next()
    {
        if (pos_ > stored_.size())
            return false;
        qsizetype end = stored_.indexOf(sep_, pos_);
        if (end < 0)
            end = stored_.size();
        start_ = pos_;
        length_ = end - pos_;
        pos_ = end + 1;
        return true;
    }
    QStringView stored() const { return stored_.sliced(start_, length_); }
    QStringView plain() const { return plain_.sliced(start_, length_); }

private:
    QStringView stored_;
    QStringView plain_;
    QChar sep_;
    qsizetype pos_ = 0;
    qsizetype start_ = 0;
    qsizetype length_ = 0;
};

// Encodes lines into a buffer and hands it to the device in large pieces.
class Writer {
public:
    explicit Writer(QIODevice& stream) : stream_(stream) { buffer_.reserve(kChunk + 4096); }
    ~Writer() { flush(); }

    void put(QByteArrayView prefix, QStringView text)
    {
        buffer_.append(prefix);
        appendMacRoman(buffer_, text);
        buffer_.append(g::dbLineEnd);
    }
    void putCheat(QStringView flag, QStringView name)
    {
        buffer_.append("_C");
        appendMacRoman(buffer_, flag);
        put(" ", name);
    }
    void endGame()
    {
        buffer_.append(g::dbLineEnd);
        if (buffer_.size() >= kChunk)
            flush();
    }

private:
    static constexpr qsizetype kChunk = 1 << 16;

    void flush()
    {
        if (!buffer_.isEmpty())
            stream_.write(buffer_);
        buffer_.resize(0);
    }

    QIODevice& stream_;
    QByteArray buffer_;
};

void writeCheats(Writer& out, const QString& names, const QString& flags, const QString& code)
{
    // A game without cheats stays without: an empty cheat would be invented.
    if (names.isEmpty() && flags.isEmpty() && code.isEmpty())
        return;
    const QString plainNames = g::unprotectName(names);
    const QString plainCode = g::unprotectCodeLine(code);
    Pieces name(names, plainNames, g::kNameSep);
    Pieces flag(flags, flags, g::kFlagSep);
    Pieces part(code, plainCode, g::kCheatSep);
    while (name.next()) {
        const QStringView f = flag.next() ? flag.plain() : QStringView();
        out.putCheat(f, name.plain());
        // An empty code part is a cheat without lines (a section header).
        if (!part.next() || part.stored().isEmpty())
            continue;
        Pieces line(part.stored(), part.plain(), g::kLineSep);
        while (line.next())
            out.put("_L ", line.plain());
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

    const QByteArray data = stream.readAll();
    const char* p = data.constData();
    const char* const end = p + data.size();
    bool lineEndSeen = false;
    Reader reader;
    for (;;) {
        const char* e = p;
        while (e < end && *e != '\n' && *e != '\r')
            ++e;
        reader.line(QByteArrayView(p, e));
        if (e == end)
            break;
        const qsizetype lineEnd = (*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1;
        if (!lineEndSeen) {
            g::dbLineEnd = QByteArray(e, lineEnd);
            lineEndSeen = true;
        }
        p = e + lineEnd;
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
