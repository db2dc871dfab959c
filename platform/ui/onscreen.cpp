#include "platform/ui/onscreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// A window manager frames a window only after it is shown, so its place is
// taken again when it is first exposed after a show.
class OnScreen : public QObject {
public:
    explicit OnScreen(QWidget* window)
        : QObject(window)
        , window_(window)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            pending_ = true;
            watchHandle();
            // A window that was never moved is left where the window
            // manager puts it, until it is exposed there.
            if (window_->testAttribute(Qt::WA_Moved))
                keepInside();
        } else if (watched != window_ && event->type() == QEvent::Expose && pending_
                   && window_->windowHandle() && window_->windowHandle()->isExposed()) {
            pending_ = false;
            keepInside();
        }
        return false;
    }

private:
    void watchHandle()
    {
        QWindow* handle = window_->windowHandle();
        if (handle && handle != handle_) {
            handle->installEventFilter(this);
            handle_ = handle;
        }
    }

    void keepInside()
    {
        const QRect frame = window_->frameGeometry();
        const QPoint place = placeInside(frame, availableArea(window_));
        if (place != frame.topLeft())
            window_->move(place);
    }

    QWidget* window_;
    // Guarded: a window can get a new handle, perhaps at the old address.
    QPointer<QWindow> handle_;
    bool pending_ = false;
};

} // namespace

QPoint placeInside(const QRect& frame, const QRect& area)
{
    // The bottom and right edges first, then the top and left ones, so that
    // a frame too large for area keeps its top-left corner on it.
    QPoint place = frame.topLeft();
    place.setX(qMin(place.x(), area.x() + area.width() - frame.width()));
    place.setY(qMin(place.y(), area.y() + area.height() - frame.height()));
    place.setX(qMax(place.x(), area.x()));
    place.setY(qMax(place.y(), area.y()));
    return place;
}

QRect availableArea(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (!best)
        best = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : QRect();
}

void keepOnScreenWhenShown(QWidget* window)
{
    window->installEventFilter(new OnScreen(window));
}

} // namespace platform
