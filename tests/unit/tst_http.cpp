/*
 * Pins down the HTTP client pieces. ParseHttpUrl splits a URL into host, port, Host header and
 * resource, and HttpRequestText turns that target into GET request bytes. The server host setting
 * drives UpdateDownloadUrl and SubmissionUrl. HttpContentLength reads Content-Length values.
 * HttpReplyReader is fed reply bytes in arbitrary pieces, returns the body bytes from each Feed
 * and reports the head, status, headers, lengths and whether the reply is over for a given
 * connection ending. DownloadUsable judges whether a status, headers and body make a database.
 * Many cases replay one reply at every piece size, so no verdict may depend on how the bytes
 * arrive.
 */
#include "online/download.h"
#include "platform/http.h"
#include "online/server.h"
#include "tests/support/testmain.h"

#include <QScopeGuard>

namespace {

// Repeats a 72-byte filler line (10 + 60 + 2) until the total reaches atLeast, so the result is at
// least atLeast and under atLeast + 72 bytes; for atLeast 100 it returns two lines, 144 bytes.
QByteArray headerLines(qsizetype atLeast)
{
    QByteArray lines;
    const QByteArray line = "X-Filler: " + QByteArray(60, 'z') + "\r\n";
    while (lines.size() < atLeast)
        lines += line;
    return lines;
}

} // namespace

