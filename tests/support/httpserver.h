#pragma once

// A small HTTP server of the tests' own, on 127.0.0.1 only. It records the
// raw bytes of every request and answers each with the bytes the test set,
// then closes the connection, resets it, or leaves it open.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpServer;
class QTcpSocket;

class TestHttpServer : public QObject {
    Q_OBJECT
public:
    explicit TestHttpServer(QObject* parent = nullptr);
    ~TestHttpServer() override;

    // Listens on 127.0.0.1 on a free port.
    bool listen();
    // Listens, and makes this server the update server of every request.
    bool listenAsUpdateServer();
    // Stops listening: connections to hostAndPort() are refused from now on.
    void stopListening();

    // "127.0.0.1:<port>", the value for SetUpdateServerHost().
    QString hostAndPort() const;

    // How a reply ends: an orderly close, a reset (RST) right after the
    // bytes, as a broken connection ends, or not at all: the connection stays
    // open until the client closes it. A reset reply must be small enough to
    // leave in one write.
    enum class Ending { close, reset, keepOpen };

    // The next replies: exactly these bytes, then the connection ends.
    // An empty reply ends it without a word.
    void setReply(const QByteArray& raw, Ending ending = Ending::close);

    // A reply with a status line, the given headers, a Content-Length (unless
    // it is left out) and the body. announcedLength sets a Content-Length
    // other than the body's (a reply cut short).
    static QByteArray reply(int status, const QByteArray& body,
                            const QList<QPair<QByteArray, QByteArray>>& headers = {},
                            qint64 announcedLength = -1, bool withLength = true);

    // While held, requests are recorded and answered only with sendFirst;
    // releasing sends the reply to every held connection still open and
    // ends it as setReply said.
    void hold(const QByteArray& sendFirst = {});
    void release();

    // Connections that the client has not closed yet (and that this server
    // has not answered and closed).
    int openConnections() const { return int(live.size()); }

    // Every request received so far, raw, in order.
    QList<QByteArray> requests() const { return received; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void answer(QTcpSocket* socket);

    QTcpServer* server = nullptr;
    quint16 serverPort = 0;
    QByteArray replyBytes;
    Ending replyEnding = Ending::close;
    bool holding = false;
    QByteArray heldFirst;
    QList<QTcpSocket*> held;
    QList<QTcpSocket*> live;
    QList<QByteArray> received;
};
