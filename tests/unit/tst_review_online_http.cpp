// The request text for the server setting with and without a port, and the
// reply reader against a head that does not end.
#include "online/http.h"
#include "online/server.h"
#include "tests/support/testmain.h"

namespace {

// Returns whole filler header lines of 72 bytes each: 10 for the name, 60 'z' and 2 for CRLF.
// Lines are added until the size reaches atLeast, so the result is the first multiple of 72 not
// below it. For example, atLeast 100 gives two lines (144 bytes), and atLeast 0 gives an empty
// array.
QByteArray headerLines(qsizetype atLeast)
{
    QByteArray lines;
    const QByteArray line = "X-Filler: " + QByteArray(60, 'z') + "\r\n";
    while (lines.size() < atLeast)
        lines += line;
    return lines;
}

} // namespace

class TestOnlineReviewHttp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init before each test function, so every row starts after a fresh g::init().
    void init() { g::init(); }

    void requestBytes_forTheServerSetting_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("submission");
        QTest::addColumn<int>("port");
        QTest::addColumn<QByteArray>("request");
        // The port column is what ParseHttpUrl must report: 80 when the host setting has no port,
        // and the Host header then carries the bare name.
        QTest::newRow("download, no port") << "updates.example.org" << false << 80
                                           << QByteArray("GET /croncheat/cheat.db HTTP/1.0\r\n"
                                                         "Accept: */*\r\n"
                                                         "Accept-Language: en\r\n"
                                                         "Host: updates.example.org\r\n"
                                                         "\r\n");
        // A host setting with a port gives that port, and the Host header keeps the port exactly
        // as written in the setting.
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
        SetUpdateServerHost(host);
        // The query is passed already encoded and must reach the request line unchanged, %2D
        // included.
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
        QTest::newRow("in one piece") << 0;
        QTest::newRow("in pieces of 64 KiB") << 64 * 1024;
        QTest::newRow("in pieces of 1000 bytes") << 1000;
    }

    void replyReader_headPastTheLimit()
    {
        QFETCH(int, piece);
        // The status line adds 17 bytes to at least kMaxHeadSize + 1 filler bytes, so the head is
        // over the limit however the filler rounds up. The bytes after the blank line would be a
        // body if the head were accepted.
        const QByteArray reply = "HTTP/1.0 200 OK\r\n" + headerLines(HttpReplyReader::kMaxHeadSize + 1) + "\r\n_S A\r\n";
        HttpReplyReader reader;
        QByteArray body;
        // A piece of 0 stands for one Feed of the whole reply. Otherwise the last slice is shorter
        // when the size is not a multiple of piece, since mid stops at the end.
        const qsizetype step = piece > 0 ? piece : reply.size();
        for (qsizetype at = 0; at < reply.size(); at += step)
            body += reader.Feed(reply.mid(at, step));
        QVERIFY(reader.HeadTooLong());
        QVERIFY(!reader.HeadComplete());
        QCOMPARE(reader.Status(), 0);
        QVERIFY(reader.Headers().isEmpty());
        QCOMPARE(body, QByteArray());
        // Once the head is refused, even a blank line fed later starts no body.
        QCOMPARE(reader.Feed("\r\n\r\nmore"), QByteArray());
        QCOMPARE(reader.BodySize(), qint64(0));
    }

    void replyReader_longHeadWithinTheLimit_completes()
    {
        // The filler rounds up by under 72 bytes and the status line adds 17, so the head stays
        // about 900 bytes under the limit; the next line checks this.
        const QByteArray head = "HTTP/1.0 200 OK\r\n" + headerLines(HttpReplyReader::kMaxHeadSize - 1024);
        QVERIFY(head.size() < HttpReplyReader::kMaxHeadSize);
        HttpReplyReader reader;
        QByteArray body;
        for (qsizetype at = 0; at < head.size(); at += 4096)
            body += reader.Feed(head.mid(at, 4096));
        // The filler ends in CRLF, so this leading CRLF makes the blank line that ends the head,
        // and only the bytes after it are the body.
        body += reader.Feed("\r\n_S A\r\n");
        QVERIFY(!reader.HeadTooLong());
        QVERIFY(reader.HeadComplete());
        QCOMPARE(reader.Status(), 200);
        QCOMPARE(body, QByteArray("_S A\r\n"));
    }
};

ZEMBRIN_TEST_MAIN(TestOnlineReviewHttp)
#include "tst_review_online_http.moc"
