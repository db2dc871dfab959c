#pragma once

// What the tests of the online services share. Before each test every
// window is closed and a server of the tests' own listens as the update
// server; after it the server is gone.
#include "tests/support/httpserver.h"

#include <QByteArray>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class mainWindow;

class OnlineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

protected:
    // Two games, "Old Game One [US]" and "Old Game Two [JP]", one cheat each.
    static const QByteArray loadedDatabase;

    // The main window with loadedDatabase open, as after a load from disk;
    // nullptr when it did not load.
    mainWindow* loadedWindow();
    // The main window on its Submit Cheat tab.
    static mainWindow* formWindow();
    // A head far longer than any server sends: header lines, 2 MiB of them.
    static QByteArray endlessHeaders();

    std::unique_ptr<TestHttpServer> server;

private:
    QTemporaryDir dir_;
};
