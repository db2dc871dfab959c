#include "platform/ui/httpsocket.h"
#include "tests/support/httpserver.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

// How a request ended: DownloadComplete or PageReceived with a status, or
// Error with a code.
struct Outcome {
    bool completed = false;
    int value = -1;
    bool operator==(const Outcome&) const = default;
};

Outcome completedWith(int status) { return {true, status}; }
Outcome failedWith(int code) { return {false, code}; }

// HTTPSocket's codes for a connection that ended before the reply was known
// to be over.
constexpr int kResetCode = 1004;
constexpr int kCutShortCode = 1005;

QByteArray describe(const Outcome& outcome)
{
    return (outcome.completed ? "completed, status " : "failed, code ") + QByteArray::number(outcome.value);
}

// For QCOMPARE.
char* toString(const Outcome& outcome)
{
    return qstrdup(describe(outcome).constData());
}

// A client with an ear on every way a request ends: a download into a
// temporary folder of its own, or a page.
struct WatchedClient {
    HTTPSocket client;
    QTemporaryDir dir;
    QSignalSpy downloaded{&client, &HTTPSocket::DownloadComplete};
    QSignalSpy page{&client, &HTTPSocket::PageReceived};
    QSignalSpy errors{&client, &HTTPSocket::Error};
    bool toFile = false;
    // The downloaded body, read while its file is there.
    QByteArray written;

    explicit WatchedClient(QObject* context) { recordDownload(client, context, written); }

    void get(const QString& url, bool download)
    {
        toFile = download;
        if (toFile)
            client.Get(url, dir.filePath(QStringLiteral("d")));
        else
            client.Get(url);
    }
    int ends() const { return int(downloaded.count() + page.count() + errors.count()); }
    // What the first ending said.
    Outcome outcome() const
    {
        const QSignalSpy& done = toFile ? downloaded : page;
        return errors.isEmpty() ? completedWith(done.at(0).at(1).toInt()) : failedWith(errors.at(0).at(0).toInt());
    }
};

// A server of one connection on a thread of its own, on plain sockets: when
// its bytes and its ending leave is up to it alone, not to the client's
// event loop. It reads the request's head, sends the reply in pieces of the
// given sizes with a pause after each, then closes the connection in order,
// or resets it: SO_LINGER with no time, then close, so that RST goes in
// place of FIN. Told not to read the request, it takes in little of it and
// answers once the first of it came and a pause went by, while the client is
// still sending.
class PacedServer {
public:
    PacedServer()
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        listening = listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                    && ::listen(listener, 1) == 0
                    && ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        port = ntohs(address.sin_port);
    }
    ~PacedServer()
    {
        if (thread.joinable())
            thread.join();
        if (listener >= 0)
            ::close(listener);
    }
    PacedServer(const PacedServer&) = delete;
    PacedServer& operator=(const PacedServer&) = delete;

    bool listening = false;
    quint16 port = 0;

    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(port); }

    void serve(const QByteArray& reply, const QList<qsizetype>& pieces, std::chrono::microseconds pause, bool reset,
               bool readRequest = true)
    {
        if (!readRequest) {
            // Taken over by the connection it accepts.
            const int little = 4096;
            ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &little, sizeof little);
        }
        thread = std::thread([this, reply, pieces, pause, reset, readRequest] {
            // Never waits for ever: a client that does not come ends it.
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, 10000) != 1)
                return;
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                return;
            // Each piece leaves as it is sent, not held back for the next.
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            const timeval timeout{10, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            QByteArray request;
            // Not to read the request is to read its first bytes only: the
            // client is sending then, and it goes on.
            while (readRequest ? !request.contains("\r\n\r\n") : request.isEmpty()) {
                char buffer[4096];
                const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    ::close(fd);
                    return;
                }
                request.append(buffer, got);
            }
            if (!readRequest)
                std::this_thread::sleep_for(pause);
            qsizetype at = 0;
            for (qsizetype i = 0; at < reply.size(); ++i) {
                const qsizetype size = i < pieces.size() ? pieces.at(i) : reply.size() - at;
                const QByteArray piece = reply.mid(at, size);
                for (qsizetype sent = 0; sent < piece.size();) {
                    const ssize_t n = ::send(fd, piece.constData() + sent, size_t(piece.size() - sent), MSG_NOSIGNAL);
                    if (n <= 0)
                        break;
                    sent += n;
                }
                at += size;
                std::this_thread::sleep_for(pause);
            }
            if (reset) {
                const linger noLinger{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
            }
            ::close(fd);
        });
    }

