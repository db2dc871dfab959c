#pragma once

// Test entry points. Every test runs under the offscreen platform, with
// Qt's test paths (so no real preferences folder is touched).
#include "database/g.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QtTest>

// Logic only: no QApplication.
#define ZEMBRIN_TEST_MAIN(TestClass)                        \
    int main(int argc, char** argv)                         \
    {                                                       \
        QStandardPaths::setTestModeEnabled(true);           \
        QCoreApplication app(argc, argv);                   \
        app.setApplicationName(QStringLiteral("Zembrin"));  \
        g::init();                                          \
        TestClass tc;                                       \
        return QTest::qExec(&tc, argc, argv);               \
    }

// Real widgets under the offscreen platform.
#define ZEMBRIN_UI_TEST_MAIN(TestClass)                     \
    int main(int argc, char** argv)                         \
    {                                                       \
        qputenv("QT_QPA_PLATFORM", "offscreen");            \
        QStandardPaths::setTestModeEnabled(true);           \
        QApplication app(argc, argv);                       \
        app.setApplicationName(QStringLiteral("Zembrin"));  \
        g::init();                                          \
        TestClass tc;                                       \
        return QTest::qExec(&tc, argc, argv);               \
    }
