#include "app/zembrin.h"
#include "database/g.h"

int main(int argc, char** argv)
{
    // Qt needs its application object before any window or menu exists.
    Zembrin app(argc, argv);
    g::init();
    return _Main();
}
