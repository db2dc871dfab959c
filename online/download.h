#pragma once

// Whether a finished download may replace the database in memory: status
// 200, a plain body (no transfer or content coding), exactly the body its
// Content-Length announced (without one, a body whose last line ends with CR
// or LF; lengths that differ refuse it), and at least one line that starts a
// game ("_S", as the reader takes it).
#include "platform/http.h"

#include <QByteArray>

bool DownloadUsable(int httpStatus, const HttpHeaders& headers, const QByteArray& body);
