#pragma once

// The update server: one host serves the database download and takes the
// cheat submissions. Its name starts as the build setting
// ZEMBRIN_UPDATE_HOST and may carry a port ("127.0.0.1:8080"); without one,
// requests go to port 80.
#include <QString>

QString UpdateServerHost();
void SetUpdateServerHost(const QString& host);

// "http://<host>/croncheat/cheat.db"
QString UpdateDownloadUrl();
// "http://<host>/index_ins.php?<query>"
QString SubmissionUrl(const QString& query);
