// Event tables: each class that answers messages has a static table from
// message, command or notification number to one of its member functions,
// searched before the table of its base class.
//
//     class CancelProcessingDlg : public TDialog {
//         ...
//         void CmCancel();
//         HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
//         DECLARE_EVENT_TABLE(CancelProcessingDlg);
//     };
//
//     DEFINE_EVENT_TABLE(CancelProcessingDlg, TDialog)
//         EV_COMMAND(IDCANCEL, CmCancel),
//         EV_WM_CTLCOLOR,
//     END_EVENT_TABLE;
//
// Entries and the handler each calls:
//   EV_COMMAND(id, f)            void f()                  a command: menu, accelerator, button, posted
//   EV_COMMAND_AND_ID(id, f)     void f(WPARAM id)         the same, told its number
//   EV_COMMAND_ENABLE(id, f)     void f(TCommandEnabler&)  asked whether the command may run now
//   EV_NOTIFY(id, code, f)       void f()                  a notification of child control id
//   EV_LBN_SELCHANGE(id, f), EV_LBN_DBLCLK(id, f)          the list-box notifications
//   EV_MESSAGE(msg, f)           LRESULT f(WPARAM, LPARAM) any message, raw
//   EV_REGISTERED(name, f)       LRESULT f(WPARAM, LPARAM) a message registered by name
//   EV_WM_SIZE                   void EvSize(UINT sizeType, const TSize& size)
//   EV_WM_MOVE                   void EvMove(const TPoint& origin)
//   EV_WM_CTLCOLOR               HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType)
//   EV_WM_CLOSE                  void EvClose()
//   EV_WM_DESTROY                void EvDestroy()
//   EV_WM_TIMER                  void EvTimer(UINT timerId)
//   EV_WM_WININICHANGE           void EvWinIniChange(const char* section)
//   EV_WM_ERASEBKGND             bool EvEraseBkgnd(HDC dc)                       true: erased
//   EV_WM_SETCURSOR              bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMsg)   true: settled
//   EV_WM_PARENTNOTIFY           void EvParentNotify(UINT event, const TPoint& point)
//   EV_WM_MENUSELECT             void EvMenuSelect(UINT id, UINT flags)          wParam: MAKEWPARAM(id, flags)
//   EV_WM_ENTERIDLE              void EvEnterIdle(UINT source, HWND window)
//   EV_WM_DRAWITEM               void EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& drawInfo)
//   EV_WM_MEASUREITEM            void EvMeasureItem(UINT ctrlId, MEASUREITEMSTRUCT& measureInfo)
// A handler may be a member of the class or of any of its bases.
#pragma once

#include "platform/framework/geometry.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

#include <cstdint>

class TEventHandler;
class TCommandEnabler;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

struct TEventEntry {
    enum Kinds : std::uint8_t { End, Message, Registered, Command, Notify, Enabler };
    using Dispatcher = LRESULT (*)(TEventHandler& target, WPARAM wParam, LPARAM lParam);

    Kinds Kind = End;
    UINT Msg = 0;                   // Message: the message number
    UINT Id = 0;                    // Command, Notify, Enabler: the command or control id
    UINT Code = 0;                  // Notify: the notification code
    const char* Name = nullptr;     // Registered: the message's name
    Dispatcher Dispatch = nullptr;
};

// One class's entries (ending with an End entry) and its base class's table.
struct TEventTable {
    const TEventEntry* Entries;
    const TEventTable* Base;
};

// Whatever answers messages through a table: windows and the application.
class TEventHandler {
public:
    virtual ~TEventHandler() = default;

    virtual const TEventTable& GetEventTable() const { return EventTable(); }
    static const TEventTable& EventTable();

    // The first matching entry, the derived class's table searched first;
    // null when no table has one.
    const TEventEntry* FindMessage(UINT msg) const;
    const TEventEntry* FindCommand(UINT id) const;
    const TEventEntry* FindNotify(UINT id, UINT code) const;
    const TEventEntry* FindEnabler(UINT id) const;

    LRESULT Dispatch(const TEventEntry& entry, WPARAM wParam, LPARAM lParam)
    {
        return entry.Dispatch(*this, wParam, lParam);
    }
};

// What a command enabler asks: may the command run now, and is its item
// checked. Menus and tool-bar buttons give their own kinds.
class TCommandEnabler {
public:
    enum { Unchecked = 0, Checked = 1, Indeterminate = 2 };

    explicit TCommandEnabler(UINT id, HWND receiver = nullptr) : Id(id), Receiver(receiver) {}
    virtual ~TCommandEnabler() = default;

    UINT GetId() const { return Id; }
    HWND GetReceiver() const { return Receiver; }

    virtual void Enable(bool enable = true)
    {
        Enabled = enable;
        Handled = true;
    }
    virtual void SetCheck(int state) { Check = state; }
    virtual void SetText(const char*) {}

