#include "app/zembrin.h"

#include "app/menubar.h"
#include "database/g.h"
#include "mainwindow/mainwindow.h"
#include "platform/ui/endprogram.h"
#include "resources/resources.h"

#include <csignal>

Zembrin::Zembrin(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zembrin"));
    // main has done it already; any other program built on this class
    // (the tests) gets it here.
    IgnoreFileSizeLimitSignal();
    setOrganizationName(QString());
    LoadGlassyNow();
    // The menu bar is built on first use, by the first window that shows it.
    mainWindow::SetMenuBarSource([]() -> QMenuBar* { return mainMenuBar::instance(); });
}

void IgnoreFileSizeLimitSignal()
{
    // A file size limit would end the program, and every unsaved edit with
    // it, at the write that crosses it: that write fails instead, as on a
    // full card.
    std::signal(SIGXFSZ, SIG_IGN);
}

Zembrin::~Zembrin()
{
    ReleaseGlassy();
}

Zembrin* Zembrin::instance()
{
    return qobject_cast<Zembrin*>(QCoreApplication::instance());
}

mainMenuBar* Zembrin::MenuBar() const
{
    return menuBar_;
}

void Zembrin::SetMenuBar(mainMenuBar* bar)
{
    menuBar_ = bar;
}

void _InitFileTypes()
{
    // The program registers no document types.
}

void _NewAppInstance()
{
    // The application object already exists (main made it); it takes the
    // one menu bar, which the main window shows as well.
    if (Zembrin* app = Zembrin::instance())
        app->SetMenuBar(mainMenuBar::instance());
}

void _ApplicationAddMenuHandlers()
{
    // Every menu command is bound by the main window.
}

void _MakeDefaultView()
{
    mainWindow::instance();
}

int _Main()
{
    // A close of the main window or Quit while the window opens and the
    // database loads ends the program once the loop runs.
    platform::StartUp startUp;
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    _MakeDefaultView();
    return startUp.runEventLoop();
}
