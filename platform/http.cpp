#include "platform/http.h"

#include <algorithm>

HttpTarget ParseHttpUrl(const QString& url)
{
    HttpTarget target;
    const QString scheme = QStringLiteral("http://");
    if (!url.startsWith(scheme, Qt::CaseInsensitive))
        return target;
    const QString rest = url.mid(scheme.size());
    const qsizetype slash = rest.indexOf(u'/');
    const QString authority = slash < 0 ? rest : rest.left(slash);
    // Kept as written: the query is already escaped by the form encoder.
    target.resource = slash < 0 ? QByteArrayLiteral("/") : rest.mid(slash).toUtf8();

    target.host = authority;
    const qsizetype colon = authority.lastIndexOf(u':');
    if (colon >= 0) {
        bool ok = false;
        const uint port = authority.mid(colon + 1).toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return target;
        target.host = authority.left(colon);
        target.port = quint16(port);
    }
    if (target.host.isEmpty())
        return target;
    target.hostHeader = authority;
    target.valid = true;
    return target;
}

QByteArray HttpRequestText(const HttpTarget& target)
{
    QByteArray text;
    text += "GET " + target.resource + " HTTP/1.0\r\n";
    text += "Accept: */*\r\n";
    text += "Accept-Language: en\r\n";
    text += "Host: " + target.hostHeader.toUtf8() + "\r\n";
    text += "\r\n";
    return text;
}

namespace {

// Only spaces and tabs surround a header's value; any other byte is part of it.
QByteArray trimmedBlanks(const QByteArray& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text.at(from) == ' ' || text.at(from) == '\t'))
        ++from;
    while (to > from && (text.at(to - 1) == ' ' || text.at(to - 1) == '\t'))
        --to;
    return text.mid(from, to - from);
}

// Every value the headers of that name give, lists split at their commas.
QList<QByteArray> headerValues(const HttpHeaders& headers, const char* name)
{
    QList<QByteArray> values;
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray& part : value.split(','))
            values.append(trimmedBlanks(part));
    }
    return values;
}

} // namespace

qint64 HttpContentLength(const HttpHeaders& headers)
{
    qint64 length = -1;
    for (const QByteArray& digits : headerValues(headers, "Content-Length")) {
        // Digits and nothing else: the number reader would stop at a NUL
        // and take what came before it.
        const bool onlyDigits = !digits.isEmpty()
            && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        bool ok = false;
        const qint64 value = onlyDigits ? digits.toLongLong(&ok) : -1;
        if (!ok || value < 0 || (length >= 0 && value != length))
            return kHttpLengthInvalid;
        length = value;
    }
    return length;
}

