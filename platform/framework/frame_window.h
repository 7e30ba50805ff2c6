// TFrameWindow: a top-level window with a client window, a menu (shown as
// Qt's menu bar), an icon, an accelerator table and, when asked, dialog-style
// keyboard handling between the client's controls. TDecoratedFrame adds
// decorations (a tool bar at the top, a status bar at the bottom) laid out
// around the client, and shows the hint text of the highlighted menu item
// or tool-bar button in its status bar until the menu is left.
//
// A frame's place and size are its outer rectangle, the window manager's
// frame (border and title bar) included. That frame's size is known only
// once the window manager has framed the window: a place asked for before
// is asked for again then, and the minimum tracking size follows it too.
//
// Menu commands are posted to the frame as WM_COMMAND, so they pass the
// application's pre-filter; a frame offers each command to its client
// first. Before a popup opens, each of its items is asked through its
// enabler.
#pragma once

#include "platform/framework/event_table.h"
#include "platform/framework/menu.h"
#include "platform/framework/window.h"

#include <memory>
#include <vector>

class QMenuBar;
class TMessageBar;

// WM_GETMINMAXINFO's record: the limits of the frame's size in pixels.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

namespace event_detail {

template <auto F>
LRESULT CallMinMaxInfo(TEventHandler& h, WPARAM, LPARAM l)
{
    (Self<F>(h).*F)(*reinterpret_cast<MINMAXINFO*>(l));
    return 0;
}

} // namespace event_detail

//   EV_WM_GETMINMAXINFO          void EvGetMinMaxInfo(MINMAXINFO& info)
#define EV_WM_GETMINMAXINFO \
    ::event_detail::MessageEntry(WM_GETMINMAXINFO, &::event_detail::CallMinMaxInfo<&TThisClass::EvGetMinMaxInfo>)

inline constexpr UINT CM_EXIT = 24310;

class TFrameWindow : public TWindow {
public:
    // A null client leaves the frame empty until SetClientWindow.
    TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                 bool shrinkToClient = false, TModule* module = nullptr);
    ~TFrameWindow() override;

    TWindow* GetClientWindow() const { return ClientWnd; }
    // The frame takes the window as its child; the previous client is given
    // back. Only before the frame is created.
    TWindow* SetClientWindow(TWindow* client);

    // The menu of a registered menu resource; false when there is none.
    bool AssignMenu(UINT menuResId);
    bool SetMenuDescr(const TMenuDescr& descr) { return AssignMenu(descr.GetId()); }
    TMenu* GetMenu() { return Menu.get(); }
    UINT GetMenuId() const { return MenuId; }
    QMenuBar* GetMenuBar() const;

    // An icon of the program's resources.
    bool SetIcon(TModule* module, UINT resId);
    UINT GetIconId() const { return IconId; }

    // The accelerator table the frame translates keys with (0: none).
    UINT AccelTable = 0;

    // Tab and Shift+Tab move between the client's controls with tab stops.
    void EnableKBHandler() { KeyboardHandling = true; }
    bool IsKBHandlerEnabled() const { return KeyboardHandling; }

    // WS_MAXIMIZE and WS_MINIMIZE as the window is now, with Attr.Style.
    DWORD GetStyle() const;
    // The frame's rectangle when it is neither maximized nor minimized.
    TRect GetRestoredRect() const;
    // The limits WM_GETMINMAXINFO gave at the last ask.
    const MINMAXINFO& GetMinMaxInfo() const { return Limits; }

    // The area under the menu bar that the client and decorations share.
    TRect GetLayoutArea() const;
    virtual void Layout();

    // Runs every enabler of a popup of the menu bar (by position) and shows
    // their answers.
    void UpdateMenuPopup(int position);
    // The menu selection: an item, a popup (its hint is the text numbered one
    // below its first item) or, with flags 0xFFFF, the menu closed.
    virtual void EvMenuSelect(UINT id, UINT flags);

    bool PreProcessMsg(MSG& msg) override;
    void EvCommand(UINT id, HWND control, UINT notifyCode) override;
    void EvCommandEnable(TCommandEnabler& enabler) override;
    void SetupWindow() override;
    bool WidgetEvent(QEvent* event) override;
    const char* GetClassName() override { return "TFrameWindow"; }

    void CmExit();
    void EvSize(UINT sizeType, const TSize& size);
    void EvGetMinMaxInfo(MINMAXINFO& info);

    DECLARE_EVENT_TABLE(TFrameWindow);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void SyncWidget() override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void ChildRemoved(TWindow* child) override;
    int MenuBarHeight() const;

private:
    void BuildMenuBar();
    void ApplyIcon();
    void ApplySizeLimits();
    void ApplyMinimumSize();
    // The menu's selection: shown as it moves, ended (EvMenuSelect with
    // 0xFFFF) once no item of the bar is highlighted and no popup is open.
    void SelectMenu(UINT id, UINT flags);
    bool MenuInUse() const;
    static void MenuMaybeLeft(QMenuBar* bar);
    void EndMenuSelection();
    void FollowWmFrame();
    bool MoveFocus(const MSG& msg);

    TWindow* ClientWnd = nullptr;
    std::unique_ptr<TMenu> Menu;
    UINT MenuId = 0;
    UINT IconId = 0;
    bool KeyboardHandling = false;
    MINMAXINFO Limits{};
    // The size the window manager's frame adds to the widget, as last seen:
    // none until the window manager has framed the window.
    TSize WmFrameSize{};
    // Not yet framed since the widget was made; once framed, the place asked
    // for before is asked for again (when the frame is next neither
    // maximized nor minimized).
    bool AwaitingFrame = false;
    bool PlacePending = false;
    struct MenuBarView;
    std::unique_ptr<MenuBarView> View;
};

class TDecoratedFrame : public TFrameWindow {
public:
    enum TLocation { Top, Bottom, Left, Right };

    // With trackMenuSelection the frame shows the hint of the highlighted
    // menu item in its status bar.
    TDecoratedFrame(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr,
                    bool trackMenuSelection = false, TModule* module = nullptr);

    // Puts a decoration (a child of the frame, or made one) into the layout
    // at a side, after those already there; again at its new side if it was
    // in already.
    void Insert(TWindow& decoration, TLocation location = Top);
    // Takes it out of the layout; it stays the frame's child.
    void Remove(TWindow& decoration);
    bool IsInserted(const TWindow& decoration) const;
    void Layout() override;

    // The hint text of a command (the string-table text of its number) to
    // the status bar, which shows it up to the first newline; a negative id
    // brings the status bar's own text back.
    virtual void SetHintCommand(int id);
    // The first message bar among the frame's children, or null.
    TMessageBar* GetMessageBar() const;

    void EvMenuSelect(UINT id, UINT flags) override;
    const char* GetClassName() override { return "TDecoratedFrame"; }

protected:
    void ChildRemoved(TWindow* child) override;

private:
    struct Placed {
        TWindow* Window;
        TLocation Location;
    };
    std::vector<Placed> Decorations;
    bool TrackMenuSelection;
};
