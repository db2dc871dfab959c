#include "platform/ui/httpsocket.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Error codes of our own, beside QAbstractSocket::SocketError's.
constexpr int kBadUrl = 1000;
constexpr int kFileError = 1001;
constexpr int kBadLength = 1002;
constexpr int kBadHead = 1003;
constexpr int kConnectionReset = 1004;
constexpr int kCutShort = 1005;

// The most one read takes off the connection: the client holds no more of
// a reply's body than this at a time.
constexpr size_t kReadSize = 64 * 1024;

// How a connection that a read or a write found broken ended.
HttpEnding endingOf(int error)
{
    // A send after the reset was read away finds EPIPE.
    return error == ECONNRESET || error == EPIPE ? HttpEnding::reset : HttpEnding::failed;
}

} // namespace

struct HTTPSocket::Impl {
    // Makes the connection, and holds it until the request is over.
    QTcpSocket* socket = nullptr;
    // The client's own descriptor of the connection once it stands, and the
    // notifiers on it.
    int fd = -1;
    QSocketNotifier* readable = nullptr;
    QSocketNotifier* writable = nullptr;
    // The body of a download, beside its target.
    std::unique_ptr<QTemporaryFile> file;
    bool toFile = false;
    QString url;
    QByteArray request;
    qint64 sent = 0;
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
    // The notifiers stop before the descriptor they watch closes; they go
    // later, as one of them may be sending the signal that got here.
    for (QSocketNotifier** notifier : {&d->readable, &d->writable}) {
        if (*notifier) {
            (*notifier)->setEnabled(false);
            (*notifier)->disconnect(this);
            (*notifier)->deleteLater();
            *notifier = nullptr;
        }
    }
    if (d->fd >= 0) {
        ::close(d->fd);
        d->fd = -1;
    }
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
    connect(socket, &QTcpSocket::errorOccurred, this, &HTTPSocket::onSocketError);
    // Unbuffered, QTcpSocket reads nothing of the connection by itself.
    socket->connectToHost(target.host, target.port, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void HTTPSocket::onConnected()
{
    d->fd = ::fcntl(int(d->socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (d->fd < 0) {
        fail(QAbstractSocket::UnknownSocketError);
        return;
    }
    d->readable = new QSocketNotifier(d->fd, QSocketNotifier::Read, this);
    connect(d->readable, &QSocketNotifier::activated, this, &HTTPSocket::onReadable);
    d->writable = new QSocketNotifier(d->fd, QSocketNotifier::Write, this);
    d->writable->setEnabled(false);
    connect(d->writable, &QSocketNotifier::activated, this, &HTTPSocket::sendRequest);
    sendRequest();
}

void HTTPSocket::sendRequest()
{
    QTcpSocket* const socket = d->socket;
    while (d->sent < d->request.size()) {
        const ssize_t written = ::send(d->fd, d->request.constData() + d->sent, size_t(d->request.size() - d->sent),
                                       MSG_DONTWAIT | MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            d->writable->setEnabled(true);
            return;
        }
        if (written < 0) {
            // The connection broke while the request went out. What the
            // server answered before is still to be read, and may be whole.
            const int error = errno;
            d->writable->setEnabled(false);
            for (;;) {
                char buffer[kReadSize];
                ssize_t got = 0;
                do
                    got = ::recv(d->fd, buffer, sizeof buffer, MSG_DONTWAIT);
                while (got < 0 && errno == EINTR);
                if (got <= 0)
                    break;
                if (!take(QByteArray(buffer, qsizetype(got))))
                    return;
            }
            end(endingOf(error), QAbstractSocket::NetworkError);
            return;
        }
        d->sent += written;
        const QPointer<HTTPSocket> alive(this);
        Q_EMIT SendProgress(d->sent, d->request.size() - d->sent);
        // A receiver may have deleted this client, or started another request.
        if (!alive || d->socket != socket)
            return;
    }
    d->writable->setEnabled(false);
}

void HTTPSocket::onReadable()
{
    // One read at a time: the notifier comes again while more is waiting.
    char buffer[kReadSize];
    ssize_t got = 0;
    do
        got = ::recv(d->fd, buffer, sizeof buffer, MSG_DONTWAIT);
    while (got < 0 && errno == EINTR);
    if (got > 0)
        take(QByteArray(buffer, qsizetype(got)));
    else if (got == 0)
        end(HttpEnding::closed, QAbstractSocket::RemoteHostClosedError);
    else if (errno != EAGAIN && errno != EWOULDBLOCK)
        end(endingOf(errno), QAbstractSocket::NetworkError);
}

bool HTTPSocket::take(const QByteArray& bytes)
{
    const QByteArray body = d->reply.Feed(bytes);
    // Lengths that disagree, or are no numbers, leave the body's end unknown:
    // no reply to trust.
    if (d->reply.LengthInvalid()) {
        fail(kBadLength);
        return false;
    }
    // Nor are head lines that cannot be told apart: no need to wait for more.
    if (d->reply.HeadInvalid()) {
        fail(kBadHead);
        return false;
    }
    // A page's body is read by no one: it is dropped as it comes.
    if (d->toFile && !body.isEmpty() && d->file->write(body) != body.size()) {
        fail(kFileError);
        return false;
    }
    QTcpSocket* const socket = d->socket;
    const QPointer<HTTPSocket> alive(this);
    Q_EMIT ReceiveProgress(d->reply.BodySize(), d->reply.ContentLength(), body);
    // A receiver may have deleted this client, or started another request.
    if (!alive || d->socket != socket)
        return false;
    // A reply is over once its announced body is in, whether or not the
    // server hangs up; a head that runs on and on is never going to be a
    // reply: either way end the connection now rather than wait for ever.
    if (d->reply.BodyComplete() || d->reply.HeadTooLong()) {
        finish();
        return false;
    }
    return true;
}

void HTTPSocket::end(HttpEnding ending, int code)
{
    if (d->reply.Completes(ending))
        finish();
    else if (ending == HttpEnding::reset)
        fail(kConnectionReset);
    else if (ending == HttpEnding::closed)
        fail(kCutShort);
    else
        fail(code);
}

void HTTPSocket::onSocketError(QAbstractSocket::SocketError error)
{
    if (!d->socket)
        return;
    // Once the connection stands QTcpSocket neither reads nor writes it;
    // should it still report a failure, the connection is broken.
    if (d->fd >= 0)
        end(HttpEnding::failed, error);
    else
        fail(error);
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
