// TWindow: the framework's window. A window is a C++ object first: its
// attributes, text, font, colours and children live here, and a control's
// state lives in the control's object, so code can fill and read windows
// that have no Qt widget yet. Create makes the Qt widget that shows the
// object; its handle (HWND) is that widget.
//
// Messages: SendMessage runs the window's event table at once (derived
// class first, then DefWindowProc); PostMessage queues the message on Qt's
// event loop. WM_COMMAND is taken apart by EvCommand: a notification goes
// to the window's EV_NOTIFY entries, a command to the window, the windows
// containing it up to its top-level window, and then the application.
#pragma once

#include "platform/framework/event_table.h"
#include "platform/framework/geometry.h"
#include "platform/text/text.h"
#include "platform/win/messages.h"
#include "platform/win/system.h"
#include "platform/win/types.h"

#include <vector>

class QEvent;
class QString;
class QWidget;
class TApplication;
class TDC;
class TModule;

// The attributes a window is created with: style bits, place in its
// parent's client area (or on the screen), and id.
struct TWindowAttr {
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    int Id = 0;
};

// How a window is painted, as its WM_CTLCOLOR answer gave it.
struct TCtlColors {
    COLORREF Background = RGB(255, 255, 255);   // the brush's colour
    COLORREF Text = RGB(0, 0, 0);
    COLORREF TextBackground = RGB(255, 255, 255);
    int BkMode = 2;                              // OPAQUE
};

class TWindow : public TEventHandler {
public:
    // A window with a parent is a visible child (WS_CHILD | WS_VISIBLE); one
    // without is an overlapped top-level window. The parent owns its children
    // and deletes those still there when it is deleted. A derived class whose
    // CleanupWindow matters destroys its window in its own destructor: by the
    // time this one runs, only TWindow's hooks are left.
    TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindowAttr Attr;

    // ---- family -----------------------------------------------------------
    TWindow* GetParent() const { return Parent; }
    const std::vector<TWindow*>& GetChildren() const { return Children; }
    TWindow* ChildWithId(int id) const;
    TModule* GetModule() const;
    TApplication* GetApplication() const;
    bool IsChild() const { return (Attr.Style & WS_CHILD) != 0; }
    // Moves a window not yet created under another parent (null: makes it
    // top-level); the new parent owns it.
    void SetParent(TWindow* parent);

    // ---- handle -----------------------------------------------------------
    HWND GetHandle() const { return HWindow; }
    operator HWND() const { return HWindow; }
    bool IsWindow() const { return HWindow != nullptr; }
    // The window object of a handle; null for a handle that is no window of
    // the framework (or no longer one).
    static TWindow* FromHandle(HWND handle);

    // ---- life ---------------------------------------------------------------
    // Makes the widget (a child needs its parent's), runs SetupWindow and
    // shows the window when its style has WS_VISIBLE. False when it cannot be
    // made; true at once when it exists.
    virtual bool Create();
    // CleanupWindow, the children's windows, then the widget. The object
    // stays and can be created again.
    virtual void Destroy(int retValue = 0);
    // Creates the children (the base SetupWindow does it).
    virtual void SetupWindow();
    virtual void CleanupWindow() {}
    // Whether the window may close: every child agrees.
    virtual bool CanClose();
    // Closes when CanClose agrees (the application's CanClose for its main
    // window), then destroys the window.
    virtual void CloseWindow(int retValue = 0);
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    virtual const char* GetClassName() { return "TWindow"; }

    // ---- messages -------------------------------------------------------------
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // What the window does with a message its tables leave: WM_SETTEXT,
    // WM_GETTEXT, WM_SETFONT, WM_GETFONT, WM_SETREDRAW, WM_CTLCOLOR (the
    // platform's white), WM_CLOSE (CloseWindow), WM_SYSCOMMAND's SC_CLOSE
    // (WM_CLOSE, which a dialog takes as IDCANCEL), WM_DRAWITEM (passed to the
    // child control it names, which draws itself), WM_ERASEBKGND (the
    // background colour), WM_SETCURSOR (a child asks its parent first);
    // controls add their own.
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void EvCommand(UINT id, HWND control, UINT notifyCode);
    // Asks this window, its containers and the application whether a command
    // may run: an enabler entry decides; a command entry alone enables it;
    // nobody answering disables it.
    virtual void EvCommandEnable(TCommandEnabler& enabler);
    // A message on its way to a window, before it is dispatched: true when
    // this window took it (accelerators, dialog keys). Nothing here.
    virtual bool PreProcessMsg(MSG&) { return false; }
    // The message queue is empty: the children's idle actions. True while
    // any of them wants more idle time.
    virtual bool IdleAction(long idleCount);
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    HWND GetDlgItem(int id) const;

    // ---- text --------------------------------------------------------------------
    void SetCaption(const char* title) { SetWindowText(title); }
    const char* GetCaption() const { return Title.c_str(); }
    void SetWindowText(const char* text);
    int GetWindowText(char* buffer, int size) const;   // at most size - 1 bytes and a NUL
    string GetWindowText() const { return Title; }
    int GetWindowTextLength() const { return static_cast<int>(Title.size()); }

