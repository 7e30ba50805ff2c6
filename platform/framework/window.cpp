// TWindow: family, life, message dispatch, text, place and colours.
#include "platform/framework/window.h"

#include "platform/framework/application.h"
#include "platform/framework/gdi.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMoveEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <utility>

// Runs a window's life over a Qt widget. Window objects own their children; Create makes the
// widgets from the parent down, and Destroy removes them while the objects stay. Place, style,
// text and font live in members, so they can be set without a widget and are pushed to it when
// there is one. Qt's events enter through WidgetEvent as messages, and HandleMessage passes them
// to EvCommand, a table entry or DefWindowProc. Menu commands climb from child to parent and end
// at the application.
TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : Parent(parent), Title(title ? title : ""), BkgndColor(GetSysColor(COLOR_WINDOW)), Module(module)
{
    Attr.Style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    Colors.Background = BkgndColor;
    if (Parent)
        Parent->AddChild(this);
}

TWindow::~TWindow()
{
    // Virtual calls from here reach only TWindow's own versions, so a class whose clean-up matters
    // must call Destroy in its own destructor.
    if (HWindow)
        Destroy();
    // Each child takes itself out of Children as it dies, which ends this loop; an iterator would
    // be invalidated.
    while (!Children.empty())
        delete Children.back();
    if (Parent)
        Parent->RemoveChild(this);
}

void TWindow::AddChild(TWindow* child)
{
    Children.push_back(child);
}

void TWindow::RemoveChild(TWindow* child)
{
    Children.erase(std::remove(Children.begin(), Children.end(), child), Children.end());
    // When this comes from the child's destructor its derived part is already gone, so the pointer
    // serves only to tell which child it was.
    ChildRemoved(child);
}

void TWindow::SetParent(TWindow* parent)
{
    // A window with a widget keeps its parent, because the widget was built under that parent's.
    if (parent == Parent || HWindow)
        return;
    if (Parent)
        Parent->RemoveChild(this);
    Parent = parent;
    if (Parent) {
        // The style bits must follow the new role. Gaining a parent also makes the window visible;
        // losing one leaves that bit alone.
        Attr.Style = (Attr.Style & ~(WS_OVERLAPPEDWINDOW | WS_POPUP)) | WS_CHILD | WS_VISIBLE;
        Parent->AddChild(this);
    } else {
        Attr.Style = (Attr.Style & ~WS_CHILD) | WS_OVERLAPPEDWINDOW;
    }
}

bool TWindow::IdleAction(long idleCount)
{
    // The child is called before "more" is tested, so one that wants more idle time does not rob
    // its later siblings of theirs.
    bool more = false;
    const std::vector<TWindow*> children = Children;
    for (TWindow* child : children)
        if (child->HWindow)
            more = child->IdleAction(idleCount) || more;
    return more;
}

TWindow* TWindow::ChildWithId(int id) const
{
    // Direct children only; of two with the same id the first added wins.
    for (TWindow* child : Children)
        if (child->Attr.Id == id)
            return child;
    return nullptr;
}

TModule* TWindow::GetModule() const
{
    // The nearest module up the parent chain, with the current application as the last resort.
    if (Module)
        return Module;
    if (Parent)
        return Parent->GetModule();
    return TApplication::Current();
}

TApplication* TWindow::GetApplication() const
{
    // Null when the module found is not an application, which is why callers test the result.
    return dynamic_cast<TApplication*>(GetModule());
}

TWindow* TWindow::FromHandle(HWND handle)
{
    const framework::WidgetLink* link = framework::LinkOf(handle);
    return link ? link->Owner : nullptr;
}

// ---- life ----------------------------------------------------------------------

bool TWindow::Create()
{
    if (HWindow)
        return true;
    if (FromResource && !(Parent && Parent->ApplyResourceAttributes(*this)))
        return false;
    QWidget* parentWidget = Parent ? Parent->HWindow : nullptr;
    if (IsChild() && !parentWidget)
        return false;
    QWidget* widget = CreateWidget(parentWidget);
    if (!widget)
        return false;
    HWindow = widget;
    SyncWidget();
    SetupWindow();
    if (!HWindow)
        return false;   // the set-up destroyed it
    RefreshColors();
    if (Attr.Style & WS_VISIBLE)
        ShowWidget(SW_SHOW);
    else
        HWindow->hide();
    return true;
}

