#include "platform/ui/focuswatch.h"

#include "platform/ui/listbox.h"

#include <QApplication>
#include <QFocusEvent>

#include <utility>

QPointer<ListBox> FocusWatch::owner;
ListBox* FocusWatch::closingEditorOf = nullptr;

namespace {

ListBox* listOf(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (auto* list = qobject_cast<ListBox*>(o))
            return list;
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

void FocusWatch::Install()
{
    static const bool watching = [] {
        qApp->installEventFilter(new FocusWatch(qApp));
        return true;
    }();
    Q_UNUSED(watching);
}

bool FocusWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType() || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::FocusOut) {
        // A widget that is disabled or hidden passes the focus on by
        // itself; the user did not move. A list that goes away so gives
        // up the focus.
        passedOn_ = !widget->isEnabled() || !widget->isVisible();
        if (passedOn_ && listOf(widget) == owner)
            ListBox::followFocus(nullptr);
        return false;
    }
    const bool passedOn = std::exchange(passedOn_, false)
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason);
    const bool handedBack = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (passedOn || (handedBack && owner) || (closingEditorOf && listOf(widget) == closingEditorOf))
        return false;
    ListBox::followFocus(listOf(widget));
    return false;
}
