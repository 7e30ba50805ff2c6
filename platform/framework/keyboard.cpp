// Key state, Qt key translation, the pre-filter's input hook and the dialog
// keys (mnemonics).
#include "platform/framework/keyboard.h"

#include "platform/framework/application.h"
#include "platform/framework/controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/hooks.h"
#include "platform/framework/mouse.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

#include <array>
#include <vector>

namespace {

struct KeyTable {
    std::array<bool, 256> Down{};
    std::array<bool, 256> Toggled{};
    // The window each key went down in.
    std::array<QPointer<QWidget>, 256> DownIn{};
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

// The character after the first "&" that is not "&&", 0 for none.
char MnemonicIn(const string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text::AnsiUpper(text[i + 1]);
        ++i;
    }
    return 0;
}

// The ANSI character a key press types; 0 for none: with Ctrl held, for a
// control character or one without an ANSI form.
char CharacterOf(const QKeyEvent& event)
{
    if (event.modifiers() & Qt::ControlModifier)
        return 0;
    QString typed = event.text();
    const int key = event.key();
    if (typed.isEmpty() && (event.modifiers() & Qt::AltModifier)) {
        // Some systems give no text with Alt held: the key's letter or digit.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            typed = QChar(static_cast<char16_t>(u'a' + (key - Qt::Key_A)));
        else if (key >= Qt::Key_0 && key <= Qt::Key_9)
            typed = QChar(static_cast<char16_t>(u'0' + (key - Qt::Key_0)));
    }
    if (typed.size() != 1 || typed[0].unicode() < 0x20 || typed[0].unicode() == 0x7F)
        return 0;
    string ansi;
    if (!text::AnsiFromUtf8(typed.toStdString(), ansi) || ansi.size() != 1)
        return 0;
    return ansi[0];
}

bool Usable(const TWindow& control)
{
    return control.IsWindow() && control.IsWindowVisible() && control.IsWindowEnabled();
}

// The mnemonic of a control: a static's text (unless SS_NOPREFIX) or a
// button's; 0 for any other control.
char MnemonicOf(const TWindow& control)
{
    if (qobject_cast<QAbstractButton*>(control.GetHandle()))
        return MnemonicIn(control.GetWindowText());
    if (!dynamic_cast<const TStatic*>(&control) || (control.Attr.Style & SS_NOPREFIX))
        return 0;
    switch (control.Attr.Style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: return MnemonicIn(control.GetWindowText());
    default: return 0;   // rectangles, frames and icons show no text
    }
}

// A list box (its search), a combo box or an edit field uses the letters
// typed into it.
bool TakesCharacters(const QWidget* focus)
{
    return focus && (qobject_cast<const QAbstractItemView*>(focus) || qobject_cast<const QComboBox*>(focus) ||
                     focus->testAttribute(Qt::WA_InputMethodEnabled));
}

void FocusNextTabStop(const std::vector<TWindow*>& controls, std::size_t after)
{
    for (std::size_t step = 1; step <= controls.size(); ++step) {
        TWindow* next = controls[(after + step) % controls.size()];
        if (Usable(*next) && (next->Attr.Style & WS_TABSTOP)) {
            next->SetFocus();
            return;
        }
    }
}

// The mnemonic of a character message among controls, as the platform's
// dialog manager looks for it; true when a control answered it.
bool Mnemonic(const std::vector<TWindow*>& controls, QWidget* focus, const MSG& msg)
{
    if (controls.empty() || (msg.message == WM_CHAR && TakesCharacters(focus)))
        return false;
    const char wanted = text::AnsiUpper(static_cast<char>(msg.wParam));
    // From the control after the focused one (from the first when none has
    // the focus) round to the focused one itself.
    std::size_t start = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const HWND handle = controls[i]->GetHandle();
        if (handle && focus && (handle == focus || handle->isAncestorOf(focus)))
            start = i + 1;
    }
    for (std::size_t step = 0; step < controls.size(); ++step) {
        const std::size_t i = (start + step) % controls.size();
        TWindow* control = controls[i];
        if (!Usable(*control) || MnemonicOf(*control) != wanted)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control->GetHandle())) {
            control->SetFocus();
            button->click();
        } else {
            FocusNextTabStop(controls, i);
        }
        return true;
    }
    return false;
}

// The dialog keys of the top-level window a character went to: a dialog's
// controls, or those of the client of a frame with its keyboard handler on.
// (Alt and a letter of a menu title never comes here: Qt's menu bar takes
// it as its shortcut before the key is delivered.)
bool DialogKeys(QWidget* widget, const MSG& msg)
{
    if (qobject_cast<QMenuBar*>(widget))
        return false;   // the menu bar has the keyboard (Alt pressed alone)
    TWindow* top = TWindow::FromHandle(widget->window());
    if (auto* dialog = dynamic_cast<TDialog*>(top))
        return Mnemonic(dialog->GetControls(), widget, msg);
    auto* frame = dynamic_cast<TFrameWindow*>(top);
    if (!frame || !frame->IsKBHandlerEnabled() || !frame->GetClientWindow())
        return false;
    return Mnemonic(frame->GetClientWindow()->GetChildren(), widget, msg);
}