QWidget* TWindow::CreateWidget(QWidget* parentWidget)
{
    if (IsChild())
        return new framework::WindowWidget(this, parentWidget);
    // Qt::Window keeps it a top-level window even when it has a parent widget.
    return new framework::WindowWidget(this, parentWidget, Qt::Window);
}

void TWindow::SyncWidget()
{
    QWidget* w = HWindow;
    if (IsChild()) {
        w->setGeometry(Attr.X, Attr.Y, std::max(Attr.W, 0), std::max(Attr.H, 0));
        w->setEnabled(IsWindowEnabled());
    } else {
        w->move(Attr.X, Attr.Y);
        if (Attr.W > 0 && Attr.H > 0)
            w->resize(Attr.W, Attr.H);
        w->setWindowTitle(NameForWindowManager());
    }
    if (Font)
        w->setFont(Font->Font);
    w->setUpdatesEnabled(Redraw);
}

void TWindow::SetupWindow()
{
    CreateChildren();
}

void TWindow::CreateChildren()
{
    // A copy: a child made from a resource may replace another.
    const std::vector<TWindow*> children = Children;
    // The search in the live list must stay the first test: a child replaced by an earlier one may
    // be deleted, and its pointer must not be followed.
    for (TWindow* child : children)
        if (std::find(Children.begin(), Children.end(), child) != Children.end() && child->IsChild() &&
            !child->HWindow)
            child->Create();
}

bool TWindow::ApplyResourceAttributes(TWindow&)
{
    return false;
}

void TWindow::Destroy(int)
{
    // Clean-up and WM_DESTROY handlers may call Destroy again; the flag turns that into a no-op.
    if (!HWindow || Destroying)
        return;
    Destroying = true;
    // Clean-up and WM_DESTROY still find the widget and the children's. The children go next,
    // before this widget, since Qt would delete their widgets along with it.
    CleanupWindow();
    HandleMessage(WM_DESTROY, 0, 0);
    const std::vector<TWindow*> children = Children;
    for (TWindow* child : children)
        child->Destroy();
    // The end of the main window ends the event loop, with exit code 0.
    if (TApplication* app = GetApplication(); app && app->GetMainWindow() == this)
        PostQuitMessage(0);
    DeleteWidget();
    Destroying = false;
}

void TWindow::DeleteWidget()
{
    QWidget* widget = HWindow;
    if (!widget)
        return;
    // Both directions of the link are cut before the widget goes, so events during its end find no
    // window.
    HWindow = nullptr;
    if (framework::WidgetLink* link = framework::LinkOf(widget))
        link->Owner = nullptr;
    // deleteLater waits for the event loop, so code still running inside the widget can return
    // first.
    if (framework::IsBusy(widget)) {
        widget->hide();
        widget->deleteLater();
    } else {
        delete widget;
    }
}

void TWindow::WidgetGone()
{
    // Only forgets the pointer: no clean-up, no WM_DESTROY and no change to the children.
    HWindow = nullptr;
}

bool TWindow::CanClose()
{
    // Children without a widget have no say, and the first refusal ends the asking.
    for (TWindow* child : Children)
        if (child->HWindow && !child->CanClose())
            return false;
    return true;
}

void TWindow::CloseWindow(int retValue)
{
    TApplication* app = GetApplication();
    // For the main window the application is asked, for others the window itself.
    const bool mayClose = app && app->GetMainWindow() == this ? app->CanClose() : CanClose();
    if (mayClose)
        Destroy(retValue);
}

void TWindow::Paint(TDC&, bool, TRect&) {}

// ---- messages ------------------------------------------------------------------------

LRESULT TWindow::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Runs the handler before returning and works without a widget, unlike PostMessage.
    return HandleMessage(msg, wParam, lParam);
}

