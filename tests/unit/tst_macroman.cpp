/*
 * Checks the Mac OS Roman conversion pair. decodeMacRoman turns each byte into one UTF-16
 * character, and encodeMacRoman turns each character back into one byte, writing '?' for
 * characters outside the set. The tests show that the 256 bytes map to 256 distinct characters, so
 * any byte string survives a decode-then-encode trip. They also spot-check single table entries,
 * move a high byte through ASCII runs of many lengths, and cover the buffer overloads and the
 * replaced flag.
 */
#include "database/macroman.h"
#include "tests/support/testmain.h"

#include <QSet>

class TestMacRoman : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init before every test function, so each test starts from the globals' start
    // values.
    void init() { g::init(); }

    void allBytes_decodeToDistinctCharactersAndEncodeBack()
    {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
        // One character per byte is required: 256 bytes in, 256 UTF-16 units out.
        const QString text = decodeMacRoman(bytes);
        QCOMPARE(text.size(), 256);
        QSet<char16_t> seen;
        for (QChar c : text)
            seen.insert(c.unicode());
        // A set of 256 distinct code units shows no two bytes share a character, which is what
        // lets the encode below return exactly the input bytes.
        QCOMPARE(seen.size(), 256);
        QCOMPARE(encodeMacRoman(text), bytes);
    }

    // The rows cover control bytes and ASCII that pass through unchanged, plus high bytes at the
    // table's start (0x80), end (0xFF) and in between, including targets beyond Latin-1 such as
    // U+2022 and the private-use U+F8FF.
    void byte_decodesToItsCharacter_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("nul") << 0x00 << 0x0000;
        QTest::newRow("tab") << 0x09 << 0x0009;
        QTest::newRow("letter") << 0x41 << 0x0041;
        QTest::newRow("delete") << 0x7F << 0x007F;
        QTest::newRow("first high byte") << 0x80 << 0x00C4;
        QTest::newRow("e acute") << 0x8E << 0x00E9;
        QTest::newRow("bullet") << 0xA5 << 0x2022;
        QTest::newRow("omega") << 0xBD << 0x03A9;
        QTest::newRow("no-break space") << 0xCA << 0x00A0;
        QTest::newRow("euro sign") << 0xDB << 0x20AC;
        QTest::newRow("fi ligature") << 0xDE << 0xFB01;
        QTest::newRow("apple logo") << 0xF0 << 0xF8FF;
        QTest::newRow("last byte") << 0xFF << 0x02C7;
    }
    void byte_decodesToItsCharacter()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        // char(byte) narrows 0x80..0xFF to negative chars, but the array still holds the intended
        // byte value.
        const QByteArray bytes(1, char(byte));
        QCOMPARE(decodeMacRoman(bytes), QString(QChar(unicode)));
        // Each row is checked in both directions, so every listed entry is a decode and an encode
        // case.
        QCOMPARE(encodeMacRoman(QString(QChar(unicode))), bytes);
    }

    // Long ASCII runs go through a faster path: a high byte anywhere in
    // a run, and runs of every length around its block size, decode right.
    void highByteAtEveryPosition_decodesAndEncodesBack()
    {
        // Every length from 1 to 20 and every position in it are tried; for example, length 3 with
        // at 1 gives the bytes "a\x8Ea", which must decode to "aéa" and encode back.
        for (int length = 1; length <= 20; ++length) {
            for (int at = 0; at < length; ++at) {
                QByteArray bytes(length, 'a');
                bytes[at] = char(0x8E);
                QString expected(length, u'a');
                expected[at] = QChar(0x00E9);
                const QString text = decodeMacRoman(bytes);
                QCOMPARE(text, expected);
                QCOMPARE(encodeMacRoman(text), bytes);
            }
        }
    }

    // Because the mapping is one-to-one, bytes written in another encoding come back byte for
    // byte, even though the decoded text shows the wrong characters.
    void otherEncodingsBytes_comeBackUnchanged()
    {
        // A Shift-JIS title and a UTF-8 one, read as Mac OS Roman.
        const QByteArray sjis("\x83\x82\x83\x93\x83\x58\x83\x5e\x81\x5b [JP]");
        const QByteArray utf8("Pok\xc3\xa9mon \xe3\x83\xa2");
        QCOMPARE(encodeMacRoman(decodeMacRoman(sjis)), sjis);
        QCOMPARE(encodeMacRoman(decodeMacRoman(utf8)), utf8);
    }

    // Each character outside the set becomes exactly one '?'. A surrogate pair counts as one
    // character, and a lone surrogate of either half still yields one '?'. The last row puts the
    // unknown character inside a long ASCII run.
    void characterOutsideTheSet_encodesAsQuestionMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("hiragana") << QStringLiteral(u"a\u3042b") << QByteArray("a?b");
        QTest::newRow("currency sign") << QStringLiteral(u"\u00A4") << QByteArray("?");
        QTest::newRow("fullwidth semicolon") << QStringLiteral(u"\uFF1B") << QByteArray("?");
        QTest::newRow("emoji is one character")
            << QStringLiteral(u"x\U0001F600y") << QByteArray("x?y");
        QTest::newRow("lone high surrogate")
            << QString(QChar(0xD83D)) + u'z' << QByteArray("?z");
        QTest::newRow("lone low surrogate")
            << QString(QChar(0xDE00)) + u'z' << QByteArray("?z");
        QTest::newRow("in a long ascii run")
            << QStringLiteral(u"0x00000000 \u4E00x00000000") << QByteArray("0x00000000 ?x00000000");
    }
    void characterOutsideTheSet_encodesAsQuestionMark()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeMacRoman(text), bytes);
    }

    // The buffer has room for 8 UTF-16 units ("Café " is 5, the emoji 2, "!" 1). Only 7 bytes are
    // written because the emoji's two units give one '?', so the last '#' is left alone and the
    // return value is 7.
    void encodeIntoBuffer_writesOneBytePerCharacter()
    {
        const QString text = QStringLiteral(u"Caf\u00E9 \U0001F600!");
        QByteArray out(text.size(), '#');
        bool replaced = false;
        const qsizetype written = encodeMacRoman(text, out.data(), &replaced);
        QCOMPARE(written, 7);
        QCOMPARE(out, QByteArray("Caf\x8e ?!#"));
        QVERIFY(replaced);
    }

    // The flag is true only when a character was turned into '?': a typed '?', long ASCII input
    // and non-ASCII Mac Roman characters such as € and U+F8FF all leave it false.
    void replaced_tellsWhetherACharacterBecameQuestionMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("ascii") << QStringLiteral("0x00000000 0x0000ffff") << false;
        QTest::newRow("question mark typed") << QStringLiteral("Who?") << false;
        QTest::newRow("mac roman letters") << QStringLiteral(u"Caf\u00E9 \u20AC\uF8FF") << false;
        QTest::newRow("fullwidth comma") << QStringLiteral(u"0x1\uFF0C0x2") << true;
        QTest::newRow("kana") << QStringLiteral(u"\u30CD") << true;
    }
    void replaced_tellsWhetherACharacterBecameQuestionMark()
    {
        QFETCH(QString, text);
        QFETCH(bool, replaced);
        bool wasReplaced = false;
        // Only the flag is checked; the encoded bytes are not used.
        encodeMacRoman(text, &wasReplaced);
        QCOMPARE(wasReplaced, replaced);
    }

    // Five input bytes fill five slots, and the sixth keeps its '#', so the call writes no
    // terminator or padding.
    void decodeIntoBuffer_writesOneCharacterPerByte()
    {
        char16_t out[6] = {u'#', u'#', u'#', u'#', u'#', u'#'};
        decodeMacRoman("Caf\x8e\xdb", out);
        QCOMPARE(QStringView(out, 6), QStringView(u"Caf\u00E9\u20AC#"));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included at the end
// of the file.
ZEMBRIN_TEST_MAIN(TestMacRoman)
#include "tst_macroman.moc"
