#include "settings/ui/settingswindow.h"

#include "platform/ui/onscreen.h"
#include "platform/ui/teardown.h"

#include <QCloseEvent>
#include <QLabel>

SettingsWindow::SettingsWindow(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void SettingsWindow::setUpWindow(Qt::WindowType kind, const QString& title, const QSize& size)
{
    setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    // Set before the first show: it cannot change while the window is visible.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setFixedSize(size);
    platform::keepOnScreenWhenShown(this);
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    QWidget::closeEvent(event);
}

void SettingsWindow::tearDown()
{
    closing_ = true;
    platform::cutConnectionsInto(this);
}

QLabel* makeStaticText(QWidget* parent, const char* name, const QString& text, Qt::Alignment align, const QRect& rect)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // A path may hold anything; it is shown as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(align | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setGeometry(rect);
    return label;
}