bool TWindow::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return HWindow && framework::PostToQueue(HWindow, msg, wParam, lParam);
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) {
        // The command is in the low word and the notification in the high one: 0x00020065 is
        // command 101 with code 2.
        const DWORD packed = static_cast<DWORD>(wParam);
        EvCommand(LOWORD(packed), reinterpret_cast<HWND>(lParam), HIWORD(packed));
        return 0;
    }
    // An entry replaces the default: a handler of WM_CLOSE that does not call CloseWindow or
    // Destroy keeps the window open.
    if (const TEventEntry* entry = FindMessage(msg))
        return Dispatch(*entry, wParam, lParam);
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT TWindow::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETTEXT:
        SetWindowText(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return GetWindowText(reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return GetWindowTextLength();
    case WM_SETFONT:
        SetWindowFont(reinterpret_cast<HFONT>(wParam), lParam != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(Font);
    case WM_SETREDRAW:
        SetRedraw(wParam != 0);
        return 0;
    case WM_CTLCOLOR: {
        const auto* params = reinterpret_cast<const CTLCOLORPARAMS*>(lParam);
        return reinterpret_cast<LRESULT>(EvCtlColor(reinterpret_cast<HDC>(wParam), params->Child, params->CtlType));
    }
    case WM_ERASEBKGND:
        return EvEraseBkgnd(reinterpret_cast<HDC>(wParam)) ? TRUE : FALSE;
    case WM_SETCURSOR: {
        const DWORD packed = static_cast<DWORD>(lParam);
        return EvSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(packed), HIWORD(packed)) ? TRUE : FALSE;
    }
    case WM_CLOSE:
        CloseWindow();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            HandleMessage(WM_CLOSE, 0, 0);
        return 0;
    case WM_DRAWITEM:
    case WM_MEASUREITEM: {
        // An owner-drawn child that its parent does not draw draws itself.
        TWindow* child = ChildWithId(static_cast<int>(wParam));
        return child && child != this && msg == WM_DRAWITEM ? child->SendMessage(msg, wParam, lParam) : 0;
    }
    default:
        return 0;
    }
}

// Answers in two ways: the brush returned gives the background, and the text colours are left in
// the context, where RefreshColors reads them back.
HBRUSH TWindow::EvCtlColor(HDC dc, HWND, UINT ctlType)
{
    ::SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(ctlType == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW);
}

bool TWindow::EvEraseBkgnd(HDC dc)
{
    if (!dc)
        return false;
    TDC(dc).FillRect(GetClientRect(), TBrush(Colors.Background));
    return true;
}

bool TWindow::EvSetCursor(HWND window, UINT hitTest, UINT mouseMsg)
{
    if (IsChild() && Parent)
        return Parent->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(static_cast<WORD>(hitTest), static_cast<WORD>(mouseMsg))) !=
               0;
    return false;
}

void TWindow::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    // The application can veto a command or notification before a handler sees it.
    if (TApplication* app = GetApplication(); app && !app->CommandAllowed(*this, id, notifyCode, control))
        return;
    // A control's code other than a click is a notification: this window handles it or nobody
    // does. Menu commands have no control and go on below, as clicks do.
    if (control && notifyCode != BN_CLICKED) {
        if (const TEventEntry* entry = FindNotify(id, notifyCode))
            Dispatch(*entry, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(notifyCode)),
                     reinterpret_cast<LPARAM>(control));
        return;
    }
    DispatchCommand(id, control, notifyCode);
}

// Tries this window, then parents as long as the current one is a child, then the application.
// True means that a handler was found, whatever it did.
bool TWindow::DispatchCommand(UINT id, HWND control, UINT notifyCode)
{
    const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(notifyCode));
    const LPARAM lParam = reinterpret_cast<LPARAM>(control);
    // A button's click stays with the window that holds the button.
    for (TWindow* window = this; window; window = window->IsChild() ? window->Parent : nullptr) {
        if (const TEventEntry* entry = window->FindCommand(id)) {
            window->Dispatch(*entry, wParam, lParam);
            return true;
        }
        if (control)
            return false;
    }
    if (TApplication* app = GetApplication())
        if (const TEventEntry* entry = app->FindCommand(id)) {
            app->Dispatch(*entry, wParam, lParam);
            return true;
        }
    return false;
}

void TWindow::EvCommandEnable(TCommandEnabler& enabler)
{
    const UINT id = enabler.GetId();
    // True ends the search. An enabler entry that gives no answer counts as yes, and so does a
    // command handler without an enabler.
    auto ask = [&](TEventHandler& handler) {
        if (const TEventEntry* entry = handler.FindEnabler(id)) {
            handler.Dispatch(*entry, 0, reinterpret_cast<LPARAM>(&enabler));
            if (!enabler.GetHandled())
                enabler.Enable(true);
            return true;
        }
        if (handler.FindCommand(id)) {
            enabler.Enable(true);
            return true;
        }
        return false;
    };
    // The same climb as a menu command makes in DispatchCommand, so an item is enabled when
    // choosing it would find a handler.
    for (TWindow* window = this; window; window = window->IsChild() ? window->Parent : nullptr)
        if (ask(*window))
            return;
    if (TApplication* app = GetApplication(); app && ask(*app))
        return;
    // Nobody on the path handles the command, so it cannot be chosen.
    enabler.Enable(false);
}

