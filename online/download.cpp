#include "online/download.h"

#include "database/cheatdb.h"

bool DownloadUsable(int httpStatus, const HttpHeaders& headers, const QByteArray& body)
{
    // A coded body is not the database: its bytes are no lines of ours.
    if (httpStatus != 200 || !HttpBodyPlain(headers))
        return false;
    const qint64 announced = HttpContentLength(headers);
    if (announced == kHttpLengthInvalid || (announced >= 0 && body.size() != announced))
        return false;
    // Without a length only the server's close marks the end (a reset never
    // completes the transfer), and a server that dies mid-body is closed
    // alike by its system: a body cut short shows by its last line having
    // no end.
    if (announced < 0 && !body.endsWith('\n') && !body.endsWith('\r'))
        return false;
    return HoldsGame(body);
}
