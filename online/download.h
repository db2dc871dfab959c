#pragma once

// Whether a finished download may replace the database in memory: status
// 200, the whole body its Content-Length announced, and at least one line
// that starts a game ("_S", as the reader takes it).
#include "online/http.h"

#include <QByteArray>

bool DownloadUsable(int httpStatus, const HttpHeaders& headers, const QByteArray& body);