LRESULT TWindow::SendDlgItemMessage(int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWindow* child = ChildWithId(id);
    return child ? child->SendMessage(msg, wParam, lParam) : 0;
}

HWND TWindow::GetDlgItem(int id) const
{
    const TWindow* child = ChildWithId(id);
    return child ? child->HWindow : nullptr;
}

// ---- text ------------------------------------------------------------------------------

void TWindow::SetWindowText(const char* text)
{
    // Kept here even with a widget, because GetWindowText reads Title and not the widget.
    Title = text ? text : "";
    if (HWindow)
        SyncText();
}

void TWindow::SyncText()
{
    if (!IsChild())
        HWindow->setWindowTitle(NameForWindowManager());
    else
        HWindow->update();
}

QString TWindow::NameForWindowManager() const
{
    // A window without a text still has a name on the screen (a task list,
    // a window manager's placement): its module's.
    const TModule* module = GetModule();
    return framework::QtText(!Title.empty() || !module ? Title : string(module->GetName()));
}

int TWindow::GetWindowText(char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    text::CopyToField(buffer, static_cast<std::size_t>(size), Title);
    // Measured in the buffer and not in Title, so it counts what was really copied.
    return static_cast<int>(std::strlen(buffer));
}

// ---- place and state ---------------------------------------------------------------------

void TWindow::MoveWindow(int x, int y, int w, int h, bool repaint)
{
    if (IsChild())
        h = PlacedHeight(h);
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
    if (!HWindow)
        return;
    if (IsChild()) {
        HWindow->setGeometry(x, y, std::max(w, 0), std::max(h, 0));
    } else {
        // The frame's decorations are outside Qt's size.
        const QSize decorations = HWindow->frameGeometry().size() - HWindow->size();
        HWindow->move(x, y);
        HWindow->resize(std::max(w - decorations.width(), 1), std::max(h - decorations.height(), 1));
    }
    if (repaint)
        HWindow->update();
}

bool TWindow::SetWindowPos(HWND, int x, int y, int w, int h, UINT flags)
{
    // In the coordinates MoveWindow takes: a child's relative to its parent, a top-level window's
    // on the screen with its frame. Values the flags hold fixed are filled in from here.
    const TRect now = IsChild() && HWindow ? TRect(TPoint(HWindow->x(), HWindow->y()), GetClientRect().Size())
                                           : (IsChild() ? TRect(Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H)
                                                        : GetWindowRect());
    if (flags & SWP_NOMOVE) {
        x = now.left;
        y = now.top;
    }
    if (flags & SWP_NOSIZE) {
        w = now.Width();
        h = now.Height();
    }
    // Skipped only when both flags are set; with one of them the current place or size is passed
    // back in.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        MoveWindow(x, y, w, h, !(flags & SWP_NOREDRAW));
    if (HWindow && !(flags & SWP_NOZORDER))
        HWindow->raise();
    if (flags & SWP_SHOWWINDOW)
        Show(SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW)
        Show(SW_HIDE);
    return true;
}

