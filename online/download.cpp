#include "online/download.h"

namespace {

bool holdsGameLine(const QByteArray& body)
{
    // Lines may end in LF, CR LF or CR, as the reader accepts.
    qsizetype start = 0;
    while (start < body.size()) {
        if (body.mid(start, 2) == "_S")
            return true;
        const qsizetype lf = body.indexOf('\n', start);
        const qsizetype cr = body.indexOf('\r', start);
        qsizetype end = lf < 0 ? cr : (cr < 0 ? lf : qMin(lf, cr));
        if (end < 0)
            break;
        start = end + 1;
    }
    return false;
}

} // namespace

bool DownloadUsable(int httpStatus, const HttpHeaders& headers, const QByteArray& body)
{
    if (httpStatus != 200)
        return false;
    const qint64 announced = HttpContentLength(headers);
    if (announced >= 0 && body.size() != announced)
        return false;
    // Without a length only the close marks the end, and a broken connection
    // closes alike: a body cut short shows by its last line having no end.
    if (announced < 0 && !body.endsWith('\n') && !body.endsWith('\r'))
        return false;
    return holdsGameLine(body);
}
