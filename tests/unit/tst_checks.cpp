/*
 * Pins down three editor input checks with data-driven QtTest cases: CodeLineAccepted for a code
 * line, TypedTextStorable for text typed into a field given what the field held before, and
 * GameIdAccepted for a game id. Each *_data slot fills a table of named rows. QtTest then runs the
 * matching slot once per row, and that slot fetches the columns and compares the check's verdict
 * with the expected one.
 */
#include "editor/checks.h"
#include "tests/support/testmain.h"

class TestChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before each run of a test function, once per data row, so every case
    // starts from what g::init sets up.
    void init() { g::init(); }

    void codeLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The rows show the accepted shape: two ten-character words, each with x or X second,
        // joined by exactly one space, then either the end or a space and anything.
        QTest::newRow("zeros") << "0x00000000 0x00000000" << true;
        QTest::newRow("hex digits") << "0x08912A4C 0x0000FFFF" << true;
        // Only the length and the x in second place are checked, so the other characters need not
        // be hex digits.
        QTest::newRow("other characters") << "9xGHIJKLMN Zx-+*/?!#$" << true;
        QTest::newRow("capital X") << "0X00000000 0X00000000" << true;
        QTest::newRow("trailing space") << "0x00000000 0x00000000 " << true;
        QTest::newRow("third word") << "0x00000000 0x00000000 anything" << true;
        // A second space, a leading space or a tab breaks the one-space separator.
        QTest::newRow("two spaces between") << "0x00000000  0x00000000" << false;
        QTest::newRow("leading space") << " 0x00000000 0x00000000" << false;
        // A first word alone fails even with its trailing space, because a second ten-character
        // word must follow.
        QTest::newRow("single word") << "0x00000000" << false;
        QTest::newRow("single word, trailing space") << "0x00000000 " << false;
        QTest::newRow("empty") << "" << false;
        // With eleven characters, the extra one stands where the space or the end must be.
        QTest::newRow("first word 9") << "0x0000000 0x00000000" << false;
        QTest::newRow("first word 11") << "0x000000000 0x00000000" << false;
        QTest::newRow("second word 9") << "0x00000000 0x0000000" << false;
        QTest::newRow("second word 11") << "0x00000000 0x000000000" << false;
        QTest::newRow("first without x") << "0000000000 0x00000000" << false;
        QTest::newRow("second without x") << "0x00000000 0y00000000" << false;
        QTest::newRow("tab between") << "0x00000000\t0x00000000" << false;
    }
    void codeLine()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(CodeLineAccepted(text), accepted);
    }

    void typedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("storable");
        // ASCII, é, the euro sign and U+F8FF pass, while Japanese, Cyrillic, an emoji and a
        // combining accent do not.
        QTest::newRow("ASCII") << "Max Money" << "" << true;
        QTest::newRow("empty") << "" << "Old" << true;
        QTest::newRow("e acute") << QStringLiteral(u"Pokémon") << "" << true;
        QTest::newRow("euro and Apple logo") << QStringLiteral(u"\u20AC \uF8FF") << "" << true;
        QTest::newRow("Japanese") << QStringLiteral(u"ドラゴン") << "" << false;
        QTest::newRow("Cyrillic") << QStringLiteral(u"Дракон") << "" << false;
        QTest::newRow("emoji") << QStringLiteral(u"Fire \U0001F525") << "" << false;
        QTest::newRow("e and a combining accent") << QStringLiteral(u"Pokemon\u0301") << "" << false;
        // A fullwidth semicolon typed over a plain one is refused, because the look-alike counts
        // as new text.
        QTest::newRow("fullwidth semicolon typed") << QStringLiteral(u"a\uFF1Bb") << "a;b" << false;
        // Text equal to what the field held passes even with a character that could not be typed,
        // but any change puts the whole text back under the check.
        QTest::newRow("unchanged, with a look-alike") << QStringLiteral(u"a\uFF1Bb") << QStringLiteral(u"a\uFF1Bb") << true;
        QTest::newRow("changed, keeping a look-alike") << QStringLiteral(u"a\uFF1Bbc") << QStringLiteral(u"a\uFF1Bb") << false;
        // Every line end the reader knows would split the field's line.
        QTest::newRow("LF") << "Max\n_S ULUS-66666" << "Max" << false;
        QTest::newRow("CR") << "Max\r_C1 Injected" << "Max" << false;
        QTest::newRow("CR LF at the end") << "Max\r\n" << "Max" << false;
        // A line end is refused even unchanged, unlike a look-alike or a NUL.
        QTest::newRow("unchanged, with a line end") << "Max\n" << "Max\n" << false;
        QTest::newRow("tab, separators and spaces") << " a\tb;c|d,e " << "" << true;
        QTest::newRow("line-end look-alikes outside Mac OS Roman")
            << QStringLiteral(u"a\u2028b\u0085c") << "" << false;
        // A NUL ends the text for a reader in C; the other controls are no
        // text either. A tab is.
        QTest::newRow("NUL") << QStringLiteral(u"n\u0000g") << "ng" << false;
        QTest::newRow("escape") << QStringLiteral(u"a\u001Bb") << "" << false;
        QTest::newRow("unit separator") << QStringLiteral(u"a\u001F") << "" << false;
        QTest::newRow("start of heading") << QStringLiteral(u"\u0001a") << "" << false;
        QTest::newRow("tab alone") << "\t" << "" << true;
        QTest::newRow("space, the first character after them") << " " << "" << true;
        // DEL (0x7F) passes, because the control check covers only characters below the space,
        // apart from the tab.
        QTest::newRow("delete, no control below space") << QStringLiteral(u"a\u007Fb") << "" << true;
        // What a file held is kept as long as it is not changed.
        QTest::newRow("unchanged, with a NUL") << QStringLiteral(u"n\u0000g") << QStringLiteral(u"n\u0000g") << true;
        QTest::newRow("changed, keeping a NUL") << QStringLiteral(u"n\u0000g2") << QStringLiteral(u"n\u0000g") << false;
    }
    void typedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, before);
        QFETCH(bool, storable);
        QCOMPARE(TypedTextStorable(text, before), storable);
    }

    void gameId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Four characters, one dash and five characters are required, and letters count as well as
        // digits.
        QTest::newRow("US") << "ULUS-10041" << true;
        QTest::newRow("letters in number") << "XXXX-00000" << true;
        QTest::newRow("new game") << "SLXX-00000" << true;
        QTest::newRow("placeholder") << "XXXX-XXXXX" << true;
        QTest::newRow("no dash") << "ULUS10041" << false;
        QTest::newRow("two dashes") << "ULUS-100-1" << false;
        QTest::newRow("three before") << "ULU-10041" << false;
        QTest::newRow("six after") << "ULUS-100411" << false;
        QTest::newRow("four after") << "ULUS-1004" << false;
        QTest::newRow("space before") << " ULUS-10041" << false;
        QTest::newRow("dash alone") << "-" << false;
        QTest::newRow("empty") << "" << false;
    }
    void gameId()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(GameIdAccepted(text), accepted);
    }
};

ZEMBRIN_TEST_MAIN(TestChecks)
#include "tst_checks.moc"