void TWindow::MoveWindow(const TRect& rect, bool repaint)
{
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

TRect TWindow::GetWindowRect() const
{
    if (!HWindow) {
        TRect rect(Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H);
        if (IsChild() && Parent) {
            // Without a widget the origins are added up: a child at (10, 5) in a parent at (100,
            // 50) gives (110, 55).
            const TRect parent = Parent->GetWindowRect();
            rect = rect.OffsetBy(parent.left, parent.top);
        }
        return rect;
    }
    if (HWindow->isWindow()) {
        const QRect frame = HWindow->frameGeometry();
        // Right and bottom lie one past the last pixel: x 10 and width 100 give 110, where
        // QRect::right() would give 109.
        return TRect(frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height());
    }
    const QPoint origin = HWindow->mapToGlobal(QPoint(0, 0));
    return TRect(origin.x(), origin.y(), origin.x() + HWindow->width(), origin.y() + HWindow->height());
}

TRect TWindow::GetClientRect() const
{
    if (!HWindow)
        return TRect(0, 0, std::max(Attr.W, 0), std::max(Attr.H, 0));
    return TRect(0, 0, HWindow->width(), HWindow->height());
}

bool TWindow::Show(int cmdShow)
{
    const bool wasVisible = (Attr.Style & WS_VISIBLE) != 0;
    if (cmdShow == SW_HIDE)
        Attr.Style &= ~WS_VISIBLE;
    else
        Attr.Style |= WS_VISIBLE;
    if (HWindow)
        ShowWidget(cmdShow);
    return wasVisible;
}

bool TWindow::IsOwnedPopup() const
{
    return !IsChild() && Parent && Parent->HWindow;
}

void TWindow::ShowWidget(int cmdShow)
{
    if (cmdShow == SW_HIDE) {
        PendingShow = kNoPendingShow;
        HWindow->hide();
        return;
    }
    if (IsOwnedPopup() && !HWindow->isVisible()) {
        // An owned window reaches the screen once the program lets its
        // messages run, as it would be painted then: one destroyed before
        // (the dialog of a job that ends at once) is never mapped, and no
        // window manager reads a window that is gone already.
        const bool queued = PendingShow != kNoPendingShow;
        PendingShow = cmdShow;
        if (!queued)
            QMetaObject::invokeMethod(
                HWindow,
                [widget = HWindow] {
                    if (const framework::WidgetLink* link = framework::LinkOf(widget); link && link->Owner)
                        link->Owner->ShowPending();
                },
                Qt::QueuedConnection);
        return;
    }
    ShowNow(cmdShow);
}

void TWindow::ShowPending()
{
    const int cmdShow = std::exchange(PendingShow, kNoPendingShow);
    if (cmdShow != kNoPendingShow && HWindow && (Attr.Style & WS_VISIBLE))
        ShowNow(cmdShow);
}

void TWindow::ReadyForWindowManager()
{
    if (!IsOwnedPopup())
        return;
    // A transient of its owner's top-level window, at the place the program
    // gave it (a position of its own): no window manager offers it for
    // placing.
    HWindow->setAttribute(Qt::WA_Moved);
    HWindow->winId();
    if (QWindow* own = HWindow->windowHandle())
        own->setTransientParent(Parent->HWindow->window()->windowHandle());
}

void TWindow::ShowNow(int cmdShow)
{
    PendingShow = kNoPendingShow;
    ReadyForWindowManager();
    switch (cmdShow) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: HWindow->showMinimized(); break;
    case SW_SHOWMAXIMIZED: HWindow->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (HWindow->isWindow())
            HWindow->showNormal();
        else
            HWindow->show();
        break;
    default: HWindow->show(); break;
    }
}

bool TWindow::IsWindowVisible() const
{
    if (!HWindow || !(Attr.Style & WS_VISIBLE))
        return false;
    // A child shows only if its whole chain of parents does; the chain stops at a top-level
    // window.
    return !IsChild() || !Parent || Parent->IsWindowVisible();
}

bool TWindow::EnableWindow(bool enable)
{
    // The platform's convention: true means it was disabled before the call.
    const bool wasDisabled = !IsWindowEnabled();
    if (enable)
        Attr.Style &= ~WS_DISABLED;
    else
        Attr.Style |= WS_DISABLED;
    if (HWindow && IsChild())
        HWindow->setEnabled(enable);
    return wasDisabled;
}

void TWindow::SetFocus()
{
    if (HWindow)
        HWindow->setFocus(Qt::OtherFocusReason);
}

void TWindow::Invalidate(bool)
{
    // The answers to WM_CTLCOLOR may have changed since, so this window and its direct children
    // ask again before the repaint.
    RefreshColors();
    for (TWindow* child : Children)
        if (child->IsChild())
            child->RefreshColors();
    if (HWindow)
        HWindow->update();
}

void TWindow::UpdateWindow()
{
    if (HWindow)
        HWindow->repaint();
}

void TWindow::SetRedraw(bool redraw)
{
    // Remembered for SyncWidget, which applies it to a widget made later.
    Redraw = redraw;
    if (HWindow) {
        HWindow->setUpdatesEnabled(redraw);
        // Makes up for whatever was not painted while drawing was off.
        if (redraw)
            HWindow->update();
    }
}

void TWindow::SetBkgndColor(COLORREF color)
{
    BkgndColor = color;
    RefreshColors();
}

