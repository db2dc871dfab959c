#include "platform/ui/focuswatch.h"

#include "platform/ui/listbox.h"

#include <QApplication>
#include <QFocusEvent>

#include <utility>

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

FocusWatch* FocusWatch::watch()
{
    // Goes with the application; a later one gets a watch of its own, and
    // without one (the application going away) there is none.
    static QPointer<FocusWatch> installed;
    if (!installed && qApp) {
        installed = new FocusWatch(qApp);
        qApp->installEventFilter(installed);
    }
    return installed;
}

void FocusWatch::Install()
{
    watch();
}

ListBox* FocusWatch::Owner()
{
    const FocusWatch* w = watch();
    return w ? w->owner_.data() : nullptr;
}

void FocusWatch::SetOwner(ListBox* list)
{
    if (FocusWatch* w = watch())
        w->owner_ = list;
}

FocusWatch::Closing::Closing(ListBox* list)
    : previous_(watch() ? std::exchange(watch()->closingEditorOf_, list) : nullptr)
{
}

FocusWatch::Closing::~Closing()
{
    if (FocusWatch* w = watch())
        w->closingEditorOf_ = previous_;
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
        if (passedOn_ && listOf(widget) == owner_)
            ListBox::followFocus(nullptr);
        return false;
    }
    const bool passedOn = std::exchange(passedOn_, false)
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason);
    const bool handedBack = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (passedOn || (handedBack && owner_) || (closingEditorOf_ && listOf(widget) == closingEditorOf_))
        return false;
    ListBox::followFocus(listOf(widget));
    return false;
}
