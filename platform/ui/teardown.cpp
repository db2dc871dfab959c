/*
 * Disconnects every connection into the receiver, whether from the receiver, from any object it
 * holds at any depth, or from each non-null outliving object and the objects that object holds.
 */
#include "platform/ui/teardown.h"

#include <QObject>

namespace platform {

void cutConnectionsInto(QObject* receiver, std::initializer_list<const QObject*> outliving)
{
    auto cutFrom = [receiver](const QObject* sender) {
        QObject::disconnect(sender, nullptr, receiver, nullptr);
        for (const QObject* child : sender->findChildren<QObject*>())
            QObject::disconnect(child, nullptr, receiver, nullptr);
    };
    cutFrom(receiver);
    for (const QObject* sender : outliving) {
        if (sender)
            cutFrom(sender);
    }
}

} // namespace platform
