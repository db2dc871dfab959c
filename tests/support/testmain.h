#pragma once

// Test entry points. Every test runs under the offscreen platform, with
// Qt's test paths (so no real preferences folder is touched).
#include "app/zembrin.h"
#include "database/g.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Each test program gets a home of its own, so programs that ctest runs side
// by side never share a preferences folder.
#define ZEMBRIN_TEST_OWN_HOME                                                   \
    QTemporaryDir testHome(QDir::tempPath() + QStringLiteral("/zembrin-home-XXXXXX")); \
    qputenv("HOME", testHome.path().toLocal8Bit());                             \
    qunsetenv("XDG_CONFIG_HOME");                                               \
    qunsetenv("XDG_DATA_HOME");                                                 \
    qunsetenv("XDG_CACHE_HOME");

// What both entry points do once the platform is chosen: a home of its
// own, Qt's test paths, the application object of class App, module g at
// its start values, then the tests.
#define ZEMBRIN_TEST_RUN(App, TestClass)                    \
    ZEMBRIN_TEST_OWN_HOME                                   \
    QStandardPaths::setTestModeEnabled(true);               \
    App app(argc, argv);                                    \
    app.setApplicationName(QStringLiteral("Zembrin"));      \
    g::init();                                              \
    TestClass tc;                                           \
    return QTest::qExec(&tc, argc, argv);

// Logic only: no QApplication.
#define ZEMBRIN_TEST_MAIN(TestClass)                        \
    int main(int argc, char** argv)                         \
    {                                                       \
        ZEMBRIN_TEST_RUN(QCoreApplication, TestClass)       \
    }

// Real widgets under the offscreen platform, with the program's own
// application object: it loads the sound as it starts and lets it go before
// it ends, so no test program ends while a sound is loading.
#define ZEMBRIN_UI_TEST_MAIN(TestClass)                     \
    int main(int argc, char** argv)                         \
    {                                                       \
        qputenv("QT_QPA_PLATFORM", "offscreen");            \
        ZEMBRIN_TEST_RUN(Zembrin, TestClass)                \
    }
