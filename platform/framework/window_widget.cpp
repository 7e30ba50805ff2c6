// The widget registry, the busy guard, the plain window widget, the input
// block and the message queue.
#include "platform/framework/window_widget.h"

#include "platform/framework/application.h"
#include "platform/framework/gdi.h"
#include "platform/win/system.h"

#include <QCoreApplication>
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

// Keeps input from a top-level window of the framework that is disabled;
// its owned windows are top-level windows of their own and stay usable.
class InputFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!IsInput(event->type()) || !watched->isWidgetType())
            return false;
        // A control is judged by the top-level window holding it: a key press in an edit field is
        // dropped when its dialog is disabled.
        const QWidget* top = static_cast<QWidget*>(watched)->window();
        const WidgetLink* link = LinkOf(top);
        if (!link || !link->Owner || link->Owner->IsWindowEnabled())
            return false;
        // A close event starts out accepted, and Qt would still hide the window if it were only
        // filtered out; ignoring it keeps the window open.
        event->ignore();
        return true;
    }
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
    // QRect's right and bottom are the last pixels inside: x 10 with width 20 gives right() 29,
    // passed on as 30.
    TRect rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    Owner->Paint(dc, true, rect);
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