bool HttpBodyPlain(const HttpHeaders& headers)
{
    if (!headerValues(headers, "Transfer-Encoding").isEmpty())
        return false;
    for (const QByteArray& coding : headerValues(headers, "Content-Encoding")) {
        if (coding.compare("identity", Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

QByteArray HttpReplyReader::Feed(const QByteArray& bytes)
{
    if (headDone)
        return takeBody(bytes, 0);
    if (headTooLong || headInvalid)
        return {};
    // Bytes already searched need no second look, but for the last few that
    // may start the empty line or be a CR still waiting for its LF.
    qsizetype from = qMax<qsizetype>(0, pending.size() - 2);
    pending += bytes;
    for (;;) {
        // The head ends at the first empty line; lines end in LF, CR LF accepted.
        qsizetype end = -1;
        qsizetype bodyStart = -1;
        for (qsizetype i = pending.indexOf('\n', from); i >= 0; i = pending.indexOf('\n', i + 1)) {
            const qsizetype next = i + 1;
            if (next < pending.size() && pending.at(next) == '\n') {
                end = next;
                bodyStart = next + 1;
                break;
            }
            if (next + 1 < pending.size() && pending.at(next) == '\r' && pending.at(next + 1) == '\n') {
                end = next;
                bodyStart = next + 2;
                break;
            }
        }
        // A CR that ends no line leaves the lines unknown: read by LF alone,
        // the head would run on into the body. Only what may still be head
        // is looked at, so that where the pieces fall changes nothing.
        const qsizetype headRoom = kMaxHeadSize - interimBytes;
        if (bareCrBefore(from, qMin(end >= 0 ? bodyStart : pending.size(), headRoom))) {
            headInvalid = true;
            pending = QByteArray();
            return {};
        }
        // The head, its empty line included, is measured whole, so that
        // where the pieces fall changes nothing: an unfinished one needs at
        // least one byte more. Interim heads count too: a server cannot go
        // on with them for ever.
        if ((end < 0 && pending.size() >= headRoom) || (end >= 0 && bodyStart > headRoom)) {
            headTooLong = true;
            pending = QByteArray();
            return {};
        }
        if (end < 0)
            return {};
        if (!parseHead(pending.left(end))) {
            status = 0;
            headers.clear();
            headInvalid = true;
            pending = QByteArray();
            return {};
        }
        if (status >= 100 && status <= 199) {
            // An interim reply ("100 Continue") has no body: the final
            // reply's head follows it.
            status = 0;
            headers.clear();
            interimBytes += bodyStart;
            pending.remove(0, bodyStart);
            from = 0;
            continue;
        }
        headDone = true;
        // A transfer coding frames the body itself, whatever length is given.
        contentLength = headerValues(headers, "Transfer-Encoding").isEmpty() ? HttpContentLength(headers) : -1;
        const QByteArray rest = pending;
        pending.clear();
        return takeBody(rest, bodyStart);
    }
}

bool HttpReplyReader::Completes(HttpEnding ending) const
{
    if (headInvalid || LengthInvalid())
        return false;
    if (BodyComplete())
        return true;
    return ending == HttpEnding::closed && !(headDone && contentLength >= 0);
}

bool HttpReplyReader::bareCrBefore(qsizetype from, qsizetype to) const
{
    // A CR that is the last byte so far may yet have its LF coming.
    for (qsizetype i = pending.indexOf('\r', from); i >= 0 && i < to; i = pending.indexOf('\r', i + 1)) {
        if (i + 1 < pending.size() && pending.at(i + 1) != '\n')
            return true;
    }
    return false;
}

QByteArray HttpReplyReader::takeBody(const QByteArray& bytes, qsizetype from)
{
    qsizetype size = bytes.size() - from;
    if (contentLength >= 0)
        size = qsizetype(qMin<qint64>(size, contentLength - bodySize));
    bodySize += size;
    // Most pieces are body through and through: handed on without a copy.
    return from == 0 && size == bytes.size() ? bytes : bytes.mid(from, size);
}

bool HttpReplyReader::parseHead(const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    // "HTTP/1.x 200 OK": the second word is the status code.
    const QByteArray statusLine = lines.value(0).trimmed();
    if (statusLine.startsWith("HTTP/")) {
        const QList<QByteArray> words = statusLine.simplified().split(' ');
        bool ok = false;
        const int code = words.value(1).toInt(&ok);
        if (ok && words.value(1).size() == 3 && code >= 100)
            status = code;
    }
    // What the line before a folded one was: a fold goes on with it.
    enum class Before { statusLine, header, other } before = Before::statusLine;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith(' ') || line.startsWith('\t')) {
            // Folded: one space in place of the line break. Read as a line
            // of its own it could pass for any header; with no header
            // before it, it belongs nowhere.
            if (before == Before::statusLine)
                return false;
            if (before == Before::header) {
                QByteArray& value = headers.last().second;
                value = trimmedBlanks(value + ' ' + trimmedBlanks(line));
            }
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            before = Before::other;
            continue;
        }
        headers.append({line.left(colon).trimmed(), trimmedBlanks(line.mid(colon + 1))});
        before = Before::header;
    }
    return true;
}
