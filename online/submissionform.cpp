/*
 * Turns the Submit Cheat form into request text. It draws and checks the two-part verification
 * code, lays out the ID, title, description and value rows as ordered key/value pairs, and
 * percent-encodes them into a query string. The submit action sends that string after the
 * submission URL's '?', and SubmissionAccepted judges the reply's status.
 */
#include "online/submissionform.h"

#include <QRandomGenerator>

int DrawVerificationNumber()
{
    QRandomGenerator generator = QRandomGenerator::securelySeeded();
    // The upper bound is exclusive, so the result runs from 1000 to 9999 and always has four
    // digits.
    return int(generator.bounded(1000, 10000));
}

QString VerificationCodeText(int ran1, int ran2)
{
    return QString::number(ran1) + u'-' + QString::number(ran2);
}

bool VerificationCodeAccepted(const QString& typed, int ran1, int ran2)
{
    const QStringList parts = typed.split(u'-');
    // Each half must have four characters, so '01234-5678' fails even though it reads as 1234;
    // '+123' passes the size test but reads as 123, which no drawn number equals.
    if (parts.size() != 2 || parts.at(0).size() != 4 || parts.at(1).size() != 4)
        return false;
    bool firstOk = false;
    bool secondOk = false;
    const int first = parts.at(0).toInt(&firstOk);
    const int second = parts.at(1).toInt(&secondOk);
    return firstOk && secondOk && first == ran1 && second == ran2;
}

SubmissionForm BuildSubmissionForm(const QString& id, const QString& title,
                                   const QString& description, const QStringList& valueRows)
{
    constexpr int kRows = 20;
    // Rows past the twentieth are dropped, and missing ones are padded empty; below, these and any
    // empty rows given become '0 0'.
    QStringList entries = valueRows.mid(0, kRows);
    while (entries.size() < kRows)
        entries.append(QString());
    for (QString& entry : entries) {
        if (entry.isEmpty())
            entry = QStringLiteral("0 0");
    }

    SubmissionForm form;
    form.append({QStringLiteral("code"), id});
    form.append({QStringLiteral("title"), title});
    form.append({QStringLiteral("descr"), description});
    auto addRow = [&form, &entries](int n) {
        const QStringList words = entries.at(n).split(u' ');
        // Keys are 1-based, and value() gives an empty string for a missing word.
        form.append({QStringLiteral("ind%1").arg(n + 1), words.value(0)});
        form.append({QStringLiteral("val%1").arg(n + 1), words.value(1)});
    };
    // Sends the rows in pairs: n = 0 sends ind1/val1 and then ind11/val11, n = 1 sends ind2 and
    // ind12, and so on up to ind10 and ind20.
    for (int n = 0; n < kRows / 2; ++n) {
        addRow(n);
        addRow(n + kRows / 2);
    }
    form.append({QStringLiteral("comment"), QString()});
    form.append({QStringLiteral("author"), QString()});
    form.append({QStringLiteral("enable"), QString::number(0)});
    form.append({QStringLiteral("approve"), QString::number(0)});
    form.append({QStringLiteral("Submit"), QStringLiteral("Submit")});
    return form;
}

QString EncodeFormText(const QString& text)
{
    static const QByteArray escaped = QByteArrayLiteral("%&=,/\\][{}`~-_()*^$#!+");
    const QByteArray bytes = text.toUtf8();
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = uchar(c);
        // Control characters too: raw in a request line, they would break it.
        if (byte >= 0x7F || byte < 0x20 || escaped.contains(c))
            out += u'%' + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
        else if (c == ' ')
            out += u'+';
        else
            out += QLatin1Char(c);
    }
    return out;
}

QString EncodeFormQuery(const SubmissionForm& form)
{
    QStringList pairs;
    pairs.reserve(form.size());
    for (const auto& [key, value] : form)
        pairs.append(EncodeFormText(key) + u'=' + EncodeFormText(value));
    return pairs.join(u'&');
}

bool SubmissionAccepted(int httpStatus)
{
    return httpStatus >= 200 && httpStatus <= 299;
}