    // ---- place and state ------------------------------------------------------------
    // A child's place is in its parent's client area; a top-level window's
    // is its frame's on the screen. A top-level window with an owner (a
    // dialog) goes on the screen as its owner's transient, at its place,
    // once the program next lets its messages run.
    void MoveWindow(int x, int y, int w, int h, bool repaint = false);
    void MoveWindow(const TRect& rect, bool repaint = false);
    // SWP_NOSIZE, SWP_NOMOVE, SWP_NOZORDER (else on top), SWP_NOREDRAW,
    // SWP_SHOWWINDOW and SWP_HIDEWINDOW; the insert-after window is not used.
    bool SetWindowPos(HWND insertAfter, int x, int y, int w, int h, UINT flags);
    TRect GetWindowRect() const;   // on the screen
    TRect GetClientRect() const;   // origin 0, 0
    void GetWindowRect(TRect& rect) const { rect = GetWindowRect(); }
    void GetClientRect(TRect& rect) const { rect = GetClientRect(); }
    bool Show(int cmdShow);
    bool IsWindowVisible() const;
    // A disabled control is greyed; a disabled top-level window takes no
    // input but looks the same, and its owned windows stay enabled.
    bool EnableWindow(bool enable);
    bool IsWindowEnabled() const { return (Attr.Style & WS_DISABLED) == 0; }
    void SetFocus();
    void Invalidate(bool erase = true);
    void UpdateWindow();
    virtual void SetRedraw(bool redraw);
    bool IsRedrawEnabled() const { return Redraw; }

    void SetBkgndColor(COLORREF color);
    COLORREF GetBkgndColor() const { return BkgndColor; }
    void SetWindowFont(HFONT font, bool redraw = true);
    HFONT GetWindowFont() const { return Font; }
    // The colours the window paints with, from WM_CTLCOLOR for controls and
    // dialogs, from the background colour for plain windows.
    const TCtlColors& GetCtlColors() const { return Colors; }

    // A box owned by this window; no caption gives the module's name.
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

    // The platform's default answer to WM_CTLCOLOR: window text on the
    // window colour. Handlers call it for the kinds they leave alone.
    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType);
    // The default erase before a paint: the client area in the window's
    // background colour.
    bool EvEraseBkgnd(HDC dc);
    // The default answer to WM_SETCURSOR, sent for the window under the
    // pointer at each move and press: a child asks its parent, whose true
    // settles it; the cursor itself stays Qt's.
    bool EvSetCursor(HWND window, UINT hitTest, UINT mouseMsg);

    // ---- the Qt side (used by the framework's widgets) -------------------------------
    // The widget is going away under the object (its parent widget is deleted).
    void WidgetGone();
    // A Qt event of the window's widget; true when it is handled here.
    virtual bool WidgetEvent(QEvent* event);
    // Asks the parent (or the window itself, for a dialog) how to paint.
    void RefreshColors();

protected:
    // The Qt widget that shows this kind of window; parentWidget is the
    // parent's widget for a child, the owner's for a top-level window.
    virtual QWidget* CreateWidget(QWidget* parentWidget);
    // After the widget exists: its geometry, text, font, state.
    virtual void SyncWidget();
    // The height a child takes when it is moved or sized to the given one:
    // that one; a list box keeps to whole lines.
    virtual int PlacedHeight(int height) { return height; }
    // The window text changed.
    virtual void SyncText();
    // The name a top-level window has on the screen: its text, or its
    // module's name when it has none.
    QString NameForWindowManager() const;
    // The WM_CTLCOLOR kind of this window, or -1 when it asks nobody.
    virtual int CtlColorType() const { return -1; }
    virtual void ApplyColors();
    // For a child made from a dialog resource: the parent fills the child's
    // attributes from the resource. False when it has no such resource.
    virtual bool ApplyResourceAttributes(TWindow& child);
    void CreateChildren();
    // A child object is being deleted.
    virtual void ChildRemoved(TWindow*) {}

    // Made from a dialog resource (the resource-id constructors).
    bool FromResource = false;
    TWindow* Parent;
    HWND HWindow = nullptr;
    string Title;
    HFONT Font = nullptr;
    COLORREF BkgndColor;
    TCtlColors Colors;
    bool Redraw = true;

private:
    friend class TDialog;

    void AddChild(TWindow* child);
    void RemoveChild(TWindow* child);
    void DeleteWidget();
    bool IsOwnedPopup() const;
    // Show for the widget: at once, or for an owned window when the
    // messages next run (the last request then).
    void ShowWidget(int cmdShow);
    void ShowPending();
    void ShowNow(int cmdShow);
    void ReadyForWindowManager();
    bool DispatchCommand(UINT id, HWND control, UINT notifyCode);

    TModule* Module;
    std::vector<TWindow*> Children;
    bool Destroying = false;
    static constexpr int kNoPendingShow = -1;
    int PendingShow = kNoPendingShow;
};

// The calls on handles.
LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
void PostQuitMessage(int exitCode);
BOOL IsWindow(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
