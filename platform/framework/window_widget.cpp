// The widget registry, the busy guard, the plain window widget, the input
// block and the message queue.
#include "platform/framework/window_widget.h"

#include "platform/framework/application.h"
#include "platform/framework/gdi.h"
#include "platform/framework/mouse.h"
#include "platform/win/system.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace framework {

namespace {

// Maps a live widget to its link. The map is built on first use, so registration doesn't depend on
// the order of static initialisation.
std::unordered_map<const QWidget*, WidgetLink*>& Registry()
{
    static std::unordered_map<const QWidget*, WidgetLink*> registry;
    return registry;
}

std::vector<const QWidget*>& BusyWidgets()
{
    static std::vector<const QWidget*> busy;
    return busy;
}

// Close counts as input, so a disabled window can't be closed by the user either. Types not
// listed, such as mouse moves and paints, pass through.
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// The framework window a widget belongs to: its own, or that of the
// nearest framework widget holding it (a control's inner widgets).
TWindow* WindowOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const WidgetLink* link = LinkOf(w); link && link->Owner)
            return link->Owner;
    return nullptr;
}

// Keeps input from a top-level window of the framework that is disabled;
// its owned windows are top-level windows of their own and stay usable.
// The mouse moves and presses that pass tell the window under the pointer
// (WM_SETCURSOR), and a left press on a child tells the child's parents
// first (WM_PARENTNOTIFY).
class InputFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (!watched->isWidgetType() || (!IsInput(type) && type != QEvent::MouseMove))
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const WidgetLink* link = LinkOf(widget->window());
        if (link && link->Owner && !link->Owner->IsWindowEnabled() && type != QEvent::MouseMove) {
            event->ignore();
            return true;
        }
        if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress)
            Mouse(widget, static_cast<QMouseEvent*>(event));
        return false;
    }

private:
    // A mouse event that its receiver leaves travels on to the receiver's
    // parents, the same object at each step: it is told at its first stop.
    void Mouse(QWidget* widget, QMouseEvent* event)
    {
        if (event == Last && LastReceiver && widget != LastReceiver && widget->isAncestorOf(LastReceiver))
            return;
        Last = event;
        LastReceiver = widget;
        TWindow* window = WindowOf(widget);
        if (!window || !window->GetHandle() || (widget->window() == widget && !LinkOf(widget)))
            return;
        const QPoint global = event->globalPosition().toPoint();
        NoteCursorPos(POINT{global.x(), global.y()});
        const bool press = event->type() == QEvent::MouseButtonPress;
        if (press && event->button() == Qt::LeftButton) {
            QPointer<QWidget> alive = widget;
            for (TWindow* child = window; alive && child && child->IsChild() && child->GetParent();
                 child = child->GetParent()) {
                TWindow* parent = child->GetParent();
                if (!parent->GetHandle())
                    break;
                const QPoint at = parent->GetHandle()->mapFromGlobal(global);
                parent->SendMessage(WM_PARENTNOTIFY, WM_LBUTTONDOWN,
                                    MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
            }
            if (!alive || WindowOf(widget) != window)
                return;
        }
        const UINT mouseMsg = !press ? WM_MOUSEMOVE
                                     : event->button() == Qt::LeftButton ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
        window->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window->GetHandle()),
                            MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(mouseMsg)));
    }

    const QEvent* Last = nullptr;
    QPointer<QWidget> LastReceiver;
};

// A message waiting in the queue.
class PostedMessage : public QEvent {
public:
    // The type number is registered once, so the constructor and the queue's comparison use the
    // same one.
    static QEvent::Type Kind()
    {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }

    PostedMessage(HWND window, const MSG& msg) : QEvent(Kind()), Target(window), ForWindow(window != nullptr), Message(msg) {}

    QPointer<QWidget> Target;
    // Target turns null when its widget is deleted; this flag still tells such a message from one
    // posted without a window.
    bool ForWindow;
    MSG Message;
};

// Takes posted messages off Qt's queue: the application's pre-filter first,
// then the window's table.
class MessageQueue : public QObject {
public:
    using QObject::QObject;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != PostedMessage::Kind())
            return QObject::event(event);
        auto* posted = static_cast<PostedMessage*>(event);
        if (posted->ForWindow && !LinkOf(posted->Target.data()))
            return true;   // the window went before its message
        MSG msg = posted->Message;
        TApplication* app = TApplication::Current();
        if (app && app->ProcessAppMsg(msg))
            return true;
        // The handle is looked up again because the pre-filter may have destroyed the window. A
        // message without a window ends here.
        if (posted->ForWindow)
            if (TWindow* window = TWindow::FromHandle(posted->Target.data()))
                window->HandleMessage(msg.message, msg.wParam, msg.lParam);
        return true;
    }
};

// The application owns the queue. When it is deleted the pointer clears, and a later application
// gets a new queue; with no application the result is null.
MessageQueue* Queue()
{
    static QPointer<MessageQueue> queue;
    if (!queue && QCoreApplication::instance())
        queue = new MessageQueue(QCoreApplication::instance());
    return queue.data();
}

} // namespace

void RegisterWidget(QWidget* widget, WidgetLink* link)
{
    Registry()[widget] = link;
}

void UnregisterWidget(QWidget* widget)
{
    Registry().erase(widget);
}

WidgetLink* LinkOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    const auto found = Registry().find(widget);
    return found == Registry().end() ? nullptr : found->second;
}

BusyScope::BusyScope(QWidget* widget)
{
    BusyWidgets().push_back(widget);
}

// Removes the last entry, whichever widget it holds, so scopes must end in the reverse order of
// their creation.
BusyScope::~BusyScope()
{
    BusyWidgets().pop_back();
}

// A widget is also busy while a descendant in the same window is: a busy button makes its dialog
// busy, but not the dialog's owner.
bool IsBusy(const QWidget* widget)
{
    return std::any_of(BusyWidgets().begin(), BusyWidgets().end(), [widget](const QWidget* busy) {
        // Only widgets still registered are compared: a busy one may already be gone.
        return busy == widget || (LinkOf(busy) && widget->isAncestorOf(busy));
    });
}

void InstallInputFilter()
{
    static QPointer<InputFilter> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new InputFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

WindowWidget::WindowWidget(TWindow* owner, QWidget* parent, Qt::WindowFlags flags)
    : LinkedWidget<QWidget>(owner, parent, flags)
{
    setAutoFillBackground(true);
}

void WindowWidget::paintEvent(QPaintEvent* event)
{
    if (!Owner)
        return;
    QPainter painter(this);
    HDC__ context;
    context.Painter = &painter;
    context.Font = Owner->GetWindowFont();
    TDC dc(&context);
    const QRect area = event->rect();
    TRect rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    // Erased first; a window that erases nothing is painted on what is there.
    const bool erased = Owner->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&context)) != 0;
    if (!Owner)
        return;
    Owner->Paint(dc, !erased, rect);
}

// True means queued, not delivered: the message is dropped if its window goes first. Qt takes
// ownership of the event and deletes it after delivery.
bool PostToQueue(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MessageQueue* queue = Queue();
    if (!queue)
        return false;
    MSG message;
    message.hwnd = window;
    message.message = msg;
    message.wParam = wParam;
    message.lParam = lParam;
    message.time = GetTickCount();
    QCoreApplication::postEvent(queue, new PostedMessage(window, message));
    return true;
}

} // namespace framework
