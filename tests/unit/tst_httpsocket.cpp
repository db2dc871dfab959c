#include "platform/ui/httpsocket.h"
#include "tests/support/httpserver.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

const QByteArray kBody = "_S ULUS-10041\r\n_G A Game [US]\r\n_C1 Infinite Health\r\n_L 0x00000000 0x00000001\r\n\r\n";

// Keeps what the file named by DownloadComplete holds while it is there.
void recordDownload(HTTPSocket& client, QObject* context, QByteArray& into)
{
    QObject::connect(&client, &HTTPSocket::DownloadComplete, context,
                     [&into](const QString&, int, const HttpHeaders&, const QString& path) {
                         QFile part(path);
                         if (part.open(QIODevice::ReadOnly))
                             into = part.readAll();
                     });
}

} // namespace

class TestHttpSocket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { g::init(); }

    void download_sendsExactlyTheRequestAndWritesTheBody()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(TestHttpServer::reply(200, kBody, {{"Server", "test"}}));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("download"));

        HTTPSocket client;
        QSignalSpy done(&client, &HTTPSocket::DownloadComplete);
        QSignalSpy progress(&client, &HTTPSocket::ReceiveProgress);
        QSignalSpy errors(&client, &HTTPSocket::Error);
        QByteArray written;
        recordDownload(client, this, written);
        const QString url = QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort());
        client.Get(url, file);
        QVERIFY(done.wait());

        QCOMPARE(server.requests(),
                 QList<QByteArray>{"GET /croncheat/cheat.db HTTP/1.0\r\n"
                                   "Accept: */*\r\n"
                                   "Accept-Language: en\r\n"
                                   "Host: " + server.hostAndPort().toUtf8() + "\r\n"
                                   "\r\n"});
        QCOMPARE(errors.count(), 0);
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toString(), url);
        QCOMPARE(done.at(0).at(1).toInt(), 200);
        const auto headers = done.at(0).at(2).value<HttpHeaders>();
        QVERIFY(headers.contains(QPair<QByteArray, QByteArray>("Server", "test")));
        // The body waits in a file of its own beside the target, for the
        // receiver to keep or not; the target itself is not written.
        const QFileInfo part(done.at(0).at(3).toString());
        QCOMPARE(part.absolutePath(), QFileInfo(file).absolutePath());
        QVERIFY(part.fileName() != QStringLiteral("download"));
        QCOMPARE(written, kBody);
        QVERIFY(!part.exists());
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        QVERIFY(!progress.isEmpty());
        QByteArray streamed;
        for (const auto& args : progress)
            streamed += args.at(2).toByteArray();
        QCOMPARE(streamed, kBody);
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(kBody.size()));
        QCOMPARE(progress.last().at(1).toLongLong(), qint64(kBody.size()));
    }

    // An earlier file at the target stays as it was, byte for byte, whatever
    // becomes of the transfer.
    void download_leavesAnEarlierFileAlone_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("completes");
        QTest::newRow("whole reply") << TestHttpServer::reply(200, "new") << true;
        QTest::newRow("cut short") << TestHttpServer::reply(200, "new", {}, 100) << true;
        QTest::newRow("differing lengths") << TestHttpServer::reply(200, "new", {{"Content-Length", "2"}}) << false;
    }

    void download_leavesAnEarlierFileAlone()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, completes);
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(reply);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("download"));
        const QByteArray earlier = "an older and much longer download";
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(earlier), earlier.size());
        }
        HTTPSocket client;
        QSignalSpy done(&client, &HTTPSocket::DownloadComplete);
        QSignalSpy errors(&client, &HTTPSocket::Error);
        QByteArray atTheEnd;
        connect(&client, &HTTPSocket::DownloadComplete, this, [&atTheEnd, &file] {
            QFile target(file);
            if (target.open(QIODevice::ReadOnly))
                atTheEnd = target.readAll();
        });
        client.Get(QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort()), file);
        QTRY_COMPARE(done.count() + errors.count(), 1);
        QCOMPARE(done.count(), completes ? 1 : 0);
        if (completes)
            QCOMPARE(atTheEnd, earlier);
        QFile target(file);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), earlier);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("download")});
    }

    // Whatever the reply, an established connection that ends completes the
    // request; the body passes by in the progress events and is not kept.
    void page_completesWithWhatCame_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200") << TestHttpServer::reply(200, "thanks") << 200 << QByteArray("thanks");
        QTest::newRow("500") << TestHttpServer::reply(500, "oops") << 500 << QByteArray("oops");
        QTest::newRow("no length") << TestHttpServer::reply(200, "abc", {}, -1, false) << 200 << QByteArray("abc");
        QTest::newRow("cut short") << TestHttpServer::reply(200, "abc", {}, 100) << 200 << QByteArray("abc");
        QTest::newRow("closed without a word") << QByteArray() << 0 << QByteArray();
        QTest::newRow("head cut short") << QByteArray("HTTP/1.0 200 OK\r\nContent-") << 0 << QByteArray();
        QTest::newRow("100 Continue, then 201") << "HTTP/1.1 100 Continue\r\n\r\n" + TestHttpServer::reply(201, "made")
                                                << 201 << QByteArray("made");
        QTest::newRow("100 Continue alone") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << 0 << QByteArray();
    }

    void page_completesWithWhatCame()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(reply);
        HTTPSocket client;
        QSignalSpy page(&client, &HTTPSocket::PageReceived);
        QSignalSpy progress(&client, &HTTPSocket::ReceiveProgress);
        QSignalSpy sent(&client, &HTTPSocket::SendProgress);
        QSignalSpy errors(&client, &HTTPSocket::Error);
        const QString url = QStringLiteral("http://%1/index_ins.php?a=%2D&b=c+d").arg(server.hostAndPort());
        client.Get(url);
        QVERIFY(page.wait());
        QCOMPARE(errors.count(), 0);
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.at(0).at(0).toString(), url);
        QCOMPARE(page.at(0).at(1).toInt(), status);
        QByteArray streamed;
        for (const auto& args : progress)
            streamed += args.at(2).toByteArray();
        QCOMPARE(streamed, body);

        const QByteArray request = "GET /index_ins.php?a=%2D&b=c+d HTTP/1.0\r\nAccept: */*\r\nAccept-Language: en\r\nHost: "
                                   + server.hostAndPort().toUtf8() + "\r\n\r\n";
        QCOMPARE(server.requests(), QList<QByteArray>{request});
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.last().at(0).toLongLong(), qint64(request.size()));
        QCOMPARE(sent.last().at(1).toLongLong(), qint64(0));
    }

    // A reply that announced its length is whole once that many bytes are
    // in: the client completes and hangs up though the server holds on.
    // Lengths that disagree leave the body's end unknown: the reply is
    // refused at once, and the connection closed all the same.
    void heldOpenReply_endsByItsLength_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        const QByteArray differing = TestHttpServer::reply(200, kBody, {{"Content-Length", "60"}});
        QTest::newRow("page") << false << TestHttpServer::reply(200, "thanks") << 200;
        QTest::newRow("page, empty body") << false << TestHttpServer::reply(204, QByteArray()) << 204;
        QTest::newRow("download") << true << TestHttpServer::reply(200, kBody) << 200;
        QTest::newRow("download after 100 Continue")
            << true << "HTTP/1.1 100 Continue\r\n\r\n" + TestHttpServer::reply(200, kBody) << 200;
        QTest::newRow("page, differing lengths") << false << differing << 0;
        QTest::newRow("download, differing lengths") << true << differing << 0;
        // Lines that end in a bare CR, or a fold with no header before it,
        // leave the head unknown: no reply, whatever comes after.
        const QByteArray bareCr = "HTTP/1.0 200 OK\rContent-Length: " + QByteArray::number(kBody.size()) + "\r\r" + kBody;
        const QByteArray bareCrNoLength = "HTTP/1.0 200 OK\rServer: test\r\r" + kBody;
        const QByteArray foldFirst = "HTTP/1.0 200 OK\r\n Content-Length: 6\r\n\r\n" + kBody;
        QTest::newRow("page, bare CR line ends") << false << bareCr << 0;
        QTest::newRow("download, bare CR line ends") << true << bareCr << 0;
        QTest::newRow("download, bare CR line ends, no length") << true << bareCrNoLength << 0;
        QTest::newRow("page, a fold right after the status line") << false << foldFirst << 0;
        QTest::newRow("download, a fold right after the status line") << true << foldFirst << 0;
        // A fold goes on with the header before it.
        QTest::newRow("download, its length folded onto the next line")
            << true << "HTTP/1.0 200 OK\r\nContent-Length:\r\n\t" + QByteArray::number(kBody.size()) + "\r\n\r\n" + kBody << 200;
    }

    void heldOpenReply_endsByItsLength()
    {
        QFETCH(bool, toFile);
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(reply, TestHttpServer::Ending::keepOpen);
        QTemporaryDir dir;
        HTTPSocket client;
        QSignalSpy downloaded(&client, &HTTPSocket::DownloadComplete);
        QSignalSpy page(&client, &HTTPSocket::PageReceived);
        QSignalSpy errors(&client, &HTTPSocket::Error);
        QByteArray written;
        recordDownload(client, this, written);
        const QString url = QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort());
        if (toFile)
            client.Get(url, dir.filePath(QStringLiteral("d")));
        else
            client.Get(url);

        QTRY_COMPARE(downloaded.count() + page.count() + errors.count(), 1);
        QTRY_COMPARE(server.openConnections(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        if (status == 0) {
            QCOMPARE(errors.count(), 1);
            return;
        }
        QSignalSpy& done = toFile ? downloaded : page;
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(1).toInt(), status);
        if (toFile)
            QCOMPARE(written, kBody);
    }

    // The socket reports a failure other than the server's close while the
    // download is under way: unless the announced body is all in (and the
    // download so over), the download failed, however its bytes end.
    void download_brokenByASocketError_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<bool>("complete");
        QTest::newRow("no length, at a line end") << TestHttpServer::reply(200, kBody, {}, -1, false) << false;
        QTest::newRow("part of the announced length") << TestHttpServer::reply(200, kBody, {}, kBody.size() + 10) << false;
        QTest::newRow("the whole announced length") << TestHttpServer::reply(200, kBody) << true;
    }

    void download_brokenByASocketError()
    {
        QFETCH(QByteArray, first);
        QFETCH(bool, complete);
        TestHttpServer server;
        QVERIFY(server.listen());
        server.hold(first);
        QTemporaryDir dir;
        HTTPSocket client;
        QSignalSpy done(&client, &HTTPSocket::DownloadComplete);
        QSignalSpy errors(&client, &HTTPSocket::Error);
        QSignalSpy progress(&client, &HTTPSocket::ReceiveProgress);
        client.Get(QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort()), dir.filePath(QStringLiteral("d")));
        QTRY_VERIFY(!progress.isEmpty() && progress.last().at(0).toLongLong() == kBody.size());

        if (complete) {
            // Whole as announced: done at once, the connection closed by the
            // client, so no failure of it can come after.
            QCOMPARE(done.count(), 1);
            QTRY_COMPARE(server.openConnections(), 0);
            QCOMPARE(errors.count(), 0);
            return;
        }
        // No real network fails on the loopback: the socket's report is made here.
        auto* socket = client.findChild<QTcpSocket*>();
        QVERIFY(socket);
        Q_EMIT socket->errorOccurred(QAbstractSocket::NetworkError);
        server.release();

        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toInt(), int(QAbstractSocket::NetworkError));
        QTRY_COMPARE(server.openConnections(), 0);
        QCOMPARE(done.count(), 0);
    }

    // However long the reply, the client keeps no more of it in memory than a
    // head may take: a page's body is dropped, a download's goes to its file.
    void longReply_keepsNoMoreThanTheHeadInMemory_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("page") << false;
        QTest::newRow("download") << true;
    }

    void longReply_keepsNoMoreThanTheHeadInMemory()
    {
        QFETCH(bool, toFile);
        const qint64 size = 16 * 1024 * 1024;
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(TestHttpServer::reply(200, QByteArray(size, 'x')));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("d"));
        HTTPSocket client;
        QSignalSpy downloaded(&client, &HTTPSocket::DownloadComplete);
        QSignalSpy page(&client, &HTTPSocket::PageReceived);
        QSignalSpy& done = toFile ? downloaded : page;
        QSignalSpy errors(&client, &HTTPSocket::Error);
        qint64 mostUnread = 0;
        qint64 received = 0;
        qint64 written = -1;
        connect(&client, &HTTPSocket::DownloadComplete, this,
                [&written](const QString&, int, const HttpHeaders&, const QString& path) { written = QFileInfo(path).size(); });
        connect(&client, &HTTPSocket::ReceiveProgress, this, [&](qint64 bytesReceived, qint64, const QByteArray&) {
            // What the client leaves on its socket; the reply reader holds
            // only the head (tst_http).
            const auto* socket = client.findChild<QTcpSocket*>();
            mostUnread = qMax(mostUnread, socket ? socket->bytesAvailable() : 0);
            received = bytesReceived;
        });
        const QString url = QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort());
        if (toFile)
            client.Get(url, file);
        else
            client.Get(url);
        QVERIFY(done.wait());

        QCOMPARE(errors.count(), 0);
        QCOMPARE(received, size);
        QVERIFY2(mostUnread <= HttpReplyReader::kMaxHeadSize, qPrintable(QString::number(mostUnread)));
        // The connection and whatever it buffered are gone with the reply.
        QTRY_VERIFY(!client.findChild<QTcpSocket*>());
        if (toFile)
            QCOMPARE(written, size);
    }

    void refusedConnection_raisesErrorOnly()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        server.stopListening();
        QTemporaryDir dir;
        HTTPSocket client;
        QSignalSpy errors(&client, &HTTPSocket::Error);
        QSignalSpy done(&client, &HTTPSocket::DownloadComplete);
        QSignalSpy page(&client, &HTTPSocket::PageReceived);
        client.Get(QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort()), dir.filePath(QStringLiteral("d")));
        QVERIFY(errors.wait());
        client.Get(QStringLiteral("http://%1/index_ins.php?x=1").arg(server.hostAndPort()));
        QTRY_COMPARE(errors.count(), 2);
        QCOMPARE(errors.at(0).at(0).toInt(), int(QAbstractSocket::ConnectionRefusedError));
        QCOMPARE(done.count(), 0);
        QCOMPARE(page.count(), 0);
    }

    void unwritableFile_raisesError()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(TestHttpServer::reply(200, kBody));
        QTemporaryDir dir;
        HTTPSocket client;
        QSignalSpy errors(&client, &HTTPSocket::Error);
        QSignalSpy done(&client, &HTTPSocket::DownloadComplete);
        client.Get(QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort()),
                   dir.filePath(QStringLiteral("no such folder/d")));
        QVERIFY(errors.wait());
        QCOMPARE(done.count(), 0);
        QCOMPARE(server.requests().size(), 0);
    }

    void newRequest_dropsTheEarlierRequestsPendingFailure()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(TestHttpServer::reply(200, "fine"));
        QTemporaryDir dir;
        HTTPSocket client;
        QSignalSpy errors(&client, &HTTPSocket::Error);
        QSignalSpy page(&client, &HTTPSocket::PageReceived);
        client.Get(QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort()),
                   dir.filePath(QStringLiteral("no such folder/d")));
        client.Get(QStringLiteral("http://%1/index_ins.php?x=1").arg(server.hostAndPort()));
        QVERIFY(page.wait());
        QCOMPARE(page.at(0).at(0).toString(), QStringLiteral("http://%1/index_ins.php?x=1").arg(server.hostAndPort()));
        QCOMPARE(page.at(0).at(1).toInt(), 200);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(server.requests().size(), 1);
    }

    void newRequest_closesTheEarlierConnection()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(TestHttpServer::reply(200, "second"));
        server.hold();
        HTTPSocket client;
        QSignalSpy page(&client, &HTTPSocket::PageReceived);
        QSignalSpy errors(&client, &HTTPSocket::Error);
        const QString first = QStringLiteral("http://%1/index_ins.php?n=1").arg(server.hostAndPort());
        const QString second = QStringLiteral("http://%1/index_ins.php?n=2").arg(server.hostAndPort());
        client.Get(first);
        QTRY_COMPARE(server.requests().size(), 1);
        QTRY_COMPARE(server.openConnections(), 1);
        client.Get(second);
        QTRY_COMPARE(server.requests().size(), 2);
        // The first connection is gone before anything is answered.
        QTRY_COMPARE(server.openConnections(), 1);
        server.release();
        QVERIFY(page.wait());
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.at(0).at(0).toString(), second);
        QCOMPARE(page.at(0).at(1).toInt(), 200);
        QCOMPARE(errors.count(), 0);
    }
};

ZEMBRIN_TEST_MAIN(TestHttpSocket)
#include "tst_httpsocket.moc"
