/*
 * Sets up and tears down each online test around a fresh TestHttpServer acting as the update
 * server, and builds the windows and inputs the tests start from.
 */
#include "tests/support/onlinetest.h"

#include "mainwindow/mainwindow.h"
#include "tests/support/uitest.h"

#include <QTabWidget>
#include <QtTest>

const QByteArray OnlineTest::loadedDatabase =
    "_S ULUS-10041\r\n_G Old Game One [US]\r\n_C1 Old Cheat\r\n_L 0x00000001 0x00000002\r\n\r\n"
    "_S ULJM-05000\r\n_G Old Game Two [JP]\r\n_C0 Other\r\n_L 0x00000003 0x00000004\r\n\r\n";

void OnlineTest::init()
{
    uitest::resetAll();
    server = std::make_unique<TestHttpServer>();
    // A server that cannot listen fails the test in init, before its body runs.
    QVERIFY(server->listenAsUpdateServer());
}

void OnlineTest::cleanup()
{
    // Destroying the server stops it before the next init makes another.
    server.reset();
}

mainWindow* OnlineTest::loadedWindow()
{
    return uitest::loadFromDisk(dir_, loadedDatabase).isEmpty() ? nullptr : mainWindow::existing();
}

mainWindow* OnlineTest::formWindow()
{
    mainWindow* w = uitest::openMainWindow();
    w->zembrintabs->setCurrentIndex(2);
    return w;
}

QByteArray OnlineTest::endlessHeaders()
{
    QByteArray filler;
    // Each line is 112 bytes, so the loop stops at 18,725 lines, 2,097,200 bytes, just past 2 MiB.
    const QByteArray line = "X-Filler: " + QByteArray(100, 'a') + "\r\n";
    while (filler.size() < 2 * 1024 * 1024)
        filler += line;
    return filler;
}
