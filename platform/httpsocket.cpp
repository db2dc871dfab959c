// Placeholder: the HTTP client is being built.
#include "platform/httpsocket.h"

struct HTTPSocket::Impl {};

HTTPSocket::HTTPSocket(QObject* parent) : QObject(parent), d(new Impl) {}
HTTPSocket::~HTTPSocket() { delete d; }
void HTTPSocket::Get(const QString&, const QString&) {}
void HTTPSocket::Get(const QString&) {}
