// The Qt side of windows (internal to the framework): the link from a
// widget to its window object, the guard that keeps a widget alive while one
// of its own events runs, the plain window widget, the input block of
// disabled top-level windows and the queue of posted messages.
#pragma once

#include "platform/framework/window.h"
#include "platform/win/types.h"

#include <QEvent>
#include <QWidget>

#include <utility>

class QPaintEvent;

namespace framework {

// What a framework widget knows of its window object.
class WidgetLink {
public:
    TWindow* Owner = nullptr;

protected:
    ~WidgetLink() = default;
};

void RegisterWidget(QWidget* widget, WidgetLink* link);
void UnregisterWidget(QWidget* widget);
// The link of a live framework widget, null for any other widget.
WidgetLink* LinkOf(const QWidget* widget);

// Marks a widget as inside one of its events while it lives.
class BusyScope {
public:
    explicit BusyScope(QWidget* widget);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
// Whether the widget or one of its descendants is inside one of its events,
// so that deleting it now would pull it from under that event.
bool IsBusy(const QWidget* widget);

// Installs, once, the filter that keeps input from disabled top-level
// windows.
void InstallInputFilter();

// A Qt widget class made a framework widget: it tells its window about its
// events and its end.
template <class Base>
class LinkedWidget : public Base, public WidgetLink {
public:
    template <class... Args>
    explicit LinkedWidget(TWindow* owner, Args&&... args) : Base(std::forward<Args>(args)...)
    {
        Owner = owner;
        RegisterWidget(this, this);
        InstallInputFilter();
        // A child fills its own rectangle, its parent's background under
        // what it draws, so that its repaints leave the parent unpainted, as
        // a child window's do: a parent's Paint runs for its own area alone
        // (one that closes a combo's list would close it as it drops, when
        // the control that lost the focus repaints).
        if (!this->isWindow())
            this->setAutoFillBackground(true);
    }

    ~LinkedWidget() override
    {
        UnregisterWidget(this);
        if (TWindow* owner = std::exchange(Owner, nullptr))
            owner->WidgetGone();
    }

protected:
    bool event(QEvent* event) override
    {
        BusyScope busy(this);
        if (Owner && Owner->WidgetEvent(event))
            return true;
        return Base::event(event);
    }
};

// The widget of a plain window: its background colour and its Paint.
class WindowWidget : public LinkedWidget<QWidget> {
public:
    WindowWidget(TWindow* owner, QWidget* parent, Qt::WindowFlags flags = {});

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Queues a message for a window (null: for the application alone).
bool PostToQueue(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace framework
