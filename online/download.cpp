#include "online/download.h"

#include "database/cheatdb.h"

bool DownloadUsable(int httpStatus, const HttpHeaders& headers, const QByteArray& body)
{
    if (httpStatus != 200)
        return false;
    const qint64 announced = HttpContentLength(headers);
    if (announced >= 0 && body.size() < announced)
        return false;
    return HoldsGame(body);
}
