#include "platform/ui/endprogram.h"

#include <QApplication>
#include <QTimer>

#include <optional>
#include <utility>

namespace platform {

namespace {

bool startingUp = false;
std::optional<EndBy> kept;

} // namespace

void endProgram(EndBy how)
{
    if (startingUp) {
        // Closing the windows as well, if any request asked for it.
        if (!kept || how == EndBy::closingWindows)
            kept = how;
        return;
    }
    // Qt closes every window on its way out of quit().
    if (how == EndBy::closingWindows)
        QCoreApplication::quit();
    else
        QCoreApplication::exit(0);
}

StartUp::StartUp()
{
    startingUp = true;
    kept.reset();
}

StartUp::~StartUp()
{
    startingUp = false;
    kept.reset();
}

int StartUp::runEventLoop()
{
    startingUp = false;
    // Nothing runs between this and the loop's start, so no other loop can
    // take it.
    if (const std::optional<EndBy> how = std::exchange(kept, std::nullopt))
        QTimer::singleShot(0, qApp, [how] { endProgram(*how); });
    return QApplication::exec();
}

} // namespace platform
