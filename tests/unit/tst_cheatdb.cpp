/*
 * Tests the cheat database reader and writer. They move text between a device and g's parallel
 * lists, which hold one entry per game for id, title, names, flags and codes, with a game's cheats
 * joined by separators. Each case starts after g::init. Reads go through readBytes, which hands
 * ReadDatabase either a buffer or a device that gives a few bytes per read. Writes go through
 * writtenBytes into a fresh buffer. Arrays takes snapshots of the five lists and installs them,
 * and brokenInvariant checks the agreement every read must leave.
 */
#include "database/cheatdb.h"
#include "database/g.h"
#include "database/packing.h"
#include "tests/support/testfiles.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

// A line end follows every line, the last included, so a final empty item adds a blank line: {"_S
// X", ""} gives "_S X\r\n\r\n".
QByteArray fileOf(std::initializer_list<const char*> lines, const QByteArray& lineEnd = "\r\n")
{
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + lineEnd;
    return bytes;
}

// A device that hands out a few bytes per read, as a slow one may: lines
// and CR LF pairs are cut at every place.
class TrickleDevice : public QIODevice {
public:
    TrickleDevice(QByteArray bytes, qint64 piece) : bytes_(std::move(bytes)), piece_(piece) { }
    // The device reports itself sequential, as a pipe or socket does.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Each read gives at most piece bytes and never goes past the end. For 10 bytes with piece
        // 7, the reads give 7, then 3, then 0.
        const qint64 n = std::min({maxSize, piece_, qint64(bytes_.size()) - pos_});
        std::memcpy(data, bytes_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    // The device is read-only; every write fails.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 piece_;
    qint64 pos_ = 0;
};

// A device that only keeps what is written to it.
class RecordingDevice : public QIODevice {
public:
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Each chunk is appended in the order it was written, and the whole chunk is always reported
    // as taken.
    qint64 writeData(const char* data, qint64 size) override
    {
        written.append(data, size);
        return size;
    }
};

// piece 0 reads from a buffer, as from a file; otherwise that many bytes
// come per read.
void readBytes(QByteArray bytes, qint64 piece = 0)
{
    // Both devices are opened read-only before ReadDatabase reads from them.
    if (piece > 0) {
        TrickleDevice in(bytes, piece);
        in.open(QIODevice::ReadOnly);
        ReadDatabase(in);
        return;
    }
    // The buffer wraps this function's own copy of the bytes, which stays alive until the read is
    // done.
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    ReadDatabase(in);
}

// A canonical file of many games, several hundred KiB long.
QByteArray manyGames(int games)
{
    // Each game writes six CR LF tag lines and then a blank line: a header cheat and a cheat with
    // two code lines, all carrying the number i. Line lengths therefore grow with i.
    QByteArray bytes;
    for (int i = 0; i < games; ++i) {
        const QByteArray n = QByteArray::number(i);
        bytes += "_S ULUS-" + n + "\r\n_G Game " + n + " [US]\r\n_C0 --- " + n + " ---\r\n_C1 Cheat; "
            + n + "\r\n_L 0x" + n + " 0x1,0x2|\r\n_L 0x0 0x" + n + "\r\n\r\n";
    }
    return bytes;
}

QByteArray writtenBytes()
{
    // A fresh empty buffer each time, so the result holds only what WriteDatabase wrote from the
    // current lists.
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    WriteDatabase(out);
    out.close();
    return bytes;
}

using testfiles::fixture;

// What the rest of the program relies on after any read.
QString brokenInvariant()
{
    // Returns an empty string when every rule holds, or else a message naming the first rule
    // broken.
    const qsizetype games = g::array_game.size();
    if (g::array_id.size() != games || g::array_description.size() != games
        || g::array_code.size() != games || g::array_enabled.size() != games)
        return QStringLiteral("arrays of different lengths");
    // numGames is the last index: 0 for one game and -1 for none.
    if (g::numGames != games - 1)
        return QStringLiteral("numGames %1 for %2 games").arg(g::numGames).arg(games);
    for (qsizetype i = 0; i < games; ++i) {
        // A game's flags and codes must split into as many parts as its names. For example, "A;B",
        // "1,0" and "P,Q|R" each give 2.
        const qsizetype cheats = g::split(g::array_description[i], g::kNameSep).size();
        if (g::split(g::array_enabled[i], g::kFlagSep).size() != cheats
            || g::split(g::array_code[i], g::kCheatSep).size() != cheats)
            return QStringLiteral("game %1: texts out of step").arg(i);
    }
    return {};
}

// Tag lines only: the content of a file, whatever its blank lines and line ends.
QList<QByteArray> tagLines(const QByteArray& file)
{
    QList<QByteArray> lines;
    // CR LF becomes LF before any lone CR does, so each line end of either kind splits only once:
    // "a\r\nb" gives two lines, not three.
    for (const QByteArray& line : QByteArray(file).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
        if (line.startsWith('_'))
            lines.append(line);
    }
    return lines;
}

// The field order matches the data rows, which list ids, titles, names, flags and codes.
struct Arrays {
    QStringList ids, titles, names, flags, codes;
    static Arrays current()
    {
        return {g::array_id, g::array_game, g::array_description, g::array_enabled, g::array_code};
    }
    void install() const
    {
        g::array_id = ids;
        g::array_game = titles;
        g::array_description = names;
        g::array_enabled = flags;
        g::array_code = codes;
        // numGames comes from ids alone, so an empty Arrays installs -1.
        g::numGames = int(ids.size()) - 1;
    }
    // current does not capture numGames, so the defaulted equality compares only the five lists.
    bool operator==(const Arrays&) const = default;
};

// What a failed comparison shows.
char* toString(const Arrays& a)
{
    const QString text = QStringLiteral("ids (%1) titles (%2) names (%3) flags (%4) codes (%5)")
                             .arg(a.ids.join(u'/'), a.titles.join(u'/'), a.names.join(u'/'),
                                  a.flags.join(u'/'), a.codes.join(u'/'));
    return qstrdup(text.toUtf8().constData());
}

} // namespace