// Alt and a key that the pre-filter left, as the platform's default window
// procedure takes it for the top-level window: Alt+F4 is its system menu's
// Close. True when the key was the window's.
bool SystemKey(QWidget* widget, const MSG& msg)
{
    TWindow* top = TWindow::FromHandle(widget->window());
    if (!top || msg.wParam != static_cast<WPARAM>(VK_F4) || GetKeyState(VK_CONTROL) < 0 ||
        !(top->Attr.Style & WS_SYSMENU) || !top->IsWindowEnabled())
        return false;
    framework::BusyScope busy(top->GetHandle());   // the close may end the window under the key
    top->HandleMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

// The event the filter took last and the widget it took it at.
struct Sighting {
    const QEvent* Event = nullptr;
    QEvent::Type Type = QEvent::None;
    QPointer<QWidget> Receiver;

    // An event that its receiver leaves travels on to the receiver's
    // parents, the same object at each step. A new event may be built where
    // the last one was (the window system builds each in the same place),
    // but it reaches its own receiver first, never a parent of the last.
    bool Travels(const QEvent* event, const QWidget* widget) const
    {
        return event == Event && event->type() == Type && Receiver && widget != Receiver &&
               widget->isAncestorOf(Receiver);
    }
};

class KeyboardFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::WindowActivate && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            KeysOfOtherWindowsUp(static_cast<QWidget*>(watched));
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseMove)
            return false;
        if (!watched->isWidgetType()) {
            // The window system gives each of its events to a window before
            // any widget: whatever reaches a widget next is new.
            Last = {};
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (Last.Travels(event, widget))
            return false;
        Last = {event, type, widget};
        if (type == QEvent::MouseMove)
            return MouseMove(widget, static_cast<QMouseEvent*>(event));
        return Key(widget, static_cast<QKeyEvent*>(event));
    }

private:
    // A key that went down in another window comes up there, or nowhere when
    // Qt holds back the events of a window that a modal one blocks or that
    // has gone (the key that opened or closed a box): it is up once a window
    // takes the keys. (Shift, Ctrl and Alt follow every event's modifiers.)
    static void KeysOfOtherWindowsUp(QWidget* activated)
    {
        for (std::size_t vk = 0; vk < Keys().Down.size(); ++vk)
            if (Keys().Down[vk] && Keys().DownIn[vk] != activated)
                Keys().Down[vk] = false;
    }

    static bool Key(QWidget* widget, QKeyEvent* event)
    {
        TakeModifiers(event->modifiers());
        const int vk = framework::VirtualKeyOf(*event);
        const bool down = event->type() == QEvent::KeyPress;
        if (vk && !(down && event->isAutoRepeat()))
            framework::SetKeyDown(vk, down);
        if (vk && down)
            Keys().DownIn[static_cast<std::size_t>(vk)] = widget->window();
        TApplication* app = TApplication::Current();
        if (!app)
            return false;
        // The keyboard hooks hear every key of the program, the menu's too.
        if (vk && framework::RunKeyboardHooks(static_cast<WPARAM>(vk), down ? 1 : LPARAM{1} | LPARAM{0x80000000}))
            return true;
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
        if (vk) {
            const bool alt = (event->modifiers() & Qt::AltModifier) && vk != VK_MENU;
            msg.message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : WM_KEYUP;
            msg.wParam = static_cast<WPARAM>(vk);
            msg.lParam = 1;   // repeat count
            if (app->ProcessAppMsg(msg))
                return true;
            if (msg.message == WM_SYSKEYDOWN && SystemKey(widget, msg))
                return true;
        }
        return down && Character(*app, widget, *event);
    }

    // The character message the key press makes: the pre-filter's, then
    // the dialog keys'.
    static bool Character(TApplication& app, QWidget* widget, const QKeyEvent& event)
    {
        const char typed = CharacterOf(event);
        if (!typed)
            return false;
        MSG msg;
        msg.hwnd = WindowOf(widget);
        msg.message = (event.modifiers() & Qt::AltModifier) ? WM_SYSCHAR : WM_CHAR;
        msg.wParam = static_cast<unsigned char>(typed);
        msg.lParam = 1;
        if (app.ProcessAppMsg(msg))
            return true;
        if (!msg.hwnd)
            return false;
        framework::BusyScope busy(msg.hwnd);   // a click may end the window under the key
        return DialogKeys(widget, msg);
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
        msg.lParam = MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y()));
        const QPoint global = event->globalPosition().toPoint();
        msg.pt.x = global.x();
        msg.pt.y = global.y();
        framework::NoteCursorPos(msg.pt);
        return app->ProcessAppMsg(msg);
    }

    Sighting Last;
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
