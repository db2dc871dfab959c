#pragma once

// An asynchronous HTTP/1.0 client. A request sends exactly the request line,
// "Accept: */*", "Accept-Language: en" and "Host", and an empty line; the
// reply is read until the server closes the connection. Starting a request
// first closes the client's earlier connection.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpSocket;
class QFile;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

class HTTPSocket : public QObject {
    Q_OBJECT
public:
    explicit HTTPSocket(QObject* parent = nullptr);
    ~HTTPSocket() override;

    // GET url, writing the reply's body into the file at filePath (created or
    // emptied when the request starts). Ends in DownloadComplete or Error.
    void Get(const QString& url, const QString& filePath);
    // GET url, collecting the reply in memory. Ends in PageReceived or Error.
    void Get(const QString& url);

Q_SIGNALS:
    // No connection could be made (refused, unknown host) or it broke before
    // any reply came.
    void Error(int code);
    void ReceiveProgress(qint64 bytesReceived, qint64 totalBytes, const QByteArray& newData);
    void DownloadComplete(const QString& url, int httpStatus, const HttpHeaders& headers, const QString& file);
    void SendProgress(qint64 bytesSent, qint64 bytesLeft);
    void PageReceived(const QString& url, int httpStatus, const HttpHeaders& headers, const QByteArray& content);

private:
    struct Impl;
    Impl* d;
};