void TWindow::SetWindowFont(HFONT font, bool redraw)
{
    Font = font;
    // A null font is stored, but the widget keeps the one it has.
    if (HWindow && font) {
        HWindow->setFont(font->Font);
        if (redraw)
            HWindow->update();
    }
}

int TWindow::MessageBox(const char* text, const char* caption, UINT type)
{
    const TModule* module = GetModule();
    // Without a caption the box is titled with the module's name, if there is one.
    const char* shown = caption ? caption : (module ? module->GetName() : nullptr);
    return ::MessageBox(HWindow, text, shown, type);
}

// ---- colours ----------------------------------------------------------------------------

void TWindow::RefreshColors()
{
    const int type = CtlColorType();
    // A negative type means no one is asked and the window's own background colour holds.
    if (type < 0) {
        Colors.Background = BkgndColor;
        Colors.Text = GetSysColor(COLOR_WINDOWTEXT);
        Colors.TextBackground = BkgndColor;
    } else {
        // A dialog answers for itself; a control asks its parent, which may be missing.
        TWindow* asked = type == static_cast<int>(CTLCOLOR_DLG) ? this : Parent;
        // Lives only for this call and just carries colours: defaults go in, a handler may change
        // them, and they are read back below. A handler must not keep its address.
        HDC__ context;
        context.TextColor = GetSysColor(COLOR_WINDOWTEXT);
        context.BkColor = GetSysColor(COLOR_WINDOW);
        CTLCOLORPARAMS params{HWindow, static_cast<UINT>(type)};
        HBRUSH brush = asked ? reinterpret_cast<HBRUSH>(asked->SendMessage(WM_CTLCOLOR, reinterpret_cast<WPARAM>(&context),
                                                                          reinterpret_cast<LPARAM>(&params)))
                             : nullptr;
        // With no parent or no brush in the answer, the window's own EvCtlColor supplies one, as
        // its colour is read next.
        if (!brush)
            brush = EvCtlColor(&context, HWindow, static_cast<UINT>(type));
        Colors = {brush->Color, context.TextColor, context.BkColor, context.BkMode};
    }
    if (HWindow)
        ApplyColors();
}

void TWindow::ApplyColors()
{
    // Starts from the present palette so that the other roles keep their colours.
    QPalette palette = HWindow->palette();
    palette.setColor(QPalette::Window, framework::QtColor(Colors.Background));
    palette.setColor(QPalette::WindowText, framework::QtColor(Colors.Text));
    HWindow->setPalette(palette);
    // Without this Qt would not fill a child with its Window colour.
    HWindow->setAutoFillBackground(true);
}

bool TWindow::WidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        UINT kind = SIZE_RESTORED;
        if (HWindow->isMaximized())
            kind = SIZE_MAXIMIZED;
        else if (HWindow->isMinimized())
            kind = SIZE_MINIMIZED;
        // Width in the low word, height in the high one: 640 by 480 is 0x01E00280. The false below
        // lets Qt handle the event as well.
        HandleMessage(WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
        return false;
    }
    case QEvent::Move: {
        const QPoint origin = static_cast<QMoveEvent*>(event)->pos();
        HandleMessage(WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x()), static_cast<WORD>(origin.y())));
        return false;
    }
    case QEvent::Close:
        // Qt must not close the widget by itself; WM_CLOSE leads to CloseWindow, which may refuse.
        event->ignore();
        HandleMessage(WM_CLOSE, 0, 0);
        return true;
    default:
        return false;
    }
}

// ---- calls on handles ------------------------------------------------------------------------

LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A widget with no window behind it, or one already let go, gets 0.
    TWindow* target = TWindow::FromHandle(window);
    return target ? target->HandleMessage(msg, wParam, lParam) : 0;
}

BOOL PostMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null window passes on to the queue; a widget that is not the framework's is refused.
    if (window && !framework::LinkOf(window))
        return FALSE;
    return framework::PostToQueue(window, msg, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode)
{
    // Qt ignores this when no event loop is running.
    QCoreApplication::exit(exitCode);
}

BOOL IsWindow(HWND window)
{
    return framework::LinkOf(window) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    // The answer is whether it was disabled before; an unknown handle also gives FALSE.
    if (TWindow* target = TWindow::FromHandle(window))
        return target->EnableWindow(enable != 0) ? TRUE : FALSE;
    return FALSE;
}