// Declared as a metatype so addColumn<Arrays> and QFETCH can carry it.
Q_DECLARE_METATYPE(Arrays)

class TestCheatDb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and before each data row.
    void init() { g::init(); }

    void read_fillsArrays_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Arrays>("arrays");

        // Names join with ';' and flags with ','. Codes join with '|' between cheats and ','
        // between one cheat's lines: cheat A with lines P and Q and cheat B with line R give
        // "P,Q|R".
        QTest::newRow("two cheats with lines")
            << fileOf({"_S ULUS-10041", "_G Title [US]", "_C1 A", "_L P", "_L Q", "_C0 B", "_L R", ""})
            << Arrays{{"ULUS-10041"}, {"Title [US]"}, {"A;B"}, {"1,0"}, {"P,Q|R"}};
        QTest::newRow("lf line ends")
            << fileOf({"_S ULUS-10041", "_G Title [US]", "_C1 A", "_L P", "_L Q", "_C0 B", "_L R", ""}, "\n")
            << Arrays{{"ULUS-10041"}, {"Title [US]"}, {"A;B"}, {"1,0"}, {"P,Q|R"}};
        QTest::newRow("cr line ends")
            << fileOf({"_S ULUS-10041", "_G Title [US]", "_C1 A", "_L P", "_L Q", "_C0 B", "_L R", ""}, "\r")
            << Arrays{{"ULUS-10041"}, {"Title [US]"}, {"A;B"}, {"1,0"}, {"P,Q|R"}};
        QTest::newRow("mixed line ends")
            << QByteArray("_S ULUS-10041\n_G Title [US]\r\n_C1 A\r_L P\n\r_L Q\r\n_C0 B\r\r_L R")
            << Arrays{{"ULUS-10041"}, {"Title [US]"}, {"A;B"}, {"1,0"}, {"P,Q|R"}};
        // A cheat without lines leaves an empty code part, so "|P" holds nothing for A and P for
        // B.
        QTest::newRow("cheat without lines before one with a line")
            << fileOf({"_S X", "_G T", "_C1 A", "_C0 B", "_L P"})
            << Arrays{{"X"}, {"T"}, {"A;B"}, {"1,0"}, {"|P"}};
        QTest::newRow("header cheats around a cheat")
            << fileOf({"_S X", "_G T", "_C0 --- Head ---", "_C1 A", "_L P", "_C0 --- Tail ---"})
            << Arrays{{"X"}, {"T"}, {"--- Head ---;A;--- Tail ---"}, {"0,1,0"}, {"|P|"}};
        QTest::newRow("game without cheats")
            << fileOf({"_S X", "_G T", ""})
            << Arrays{{"X"}, {"T"}, {""}, {""}, {""}};
        // _C without a digit reads as flag 0, while _C0 and _C1 give their digit.
        QTest::newRow("three cheat tags")
            << fileOf({"_S X", "_G T", "_C A", "_C0 A", "_C1 A"})
            << Arrays{{"X"}, {"T"}, {"A;A;A"}, {"0,0,1"}, {"||"}};
        // Exactly one character after the tag is skipped, whatever it is, so x, -, a tab and = all
        // act as the space.
        QTest::newRow("character after the tag skipped unread")
            << fileOf({"_SxID", "_G-Title", "_C1xName", "_C0\tOther", "_L=0x1 0x2"})
            << Arrays{{"ID"}, {"Title"}, {"Name;Other"}, {"1,0"}, {"|0x1 0x2"}};
        // A cheat's only code line, empty, is not the same as no line.
        const QString emptyLine(g::kEmptyCodeLine);
        // A lone empty _L is stored as kEmptyCodeLine, while a cheat with no _L keeps an empty
        // part. A bare _C1 is one cheat with an empty name.
        QTest::newRow("tags alone give empty texts")
            << fileOf({"_S", "_G", "_C1", "_L"})
            << Arrays{{""}, {""}, {""}, {"1"}, {emptyLine}};
        // "_C " and "_C0 " give two cheats with empty names, so names is ";".
        QTest::newRow("tags and one character give empty texts")
            << fileOf({"_S ", "_G ", "_C ", "_C0 ", "_L "})
            << Arrays{{""}, {""}, {";"}, {"0,0"}, {"|" + emptyLine}};
        // A's single empty line becomes kEmptyCodeLine. B has no part text. C's empty line is
        // followed by P, so it stays an empty part: ",P".
        QTest::newRow("only code line empty, then more cheats")
            << fileOf({"_S X", "_G T", "_C1 A", "_L ", "_C0 B", "_C1 C", "_L ", "_L P"})
            << Arrays{{"X"}, {"T"}, {"A;B;C"}, {"1,0,1"}, {emptyLine + "||,P"}};
        // _Cx, _C2 and a bare _C start no cheat, so the later _L Q still joins A's lines.
        QTest::newRow("cheat tag with another character ignored")
            << fileOf({"_S X", "_G T", "_C1 A", "_L P", "_Cx B", "_C2 C", "_C", "_L Q"})
            << Arrays{{"X"}, {"T"}, {"A"}, {"1"}, {"P,Q"}};
        // Tags are read in either case, and their text keeps its case.
        QTest::newRow("lower case tags")
            << fileOf({"_s ulus-1", "_g t", "_c1 a", "_l p", "_c b"})
            << Arrays{{"ulus-1"}, {"t"}, {"a;b"}, {"1,0"}, {"p|"}};
        // Lines that do not start with a tag are skipped, indented ones included, and so is the
        // unknown _X. _S Y starts a second game with empty texts; __S Z starts none.
        QTest::newRow("other lines ignored")
            << fileOf({"# made by hand", "_S X", "", "; note", "_G T", " _C1 indented", "C1 A", "_C1 A",
                       "   ", "_X what", "_L P", "", "", "_S Y", "__S Z"})
            << Arrays{{"X", "Y"}, {"T", ""}, {"A", ""}, {"1", ""}, {"P", ""}};
        // Only _S ends a game, so B has empty texts between A's and C's.
        QTest::newRow("three games without blank lines")
            << fileOf({"_S A", "_G a", "_C1 x", "_L 1", "_S B", "_G b", "_S C", "_G c", "_C0 y"})
            << Arrays{{"A", "B", "C"}, {"a", "b", "c"}, {"x", "", "y"}, {"1", "", "0"}, {"1", "", ""}};
        // The byte-order mark is skipped and does not become part of the first id.
        QTest::newRow("byte-order mark before the first game")
            << QByteArray("\xEF\xBB\xBF") + fileOf({"_S ULUS-10041", "_G First", "", "_S ULUS-10042", "_G Second"})
            << Arrays{{"ULUS-10041", "ULUS-10042"}, {"First", "Second"}, {"", ""}, {"", ""}, {"", ""}};
        // No game line means no game, and numGames is checked as -1.
        QTest::newRow("empty file") << QByteArray() << Arrays{};
        QTest::newRow("file of line ends") << QByteArray("\r\n\r\n\n\r") << Arrays{};
        QTest::newRow("no game line")
            << fileOf({"_G T", "_C1 A", "_L P"})
            << Arrays{};
        QTest::newRow("tag lines before the first game ignored")
            << fileOf({"_G Orphan", "_C1 A", "_L P", "_S X", "_G T"})
            << Arrays{{"X"}, {"T"}, {""}, {""}, {""}};
        // Code lines before any cheat go into an unnamed cheat with flag 0 ahead of A, so names
        // starts with an empty name.
        QTest::newRow("code line before the first cheat kept in a cheat of its own")
            << fileOf({"_S X", "_G T", "_L P", "_L Q", "_C1 A", "_L R"})
            << Arrays{{"X"}, {"T"}, {";A"}, {"0,1"}, {"P,Q|R"}};
        QTest::newRow("game without title line")
            << fileOf({"_S X", "_C1 A", "_S Y", "_G T"})
            << Arrays{{"X", "Y"}, {"", "T"}, {"A", ""}, {"1", ""}, {"", ""}};
        QTest::newRow("two title lines, the last holds")
            << fileOf({"_S X", "_G First", "_C1 A", "_G Second"})
            << Arrays{{"X"}, {"Second"}, {"A"}, {"1"}, {""}};
        QTest::newRow("last line without line end")
            << QByteArray("_S X\r\n_G T\r\n_C1 A\r\n_L P")
            << Arrays{{"X"}, {"T"}, {"A"}, {"1"}, {"P"}};
        // Each byte above 127 maps to one character, so each expected text has as many characters
        // as its bytes.
        QTest::newRow("high-bit bytes")
            << fileOf({"_S ULJM-05054", "_G \x83\x82\x83\x93 [JP]", "_C1 Caf\x8e \xdb", "_L 0x1 \xf0"})
            << Arrays{{"ULJM-05054"}, {QStringLiteral(u"\u00C9\u00C7\u00C9\u00EC [JP]")}, {QStringLiteral(u"Caf\u00E9 \u20AC")}, {"1"}, {QStringLiteral(u"0x1 \uF8FF")}};
        const QByteArray longTitle(70000, 'x');
        QTest::newRow("line longer than a read")
            << QByteArray("_S X\r\n_G ") + longTitle + "\r\n_C1 A\r\n_L P\r\n"
            << Arrays{{"X"}, {QString::fromLatin1(longTitle)}, {"A"}, {"1"}, {"P"}};
        // The CR is the 65536th byte, where reading in 64 KiB pieces would cut.
        const QByteArray pad(65536 - 10, 'y');
        // The 9 bytes before the pad plus the 65526 bytes of pad put the CR at byte 65536 and its
        // LF at byte 65537.
        QTest::newRow("cr lf across reads")
            << QByteArray("_S X\r\n_G ") + pad + "\r\n_C1 A\r\n_L P"
            << Arrays{{"X"}, {QString::fromLatin1(pad)}, {"A"}, {"1"}, {"P"}};
        // Here the prefix is 8 bytes and the pad plus "y" is 65527, so the lone CR again falls on
        // byte 65536 and is followed by '_'.
        QTest::newRow("cr across reads")
            << QByteArray("_S X\r_G ") + pad + "y\r_C1 A\r_L P"
            << Arrays{{"X"}, {QString::fromLatin1(pad + "y")}, {"A"}, {"1"}, {"P"}};
        // Titles keep separators as they are. Names and code lines store them through protectName
        // and protectCodeLine, so each still splits as one part.
        QTest::newRow("separators inside a name and a line")
            << fileOf({"_S X", "_G T;1,2|3", "_C1 Money; all, slots|", "_L 0x1,0x2|0x3", "_L 0x4", "_C0 B"})
            << Arrays{{"X"}, {"T;1,2|3"}, {g::protectName("Money; all, slots|") + ";B"}, {"1,0"}, {g::protectCodeLine("0x1,0x2|0x3") + ",0x4|"}};
    }
    void read_fillsArrays()
    {
        QFETCH(QByteArray, file);
        QFETCH(Arrays, arrays);

        // Piece 0 reads from a buffer, and pieces of 1 and 7 bytes cut lines and CR LF pairs at
        // every point; all three must give the same lists.
        for (const qint64 piece : {0, 1, 7}) {
            g::init();
            readBytes(file, piece);

            QCOMPARE(Arrays::current(), arrays);
            const QString broken = brokenInvariant();
            QVERIFY2(broken.isEmpty(), qPrintable(broken));
        }
    }

    void read_replacesThePreviousDatabase()
    {
        Arrays{{"A", "B"}, {"a", "b"}, {"x", "y"}, {"1", "0"}, {"p", "q"}}.install();
        // The extra code entry leaves the lists of unequal length, and the read must still replace
        // all of them.
        g::array_code.append("unequal");

        readBytes(fileOf({"_S C", "_G c"}));

        QCOMPARE(Arrays::current(), (Arrays{{"C"}, {"c"}, {""}, {""}, {""}}));
        QCOMPARE(g::numGames, 0);
    }

    void read_keepsTheFirstLineEnd_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("lineEnd");
        // Only the first line end is kept, whatever follows it.
        QTest::newRow("lf") << QByteArray("_S X\n_G T\r\n") << QByteArray("\n");
        QTest::newRow("cr") << QByteArray("_S X\r_G T\r\n") << QByteArray("\r");
        QTest::newRow("cr lf") << QByteArray("_S X\r\n_G T\n") << QByteArray("\r\n");
        // A CR with nothing after it counts as CR, even when it is read alone.
        QTest::newRow("cr at the very end") << QByteArray("_S X\r") << QByteArray("\r");
        // With no line end at all, the value becomes CR LF rather than keeping the earlier value.
        QTest::newRow("none") << QByteArray("_S X") << QByteArray("\r\n");
        QTest::newRow("empty file") << QByteArray() << QByteArray("\r\n");
    }
    void read_keepsTheFirstLineEnd()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, lineEnd);
        for (const qint64 piece : {0, 1}) {
            // Set to CR first, so rows that expect CR LF show that the read wrote the value.
            g::dbLineEnd = "\r";  // left by an earlier file
            readBytes(file, piece);
            QCOMPARE(g::dbLineEnd, lineEnd);
        }
    }

    void write_givesLines_data()
    {
        QTest::addColumn<Arrays>("arrays");
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<QByteArray>("file");

        // Each game ends with a blank line. Each cheat writes _C with its flag, then one _L for
        // each code line.
        QTest::newRow("two games")
            << Arrays{{"ULUS-1", "ULES-2"}, {"A [US]", "B [EU]"}, {"A;B", "C"}, {"1,0", "0"}, {"P,Q|R", "S"}}
            << QByteArray("\r\n")
            << fileOf({"_S ULUS-1", "_G A [US]", "_C1 A", "_L P", "_L Q", "_C0 B", "_L R", "",
                       "_S ULES-2", "_G B [EU]", "_C0 C", "_L S", ""});
        QTest::newRow("lf line end")
            << Arrays{{"X"}, {"T"}, {"A"}, {"1"}, {"P"}} << QByteArray("\n") << fileOf({"_S X", "_G T", "_C1 A", "_L P", ""}, "\n");
        QTest::newRow("game without cheats written without cheat lines")
            << Arrays{{"X"}, {"T"}, {""}, {""}, {""}} << QByteArray("\r\n") << fileOf({"_S X", "_G T", ""});
        // A trailing empty name writes "_C0 " with nothing after it.
        QTest::newRow("cheat without lines written without line")
            << Arrays{{"X"}, {"T"}, {"Head;A;"}, {"0,1,0"}, {"|P|"}} << QByteArray("\r\n")
            << fileOf({"_S X", "_G T", "_C0 Head", "_C1 A", "_L P", "_C0 ", ""});
        // A cheat beyond the end of the flags list is written with flag 0.
        QTest::newRow("a cheat without its flag written with flag zero")
            << Arrays{{"X"}, {"T"}, {"A;B"}, {"1"}, {"P|Q"}} << QByteArray("\r\n")
            << fileOf({"_S X", "_G T", "_C1 A", "_L P", "_C0 B", "_L Q", ""});
        QTest::newRow("a named cheat of a game that had none, without flag or lines")
            << Arrays{{"X"}, {"T"}, {"A"}, {""}, {""}} << QByteArray("\r\n") << fileOf({"_S X", "_G T", "_C0 A", ""});
        QTest::newRow("one cheat with empty name and flag zero")
            << Arrays{{"X"}, {"T"}, {""}, {"0"}, {""}} << QByteArray("\r\n") << fileOf({"_S X", "_G T", "_C0 ", ""});
        QTest::newRow("empty code line inside a cheat")
            << Arrays{{"X"}, {"T"}, {"A"}, {"1"}, {"P,,Q"}} << QByteArray("\r\n")
            << fileOf({"_S X", "_G T", "_C1 A", "_L P", "_L ", "_L Q", ""});
        // kEmptyCodeLine writes one empty _L, while an empty code part writes no _L at all.
        QTest::newRow("a cheat's only code line empty")
            << Arrays{{"X"}, {"T"}, {"A;B"}, {"1,0"}, {QString(g::kEmptyCodeLine) + "|"}} << QByteArray("\r\n")
            << fileOf({"_S X", "_G T", "_C1 A", "_L ", "_C0 B", ""});
        // Protected separators are written back as the plain characters.
        QTest::newRow("stored separators written as the file's own")
            << Arrays{{"X"}, {"T"}, {g::protectName("M;N") + ";B"}, {"1,0"}, {g::protectCodeLine("0x1,0x2|3") + "|"}} << QByteArray("\r\n")
            << fileOf({"_S X", "_G T", "_C1 M;N", "_L 0x1,0x2|3", "_C0 B", ""});
        // A character with no single-byte form in the file's encoding is written as '?'.
        QTest::newRow("characters outside mac roman")
            << Arrays{{"X"}, {QStringLiteral(u"\u30CD\u00E9 [JP]")}, {QStringLiteral(u"\u20AC")}, {"1"}, {"P"}}
            << QByteArray("\r\n") << fileOf({"_S X", "_G ?\x8e [JP]", "_C1 \xdb", "_L P", ""});
        QTest::newRow("no games") << Arrays{} << QByteArray("\r\n") << QByteArray();
    }
    void write_givesLines()
    {
        QFETCH(Arrays, arrays);
        QFETCH(QByteArray, lineEnd);
        QFETCH(QByteArray, file);
        arrays.install();
        // tempDesc and the lists are checked after the write, so writing must leave both
        // unchanged.
        g::tempDesc = {"kept"};
        // The line end the writer uses comes from g::dbLineEnd.
        g::dbLineEnd = lineEnd;

        QCOMPARE(writtenBytes(), file);
        QCOMPARE(Arrays::current(), arrays);
        QCOMPARE(g::tempDesc, QStringList{"kept"});
    }

    void flaglessCheat_isWrittenWithFlagZero()
    {
        // A flagless _C reads as flag 0, so it is written back as _C0.
        readBytes(fileOf({"_S X", "_G T", "_C A", "_L P", ""}));
        QCOMPARE(writtenBytes(), fileOf({"_S X", "_G T", "_C0 A", "_L P", ""}));
    }

    void readThenWrite_keepsTheFileByteForByte_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("canonical fixture") << fixture("canonical.db");
        QTest::newRow("lf") << fileOf({"_S X", "_G T", "_C1 A", "_L P", "", "_S Y", "_G U", ""}, "\n");
        QTest::newRow("cr") << fileOf({"_S X", "_G T", "_C1 A", "_L P", "", "_S Y", "_G U", ""}, "\r");
        QTest::newRow("header cheats and games without cheats")
            << fileOf({"_S X", "_G T", "_C0 --", "_C1 A", "_L P", "_C0 --", "", "_S Y", "_G U", "",
                       "_S Z", "_G V", "_C0 ", ""});
        QTest::newRow("empty code lines inside a cheat")
            << fileOf({"_S X", "_G T", "_C1 A", "_L ", "_L P", "_L ", ""});
        QTest::newRow("a cheat's only code line empty")
            << fileOf({"_S X", "_G T", "_C1 A", "_L ", "", "_S Y", "_G U", "_C0 ", "_L ", "_C1 B", "_C0 C", "_L ", ""});
        QTest::newRow("separators and high bytes")
            << fileOf({"_S X;,|", "_G \x83\x82;,| [JP]", "_C1 ;;", "_L ,|,", "_L |", "_C0 \xdb;\xf0", "_L ,", ""});
        // All 254 bytes other than CR and LF must survive a title's read and write, so the byte
        // mapping must work one to one in both directions.
        QTest::newRow("every byte in a title")
            << [] {
                   QByteArray title;
                   for (int b = 0; b < 256; ++b) {
                       if (b != '\r' && b != '\n')
                           title.append(char(b));
                   }
                   return QByteArray("_S X\r\n_G ") + title + "\r\n\r\n";
               }();
        QTest::newRow("empty file") << QByteArray();
        // A byte-order mark that was read is written back.
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBF") + fileOf({"_S X", "_G T", "_C1 A", "_L P", "", "_S Y", "_G U", ""});
        QTest::newRow("many games across reads") << manyGames(3000);
    }
    void readThenWrite_keepsTheFileByteForByte()
    {
        QFETCH(QByteArray, file);
        readBytes(file);
        QCOMPARE(writtenBytes(), file);
    }

    void realWorldFile_keepsEveryGameCheatAndLine()
    {
        const QByteArray file = fixture("realworld.db");
        readBytes(file);

        // numGames 3 means four games.
        QCOMPARE(g::numGames, 3);
        QCOMPARE(g::array_game[1], decodeTitle());
        QCOMPARE(g::array_description[0],
                 QStringLiteral("--- Player ---;Infinite Health;") + g::protectName("Max Money; all save slots")
                     + QStringLiteral(";--- Vehicles ---;Car Health, Bike|Boat Health"));
        QCOMPARE(g::array_enabled[0], QStringLiteral("0,1,0,0,0"));
        QCOMPARE(g::array_code[0],
                 QStringLiteral("|0x2055e2a4 0x00000064,0x2055e2a8 0x00000064|0x20475c00 0x05f5e0ff||0x0045a4b0 0x000003e8"));
        QCOMPARE(g::array_description[2], QStringLiteral("--- Header only ---"));
        QCOMPARE(g::array_code[3], QString());

        const QByteArray written = writtenBytes();
        // Only tag lines are compared, so blank lines and line ends may differ from the fixture.
        QCOMPARE(tagLines(written), tagLines(file));
        QVERIFY(written.contains("[US]\r\n_C0 --- Player ---\r\n_C1 Infinite Health\r\n"));
        // The written file ends with the last game's blank line.
        QVERIFY(written.endsWith("_S NPUH-10001\r\n_G Homebrew [??]\r\n\r\n"));
    }

    void byteOrderMark_belongsToTheFileReadLast()
    {
        const QByteArray file = fileOf({"_S X", "_G T", ""});
        // The second read, which has no mark, must clear the first read's mark.
        readBytes("\xEF\xBB\xBF" + file);
        readBytes(file);
        QCOMPARE(writtenBytes(), file);
    }

    void holdsGame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("holdsGame");
        QTest::newRow("empty") << QByteArray() << false;
        // "_S" in the middle of a line does not count as a game line.
        QTest::newRow("plain text") << QByteArray("Dear diary,\r\nno games _S here.\r\n") << false;
        QTest::newRow("tag lines without a game") << fileOf({"_G T", "_C1 A", "_L P"}) << false;
        QTest::newRow("first line") << QByteArray("_S X") << true;
        QTest::newRow("lower case") << QByteArray("_s x\n") << true;
        QTest::newRow("after other lines, LF") << QByteArray("x\n\n_S A\n") << true;
        QTest::newRow("after other lines, CR") << QByteArray("x\r_S A\r") << true;
        QTest::newRow("after a byte-order mark") << QByteArray("\xEF\xBB\xBF_S X\r\n") << true;
        QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << false;
        // In UTF-16 the tag's bytes are separated by zero bytes, so no game line is found.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE_\0S\0 \0X\0\r\0\n\0_\0S\0", 18) << false;
    }
    void holdsGame()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, holdsGame);
        QCOMPARE(HoldsGame(bytes), holdsGame);
    }

    void readWriteReadWrite_writesAreIdentical_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("real-world fixture") << fixture("realworld.db");
        QTest::newRow("outside the format")
            << fileOf({"_L orphan", "_S X", "_C lone", "_L P", "_G A", "_G B", "_S Y", "_L Q", "_Cz", "junk"}, "\n");
    }
    void readWriteReadWrite_writesAreIdentical()
    {
        QFETCH(QByteArray, file);
        // After one read and write the bytes are canonical. Reading them back gives the same
        // lists, and writing again gives the same bytes, even for a file outside the format.
        readBytes(file);
        const Arrays firstRead = Arrays::current();
        const QByteArray firstWrite = writtenBytes();
        readBytes(firstWrite);
        QCOMPARE(Arrays::current(), firstRead);
        QCOMPARE(writtenBytes(), firstWrite);
    }

    void read_fromABufferAtItsPosition_readsTheRest()
    {
        const QByteArray readBefore = fileOf({"_S SKIPPED", "_G Skipped", "_C1 B", "_L Q"});
        QByteArray bytes = readBefore + fileOf({"_S X", "_G T", "_C1 A", "_L P"});
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        // The read starts at the device's position, not at zero, so the skipped game stays unread.
        QVERIFY(in.seek(readBefore.size()));

        ReadDatabase(in);

        QCOMPARE(Arrays::current(), (Arrays{{"X"}, {"T"}, {"A"}, {"1"}, {"P"}}));
        QVERIFY(in.atEnd());
        // Reading runs to the end of the buffer.
        QCOMPARE(in.pos(), bytes.size());
    }

    void write_toAnotherDevice_givesTheSameBytes()
    {
        readBytes(manyGames(3000));
        RecordingDevice out;
        out.open(QIODevice::WriteOnly);

        WriteDatabase(out);

        // Writing to a device that is not a QBuffer gives the same bytes.
        QCOMPARE(out.written, manyGames(3000));
    }

    // Bytes before the position stay, and so do bytes past the written end.
    void write_intoABufferAtItsPosition_keepsTheBytesAround_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray game = fileOf({"_S X", "_G T", "_C1 A", "_L P", ""});
        const QByteArray longer(game.size() + 10, 'z');
        QTest::newRow("empty buffer") << QByteArray() << qint64(0) << game;
        QTest::newRow("at the end") << QByteArray("head") << qint64(4) << "head" + game;
        QTest::newRow("over shorter bytes") << QByteArray("head-tail") << qint64(4) << "head" + game;
        // The last 10 bytes past the written end remain, because the buffer is overwritten in
        // place rather than truncated.
        QTest::newRow("over longer bytes")
            << "head" + longer << qint64(4) << "head" + game + longer.right(10);
    }
    void write_intoABufferAtItsPosition_keepsTheBytesAround()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, position);
        QFETCH(QByteArray, expected);
        Arrays{{"X"}, {"T"}, {"A"}, {"1"}, {"P"}}.install();
        QBuffer out(&bytes);
        out.open(QIODevice::ReadWrite);
        QVERIFY(out.seek(position));

        WriteDatabase(out);

        QCOMPARE(bytes, expected);
        // Afterwards the position is the start position plus the written file's length.
        QCOMPARE(out.pos(), position + fileOf({"_S X", "_G T", "_C1 A", "_L P", ""}).size());
    }

    void write_intoABufferWithRoomToSpare_givesTheFile()
    {
        const QByteArray file = manyGames(3000);
        readBytes(file);
        QByteArray bytes;
        // The buffer has room for only half the file, so it must grow during the write.
        bytes.reserve(file.size() / 2);
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);

        WriteDatabase(out);

        QCOMPARE(bytes, file);
        QCOMPARE(out.pos(), file.size());
    }

    void writtenDatabase_readsBackIntoTheSameArrays()
    {
        // Separators in a title, a game with no cheats, an empty name, empty code parts and
        // protected separators must all come back the same.
        const Arrays db{{"ULUS-1", "ULJM-2", "ULES-3"},
                        {"Typed; title, here| [US]", QStringLiteral(u"Caf\u00E9 [JP]"), "Empty [EU]"},
                        {g::protectName("a;b") + ";;Header", "", "Solo"},
                        {"1,0,0", "", "1"},
                        {g::protectCodeLine("0x1,0x2") + ",0x3||", "", ",0x9"}};
        db.install();
        readBytes(writtenBytes());
        QCOMPARE(Arrays::current(), db);
    }

private:
    // The expected title of game 1 in realworld.db.
    static QString decodeTitle()
    {
        // The Shift-JIS bytes of the fixture's Japanese title, read as Mac OS Roman.
        return QStringLiteral(u"\u00C9\u00C7\u00C9\u00EC\u00C9X\u00C9^\u00C5[\u00C9n\u00C9\u00EC\u00C9^\u00C5[ [JP]");
    }
};

ZEMBRIN_TEST_MAIN(TestCheatDb)
#include "tst_cheatdb.moc"
