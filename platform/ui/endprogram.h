#pragma once

// Ending the program when the user asks, whenever that is. Qt drops a quit
// asked for before its event loop runs, but the start-up opens the main
// window and auto-loads the database before then, and the user may close
// that window or press Ctrl+Q meanwhile: such a request is kept, and ends
// the program as soon as the loop runs.

namespace platform {

// How a request ends the program: with every window closed first, as a
// closed main window does, or by leaving the event loop at once, as Quit.
enum class EndBy { closingWindows, leavingLoop };

// Ends the program with 0: now while the event loop runs, as soon as it
// runs during a start-up.
void endProgram(EndBy how);

// The program's start-up: from here until runEventLoop, a request to end is
// kept instead of dropped.
class StartUp {
public:
    StartUp();
    ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    // Runs the event loop until the program ends, and returns its exit
    // code; a request kept ends it in the loop's first pass.
    int runEventLoop();
};

} // namespace platform
