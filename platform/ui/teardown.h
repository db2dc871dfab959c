#pragma once

// A window's destructor begins by cutting what could still call into it.
// Qt cuts a receiver's connections only once QObject's destructor runs, after
// QWidget's has taken its parts down: a focus that moves, a window that
// hides or a child that goes on the way would reach the window's handlers
// half taken apart.
#include <initializer_list>

class QObject;

namespace platform {

// Cuts every connection into receiver from itself and its children, and
// from each of outliving (the application, the menu bar, another window)
// and theirs.
void cutConnectionsInto(QObject* receiver, std::initializer_list<const QObject*> outliving = {});

} // namespace platform
