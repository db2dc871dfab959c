#pragma once

// The text side of the HTTP/1.0 client: the request it sends and the reply it
// reads, with no socket involved.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Where a URL "http://host[:port]/path?query" points.
struct HttpTarget {
    bool valid = false;
    QString host;          // name or address to connect to
    quint16 port = 80;     // 80 when the URL names none
    QString hostHeader;    // host, with ":port" when the URL names a port
    QByteArray resource;   // path and query, as written in the URL ("/" when empty)
};

HttpTarget ParseHttpUrl(const QString& url);

// "GET <resource> HTTP/1.0", Accept, Accept-Language, Host, an empty line.
QByteArray HttpRequestText(const HttpTarget& target);

// The body length the reply's Content-Length headers give: -1 when there is
// none; kHttpLengthInvalid when a value is not digits alone (blanks around
// them aside) or two values differ (equal repeated values count as one).
constexpr qint64 kHttpLengthInvalid = -2;
qint64 HttpContentLength(const HttpHeaders& headers);

// The body is the bytes as sent: no transfer coding, and no content coding
// but "identity".
bool HttpBodyPlain(const HttpHeaders& headers);

// How the connection that carried a reply ended: the server's orderly close
// (an end of stream), a reset (RST), or any other failure.
enum class HttpEnding { closed, reset, failed };

// Reads a reply as it arrives: the status line and headers first, then the
// body. The head's lines end in LF or CR LF; a line that starts with a space
// or a tab goes on with the header before it, joined by one space. Interim
// replies (status 100 to 199) before it are passed over. A reply that ends
// before its head is complete has status 0, no headers and no body. With a
// Content-Length (and no Transfer-Encoding) the body is exactly that many
// bytes: whatever comes after them is dropped.
class HttpReplyReader {
public:
    // Far beyond any real server's head, its empty line included; a longer
    // one is no reply we can use, and holding it would let a server fill
    // the memory.
    static constexpr qsizetype kMaxHeadSize = 1024 * 1024;

    // Takes the next bytes of the reply; returns the body bytes among them.
    QByteArray Feed(const QByteArray& bytes);

    bool HeadComplete() const { return headDone; }
    // The head ran past kMaxHeadSize: everything from then on is dropped,
    // and the head never completes.
    bool HeadTooLong() const { return headTooLong; }
    // The head's lines cannot be told apart: a CR that no LF follows, or a
    // folded line with no header before it. Nothing from then on is read,
    // and the head never completes.
    bool HeadInvalid() const { return headInvalid; }
    int Status() const { return status; }
    const HttpHeaders& Headers() const { return headers; }
    qint64 BodySize() const { return bodySize; }
    // The head's Content-Length, -1 when it has none, a Transfer-Encoding,
    // or is not complete; kHttpLengthInvalid when its lengths cannot be read.
    qint64 ContentLength() const { return contentLength; }
    // The head announced a length and the body holds all of it.
    bool BodyComplete() const { return headDone && contentLength >= 0 && bodySize == contentLength; }
    // Where the body ends cannot be known: the reply is no reply to trust.
    bool LengthInvalid() const { return headDone && contentLength == kHttpLengthInvalid; }
    // Whether the reply is known to be over when its connection ends so, and
    // the request completes with what came: once the announced body is all
    // in, however the connection ends; before that only by the server's
    // orderly close, and only when it announced no length (that close ends
    // the body) or its head never completed (no reply: status 0). A reset or
    // a failure before the announced body is in, or before a close ends a
    // body of no announced length, cuts the reply at a point that nobody
    // chose; a close before the announced body is in cuts it short. A head or
    // lengths that cannot be read complete nothing.
    bool Completes(HttpEnding ending) const;

private:
    // False when a folded line has no header before it.
    bool parseHead(const QByteArray& head);
    bool bareCrBefore(qsizetype from, qsizetype to) const;
    QByteArray takeBody(const QByteArray& bytes, qsizetype from);

    QByteArray pending;
    bool headDone = false;
    bool headTooLong = false;
    bool headInvalid = false;
    qsizetype interimBytes = 0;
    int status = 0;
    HttpHeaders headers;
    qint64 bodySize = 0;
    qint64 contentLength = -1;
};
