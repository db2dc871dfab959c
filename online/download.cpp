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
    // Without a length only the close marks the end, and a broken connection
    // closes alike: a body cut short shows by its last line having no end.
    if (announced < 0 && !body.endsWith('\n') && !body.endsWith('\r'))
        return false;
    return HoldsGame(body);
}
