/*
 * Keeps the update server's host name in one function-local static, which the accessors read and
 * replace and both request URLs splice in.
 */
#include "online/server.h"

namespace {

QString& host()
{
    static QString value = QStringLiteral(ZEMBRIN_UPDATE_HOST);
    return value;
}

} // namespace

QString UpdateServerHost()
{
    return host();
}

void SetUpdateServerHost(const QString& name)
{
    host() = name;
}

QString UpdateDownloadUrl()
{
    return QStringLiteral("http://") + host() + QStringLiteral("/croncheat/cheat.db");
}

QString SubmissionUrl(const QString& query)
{
    return QStringLiteral("http://") + host() + QStringLiteral("/index_ins.php?") + query;
}
