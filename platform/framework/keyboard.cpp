// Key state, Qt key translation and the pre-filter's input hook.
#include "platform/framework/keyboard.h"

#include "platform/framework/application.h"
#include "platform/framework/window_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <array>

namespace {

// One table of pressed and toggled keys serves the whole process, fed by a filter on the Qt
// application that sees events before their widgets do. For a key the filter first updates the
// table, then offers a Windows-style message to the current application's ProcessAppMsg; mouse
// moves are offered without touching the table. A true answer stops the event there. GetKeyState
// and OvertypeOn read the same table, so they know only what the filter or SetKeyDown has put in
// it.
struct KeyTable {
    std::array<bool, 256> Down{};
    std::array<bool, 256> Toggled{};
};

KeyTable& Keys()
{
    static KeyTable keys;
    return keys;
}

bool IsToggleKey(int vk)
{
    return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL || vk == VK_INSERT;
}

// The modifier keys follow what each event says of them.
void TakeModifiers(Qt::KeyboardModifiers modifiers)
{
    // Key calls this before SetKeyDown, so when the event's own key is a modifier, its first press
    // or its release has the last word over these flags.
    Keys().Down[VK_SHIFT] = modifiers & Qt::ShiftModifier;
    Keys().Down[VK_CONTROL] = modifiers & Qt::ControlModifier;
    Keys().Down[VK_MENU] = modifiers & Qt::AltModifier;
}

// The framework window a widget belongs to: the widget's own or its
// nearest ancestor's.
HWND WindowOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (framework::LinkOf(w))
            return w;
    return nullptr;
}

bool InOpenMenu()
{
    // Other popups, such as a combo box's list, fail the cast and leave normal key handling in
    // force; so does no popup at all.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
}

class KeyboardFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseMove)
            return false;
        // An application-wide filter also sees events sent to objects that are not widgets, and
        // the cast below is valid for widgets only.
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // An event that travels up to the parents passes here once per
        // widget: only its first receiver counts.
        if (event == Last && type == LastType && LastReceiver && widget->isAncestorOf(LastReceiver))
            return false;
        // The event's address is only compared, never dereferenced. A later event may reuse that
        // address, which is why the type and the ancestor test must match too; a widget is not its
        // own ancestor, so a second delivery to the same widget counts as new.
        Last = event;
        LastType = type;
        LastReceiver = widget;
        if (type == QEvent::MouseMove)
            return MouseMove(widget, static_cast<QMouseEvent*>(event));
        return Key(widget, static_cast<QKeyEvent*>(event));
    }

private:
    static bool Key(QWidget* widget, QKeyEvent* event)
    {
        TakeModifiers(event->modifiers());
        const int vk = framework::VirtualKeyOf(*event);
        const bool down = event->type() == QEvent::KeyPress;
        if (vk && !(down && event->isAutoRepeat()))
            framework::SetKeyDown(vk, down);
        // The table is already updated here, so key state stays current even while no application
        // object exists.
        TApplication* app = TApplication::Current();
        if (!app || !vk)
            return false;
        MSG msg;
        msg.hwnd = WindowOf(widget);
        if (InOpenMenu()) {
            // The menu has the keyboard; the program only hears that it idles.
            if (!down || vk != VK_F1)
                return false;
            msg.message = WM_ENTERIDLE;
            msg.wParam = MSGF_MENU;
            return app->ProcessAppMsg(msg);
        }
        // Alt with F4 goes out as WM_SYSKEYDOWN, but pressing Alt itself as WM_KEYDOWN; releases
        // are WM_KEYUP either way.
        const bool alt = (event->modifiers() & Qt::AltModifier) && vk != VK_MENU;
        msg.message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : WM_KEYUP;
        msg.wParam = static_cast<WPARAM>(vk);
        msg.lParam = 1;   // repeat count
        return app->ProcessAppMsg(msg);
    }

    static bool MouseMove(QWidget* widget, QMouseEvent* event)
    {
        TApplication* app = TApplication::Current();
        if (!app)
            return false;
        MSG msg;
        msg.hwnd = WindowOf(widget);
        msg.message = WM_MOUSEMOVE;
        const QPoint at = event->position().toPoint();
        // Each coordinate is cut to 16 bits: -5 travels as 65531, so a reader must take the halves
        // as signed.
        msg.lParam = MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y()));
        const QPoint global = event->globalPosition().toPoint();
        msg.pt.x = global.x();
        msg.pt.y = global.y();
        return app->ProcessAppMsg(msg);
    }

    const QEvent* Last = nullptr;
    QEvent::Type LastType = QEvent::None;
    QPointer<QWidget> LastReceiver;
};

} // namespace

// The high bit means down and the low bit toggled. As a short, a held key is negative: held and
// toggled gives 0x8001, or -32767. Codes outside the table read as up.
short GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    short state = 0;
    if (Keys().Down[static_cast<std::size_t>(virtualKey)])
        state = static_cast<short>(0x8000);
    if (Keys().Toggled[static_cast<std::size_t>(virtualKey)])
        state = static_cast<short>(state | 1);
    return state;
}

namespace framework {

// Function keys, letters and digits are runs in both numberings, so an offset translates them: F5
// becomes VK_F1 + 4. A 7 becomes VK_NUMPAD0 + 7 from the keypad and '7' otherwise. Zero means no
// translation, and the filter then sends no message.
int VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event.modifiers() & Qt::KeypadModifier) ? VK_NUMPAD0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; both share one table entry.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    default: return 0;
    }
}

void SetKeyDown(int virtualKey, bool down)
{
    if (virtualKey < 0 || virtualKey > 255)
        return;
    const auto i = static_cast<std::size_t>(virtualKey);
    // The toggle flips only on the change from up to down, so it must be tested before Down is
    // overwritten. Insert pressed, released and pressed again goes on, stays on, then off.
    if (down && !Keys().Down[i] && IsToggleKey(virtualKey))
        Keys().Toggled[i] = !Keys().Toggled[i];
    Keys().Down[i] = down;
}

void ResetKeyboard()
{
    Keys() = KeyTable{};
}

bool OvertypeOn()
{
    // The mask drops the down bit; otherwise merely holding Insert would count as overtype.
    return (GetKeyState(VK_INSERT) & 1) != 0;
}

void InstallKeyboardFilter()
{
    // The application owns the filter and deletes it with itself, which clears this pointer; a
    // later call can then install a new one. While the filter lives, further calls do nothing.
    static QPointer<KeyboardFilter> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new KeyboardFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

} // namespace framework