    bool GetHandled() const { return Handled; }
    bool IsEnabled() const { return Enabled; }
    int GetCheck() const { return Check; }

private:
    UINT Id;
    HWND Receiver;
    bool Handled = false;
    bool Enabled = false;
    int Check = Unchecked;
};

// ---- the machinery behind the macros -------------------------------------------
namespace event_detail {

template <class F>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...) const> {
    using Class = const C;
};

template <auto F>
auto& Self(TEventHandler& handler)
{
    return static_cast<typename MemberOf<decltype(F)>::Class&>(handler);
}

template <auto F>
LRESULT CallPlain(TEventHandler& h, WPARAM, LPARAM)
{
    (Self<F>(h).*F)();
    return 0;
}

template <auto F>
LRESULT CallWithId(TEventHandler& h, WPARAM w, LPARAM)
{
    (Self<F>(h).*F)(static_cast<WPARAM>(LOWORD(static_cast<DWORD>(w))));
    return 0;
}

template <auto F>
LRESULT CallEnabler(TEventHandler& h, WPARAM, LPARAM l)
{
    (Self<F>(h).*F)(*reinterpret_cast<TCommandEnabler*>(l));
    return 0;
}

template <auto F>
LRESULT CallRaw(TEventHandler& h, WPARAM w, LPARAM l)
{
    return (Self<F>(h).*F)(w, l);
}

template <auto F>
LRESULT CallSize(TEventHandler& h, WPARAM w, LPARAM l)
{
    const DWORD packed = static_cast<DWORD>(l);
    (Self<F>(h).*F)(static_cast<UINT>(w), TSize(static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))));
    return 0;
}

template <auto F>
LRESULT CallMove(TEventHandler& h, WPARAM, LPARAM l)
{
    const DWORD packed = static_cast<DWORD>(l);
    (Self<F>(h).*F)(TPoint(static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))));
    return 0;
}

template <auto F>
LRESULT CallCtlColor(TEventHandler& h, WPARAM w, LPARAM l)
{
    const auto* params = reinterpret_cast<const CTLCOLORPARAMS*>(l);
    return reinterpret_cast<LRESULT>((Self<F>(h).*F)(reinterpret_cast<HDC>(w), params->Child, params->CtlType));
}

template <auto F>
LRESULT CallTimer(TEventHandler& h, WPARAM w, LPARAM)
{
    (Self<F>(h).*F)(static_cast<UINT>(w));
    return 0;
}

template <auto F>
LRESULT CallEraseBkgnd(TEventHandler& h, WPARAM w, LPARAM)
{
    return (Self<F>(h).*F)(reinterpret_cast<HDC>(w)) ? TRUE : FALSE;
}

template <auto F>
LRESULT CallSetCursor(TEventHandler& h, WPARAM w, LPARAM l)
{
    const DWORD packed = static_cast<DWORD>(l);
    return (Self<F>(h).*F)(reinterpret_cast<HWND>(w), LOWORD(packed), HIWORD(packed)) ? TRUE : FALSE;
}

template <auto F>
LRESULT CallParentNotify(TEventHandler& h, WPARAM w, LPARAM l)
{
    const DWORD packed = static_cast<DWORD>(l);
    (Self<F>(h).*F)(LOWORD(static_cast<DWORD>(w)),
                    TPoint(static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))));
    return 0;
}

template <auto F>
LRESULT CallMenuSelect(TEventHandler& h, WPARAM w, LPARAM)
{
    const DWORD packed = static_cast<DWORD>(w);
    (Self<F>(h).*F)(LOWORD(packed), HIWORD(packed));
    return 0;
}

template <auto F>
LRESULT CallEnterIdle(TEventHandler& h, WPARAM w, LPARAM l)
{
    (Self<F>(h).*F)(static_cast<UINT>(w), reinterpret_cast<HWND>(l));
    return 0;
}

template <auto F>
LRESULT CallText(TEventHandler& h, WPARAM, LPARAM l)
{
    (Self<F>(h).*F)(reinterpret_cast<const char*>(l));
    return 0;
}

template <auto F>
LRESULT CallDrawItem(TEventHandler& h, WPARAM w, LPARAM l)
{
    (Self<F>(h).*F)(static_cast<UINT>(w), *reinterpret_cast<DRAWITEMSTRUCT*>(l));
    return TRUE;
}

template <auto F>
LRESULT CallMeasureItem(TEventHandler& h, WPARAM w, LPARAM l)
{
    (Self<F>(h).*F)(static_cast<UINT>(w), *reinterpret_cast<MEASUREITEMSTRUCT*>(l));
    return TRUE;
}

constexpr TEventEntry MessageEntry(UINT msg, TEventEntry::Dispatcher dispatch)
{
    return {TEventEntry::Message, msg, 0, 0, nullptr, dispatch};
}

} // namespace event_detail

// ---- declaring and defining a table ---------------------------------------------
// Put DECLARE_EVENT_TABLE last in the class: it leaves the access private.
#define DECLARE_EVENT_TABLE(cls)                                  \
public:                                                           \
    const ::TEventTable& GetEventTable() const override;          \
    static const ::TEventTable& EventTable();                     \
                                                                  \
