/*
 * A local HTTP server for tests that answers each request with one set reply once the request's
 * head has arrived. Each connection takes the next slot in received, in order of arrival, and its
 * request bytes gather there. setReply picks the reply and how the connection ends after it. hold
 * holds answers back, optionally sending some bytes at once, until release answers every held
 * connection that is still connected. listenAsUpdateServer also points the program's update server
 * at this server.
 */
#include "tests/support/httpserver.h"

#include "online/server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

namespace {

// The property key under which each socket keeps its slot in received.
const char* const kRequestIndex = "requestIndex";

} // namespace

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent) {}

TestHttpServer::~TestHttpServer() = default;

bool TestHttpServer::listen()
{
    server = new QTcpServer(this);
    connect(server, &QTcpServer::newConnection, this, &TestHttpServer::onNewConnection);
    // Port 0 lets the system choose a free port, and serverPort is read only after a successful
    // listen.
    if (!server->listen(QHostAddress::LocalHost, 0))
        return false;
    serverPort = server->serverPort();
    return true;
}

bool TestHttpServer::listenAsUpdateServer()
{
    if (!listen())
        return false;
    SetUpdateServerHost(hostAndPort());
    return true;
}

void TestHttpServer::stopListening()
{
    if (server)
        server->close();
}

QString TestHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(serverPort);
}

void TestHttpServer::setReply(const QByteArray& raw, Ending ending)
{
    replyBytes = raw;
    replyEnding = ending;
}

void TestHttpServer::hold(const QByteArray& sendFirst)
{
    holding = true;
    heldFirst = sendFirst;
}

void TestHttpServer::release()
{
    holding = false;
    // held is copied and cleared first, because the disconnected handler removes sockets from it
    // and aborting a socket may run that handler during the loop.
    const QList<QTcpSocket*> waiting = held;
    held.clear();
    for (QTcpSocket* socket : waiting) {
        // A client that hung up while it was held gets no answer.
        if (socket->state() == QAbstractSocket::ConnectedState)
            answer(socket);
    }
}

void TestHttpServer::answer(QTcpSocket* socket)
{
    socket->write(replyBytes);
    if (replyEnding == Ending::keepOpen)
        return;
    if (replyEnding == Ending::close) {
        socket->disconnectFromHost();
        return;
    }
    // The bytes go to the kernel first; closing with a zero linger then
    // sends RST instead of FIN.
    socket->flush();
    if (socket->bytesToWrite() > 0)
        qFatal("TestHttpServer: a reply that ends in a reset must fit one write");
    // SO_LINGER on with a zero timeout makes the close drop the connection with RST.
    const linger noLinger{1, 0};
    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
    socket->abort();
}

QByteArray TestHttpServer::reply(int status, const QByteArray& body,
                                 const QList<QPair<QByteArray, QByteArray>>& headers,
                                 qint64 announcedLength, bool withLength)
{
    // An HTTP/1.0 status line with the reason phrase "Test", then the headers in the order given.
    QByteArray raw = "HTTP/1.0 " + QByteArray::number(status) + " Test\r\n";
    for (const auto& [name, value] : headers)
        raw += name + ": " + value + "\r\n";
    // A negative announcedLength means the body's real size; any other value lets a test announce
    // a length that differs from the body.
    if (withLength)
        raw += "Content-Length: " + QByteArray::number(announcedLength >= 0 ? announcedLength : body.size()) + "\r\n";
    raw += "\r\n";
    raw += body;
    return raw;
}

void TestHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        socket->setParent(this);
        // The slot is the number of connections seen so far, so the first connection gets 0.
        socket->setProperty(kRequestIndex, int(received.size()));
        // Every write leaves at once, none held back for the next: a reset
        // never overtakes bytes that were written before it.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        received.append(QByteArray());
        live.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            held.removeAll(socket);
            live.removeAll(socket);
            socket->deleteLater();
        });
        // Reads any bytes already waiting, which may have arrived before readyRead was connected.
        onReadyRead(socket);
    }
}

void TestHttpServer::onReadyRead(QTcpSocket* socket)
{
    const int index = socket->property(kRequestIndex).toInt();
    QByteArray& request = received[index];
    // Bytes after the head's end are still collected, but only the read that completes the head
    // sends an answer; the check runs on the whole request, so a head ending split across reads
    // still counts.
    const bool wasComplete = request.contains("\r\n\r\n");
    request += socket->readAll();
    if (wasComplete || !request.contains("\r\n\r\n"))
        return;
    // The head is in: answer and hang up.
    if (!holding) {
        answer(socket);
        return;
    }
    held.append(socket);
    // A held socket gets heldFirst now and the reply itself on release.
    if (!heldFirst.isEmpty())
        socket->write(heldFirst);
}
