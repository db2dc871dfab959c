#include "app/zembrin.h"
#include "database/g.h"

int main(int argc, char** argv)
{
    // Before anything can write: the toolkit writes to stderr while it
    // starts, and a file size limit would end the program at that write.
    IgnoreFileSizeLimitSignal();
    g::init();
    // Qt needs its application object before any window or menu exists.
    Zembrin app(argc, argv);
    return _Main();
}
