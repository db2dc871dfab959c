#pragma once

// What the two settings windows share: each is a fixed-size window, modal
// within the main window and destroyed when closed. Once it starts closing,
// or is destroyed unclosed, its accessor no longer counts it as open.
#include "platform/ui/opennewwindow.h"

#include <QWidget>

class QLabel;

class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    bool isClosing() const { return closing_; }

protected:
    explicit SettingsWindow(QWidget* parent);
    // The window settings that Layout applies: kind is Qt::Window or Qt::Dialog.
    void setUpWindow(Qt::WindowType kind, const QString& title, const QSize& size);
    void closeEvent(QCloseEvent* event) override;
    // The first step of every settings window's destructor: the window no
    // longer counts as open, and nothing reaches its handlers any more.
    void tearDown();

private:
    bool closing_ = false;
};

// The one open window of a settings window class, behind its accessors.
template <class Window>
class OpenSettingsWindow {
public:
    // The open window or nullptr, without creating one.
    Window* existing() const { return window_ && !window_->isClosing() ? window_.data() : nullptr; }
    // The open window; when none is open, the one make() returns, opened.
    template <class Make>
    Window* instance(Make make)
    {
        if (!existing())
            openNewWindow(window_, make());
        return window_;
    }

private:
    QPointer<Window> window_;
};

// A one-line static text in black.
QLabel* makeStaticText(QWidget* parent, const char* name, const QString& text, Qt::Alignment align, const QRect& rect);
