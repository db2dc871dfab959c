/*
 * Checks the steps of sending a cheat to an online form. A random pair of four-digit numbers is
 * drawn and shown as "NNNN-NNNN", and what the user types back is checked against it. A game and
 * its code rows are built into a list of key/value pairs. That list is encoded into a single
 * URL-form query string, and the reply's HTTP status is tested. The form is an ordered list of
 * pairs, not a map, so the tests check the order of the keys as well as their values.
 */
#include "online/submissionform.h"
#include "tests/support/testmain.h"

#include <QSet>

namespace {

// Scans the pairs in order and returns the first match. "<missing>" differs from every real value,
// including the empty string, so an absent key can be told apart from one sent empty.
QString valueOf(const SubmissionForm& form, const QString& key)
{
    for (const auto& [k, v] : form) {
        if (k == key)
            return v;
    }
    return QStringLiteral("<missing>");
}

} // namespace

class TestSubmission : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { g::init(); }

    void drawVerificationNumber_staysInRangeAndVaries()
    {
        QSet<int> seen;
        for (int i = 0; i < 200; ++i) {
            // Each of 200 draws must fall within 1000..9999, which keeps every half at exactly
            // four digits.
            const int n = DrawVerificationNumber();
            QVERIFY2(n >= 1000 && n <= 9999, qPrintable(QString::number(n)));
            seen.insert(n);
        }
        // Freshly seeded each time: 200 draws from 9000 numbers are not all alike.
        QVERIFY(seen.size() > 1);
    }

    void verificationCodeText_isFourDigitsDashFourDigits()
    {
        // Both numbers print in full around a single '-', in the order given.
        QCOMPARE(VerificationCodeText(1000, 9999), QStringLiteral("1000-9999"));
        QCOMPARE(VerificationCodeText(4821, 1307), QStringLiteral("4821-1307"));
    }

    void verificationCodeAccepted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Only the exact text "first-second" is accepted. The rejected rows cover swapped halves,
        // a second dash, a space in place of the dash, a short half, blanks on either side,
        // letters, a sign and a number off by one.
        QTest::newRow("exactly as shown") << "4821-1307" << true;
        QTest::newRow("halves swapped") << "1307-4821" << false;
        QTest::newRow("a second dash (three parts)") << "4821-1307-" << false;
        QTest::newRow("joined by a space") << "4821 1307" << false;
        QTest::newRow("a half of three digits") << "482-1307" << false;
        QTest::newRow("a blank before the first half") << " 4821-1307" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a half of four letters") << "4821-abcd" << false;
        QTest::newRow("a blank after the second half") << "4821-1307 " << false;
        QTest::newRow("right length, other number") << "4821-1308" << false;
        QTest::newRow("sign in place of a digit") << "+821-1307" << false;
    }

    void verificationCodeAccepted()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(VerificationCodeAccepted(typed, 4821, 1307), accepted);
    }

    // The start-up form has 48 pairs: code, title and descr, then 20 ind/val pairs, then comment,
    // author, enable, approve and Submit (3 + 40 + 5).
    void buildSubmissionForm_startUpForm()
    {
        const SubmissionForm form = BuildSubmissionForm(QStringLiteral("XXXX-00000"), QStringLiteral("Untitled Game"),
                                                        QStringLiteral("Untitled Description"),
                                                        {QStringLiteral("0x00000000 0x00000000")});
        QCOMPARE(form.size(), 48);
        QStringList keys;
        for (const auto& pair : form)
            keys.append(pair.first);
        QStringList expected{QStringLiteral("code"), QStringLiteral("title"), QStringLiteral("descr")};
        // Row keys come interleaved in pairs n and n+10: ind1, val1, ind11, val11, ind2, and so on
        // up to ind10, val10, ind20, val20.
        for (int n = 1; n <= 10; ++n) {
            for (int m : {n, n + 10})
                expected << QStringLiteral("ind%1").arg(m) << QStringLiteral("val%1").arg(m);
        }
        expected << QStringLiteral("comment") << QStringLiteral("author") << QStringLiteral("enable")
                 << QStringLiteral("approve") << QStringLiteral("Submit");
        QCOMPARE(keys, expected);

        QCOMPARE(valueOf(form, QStringLiteral("code")), QStringLiteral("XXXX-00000"));
        QCOMPARE(valueOf(form, QStringLiteral("title")), QStringLiteral("Untitled Game"));
        QCOMPARE(valueOf(form, QStringLiteral("descr")), QStringLiteral("Untitled Description"));
        // The one row "0x00000000 0x00000000" splits at its space into ind1 and val1; every row
        // not given is sent as "0" for both keys.
        QCOMPARE(valueOf(form, QStringLiteral("ind1")), QStringLiteral("0x00000000"));
        QCOMPARE(valueOf(form, QStringLiteral("val1")), QStringLiteral("0x00000000"));
        for (int n = 2; n <= 20; ++n) {
            QCOMPARE(valueOf(form, QStringLiteral("ind%1").arg(n)), QStringLiteral("0"));
            QCOMPARE(valueOf(form, QStringLiteral("val%1").arg(n)), QStringLiteral("0"));
        }
        // Comment and author are present but empty, which valueOf returns as an empty QString
        // rather than "<missing>".
        QCOMPARE(valueOf(form, QStringLiteral("comment")), QString());
        QCOMPARE(valueOf(form, QStringLiteral("author")), QString());
        QCOMPARE(valueOf(form, QStringLiteral("enable")), QStringLiteral("0"));
        QCOMPARE(valueOf(form, QStringLiteral("approve")), QStringLiteral("0"));
        QCOMPARE(valueOf(form, QStringLiteral("Submit")), QStringLiteral("Submit"));
    }

    void buildSubmissionForm_rowWords_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("ind");
        QTest::addColumn<QString>("val");
        // A row is split at single spaces: the first word goes to ind and the second to val, and
        // later words are dropped. With two spaces the second word is empty. A one-word row sends
        // an empty val, while an empty row sends "0" for both, like an absent row.
        QTest::newRow("two words") << "0x12345678 0x9ABCDEF0" << "0x12345678" << "0x9ABCDEF0";
        QTest::newRow("third word not sent") << "0x12345678 0x9ABCDEF0 extra" << "0x12345678" << "0x9ABCDEF0";
        QTest::newRow("one word: value empty") << "0x12345678" << "0x12345678" << "";
        QTest::newRow("two spaces: empty second word") << "0x1  0x2" << "0x1" << "";
        QTest::newRow("empty row sends 0 0") << "" << "0" << "0";
    }

    void buildSubmissionForm_rowWords()
    {
        QFETCH(QString, row);
        QFETCH(QString, ind);
        QFETCH(QString, val);
        const SubmissionForm form = BuildSubmissionForm(QString(), QString(), QString(), {row});
        QCOMPARE(valueOf(form, QStringLiteral("ind1")), ind);
        QCOMPARE(valueOf(form, QStringLiteral("val1")), val);
    }

    void buildSubmissionForm_twentyRowsEachUnderItsOwnKeys()
    {
        QStringList rows;
        // Builds rows such as "0xA0000003 0xB0000003", with n zero-padded to seven digits, so
        // every row is distinct.
        for (int n = 1; n <= 21; ++n)
            rows.append(QStringLiteral("0xA%1 0xB%1").arg(n, 7, 10, QLatin1Char('0')));
        const SubmissionForm form = BuildSubmissionForm(QString(), QString(), QString(), rows);
        QCOMPARE(form.size(), 48);
        for (int n = 1; n <= 20; ++n) {
            QCOMPARE(valueOf(form, QStringLiteral("ind%1").arg(n)), QStringLiteral("0xA%1").arg(n, 7, 10, QLatin1Char('0')));
            QCOMPARE(valueOf(form, QStringLiteral("val%1").arg(n)), QStringLiteral("0xB%1").arg(n, 7, 10, QLatin1Char('0')));
        }
        // The 21st row has no keys of its own, so the form stays at 48 pairs and ind21 is absent.
        QCOMPARE(valueOf(form, QStringLiteral("ind21")), QStringLiteral("<missing>"));
    }

    void encodeFormText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // Space becomes '+'. The listed punctuation and every control character become %XX in
        // upper-case hex, while letters, digits and the characters in "passes unchanged" stay as
        // they are.
        QTest::newRow("percent") << "%" << "%25";
        QTest::newRow("ampersand") << "&" << "%26";
        QTest::newRow("equals") << "=" << "%3D";
        QTest::newRow("comma") << "," << "%2C";
        QTest::newRow("slash") << "/" << "%2F";
        QTest::newRow("backslash") << "\\" << "%5C";
        QTest::newRow("right bracket") << "]" << "%5D";
        QTest::newRow("left bracket") << "[" << "%5B";
        QTest::newRow("left brace") << "{" << "%7B";
        QTest::newRow("right brace") << "}" << "%7D";
        QTest::newRow("grave") << "`" << "%60";
        QTest::newRow("tilde") << "~" << "%7E";
        QTest::newRow("hyphen") << "-" << "%2D";
        QTest::newRow("underscore") << "_" << "%5F";
        QTest::newRow("left paren") << "(" << "%28";
        QTest::newRow("right paren") << ")" << "%29";
        QTest::newRow("asterisk") << "*" << "%2A";
        QTest::newRow("circumflex") << "^" << "%5E";
        QTest::newRow("dollar") << "$" << "%24";
        QTest::newRow("number sign") << "#" << "%23";
        QTest::newRow("exclamation") << "!" << "%21";
        QTest::newRow("plus") << "+" << "%2B";
        QTest::newRow("carriage return") << "\r" << "%0D";
        QTest::newRow("line feed") << "\n" << "%0A";
        QTest::newRow("space") << " " << "+";
        QTest::newRow("passes unchanged") << "aZ09.:;?@'\"<>|" << "aZ09.:;?@'\"<>|";
        QTest::newRow("tab") << "\t" << "%09";
        QTest::newRow("NUL") << QString(QChar(0)) << "%00";
        QTest::newRow("control characters") << "\x01\x0B\x0C\x1B\x1F" << "%01%0B%0C%1B%1F";
        QTest::newRow("delete") << "\x7F" << "%7F";
        QTest::newRow("game ID") << "XXXX-00000" << "XXXX%2D00000";
        QTest::newRow("title") << "Untitled Game" << "Untitled+Game";
        // Each character is escaped once: "%2B +" gives %25 then "2B", '+' for the space, then %2B
        // for the literal plus.
        QTest::newRow("escapes are not escaped again") << "%2B +" << "%252B+%2B";
        // Text outside ASCII is escaped byte by byte from its UTF-8: "é" is two bytes, %C3%A9, and
        // "€" is three. A character outside the BMP gives four escapes.
        QTest::newRow("outside ASCII as UTF-8") << QString::fromUtf8("é€") << "%C3%A9%E2%82%AC";
        QTest::newRow("outside the BMP") << QString::fromUtf8("\xF0\x9F\x8E\xAE") << "%F0%9F%8E%AE";
    }

    void encodeFormText()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(EncodeFormText(text), encoded);
    }

    void encodeFormQuery_startUpForm()
    {
        const SubmissionForm form = BuildSubmissionForm(QStringLiteral("XXXX-00000"), QStringLiteral("Untitled Game"),
                                                        QStringLiteral("Untitled Description"),
                                                        {QStringLiteral("0x00000000 0x00000000")});
        // Pairs are joined as key=value with '&' in form order: 48 pairs give 47 separators and
        // none at either end. Empty values still appear as "key=", as "comment=&author=" shows.
        const QString query = EncodeFormQuery(form);
        QCOMPARE(query.count(u'&'), 47);
        QVERIFY(!query.startsWith(u'&'));
        QVERIFY(!query.endsWith(u'&'));
        QVERIFY(query.startsWith(QStringLiteral("code=XXXX%2D00000&title=Untitled+Game&descr=Untitled+Description&"
                                                "ind1=0x00000000&val1=0x00000000&ind11=0&val11=0&ind2=0&val2=0&")));
        QVERIFY(query.endsWith(QStringLiteral("&ind10=0&val10=0&ind20=0&val20=0&comment=&author=&enable=0&approve=0&Submit=Submit")));
    }

    void submissionAccepted_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        // Any status from 200 to 299 counts as accepted. 0, the row for no status, is refused like
        // 199, redirects and errors.
        QTest::newRow("200") << 200 << true;
        QTest::newRow("204") << 204 << true;
        QTest::newRow("299") << 299 << true;
        QTest::newRow("no status") << 0 << false;
        QTest::newRow("199") << 199 << false;
        QTest::newRow("302") << 302 << false;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }

    void submissionAccepted()
    {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QCOMPARE(SubmissionAccepted(status), accepted);
    }
};

ZEMBRIN_TEST_MAIN(TestSubmission)
#include "tst_submission.moc"