private:                                                          \
    static_assert(true, "")

#define DEFINE_EVENT_TABLE(cls, base)                                                 \
    const ::TEventTable& cls::GetEventTable() const { return cls::EventTable(); }     \
    const ::TEventTable& cls::EventTable()                                             \
    {                                                                                  \
        using TThisClass [[maybe_unused]] = cls;                                       \
        using TBaseClass_ = base;                                                      \
        static const ::TEventEntry entries_[] = {

#define END_EVENT_TABLE                                                                \
            ::TEventEntry{}};                                                          \
        static const ::TEventTable table_{entries_, &TBaseClass_::EventTable()};       \
        return table_;                                                                 \
    }                                                                                  \
    static_assert(true, "")

#define EV_COMMAND(id, fn) \
    ::TEventEntry{::TEventEntry::Command, WM_COMMAND, static_cast<UINT>(id), 0, nullptr, &::event_detail::CallPlain<&TThisClass::fn>}
#define EV_COMMAND_AND_ID(id, fn) \
    ::TEventEntry{::TEventEntry::Command, WM_COMMAND, static_cast<UINT>(id), 0, nullptr, &::event_detail::CallWithId<&TThisClass::fn>}
#define EV_COMMAND_ENABLE(id, fn) \
    ::TEventEntry{::TEventEntry::Enabler, 0, static_cast<UINT>(id), 0, nullptr, &::event_detail::CallEnabler<&TThisClass::fn>}
#define EV_NOTIFY(id, code, fn)                                                                       \
    ::TEventEntry{::TEventEntry::Notify, WM_COMMAND, static_cast<UINT>(id), static_cast<UINT>(code), nullptr, \
                  &::event_detail::CallPlain<&TThisClass::fn>}
#define EV_LBN_SELCHANGE(id, fn) EV_NOTIFY(id, LBN_SELCHANGE, fn)
#define EV_LBN_DBLCLK(id, fn) EV_NOTIFY(id, LBN_DBLCLK, fn)
#define EV_MESSAGE(msg, fn) ::event_detail::MessageEntry(msg, &::event_detail::CallRaw<&TThisClass::fn>)
#define EV_REGISTERED(name, fn) \
    ::TEventEntry{::TEventEntry::Registered, 0, 0, 0, name, &::event_detail::CallRaw<&TThisClass::fn>}

#define EV_WM_SIZE ::event_detail::MessageEntry(WM_SIZE, &::event_detail::CallSize<&TThisClass::EvSize>)
#define EV_WM_MOVE ::event_detail::MessageEntry(WM_MOVE, &::event_detail::CallMove<&TThisClass::EvMove>)
#define EV_WM_CTLCOLOR ::event_detail::MessageEntry(WM_CTLCOLOR, &::event_detail::CallCtlColor<&TThisClass::EvCtlColor>)
#define EV_WM_CLOSE ::event_detail::MessageEntry(WM_CLOSE, &::event_detail::CallPlain<&TThisClass::EvClose>)
#define EV_WM_DESTROY ::event_detail::MessageEntry(WM_DESTROY, &::event_detail::CallPlain<&TThisClass::EvDestroy>)
#define EV_WM_TIMER ::event_detail::MessageEntry(WM_TIMER, &::event_detail::CallTimer<&TThisClass::EvTimer>)
#define EV_WM_WININICHANGE \
    ::event_detail::MessageEntry(WM_WININICHANGE, &::event_detail::CallText<&TThisClass::EvWinIniChange>)
#define EV_WM_ERASEBKGND \
    ::event_detail::MessageEntry(WM_ERASEBKGND, &::event_detail::CallEraseBkgnd<&TThisClass::EvEraseBkgnd>)
#define EV_WM_SETCURSOR \
    ::event_detail::MessageEntry(WM_SETCURSOR, &::event_detail::CallSetCursor<&TThisClass::EvSetCursor>)
#define EV_WM_PARENTNOTIFY \
    ::event_detail::MessageEntry(WM_PARENTNOTIFY, &::event_detail::CallParentNotify<&TThisClass::EvParentNotify>)
#define EV_WM_MENUSELECT \
    ::event_detail::MessageEntry(WM_MENUSELECT, &::event_detail::CallMenuSelect<&TThisClass::EvMenuSelect>)
#define EV_WM_ENTERIDLE \
    ::event_detail::MessageEntry(WM_ENTERIDLE, &::event_detail::CallEnterIdle<&TThisClass::EvEnterIdle>)
#define EV_WM_DRAWITEM ::event_detail::MessageEntry(WM_DRAWITEM, &::event_detail::CallDrawItem<&TThisClass::EvDrawItem>)
#define EV_WM_MEASUREITEM \
    ::event_detail::MessageEntry(WM_MEASUREITEM, &::event_detail::CallMeasureItem<&TThisClass::EvMeasureItem>)
