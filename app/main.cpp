#include "app/zembrin.h"
#include "database/g.h"

int main(int argc, char** argv)
{
    g::init();
    // Qt needs its application object before any window or menu exists.
    Zembrin app(argc, argv);
    return _Main();
}
