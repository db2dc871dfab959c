#pragma once

// The application class: no handlers of its own; it holds the menu bar,
// and the sound from its start to its end (see LoadGlassyNow).
#include <QApplication>

class mainMenuBar;

class Zembrin : public QApplication {
    Q_OBJECT
public:
    Zembrin(int& argc, char** argv);
    ~Zembrin() override;
    static Zembrin* instance();
    mainMenuBar* MenuBar() const;
    void SetMenuBar(mainMenuBar* bar);

private:
    mainMenuBar* menuBar_ = nullptr;
};

// Makes a write past a file size limit fail instead of ending the program.
void IgnoreFileSizeLimitSignal();

// The start-up routines, in the order main calls them.
int _Main();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();
