#include "platform/ui/httpsocket.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <memory>

namespace {

// Error codes of our own, beside QAbstractSocket::SocketError's.
constexpr int kBadUrl = 1000;
constexpr int kFileError = 1001;
constexpr int kBadLength = 1002;
constexpr int kBadHead = 1003;

} // namespace

struct HTTPSocket::Impl {
    QTcpSocket* socket = nullptr;
    // The body of a download, beside its target.
    std::unique_ptr<QTemporaryFile> file;
    bool toFile = false;
    QString url;
    QByteArray request;
    qint64 sent = 0;
    bool connected = false;
    HttpReplyReader reply;
};

HTTPSocket::HTTPSocket(QObject* parent) : QObject(parent), d(new Impl) {}

HTTPSocket::~HTTPSocket()
{
    stop();
    delete d;
}

void HTTPSocket::Get(const QString& url, const QString& filePath)
{
    start(url, filePath, true);
}

void HTTPSocket::Get(const QString& url)
{
    start(url, QString(), false);
}

void HTTPSocket::stop()
{
    if (d->socket) {
        // The old connection's events must not reach anyone any more.
        d->socket->disconnect(this);
        d->socket->abort();
        d->socket->deleteLater();
        d->socket = nullptr;
    }
    // Removes what a download had written.
    d->file.reset();
}

void HTTPSocket::start(const QString& url, const QString& filePath, bool toFile)
{
    stop();
    d->toFile = toFile;
    d->url = url;
    d->sent = 0;
    d->connected = false;
    d->reply = HttpReplyReader();

    const HttpTarget target = ParseHttpUrl(url);
    d->request = HttpRequestText(target);

    auto* socket = new QTcpSocket(this);
    d->socket = socket;
    if (toFile) {
        const QFileInfo target(filePath);
        d->file = std::make_unique<QTemporaryFile>(filePath + QStringLiteral(".XXXXXX"));
        if (target.isDir() || (target.exists() && !target.isWritable()) || !d->file->open()) {
            failLater(kFileError);
            return;
        }
    }
    if (!target.valid) {
        failLater(kBadUrl);
        return;
    }
    connect(socket, &QTcpSocket::connected, this, &HTTPSocket::onConnected);
    connect(socket, &QTcpSocket::bytesWritten, this, &HTTPSocket::onBytesWritten);
    connect(socket, &QTcpSocket::readyRead, this, &HTTPSocket::onReadyRead);
    connect(socket, &QTcpSocket::errorOccurred, this, &HTTPSocket::onSocketError);
    connect(socket, &QTcpSocket::disconnected, this, &HTTPSocket::onDisconnected);
    socket->connectToHost(target.host, target.port);
}

void HTTPSocket::onConnected()
{
    d->connected = true;
    d->socket->write(d->request);
}

void HTTPSocket::onBytesWritten(qint64 bytes)
{
    d->sent += bytes;
    Q_EMIT SendProgress(d->sent, d->request.size() - d->sent);
}

void HTTPSocket::onReadyRead()
{
    const QByteArray bytes = d->socket->readAll();
    if (bytes.isEmpty())
        return;
    const QByteArray body = d->reply.Feed(bytes);
    // Lengths that disagree, or are no numbers, leave the body's end unknown:
    // no reply to trust.
    if (d->reply.LengthInvalid()) {
        fail(kBadLength);
        return;
    }
    // Nor are head lines that cannot be told apart: no need to wait for more.
    if (d->reply.HeadInvalid()) {
        fail(kBadHead);
        return;
    }
    // A page's body is read by no one: it is dropped as it comes.
    if (d->toFile && !body.isEmpty() && d->file->write(body) != body.size()) {
        fail(kFileError);
        return;
    }
    Q_EMIT ReceiveProgress(d->reply.BodySize(), d->reply.ContentLength(), body);
    // A reply is over once its announced body is in, whether or not the
    // server hangs up; a head that runs on and on is never going to be a
    // reply: either way end the connection now rather than wait for ever.
    if (d->socket && (d->reply.BodyComplete() || d->reply.HeadTooLong()))
        finish();
}

void HTTPSocket::onSocketError(QAbstractSocket::SocketError error)
{
    if (!d->socket)
        return;
    if (!d->connected) {
        fail(error);
        return;
    }
    // Only the server's close ends a download whose body is not all in (a
    // reset reads alike, and the download's check sees to it); any other
    // failure leaves part of a body.
    if (d->toFile && error != QAbstractSocket::RemoteHostClosedError && !d->reply.BodyComplete()) {
        fail(error);
        return;
    }
    // An established connection that ends, normally or not, completes the
    // request with what came; disconnected() follows unless the socket is
    // already closed.
    if (d->socket->state() == QAbstractSocket::UnconnectedState)
        finish();
}

void HTTPSocket::onDisconnected()
{
    if (d->socket && d->connected)
        finish();
}

void HTTPSocket::failLater(int code)
{
    // Reported from the event loop, as every other outcome is, and only while
    // this request is still the client's.
    QTcpSocket* socket = d->socket;
    QMetaObject::invokeMethod(socket, [this, socket, code] {
        if (d->socket == socket)
            fail(code);
    }, Qt::QueuedConnection);
}

void HTTPSocket::fail(int code)
{
    stop();
    Q_EMIT Error(code);
}

void HTTPSocket::finish()
{
    if (!d->socket)
        return;
    // Whatever is still buffered belongs to the reply, unless it is whole.
    if (!d->reply.BodyComplete() && d->socket->bytesAvailable() > 0) {
        onReadyRead();
        if (!d->socket)
            return;
    }
    const QString url = d->url;
    const int status = d->reply.HeadComplete() ? d->reply.Status() : 0;
    const HttpHeaders headers = d->reply.HeadComplete() ? d->reply.Headers() : HttpHeaders();
    if (d->toFile) {
        // The body's file lives until the receivers are done with it.
        const std::unique_ptr<QTemporaryFile> body = std::move(d->file);
        const bool flushed = body->flush();
        body->close();
        stop();
        if (!flushed) {
            Q_EMIT Error(kFileError);
            return;
        }
        Q_EMIT DownloadComplete(url, status, headers, body->fileName());
    } else {
        stop();
        Q_EMIT PageReceived(url, status, headers);
    }
}
