#pragma once

// An asynchronous HTTP/1.0 client. A request sends exactly the request line,
// "Accept: */*", "Accept-Language: en" and "Host", and an empty line; the
// reply is read until the server closes the connection, or until the body
// its Content-Length announced is all in, when the client closes it. Interim
// replies (1xx) are passed over. Starting a request first closes the
// client's earlier connection, whose events then stop.
//
// QTcpSocket makes the connection; once it stands, the client writes the
// request and reads the reply on a descriptor of its own for that
// connection, so that it sees how the connection ends: a read of no bytes
// is the server's orderly close, ECONNRESET its reset. (QTcpSocket reports
// both alike, and reads the reset away before anyone else can look.) The
// connection is opened unbuffered, so QTcpSocket itself never reads it.
#include "platform/http.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

class HTTPSocket : public QObject {
    Q_OBJECT
public:
    explicit HTTPSocket(QObject* parent = nullptr);
    ~HTTPSocket() override;

    // GET url for the file at filePath. The reply's body goes into a new
    // temporary file beside it, which DownloadComplete names and which is
    // removed once that signal's receivers return: filePath itself is never
    // written here, so a receiver that takes the download writes it there.
    // A filePath that could not be replaced (a folder, a file not writable)
    // fails before anything is sent. Ends in DownloadComplete or Error.
    void Get(const QString& url, const QString& filePath);
    // GET url, keeping only the reply's status and headers. Ends in
    // PageReceived or Error.
    void Get(const QString& url);

Q_SIGNALS:
    // No connection could be made (bad URL, unknown host, refused), the
    // download file could not be written, the reply's Content-Length values
    // differ or are no numbers, its head's lines cannot be told apart
    // (HttpReplyReader::HeadInvalid), or the connection ended before the
    // reply was known to be over (HttpReplyReader::Completes): a reset or
    // another failure before the announced body was all in, or before the
    // server's close ended a body of no announced length; a close before
    // the announced body was all in. The code is the socket's error
    // (QAbstractSocket::SocketError), or 1000 for a bad URL, 1001 for the
    // file, 1002 for the reply's lengths, 1003 for its head, 1004 for a
    // reset, 1005 for a close before the announced body was in.
    void Error(int code);
    // Reply bytes arrived: body bytes so far, the announced body length (-1
    // when unknown), the body bytes that just came (empty while the head is
    // still coming).
    void ReceiveProgress(qint64 bytesReceived, qint64 totalBytes, const QByteArray& newData);
    // A connection that was made has ended and the reply is known to be
    // over, whatever its status. The status is 0 when the server closed the
    // connection before a complete status line and headers came; a head
    // longer than HttpReplyReader::kMaxHeadSize ends the connection at once,
    // with status 0 too.
    void DownloadComplete(const QString& url, int httpStatus, const HttpHeaders& headers, const QString& file);
    // Part of the request was written: bytes written so far, bytes left.
    void SendProgress(qint64 bytesSent, qint64 bytesLeft);
    void PageReceived(const QString& url, int httpStatus, const HttpHeaders& headers);

private:
    struct Impl;
    Impl* d;

    void start(const QString& url, const QString& filePath, bool toFile);
    void stop();
    void onConnected();
    void sendRequest();
    void onReadable();
    // Reads bytes of the reply; false once the request is over, replaced or
    // its client deleted, so the caller touches nothing more of it.
    bool take(const QByteArray& bytes);
    void end(HttpEnding ending, int code);
    void onSocketError(QAbstractSocket::SocketError error);
    void failLater(int code);
    void fail(int code);
    void finish();
};