class TestHttp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { g::init(); }

    void parseHttpUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("hostHeader");
        QTest::addColumn<QByteArray>("resource");

        // Without a port the target uses 80 and the Host header carries the bare host; with one,
        // Host keeps the ":8080" as written.
        QTest::newRow("no port goes to 80")
            << "http://localhost/croncheat/cheat.db" << true << "localhost" << 80 << "localhost"
            << QByteArray("/croncheat/cheat.db");
        QTest::newRow("port kept in Host")
            << "http://127.0.0.1:8080/croncheat/cheat.db" << true << "127.0.0.1" << 8080 << "127.0.0.1:8080"
            << QByteArray("/croncheat/cheat.db");
        // The query reaches the resource unchanged: the %2D escape, the plus and the quotes and
        // angle brackets are neither decoded nor re-encoded.
        QTest::newRow("query kept byte for byte")
            << "http://h.example/index_ins.php?code=XXXX%2D0&title=a+b&x=\"<|>\"" << true << "h.example" << 80
            << "h.example" << QByteArray("/index_ins.php?code=XXXX%2D0&title=a+b&x=\"<|>\"");
        // An empty path still yields a resource of "/", since a request line needs one.
        QTest::newRow("no path asks for /") << "http://h" << true << "h" << 80 << "h" << QByteArray("/");
        // Only the http scheme, a non-empty host and a numeric port are valid; ports 0 and 65536
        // are refused.
        QTest::newRow("not http") << "ftp://h/x" << false << "" << 0 << "" << QByteArray();
        QTest::newRow("empty host") << "http:///x" << false << "" << 0 << "" << QByteArray();
        QTest::newRow("port not a number") << "http://h:abc/x" << false << "" << 0 << "" << QByteArray();
        QTest::newRow("port 0") << "http://h:0/x" << false << "" << 0 << "" << QByteArray();
        QTest::newRow("port too large") << "http://h:65536/x" << false << "" << 0 << "" << QByteArray();
    }

    void parseHttpUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, valid);
        const HttpTarget target = ParseHttpUrl(url);
        QCOMPARE(target.valid, valid);
        // An invalid target is judged by its valid flag alone, so the other columns of those rows
        // go unread.
        if (!valid)
            return;
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, hostHeader);
        QFETCH(QByteArray, resource);
        QCOMPARE(target.host, host);
        QCOMPARE(int(target.port), port);
        QCOMPARE(target.hostHeader, hostHeader);
        QCOMPARE(target.resource, resource);
    }

    void requestText_isTheGetLineThreeHeadersAndAnEmptyLine()
    {
        const HttpTarget target = ParseHttpUrl(QStringLiteral("http://127.0.0.1:8080/croncheat/cheat.db"));
        // HTTP/1.0, exactly three headers in this order, CR LF line ends and a closing empty line,
        // with Host taken from the target's hostHeader.
        QCOMPARE(HttpRequestText(target),
                 QByteArray("GET /croncheat/cheat.db HTTP/1.0\r\n"
                            "Accept: */*\r\n"
                            "Accept-Language: en\r\n"
                            "Host: 127.0.0.1:8080\r\n"
                            "\r\n"));
    }

    void serverUrls_followTheHostSetting()
    {
        const QString before = UpdateServerHost();
        // Checked before any change, the host starts as the ZEMBRIN_UPDATE_HOST build setting.
        QCOMPARE(before, QStringLiteral(ZEMBRIN_UPDATE_HOST));
        SetUpdateServerHost(QStringLiteral("127.0.0.1:9"));
        // Both URLs are built from the current host, the download with its fixed path and the
        // submission with the query appended after index_ins.php.
        QCOMPARE(UpdateDownloadUrl(), QStringLiteral("http://127.0.0.1:9/croncheat/cheat.db"));
        QCOMPARE(SubmissionUrl(QStringLiteral("a=1&b=2")), QStringLiteral("http://127.0.0.1:9/index_ins.php?a=1&b=2"));
        SetUpdateServerHost(before);
        // Confirms that setting the host back also brings the download URL back, since the setting
        // is shared by later tests.
        QCOMPARE(UpdateDownloadUrl(), QStringLiteral("http://") + before + QStringLiteral("/croncheat/cheat.db"));
    }

    void contentLength_data()
    {
        QTest::addColumn<HttpHeaders>("headers");
        QTest::addColumn<qint64>("length");
        // An absent header gives -1, while a header that is present but unreadable gives
        // kHttpLengthInvalid instead.
        QTest::newRow("none") << HttpHeaders{{"Server", "x"}} << qint64(-1);
        QTest::newRow("plain") << HttpHeaders{{"Content-Length", "1234"}} << qint64(1234);
        // The name matches in any case, and spaces or tabs around the digits are dropped.
        QTest::newRow("any case") << HttpHeaders{{"content-length", " 7 "}} << qint64(7);
        QTest::newRow("zero") << HttpHeaders{{"Content-Length", "0"}} << qint64(0);
        // Repeats and comma lists are accepted only when every value is the same number.
        QTest::newRow("repeated, equal") << HttpHeaders{{"Content-Length", "7"}, {"Server", "x"}, {"Content-Length", "7"}}
                                         << qint64(7);
        QTest::newRow("a list, equal") << HttpHeaders{{"Content-Length", "7, 7"}} << qint64(7);
        // A body whose end cannot be known is no reply to read.
        QTest::newRow("not a number") << HttpHeaders{{"Content-Length", "12a"}} << kHttpLengthInvalid;
        QTest::newRow("negative") << HttpHeaders{{"Content-Length", "-5"}} << kHttpLengthInvalid;
        QTest::newRow("with a sign") << HttpHeaders{{"Content-Length", "+5"}} << kHttpLengthInvalid;
        QTest::newRow("empty") << HttpHeaders{{"Content-Length", ""}} << kHttpLengthInvalid;
        QTest::newRow("repeated, differing") << HttpHeaders{{"Content-Length", "60"}, {"Content-Length", "187"}}
                                             << kHttpLengthInvalid;
        QTest::newRow("a list, differing") << HttpHeaders{{"Content-Length", "60, 187"}} << kHttpLengthInvalid;
        QTest::newRow("a list with an empty part") << HttpHeaders{{"Content-Length", "7,"}} << kHttpLengthInvalid;
        QTest::newRow("tabs around") << HttpHeaders{{"Content-Length", "\t7 \t"}} << qint64(7);
        QTest::newRow("a NUL inside the digits")
            << HttpHeaders{{"Content-Length", QByteArray("20\0" "224", 6)}} << kHttpLengthInvalid;
        QTest::newRow("a NUL after the digits")
            << HttpHeaders{{"Content-Length", QByteArray("224\0junk", 8)}} << kHttpLengthInvalid;
        QTest::newRow("a NUL before the digits")
            << HttpHeaders{{"Content-Length", QByteArray("\0" "224", 4)}} << kHttpLengthInvalid;
        QTest::newRow("a space inside the digits") << HttpHeaders{{"Content-Length", "2 24"}} << kHttpLengthInvalid;
        QTest::newRow("a decimal point") << HttpHeaders{{"Content-Length", "224.0"}} << kHttpLengthInvalid;
        QTest::newRow("hexadecimal") << HttpHeaders{{"Content-Length", "0x10"}} << kHttpLengthInvalid;
        QTest::newRow("a vertical tab before the digits") << HttpHeaders{{"Content-Length", "\v224"}} << kHttpLengthInvalid;
        QTest::newRow("beyond any length") << HttpHeaders{{"Content-Length", "99999999999999999999999"}}
                                            << kHttpLengthInvalid;
    }

    void contentLength()
    {
        QFETCH(HttpHeaders, headers);
        QFETCH(qint64, length);
        QCOMPARE(HttpContentLength(headers), length);
    }

    // The length as it comes in a reply: a NUL in the line is read, not
    // taken for its end.
    void replyReader_lengthWithANul_isNoLength()
    {
        const QByteArray body(224, 'x');
        // Each value reaches the reader inside a real head. The head completes, but an unreadable
        // length means even a close after 224 body bytes does not finish the reply.
        for (const QByteArray& value : {QByteArray("20\0" "224", 6), QByteArray("224\0junk", 8), QByteArray("224\v")}) {
            HttpReplyReader reader;
            reader.Feed("HTTP/1.0 200 OK\r\nContent-Length: " + value + "\r\n\r\n" + body);
            QVERIFY(reader.HeadComplete());
            QVERIFY(reader.LengthInvalid());
            QVERIFY(!reader.Completes(HttpEnding::closed));
        }
    }

    // A head, its empty line included, of up to kMaxHeadSize bytes is read,
    // a longer one refused, however its bytes arrive.
    void replyReader_headLimit_sameVerdictAnySplit_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("taken");
        // Every row builds a head whose size counts its final empty line.
        const qsizetype limit = HttpReplyReader::kMaxHeadSize;
        // Both line end styles are tried, so the limit holds whether lines end in CR LF or LF
        // alone.
        for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n")}) {
            const QByteArray name = end.size() == 2 ? "CR LF" : "LF";
            QTest::addRow("%s, at the limit", name.constData()) << end << limit << true;
            QTest::addRow("%s, one byte over", name.constData()) << end << limit + 1 << false;
            QTest::addRow("%s, one byte short", name.constData()) << end << limit - 1 << true;
        }
    }

    void replyReader_headLimit_sameVerdictAnySplit()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(qsizetype, size);
        QFETCH(bool, taken);
        const QByteArray start = "HTTP/1.0 200 OK" + lineEnd + "Content-Length: 2" + lineEnd + "X-Pad: ";
        // The padding fills what start and the two closing line ends leave; with CR LF, start is
        // 43 bytes, so the padding is size - 47.
        const QByteArray head = start + QByteArray(size - start.size() - 2 * lineEnd.size(), 'z') + lineEnd + lineEnd;
        QCOMPARE(head.size(), size);
        const QByteArray reply = head + "ok";
        // In one write, with the last byte of the head (or of the reply)
        // coming later, and in halves.
        for (const qsizetype cut : {reply.size(), size - 1, size - 2, size, size / 2}) {
            HttpReplyReader reader;
            QByteArray body = reader.Feed(reply.left(cut));
            body += reader.Feed(reply.mid(cut));
            QVERIFY2(reader.HeadComplete() == taken, qPrintable(QString::number(cut)));
            // A head over the limit is refused outright: no body, status 0 and HeadTooLong set.
            QCOMPARE(reader.HeadTooLong(), !taken);
            QCOMPARE(body, taken ? QByteArray("ok") : QByteArray());
            QCOMPARE(reader.Status(), taken ? 200 : 0);
        }
    }

    // The same reply, fed in pieces of every size, gives the same head and body.
    void replyReader_anySplit_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The body's own blank line stays body, and a header value keeps everything after the
        // first colon.
        QTest::newRow("CR LF") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 9\r\nX-A: b: c\r\n\r\n_S A\r\n\r\nz")
                               << 200 << QByteArray("_S A\r\n\r\nz");
        QTest::newRow("LF only") << QByteArray("HTTP/1.1 404 Not Found\nContent-Length: 2\nX-A: b: c\n\nno")
                                 << 404 << QByteArray("no");
        QTest::newRow("empty body") << QByteArray("HTTP/1.0 204 No Content\r\nX-A: b: c\r\n\r\n") << 204 << QByteArray();
        // Bytes past the announced length are not passed on, and a length of 0 yields no body at
        // all.
        QTest::newRow("bytes after the length") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 6\r\nX-A: b: c\r\n\r\n_S A\r\n_S B\r\n")
                                                << 200 << QByteArray("_S A\r\n");
        QTest::newRow("a length of 0, then bytes") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 0\r\nX-A: b: c\r\n\r\n_S B\r\n")
                                                   << 200 << QByteArray();
        // Interim replies are passed over: the final one's head and body count.
        QTest::newRow("100 Continue, then 200")
            << QByteArray("HTTP/1.1 100 Continue\r\nX-I: 1\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 6\r\nX-A: b: c\r\n\r\n_S A\r\nz")
            << 200 << QByteArray("_S A\r\n");
        QTest::newRow("two interim replies, LF only, then 404")
            << QByteArray("HTTP/1.1 100 Continue\n\nHTTP/1.1 199 Early\nContent-Length: 1\n\nHTTP/1.1 404 Gone\nX-A: b: c\n\nno")
            << 404 << QByteArray("no");
        // A line that starts with a blank goes on with the header before it.
        QTest::newRow("Content-Length with its value on the next line")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length:\r\n 6\r\nX-A: b: c\r\n\r\n_S A\r\n_S B\r\n")
            << 200 << QByteArray("_S A\r\n");
        // The folded Content-Length belongs to X-B's value, so no length is announced and the
        // whole rest is body.
        QTest::newRow("a folded line that looks like a Content-Length")
            << QByteArray("HTTP/1.0 200 OK\r\nX-B: a\r\n Content-Length: 2\r\nX-A: b: c\r\n\r\n_S A\r\n_S B\r\n")
            << 200 << QByteArray("_S A\r\n_S B\r\n");
        // A tab also folds; X-A becomes "b: c", and the length 2 cuts "okay" to "ok".
        QTest::newRow("a folded line, LF only, after a tab")
            << QByteArray("HTTP/1.0 200 OK\nContent-Length: 2\nX-A: b:\n\tc\n\nokay")
            << 200 << QByteArray("ok");
    }

    void replyReader_anySplit()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Every piece size from one byte to the whole reply is fed; the last piece may be shorter.
        for (int piece = 1; piece <= reply.size(); ++piece) {
            HttpReplyReader reader;
            QByteArray got;
            for (int at = 0; at < reply.size(); at += piece)
                got += reader.Feed(reply.mid(at, piece));
            QVERIFY2(reader.HeadComplete(), qPrintable(QString::number(piece)));
            QCOMPARE(reader.Status(), status);
            QCOMPARE(got, body);
            QCOMPARE(reader.BodySize(), qint64(body.size()));
            // Folds join with a single space, so every row's last header reads the same "b: c".
            QCOMPARE(reader.Headers().last(), (QPair<QByteArray, QByteArray>("X-A", "b: c")));
            for (const auto& header : reader.Headers())
                QVERIFY(header.first != "X-I");
        }
    }

    // Whether a reply is known to be over when its connection ends by the
    // server's orderly close, a reset or another failure: a body whole by
    // its Content-Length is over however the connection ends; short of it,
    // nothing is; with no length announced only the close ends the body, and
    // only the close completes a reply whose head never came (status 0). A
    // head or lengths that cannot be read complete nothing.
    void replyReader_completes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("reset");
        QTest::newRow("whole by its length") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok") << true << true;
        // Extra bytes after a whole body do not stop it from being over.
        QTest::newRow("whole by its length and more")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nokay") << true << true;
        QTest::newRow("empty by its length") << QByteArray("HTTP/1.0 204 No Content\r\nContent-Length: 0\r\n\r\n") << true << true;
        QTest::newRow("part of its length") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nok") << false << false;
        QTest::newRow("its head only, with a length") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\n") << false << false;
        // With no length only the close ends the body, so a reset cannot finish it.
        QTest::newRow("no length") << QByteArray("HTTP/1.0 200 OK\r\n\r\n_S A\r\n") << true << false;
        QTest::newRow("its head only, no length") << QByteArray("HTTP/1.0 200 OK\r\n\r\n") << true << false;
        // A transfer coding makes the Content-Length count for nothing, so only the close
        // completes the reply.
        QTest::newRow("a transfer coding, whatever the length")
            << QByteArray("HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\nok") << true << false;
        // Fed nothing or a cut head, the reply has status 0, and only a close counts as its end.
        QTest::newRow("nothing") << QByteArray() << true << false;
        QTest::newRow("head cut short") << QByteArray("HTTP/1.0 200 OK\r\nContent-Le") << true << false;
        QTest::newRow("an interim reply only") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << true << false;
        QTest::newRow("a head too long") << "HTTP/1.0 200 OK\r\n" + headerLines(HttpReplyReader::kMaxHeadSize + 1) << true << false;
        // Two differing lengths, or a bare CR in the head, leave the reply unreadable, and no
        // ending completes it.
        QTest::newRow("differing lengths")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok") << false << false;
        QTest::newRow("a bare CR in the head") << QByteArray("HTTP/1.0 200 OK\rContent-Length: 2\r\r\n\r\nok") << false << false;
    }

    void replyReader_completes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, closed);
        QFETCH(bool, reset);
        HttpReplyReader reader;
        reader.Feed(reply);
        QCOMPARE(reader.Completes(HttpEnding::closed), closed);
        QCOMPARE(reader.Completes(HttpEnding::reset), reset);
        // Any other failure is a reset's like.
        QCOMPARE(reader.Completes(HttpEnding::failed), reset);
    }

    void replyReader_noCompleteHead_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("status line only") << QByteArray("HTTP/1.0 200 OK\r\n");
        QTest::newRow("headers without the empty line") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n");
    }

    void replyReader_noCompleteHead()
    {
        QFETCH(QByteArray, reply);
        HttpReplyReader reader;
        // Until the empty line arrives nothing is body, even headers that end in their own line
        // end.
        QCOMPARE(reader.Feed(reply), QByteArray());
        QVERIFY(!reader.HeadComplete());
        QCOMPARE(reader.Status(), 0);
        QCOMPARE(reader.BodySize(), qint64(0));
    }

    // A folded line joins the header before it with one space; it is never
    // a header of its own, and one after a line that is no header is dropped
    // with that line.
    void replyReader_foldedLines_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<HttpHeaders>("headers");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a value on the next line")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length:\r\n 239\r\n") << HttpHeaders{{"Content-Length", "239"}}
            << qint64(239) << QByteArray("body");
        // The fold joins X-A, so no Content-Length header exists and the length is -1.
        QTest::newRow("a fold that looks like a header")
            << QByteArray("HTTP/1.0 200 OK\r\nX-A: a\r\n Content-Length: 20\r\n")
            << HttpHeaders{{"X-A", "a Content-Length: 20"}} << qint64(-1) << QByteArray("body");
        QTest::newRow("two folds, tabs and spaces")
            << QByteArray("HTTP/1.0 200 OK\nServer: a \n\t b\n  c\nContent-Length: 3\n")
            << HttpHeaders{{"Server", "a b c"}, {"Content-Length", "3"}} << qint64(3) << QByteArray("bod");
        // A fold of blanks only adds nothing and leaves the value "5".
        QTest::newRow("a fold of blanks only")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n \t \r\n") << HttpHeaders{{"Content-Length", "5"}}
            << qint64(5) << QByteArray("body");
        // The line without a colon is dropped, and its fold goes with it.
        QTest::newRow("a fold after a line that is no header")
            << QByteArray("HTTP/1.0 200 OK\r\nno header here\r\n Content-Length: 20\r\nX-A: b\r\n")
            << HttpHeaders{{"X-A", "b"}} << qint64(-1) << QByteArray("body");
        // The fold turns "2" into "2 0", which the length check refuses.
        QTest::newRow("a folded length that makes it two numbers")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n 0\r\n") << HttpHeaders{{"Content-Length", "2 0"}}
            << kHttpLengthInvalid << QByteArray("body");
    }

    void replyReader_foldedLines()
    {
        QFETCH(QByteArray, head);
        QFETCH(HttpHeaders, headers);
        QFETCH(qint64, length);
        QFETCH(QByteArray, body);
        HttpReplyReader reader;
        // The extra CR LF ends the head in either line end style. "body" then follows and is cut
        // to the length where one is given, so 3 yields "bod".
        QCOMPARE(reader.Feed(head + "\r\nbody"), body);
        QVERIFY(reader.HeadComplete());
        QVERIFY(!reader.HeadInvalid());
        QCOMPARE(reader.Status(), 200);
        QCOMPARE(reader.Headers(), headers);
        QCOMPARE(reader.ContentLength(), length);
    }

    // A CR that no LF follows, or a folded line with no header before it,
    // leaves the head's lines unknown: however it arrives, the reply is
    // invalid, its head never completes and nothing after it is a body.
    void replyReader_invalidHead_data()
    {
        QTest::addColumn<QByteArray>("reply");
        const QByteArray db = "_S A\r\n_G Game A\r\n\r\n_S B\r\n_G Game B\r\n\r\n";
        QTest::newRow("CR line ends, with a length")
            << "HTTP/1.0 200 OK\rContent-Length: " + QByteArray::number(db.size()) + "\r\r" + db;
        QTest::newRow("CR line ends, no length") << "HTTP/1.0 200 OK\rServer: x\r\r" + db;
        QTest::newRow("CR line ends throughout") << QByteArray("HTTP/1.0 200 OK\rServer: x\r\r_S A\r_G B\r\r");
        QTest::newRow("a CR inside a header") << "HTTP/1.0 200 OK\r\nX-A: a\rContent-Length: 6\r\n\r\n" + db;
        QTest::newRow("a CR before the empty line") << "HTTP/1.0 200 OK\r\nServer: x\r\n\r\r\n\r\n" + db;
        // A bare CR even in an interim head spoils the whole reply.
        QTest::newRow("a CR in an interim head")
            << "HTTP/1.1 100 Continue\rX: y\r\n\r\nHTTP/1.0 200 OK\r\n\r\n" + db;
        // A fold with no header before it has nothing to join and makes the head invalid.
        QTest::newRow("a fold right after the status line") << "HTTP/1.0 200 OK\r\n Content-Length: 6\r\n\r\n" + db;
        QTest::newRow("a fold right after the status line, LF only") << "HTTP/1.0 200 OK\n\tX-A: b\n\n" + db;
    }

    void replyReader_invalidHead()
    {
        QFETCH(QByteArray, reply);
        for (int piece = 1; piece <= reply.size(); ++piece) {
            HttpReplyReader reader;
            QByteArray body;
            for (int at = 0; at < reply.size(); at += piece)
                body += reader.Feed(reply.mid(at, piece));
            QVERIFY2(reader.HeadInvalid(), qPrintable(QString::number(piece)));
            QVERIFY(!reader.HeadComplete());
            QCOMPARE(reader.Status(), 0);
            QVERIFY(reader.Headers().isEmpty());
            QCOMPARE(body, QByteArray());
            QCOMPARE(reader.BodySize(), qint64(0));
            // The verdict sticks: a later empty line and more bytes still yield no body.
            QCOMPARE(reader.Feed("\r\n\r\nmore"), QByteArray());
        }
    }

    // A CR as the last byte so far may yet be followed by its LF.
    void replyReader_crAtTheEndOfAPiece_waitsForTheNextByte()
    {
        HttpReplyReader reader;
        // A CR as the last byte fed is not judged yet, because the next piece may bring its LF.
        QCOMPARE(reader.Feed("HTTP/1.0 200 OK\r"), QByteArray());
        QVERIFY(!reader.HeadInvalid());
        QCOMPARE(reader.Feed("\nServer: x\r"), QByteArray());
        QVERIFY(!reader.HeadInvalid());
        // The LF completes the line end held back, and the following empty line ends the head, so
        // "body" comes out.
        QCOMPARE(reader.Feed("\n\r\nbody"), QByteArray("body"));
        QVERIFY(reader.HeadComplete());
        QVERIFY(!reader.HeadInvalid());
    }

    void replyReader_statusLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("status");
        QTest::newRow("200") << QByteArray("HTTP/1.0 200 OK") << 200;
        QTest::newRow("no reason") << QByteArray("HTTP/1.0 500") << 500;
        // Anything not shaped as an HTTP status line with a three-digit code gives status 0, yet
        // the head still completes.
        QTest::newRow("not HTTP") << QByteArray("ICY 200 OK") << 0;
        QTest::newRow("code not a number") << QByteArray("HTTP/1.0 OK") << 0;
        QTest::newRow("code of 4 digits") << QByteArray("HTTP/1.0 2000 OK") << 0;
        QTest::newRow("a database instead of a head") << QByteArray("_S ULUS-10041") << 0;
    }

    void replyReader_statusLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, status);
        HttpReplyReader reader;
        reader.Feed(line + "\r\n\r\n");
        QVERIFY(reader.HeadComplete());
        QCOMPARE(reader.Status(), status);
    }

    void downloadUsable_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<HttpHeaders>("headers");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("usable");
        const QByteArray db = "_S ULUS-10041\r\n_G Game\r\n_C1 Cheat\r\n_L 0x00000000 0x00000001\r\n\r\n";
        const HttpHeaders exact{{"Content-Length", QByteArray::number(db.size())}};
        QTest::newRow("200 with its whole body") << 200 << exact << db << true;
        QTest::newRow("200 without a length") << 200 << HttpHeaders() << db << true;
        QTest::newRow("game after other lines, LF") << 200 << HttpHeaders() << QByteArray("x\n\n_S A\n") << true;
        // A lone CR counts as a line end in the body, so the _S after it starts a line.
        QTest::newRow("game after other lines, CR") << 200 << HttpHeaders() << QByteArray("x\r_S A\r") << true;
        // The database must open with an _S tag at a line start, in either case. The three bytes
        // EF BB BF, the UTF-8 byte-order mark, may come before it.
        QTest::newRow("one game after a byte-order mark") << 200 << HttpHeaders() << QByteArray("\xEF\xBB\xBF_S A\r\n") << true;
        QTest::newRow("one game, lower-case tag") << 200 << HttpHeaders() << QByteArray("_s A\n") << true;
        QTest::newRow("longer than announced") << 200 << HttpHeaders{{"Content-Length", "3"}} << db << false;
        // Without a length, a body whose last line lacks its end is taken as cut short and
        // refused.
        QTest::newRow("no length, cut mid-line") << 200 << HttpHeaders() << db.left(db.size() - 5) << false;
        QTest::newRow("no length, last line without its end") << 200 << HttpHeaders() << QByteArray("_S A\r\n_G B") << false;
        QTest::newRow("no length, ending with LF") << 200 << HttpHeaders() << QByteArray("_S A\n_G B\n") << true;
        // Only status 200 is usable; redirects, errors and a missing status are refused even with
        // a valid body.
        QTest::newRow("404") << 404 << HttpHeaders() << db << false;
        QTest::newRow("302") << 302 << HttpHeaders() << db << false;
        QTest::newRow("no status") << 0 << HttpHeaders() << db << false;
        // With a length, the body must match it exactly in either direction.
        QTest::newRow("cut short") << 200 << HttpHeaders{{"Content-Length", QByteArray::number(db.size() + 1)}} << db
                                   << false;
        QTest::newRow("empty") << 200 << HttpHeaders() << QByteArray() << false;
        QTest::newRow("error page") << 200 << HttpHeaders() << QByteArray("<html>Not here</html>\n") << false;
        QTest::newRow("_S not at a line start") << 200 << HttpHeaders() << QByteArray("x_S A\n") << false;
        // Only a plain body is the database.
        QTest::newRow("chunked") << 200 << HttpHeaders{{"Transfer-Encoding", "chunked"}} << db << false;
        QTest::newRow("any transfer coding") << 200 << HttpHeaders{{"transfer-encoding", "identity"}} << db << false;
        QTest::newRow("gzip-coded") << 200 << HttpHeaders{{"Content-Encoding", "gzip"}} << db << false;
        QTest::newRow("identity, then gzip") << 200 << HttpHeaders{{"Content-Encoding", "identity, gzip"}} << db << false;
        QTest::newRow("coded as identity") << 200 << HttpHeaders{{"Content-Encoding", "Identity"}} << db << true;
        QTest::newRow("differing lengths")
            << 200 << HttpHeaders{{"Content-Length", "3"}, {"Content-Length", QByteArray::number(db.size())}} << db << false;
        // Two equal Content-Length headers still give one readable length.
        QTest::newRow("equal lengths") << 200 << (exact + exact) << db << true;
    }

    void downloadUsable()
    {
        QFETCH(int, status);
        QFETCH(HttpHeaders, headers);
        QFETCH(QByteArray, body);
        QFETCH(bool, usable);
        QCOMPARE(DownloadUsable(status, headers, body), usable);
    }

    void requestBytes_forTheServerSetting_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("submission");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("download, no port") << "updates.example.org" << false << 80
                                           << QByteArray("GET /croncheat/cheat.db HTTP/1.0\r\n"
                                                         "Accept: */*\r\n"
                                                         "Accept-Language: en\r\n"
                                                         "Host: updates.example.org\r\n"
                                                         "\r\n");
        QTest::newRow("download, a port") << "127.0.0.1:8080" << false << 8080
                                          << QByteArray("GET /croncheat/cheat.db HTTP/1.0\r\n"
                                                        "Accept: */*\r\n"
                                                        "Accept-Language: en\r\n"
                                                        "Host: 127.0.0.1:8080\r\n"
                                                        "\r\n");
        QTest::newRow("submission, no port") << "localhost" << true << 80
                                             << QByteArray("GET /index_ins.php?code=A%2DB&Submit=Submit HTTP/1.0\r\n"
                                                           "Accept: */*\r\n"
                                                           "Accept-Language: en\r\n"
                                                           "Host: localhost\r\n"
                                                           "\r\n");
    }

    void requestBytes_forTheServerSetting()
    {
        QFETCH(QString, host);
        QFETCH(bool, submission);
        QFETCH(int, port);
        QFETCH(QByteArray, request);
        const QString before = UpdateServerHost();
        // The guard restores the shared host when the function returns, even if a comparison below
        // fails and returns early.
        const auto restore = qScopeGuard([&before] { SetUpdateServerHost(before); });
        SetUpdateServerHost(host);
        // The submission query is appended byte for byte, so %2D reaches the request line
        // undecoded.
        const QString url = submission ? SubmissionUrl(QStringLiteral("code=A%2DB&Submit=Submit")) : UpdateDownloadUrl();
        const HttpTarget target = ParseHttpUrl(url);
        QVERIFY(target.valid);
        QCOMPARE(int(target.port), port);
        QCOMPARE(HttpRequestText(target), request);
    }

    // However the bytes arrive, a head past the limit is dropped and never
    // completes; what comes after it is not taken for a body.
    void replyReader_headPastTheLimit_data()
    {
        QTest::addColumn<int>("piece");
        // A piece of 0 means the whole reply in one Feed.
        QTest::newRow("in one piece") << 0;
        QTest::newRow("in pieces of 64 KiB") << 64 * 1024;
        QTest::newRow("in pieces of 1000 bytes") << 1000;
    }

    void replyReader_headPastTheLimit()
    {
        QFETCH(int, piece);
        // The filler pushes the head past kMaxHeadSize, and an empty line with a database line
        // follows, which must never come out as body.
        const QByteArray reply = "HTTP/1.0 200 OK\r\n" + headerLines(HttpReplyReader::kMaxHeadSize + 1) + "\r\n_S A\r\n";
        HttpReplyReader reader;
        QByteArray body;
        const qsizetype step = piece > 0 ? piece : reply.size();
        for (qsizetype at = 0; at < reply.size(); at += step)
            body += reader.Feed(reply.mid(at, step));
        QVERIFY(reader.HeadTooLong());
        QVERIFY(!reader.HeadComplete());
        QCOMPARE(reader.Status(), 0);
        QVERIFY(reader.Headers().isEmpty());
        QCOMPARE(body, QByteArray());
        // Once the head is refused, further bytes, even a would-be empty line, yield nothing.
        QCOMPARE(reader.Feed("\r\n\r\nmore"), QByteArray());
        QCOMPARE(reader.BodySize(), qint64(0));
    }

    void replyReader_longHeadWithinTheLimit_completes()
    {
        // The filler stays 1024 bytes under the limit, so the status line and closing line end
        // still fit.
        const QByteArray head = "HTTP/1.0 200 OK\r\n" + headerLines(HttpReplyReader::kMaxHeadSize - 1024);
        QVERIFY(head.size() < HttpReplyReader::kMaxHeadSize);
        HttpReplyReader reader;
        QByteArray body;
        for (qsizetype at = 0; at < head.size(); at += 4096)
            body += reader.Feed(head.mid(at, 4096));
        // The empty line arrives in a later Feed, together with the body.
        body += reader.Feed("\r\n_S A\r\n");
        QVERIFY(!reader.HeadTooLong());
        QVERIFY(reader.HeadComplete());
        QCOMPARE(reader.Status(), 200);
        QCOMPARE(body, QByteArray("_S A\r\n"));
    }

    // However long the body, the reader passes all of it on, piece by piece.
    void replyReader_longBody_passedOnWhole()
    {
        const qsizetype size = 16 * 1024 * 1024;
        const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n";
        HttpReplyReader reader;
        // The head's end comes with the first piece of the body.
        qint64 body = reader.Feed(head.chopped(2)).size();
        QCOMPARE(body, qint64(0));
        QVERIFY(!reader.HeadComplete());
        const QByteArray piece(64 * 1024, 'x');
        // The head ends inside this piece, and all 64 KiB after it are body.
        body += reader.Feed("\r\n" + piece).size();
        QCOMPARE(body, qint64(piece.size()));
        // Starting from one piece already fed, 255 more bring the total to 256 × 65536 = 16777216
        // bytes.
        for (qsizetype at = piece.size(); at < size; at += piece.size())
            body += reader.Feed(piece).size();
        QCOMPARE(body, qint64(size));
        QCOMPARE(reader.BodySize(), qint64(size));
        QVERIFY(reader.BodyComplete());
        // With the announced length reached, later bytes are no longer passed on.
        QCOMPARE(reader.Feed(piece), QByteArray());
    }
};

ZEMBRIN_TEST_MAIN(TestHttp)
#include "tst_http.moc"