private:
    int listener = -1;
    std::thread thread;
};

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
        QTest::addColumn<TestHttpServer::Ending>("ending");
        QTest::addColumn<bool>("completes");
        const auto close = TestHttpServer::Ending::close;
        QTest::newRow("whole reply") << TestHttpServer::reply(200, "new") << close << true;
        QTest::newRow("closed before its length") << TestHttpServer::reply(200, "new", {}, 100) << close << false;
        QTest::newRow("reset, no length")
            << TestHttpServer::reply(200, "new\n", {}, -1, false) << TestHttpServer::Ending::reset << false;
        QTest::newRow("differing lengths") << TestHttpServer::reply(200, "new", {{"Content-Length", "2"}}) << close << false;
    }

    void download_leavesAnEarlierFileAlone()
    {
        QFETCH(QByteArray, reply);
        QFETCH(TestHttpServer::Ending, ending);
        QFETCH(bool, completes);
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(reply, ending);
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

    // Whatever the reply, an established connection that the server closes
    // completes the request, unless it closed before the announced body was
    // in; the body passes by in the progress events and is not kept.
    void page_completesWithWhatCame_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200") << TestHttpServer::reply(200, "thanks") << 200 << QByteArray("thanks");
        QTest::newRow("500") << TestHttpServer::reply(500, "oops") << 500 << QByteArray("oops");
        QTest::newRow("no length") << TestHttpServer::reply(200, "abc", {}, -1, false) << 200 << QByteArray("abc");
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
    // reply is under way: unless the announced body is all in (and the
    // request so over), the request failed, however its bytes end.
    void brokenBySocketError_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<bool>("complete");
        for (const bool toFile : {false, true}) {
            const char* kind = toFile ? "download, " : "page, ";
            QTest::addRow("%sno length, at a line end", kind) << toFile << TestHttpServer::reply(200, kBody, {}, -1, false) << false;
            QTest::addRow("%spart of the announced length", kind)
                << toFile << TestHttpServer::reply(200, kBody, {}, kBody.size() + 10) << false;
            QTest::addRow("%sthe whole announced length", kind) << toFile << TestHttpServer::reply(200, kBody) << true;
        }
    }

    void brokenBySocketError()
    {
        QFETCH(bool, toFile);
        QFETCH(QByteArray, first);
        QFETCH(bool, complete);
        TestHttpServer server;
        QVERIFY(server.listen());
        server.hold(first);
        QTemporaryDir dir;
        HTTPSocket client;
        QSignalSpy downloaded(&client, &HTTPSocket::DownloadComplete);
        QSignalSpy page(&client, &HTTPSocket::PageReceived);
        QSignalSpy errors(&client, &HTTPSocket::Error);
        QSignalSpy progress(&client, &HTTPSocket::ReceiveProgress);
        const QString url = QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort());
        if (toFile)
            client.Get(url, dir.filePath(QStringLiteral("d")));
        else
            client.Get(url);
        QTRY_VERIFY(!progress.isEmpty() && progress.last().at(0).toLongLong() == kBody.size());

        if (complete) {
            // Whole as announced: done at once, the connection closed by the
            // client, so no failure of it can come after.
            QCOMPARE(downloaded.count() + page.count(), 1);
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
        QCOMPARE(downloaded.count() + page.count(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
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
        qsizetype largestPiece = 0;
        qint64 received = 0;
        qint64 written = -1;
        connect(&client, &HTTPSocket::DownloadComplete, this,
                [&written](const QString&, int, const HttpHeaders&, const QString& path) { written = QFileInfo(path).size(); });
        connect(&client, &HTTPSocket::ReceiveProgress, this, [&](qint64 bytesReceived, qint64, const QByteArray& newData) {
            // What the client took off the connection at once, and handed
            // on; the reply reader holds only the head (tst_http).
            largestPiece = qMax(largestPiece, newData.size());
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
        QVERIFY2(largestPiece <= HttpReplyReader::kMaxHeadSize, qPrintable(QString::number(largestPiece)));
        // The connection and whatever it buffered are gone with the reply.
        QTRY_VERIFY(!client.findChild<QTcpSocket*>());
        if (toFile)
            QCOMPARE(written, size);
    }

    // How the server ends the connection decides, with what came before:
    // its orderly close ends a body of no announced length and completes a
    // reply whose head never came (status 0); a reset completes only a reply
    // whose announced body was all in. A close before the announced body is
    // in cuts it short.
    void connectionEnd_decides_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<TestHttpServer::Ending>("ending");
        QTest::addColumn<Outcome>("outcome");
        const auto close = TestHttpServer::Ending::close;
        const auto reset = TestHttpServer::Ending::reset;
        const QByteArray noLength = TestHttpServer::reply(200, kBody, {}, -1, false);
        const QByteArray noLengthMidLine = TestHttpServer::reply(200, kBody.left(20), {}, -1, false);
        const QByteArray whole = TestHttpServer::reply(200, kBody);
        const QByteArray wholeAndMore = TestHttpServer::reply(200, kBody) + "_S ULUS-00004\r\n";
        const QByteArray part = TestHttpServer::reply(200, kBody, {}, kBody.size() + 10);
        const QByteArray headOnly = TestHttpServer::reply(200, QByteArray(), {}, -1, false);
        const QByteArray emptyByLength = TestHttpServer::reply(204, QByteArray());
        const QByteArray headCut("HTTP/1.0 200 OK\r\nContent-");
        const QByteArray interimOnly("HTTP/1.1 100 Continue\r\n\r\n");
        for (const bool toFile : {false, true}) {
            const char* kind = toFile ? "download" : "page";
            QTest::addRow("%s, no length, closed", kind) << toFile << noLength << close << completedWith(200);
            QTest::addRow("%s, no length, reset", kind) << toFile << noLength << reset << failedWith(kResetCode);
            QTest::addRow("%s, no length, cut mid-line, closed", kind) << toFile << noLengthMidLine << close << completedWith(200);
            QTest::addRow("%s, no length, cut mid-line, reset", kind) << toFile << noLengthMidLine << reset << failedWith(kResetCode);
            QTest::addRow("%s, head only, closed", kind) << toFile << headOnly << close << completedWith(200);
            QTest::addRow("%s, head only, reset", kind) << toFile << headOnly << reset << failedWith(kResetCode);
            QTest::addRow("%s, whole by its length, closed", kind) << toFile << whole << close << completedWith(200);
            QTest::addRow("%s, whole by its length, reset", kind) << toFile << whole << reset << completedWith(200);
            QTest::addRow("%s, whole by its length and more, reset", kind) << toFile << wholeAndMore << reset << completedWith(200);
            QTest::addRow("%s, empty by its length, reset", kind) << toFile << emptyByLength << reset << completedWith(204);
            QTest::addRow("%s, part of its length, closed", kind) << toFile << part << close << failedWith(kCutShortCode);
            QTest::addRow("%s, part of its length, reset", kind) << toFile << part << reset << failedWith(kResetCode);
            QTest::addRow("%s, head cut short, closed", kind) << toFile << headCut << close << completedWith(0);
            QTest::addRow("%s, head cut short, reset", kind) << toFile << headCut << reset << failedWith(kResetCode);
            QTest::addRow("%s, an interim reply only, closed", kind) << toFile << interimOnly << close << completedWith(0);
            QTest::addRow("%s, an interim reply only, reset", kind) << toFile << interimOnly << reset << failedWith(kResetCode);
            QTest::addRow("%s, nothing, closed", kind) << toFile << QByteArray() << close << completedWith(0);
            QTest::addRow("%s, nothing, reset", kind) << toFile << QByteArray() << reset << failedWith(kResetCode);
        }
    }

    void connectionEnd_decides()
    {
        QFETCH(bool, toFile);
        QFETCH(QByteArray, reply);
        QFETCH(TestHttpServer::Ending, ending);
        QFETCH(Outcome, outcome);
        TestHttpServer server;
        QVERIFY(server.listen());
        server.setReply(reply, ending);
        WatchedClient watched(this);
        watched.get(QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort()), toFile);

        QTRY_COMPARE(watched.ends(), 1);
        QCOMPARE(watched.outcome(), outcome);
        QTRY_COMPARE(server.openConnections(), 0);
        QCOMPARE(QDir(watched.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The verdict does not hang on when the bytes and the ending come: the
    // server sends from a thread of its own, in pieces cut anywhere, with
    // pauses or none, and ends by a close or a reset.
    void connectionEnd_sameVerdictHoweverTimed_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QByteArray>("body");
        const QByteArray noLength = TestHttpServer::reply(200, kBody, {}, -1, false);
        const QByteArray whole = TestHttpServer::reply(200, kBody);
        const QByteArray part = TestHttpServer::reply(200, kBody, {}, kBody.size() + 10);
        const QByteArray headCut("HTTP/1.0 200 OK\r\nContent-");
        for (const bool toFile : {false, true}) {
            const char* kind = toFile ? "download" : "page";
            QTest::addRow("%s, no length, closed", kind) << toFile << noLength << false << completedWith(200) << kBody;
            QTest::addRow("%s, no length, reset", kind) << toFile << noLength << true << failedWith(kResetCode) << QByteArray();
            QTest::addRow("%s, whole by its length, closed", kind) << toFile << whole << false << completedWith(200) << kBody;
            QTest::addRow("%s, whole by its length, reset", kind) << toFile << whole << true << completedWith(200) << kBody;
            QTest::addRow("%s, part of its length, closed", kind) << toFile << part << false << failedWith(kCutShortCode) << QByteArray();
            QTest::addRow("%s, part of its length, reset", kind) << toFile << part << true << failedWith(kResetCode) << QByteArray();
            QTest::addRow("%s, head cut short, closed", kind) << toFile << headCut << false << completedWith(0) << QByteArray();
            QTest::addRow("%s, head cut short, reset", kind) << toFile << headCut << true << failedWith(kResetCode) << QByteArray();
        }
    }

    void connectionEnd_sameVerdictHoweverTimed()
    {
        QFETCH(bool, toFile);
        QFETCH(QByteArray, reply);
        QFETCH(bool, reset);
        QFETCH(Outcome, outcome);
        QFETCH(QByteArray, body);
        // The same cuts and pauses every run, and a different plan each round.
        std::mt19937 random(std::hash<std::string>{}(QTest::currentDataTag()));
        constexpr int kRounds = 12;
        for (int round = 0; round < kRounds; ++round) {
            QList<qsizetype> pieces;
            for (qsizetype left = reply.size(); left > 0;) {
                const qsizetype size = qMin<qsizetype>(left, 1 + qsizetype(random() % 40));
                pieces.append(size);
                left -= size;
            }
            // No pause, a short one, or one long enough for the client to read
            // each piece before the next, and the end, come.
            const std::chrono::microseconds pauses[] = {std::chrono::microseconds(0), std::chrono::microseconds(50),
                                                        std::chrono::microseconds(2000)};
            const auto pause = pauses[round % 3];
            if (round % 4 == 3)
                pieces = {reply.size()};
            PacedServer server;
            QVERIFY(server.listening);
            server.serve(reply, pieces, pause, reset);

            WatchedClient watched(this);
            QByteArray streamed;
            connect(&watched.client, &HTTPSocket::ReceiveProgress, this,
                    [&streamed](qint64, qint64, const QByteArray& newData) { streamed += newData; });
            watched.get(QStringLiteral("http://%1/croncheat/cheat.db").arg(server.hostAndPort()), toFile);

            QVERIFY(QTest::qWaitFor([&] { return watched.ends() > 0; }, 10000));
            const Outcome got = watched.outcome();
            QVERIFY2(got == outcome, ("round " + QByteArray::number(round) + ": " + describe(got)).constData());
            if (outcome.completed) {
                QCOMPARE(streamed, body);
                if (toFile)
                    QCOMPARE(watched.written, body);
            }
            // Nothing more comes of it.
            QTest::qWait(1);
            QCOMPARE(watched.ends(), 1);
        }
    }

    // The server answers and ends the connection while the client is still
    // sending a request too long to go at once: the sending fails, or the
    // reply is read first, and either way the reply decides as above.
    void answeredWhileSending_sameVerdict_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<Outcome>("outcome");
        for (const bool toFile : {false, true}) {
            const char* kind = toFile ? "download" : "page";
            QTest::addRow("%s, whole by its length", kind) << toFile << TestHttpServer::reply(200, kBody) << completedWith(200);
            QTest::addRow("%s, no length", kind)
                << toFile << TestHttpServer::reply(200, kBody, {}, -1, false) << failedWith(kResetCode);
        }
    }

    void answeredWhileSending_sameVerdict()
    {
        QFETCH(bool, toFile);
        QFETCH(QByteArray, reply);
        QFETCH(Outcome, outcome);
        const QString query = QStringLiteral("?q=") + QString(4 * 1024 * 1024, u'x');
        for (const int pause : {0, 2000, 20000}) {
            PacedServer server;
            QVERIFY(server.listening);
            server.serve(reply, {}, std::chrono::microseconds(pause), true, false);
            WatchedClient watched(this);
            QSignalSpy sent(&watched.client, &HTTPSocket::SendProgress);
            watched.get(QStringLiteral("http://%1/index_ins.php%2").arg(server.hostAndPort(), query), toFile);

            QVERIFY(QTest::qWaitFor([&] { return watched.ends() > 0; }, 10000));
            const Outcome got = watched.outcome();
            QVERIFY2(got == outcome, ("pause " + QByteArray::number(pause) + ": " + describe(got)).constData());
            // The request was still going out when the reply came.
            QVERIFY(!sent.isEmpty());
            QVERIFY(sent.last().at(1).toLongLong() > 0);
            if (toFile && outcome.completed)
                QCOMPARE(watched.written, kBody);
        }
    }

    // A receiver may delete the client from inside its signal, as a window
    // taken down with its client does: the client then touches nothing of
    // itself any more.
    void clientDeletedByAReceiver_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<bool>("answeredWhileSending");
        QTest::newRow("ReceiveProgress, page") << "ReceiveProgress" << false << false;
        QTest::newRow("ReceiveProgress, download") << "ReceiveProgress" << true << false;
        QTest::newRow("ReceiveProgress, answered while sending") << "ReceiveProgress" << false << true;
        QTest::newRow("SendProgress") << "SendProgress" << false << true;
    }

    void clientDeletedByAReceiver()
    {
        QFETCH(QString, signal);
        QFETCH(bool, toFile);
        QFETCH(bool, answeredWhileSending);
        PacedServer server;
        QVERIFY(server.listening);
        server.serve(TestHttpServer::reply(200, kBody), {10}, std::chrono::microseconds(answeredWhileSending ? 20000 : 1000),
                     false, !answeredWhileSending);
        QTemporaryDir dir;
        QPointer<HTTPSocket> client = new HTTPSocket;
        auto deleteClient = [&client] { delete client.data(); };
        if (signal == u"ReceiveProgress")
            connect(client, &HTTPSocket::ReceiveProgress, this, deleteClient);
        else
            connect(client, &HTTPSocket::SendProgress, this, deleteClient);
        const QString url = QStringLiteral("http://%1/index_ins.php?q=").arg(server.hostAndPort())
            + (answeredWhileSending ? QString(4 * 1024 * 1024, u'x') : QString());
        if (toFile)
            client->Get(url, dir.filePath(QStringLiteral("d")));
        else
            client->Get(url);

        QVERIFY(QTest::qWaitFor([&client] { return client.isNull(); }, 10000));
        // Whatever was still under way for it comes to nothing.
        QTest::qWait(50);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A send on a connection that can carry nothing more finds EPIPE, as
    // after a reset was read away: that is a reset too, and a reply that
    // was not over is no reply (the reset's code, not the socket's).
    // Shutting the client's sending side makes the kernel give EPIPE at a
    // moment of the test's choosing; the server takes the connection but
    // reads nothing, so the request stops part way.
    void sendFindsEpipe_takenAsAReset()
    {
        PacedServer server;
        QVERIFY(server.listening);
        WatchedClient watched(this);
        QSignalSpy sent(&watched.client, &HTTPSocket::SendProgress);
        const QString query = QStringLiteral("?q=") + QString(16 * 1024 * 1024, u'x');
        watched.get(QStringLiteral("http://%1/index_ins.php%2").arg(server.hostAndPort(), query), false);
        QVERIFY(QTest::qWaitFor([&] { return !sent.isEmpty(); }, 10000));
        // Waiting to send the rest.
        QVERIFY(sent.last().at(1).toLongLong() > 0);
        QCOMPARE(watched.ends(), 0);

        int shut = 0;
        for (int fd = 0; fd < 1024; ++fd) {
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 && peer.sin_family == AF_INET
                && ntohs(peer.sin_port) == server.port && ::shutdown(fd, SHUT_WR) == 0)
                ++shut;
        }
        QVERIFY(shut > 0);

        QVERIFY(QTest::qWaitFor([&] { return watched.ends() > 0; }, 10000));
        QCOMPARE(watched.outcome(), failedWith(kResetCode));
        QTest::qWait(1);
        QCOMPARE(watched.ends(), 1);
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
