// The frame window, its menu bar and the decorated frame's layout.
#include "platform/framework/frame_window.h"

#include "platform/framework/accelerators.h"
#include "platform/framework/application.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/message_bar.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/resource_data.h"
#include "platform/framework/window_widget.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <utility>

// The Qt menus showing the frame's TMenu: one QMenu per popup of the bar,
// one action per item, each action knowing its item's command.
struct TFrameWindow::MenuBarView {
    QPointer<QMenuBar> Bar;
    std::vector<QPointer<QMenu>> Popups;
    // A selection was shown since the menu was last left.
    bool Selecting = false;
};

namespace {

QString MenuText(const TMenuItem& item)
{
    return framework::QtText(item.Text);
}

// What highlighting an item does: the frame hears of its command.
using ItemHighlighted = std::function<void(UINT id)>;

void FillPopup(TFrameWindow& frame, QMenu& menu, const std::vector<TMenuItem>& items,
               const ItemHighlighted& highlighted);

void AddItem(TFrameWindow& frame, QMenu& menu, const TMenuItem& item, const ItemHighlighted& highlighted)
{
    if (item.Separator) {
        menu.addSeparator();
        return;
    }
    if (item.IsPopup) {
        QMenu* sub = menu.addMenu(MenuText(item));
        FillPopup(frame, *sub, item.Popup, highlighted);
        return;
    }
    QAction* action = menu.addAction(MenuText(item));
    action->setData(item.Id);
    action->setCheckable(item.Checked);
    action->setChecked(item.Checked);
    action->setEnabled(!item.Grayed);
    const UINT id = item.Id;
    TFrameWindow* target = &frame;
    QObject::connect(action, &QAction::triggered, action, [target, id] {
        target->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    });
    QObject::connect(action, &QAction::hovered, action, [highlighted, id] { highlighted(id); });
}

void FillPopup(TFrameWindow& frame, QMenu& menu, const std::vector<TMenuItem>& items,
               const ItemHighlighted& highlighted)
{
    for (const TMenuItem& item : items)
        AddItem(frame, menu, item, highlighted);
}

// Tells of the events after which the menu may have been left: the bar's
// highlight going (Qt sends the bar an empty status tip then), the pointer
// or the focus leaving it. A click elsewhere while the bar is selected from
// the keyboard leaves the menu, as on the platform (Qt would keep it).
class MenuLeaveWatch : public QObject {
public:
    MenuLeaveWatch(QMenuBar* bar, std::function<void()> maybeLeft)
        : QObject(bar), Bar(bar), MaybeLeft(std::move(maybeLeft))
    {
        // The application's filter sees the bar's own events too.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::StatusTip:
        case QEvent::Leave:
        case QEvent::FocusOut:
        case QEvent::Hide:
            if (watched == Bar)
                MaybeLeft();
            break;
        case QEvent::MouseButtonPress:
            if (watched != Bar && watched->isWidgetType() && Bar->hasFocus() && Bar->activeAction() &&
                !QApplication::activePopupWidget()) {
                // The bar's own way out, which gives the focus back; handed
                // to the bar alone, past the program's key filters, since no
                // key was pressed.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                static_cast<QObject*>(Bar)->event(&escape);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMenuBar* Bar;
    std::function<void()> MaybeLeft;
};

// Shows the items' state on their actions.
void SyncActions(QMenu& menu, const std::vector<TMenuItem>& items)
{
    // Actions and items are matched by position, which holds because AddItem adds one action per
    // item, separators included. If the lengths differ, the surplus on either side is left alone.
    const QList<QAction*> actions = menu.actions();
    for (int i = 0; i < actions.size() && i < static_cast<int>(items.size()); ++i) {
        const TMenuItem& item = items[static_cast<std::size_t>(i)];
        QAction* action = actions[i];
        if (item.Separator)
            continue;
        if (item.IsPopup) {
            if (QMenu* sub = action->menu())
                SyncActions(*sub, item.Popup);
            continue;
        }
        action->setText(MenuText(item));
        action->setEnabled(!item.Grayed);
        // An action that was once checkable stays so after its mark is cleared. Setting the check
        // next also undoes the toggle Qt makes by itself when such an action is clicked.
        action->setCheckable(item.Checked || action->isCheckable());
        action->setChecked(item.Checked);
    }
}

void EnableItems(TFrameWindow& frame, std::vector<TMenuItem>& items)
{
    for (TMenuItem& item : items) {
        if (item.Separator)
            continue;
        if (item.IsPopup) {
            EnableItems(frame, item.Popup);
            continue;
        }
        // Each command is asked about through the same EvCommandEnable route as any other enabler.
        // This works on the items only; SyncActions must follow to bring the Qt actions into line.
        TMenuItemEnabler enabler(item, frame.GetHandle());
        frame.EvCommandEnable(enabler);
    }
}

// The first item that is not a separator decides, going down into nested popups: a separator
// followed by a popup holding 310 and 311 gives 310. An empty list gives 0.
UINT FirstCommand(const std::vector<TMenuItem>& items)
{
    for (const TMenuItem& item : items) {
        if (item.Separator)
            continue;
        return item.IsPopup ? FirstCommand(item.Popup) : item.Id;
    }
    return 0;
}

// Passes a message the platform would send a window through the
// application's pre-filter, which may keep it.
bool PreFilter(HWND window, UINT message, WPARAM wParam = 0)
{
    // Without an application there is no filter, so the message counts as not kept. It is only
    // shown to the filter here, never dispatched.
    TApplication* app = TApplication::Current();
    if (!app)
        return false;
    MSG msg;
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    return app->ProcessAppMsg(msg);
}

bool Within(HWND widget, HWND ancestor)
{
    // Qt's isAncestorOf is false for the widget itself, hence the equality test. It also stops at
    // window boundaries, so a dialog owned by the frame is not within it.
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

} // namespace

// ---- TFrameWindow -------------------------------------------------------------------

DEFINE_EVENT_TABLE(TFrameWindow, TWindow)
    EV_COMMAND(CM_EXIT, CmExit),
    EV_WM_SIZE,
    EV_WM_GETMINMAXINFO,
    EV_WM_MENUSELECT,
END_EVENT_TABLE;

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd, bool, TModule* module)
    : TWindow(parent, title, module), View(std::make_unique<MenuBarView>())
{
    Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    if (parent)
        Attr.Style = (Attr.Style & ~WS_CHILD);
    SetBkgndColor(GetSysColor(COLOR_BTNFACE));
    // Possible here because no platform window exists yet; SetClientWindow refuses once there is
    // one.
    if (clientWnd)
        SetClientWindow(clientWnd);
}

TFrameWindow::~TFrameWindow()
{
    // Done here because View and Menu are still alive; both are gone by the time the base
    // destructor runs.
    if (HWindow)
        Destroy();
}

TWindow* TFrameWindow::SetClientWindow(TWindow* client)
{
    // Null is returned both for this refusal and when there was no earlier client, so the result
    // alone does not tell them apart.
    if (HWindow)
        return nullptr;
    TWindow* previous = ClientWnd;
    ClientWnd = client;
    if (client)
        client->SetParent(this);
    return previous;
}

void TFrameWindow::ChildRemoved(TWindow* child)
{
    // Drops the pointer so that later layouts and commands do not reach a window that has left the
    // frame.
    if (child == ClientWnd)
        ClientWnd = nullptr;
}

bool TFrameWindow::AssignMenu(UINT menuResId)
{
    auto menu = std::make_unique<TMenu>(menuResId);
    // The new menu is loaded aside first, so an empty one leaves the present menu and its number
    // untouched.
    if (menu->IsEmpty())
        return false;
    Menu = std::move(menu);
    MenuId = menuResId;
    // Before the window exists nothing is built; SetupWindow does it later from Menu.
    if (HWindow)
        BuildMenuBar();
    return true;
}

QMenuBar* TFrameWindow::GetMenuBar() const
{
    return View->Bar.data();
}

bool TFrameWindow::SetIcon(TModule*, UINT resId)
{
    // An unknown icon leaves the earlier one in force.
    if (!framework::FindImage(ImageResource::Icon, resId))
        return false;
    IconId = resId;
    if (HWindow)
        ApplyIcon();
    return true;
}

void TFrameWindow::ApplyIcon()
{
    if (IconId)
        HWindow->setWindowIcon(QIcon(framework::LoadImagePixmap(ImageResource::Icon, IconId)));
}

QWidget* TFrameWindow::CreateWidget(QWidget* parentWidget)
{
    // Qt::Window makes it a top-level window even when it has a parent widget.
    return new framework::WindowWidget(this, parentWidget, Qt::Window);
}

void TFrameWindow::SyncWidget()
{
    TWindow::SyncWidget();
    HWindow->winId();
    // Until the window manager frames the window the size of its frame is
    // unknown (none on a display without one): the place is asked for now
    // and asked for again once it is known.
    WmFrameSize = TSize();
    AwaitingFrame = true;
    PlacePending = false;
    if (Attr.W > 0 && Attr.H > 0)
        MoveWindow(Attr.X, Attr.Y, Attr.W, Attr.H);
}

bool TFrameWindow::WidgetEvent(QEvent* event)
{
    const bool handled = TWindow::WidgetEvent(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        FollowWmFrame();
        break;
    default:
        break;
    }
    return handled;
}

void TFrameWindow::FollowWmFrame()
{
    if (!HWindow)
        return;
    const QSize extra = HWindow->frameGeometry().size() - HWindow->size();
    const TSize now(extra.width(), extra.height());
    if (!(now == WmFrameSize)) {
        // Framed for the first time: the place asked for so far was taken
        // for the inner rectangle.
        if (AwaitingFrame && !(now == TSize())) {
            AwaitingFrame = false;
            PlacePending = true;
        }
        WmFrameSize = now;
        ApplyMinimumSize();
    }
    // A maximized or minimized frame takes its place when it is restored.
    if (!PlacePending || (HWindow->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    PlacePending = false;
    if (Attr.W > 0 && Attr.H > 0)
        MoveWindow(Attr.X, Attr.Y, Attr.W, Attr.H);
}

void TFrameWindow::SetupWindow()
{
    TWindow::SetupWindow();
    BuildMenuBar();
    ApplyIcon();
    ApplySizeLimits();
    // Last, because it needs the height of the bar built above. Being virtual, it also places a
    // derived frame's decorations.
    Layout();
}

void TFrameWindow::BuildMenuBar()
{
    // Forgotten before it goes, so that its last events find no menu.
    const QPointer<QMenuBar> old = View->Bar;
    View->Bar = nullptr;
    View->Popups.clear();
    View->Selecting = false;
    delete old.data();
    if (!Menu || !HWindow)
        return;
    auto* bar = new QMenuBar(HWindow);
    bar->setNativeMenuBar(false);
    View->Bar = bar;
    const ItemHighlighted highlighted = [this](UINT id) { SelectMenu(id, 0); };
    std::vector<TMenuItem>& items = Menu->GetItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TMenuItem& item = items[i];
        if (!item.IsPopup) {
            AddItem(*this, *bar->addMenu(MenuText(item)), item, highlighted);
            View->Popups.emplace_back();
            continue;
        }
        QMenu* popup = bar->addMenu(MenuText(item));
        FillPopup(*this, *popup, item.Popup, highlighted);
        View->Popups.emplace_back(popup);
        const int position = static_cast<int>(i);
        QObject::connect(popup, &QMenu::aboutToShow, popup, [this, position] {
            PreFilter(HWindow, WM_INITMENU);
            UpdateMenuPopup(position);
        });
        QObject::connect(popup, &QMenu::aboutToHide, popup, [bar] { MenuMaybeLeft(bar); });
    }
    QObject::connect(bar, &QMenuBar::hovered, bar, [this](QAction* action) {
        const QList<QAction*> actions = View->Bar ? View->Bar->actions() : QList<QAction*>();
        const auto position = static_cast<std::size_t>(actions.indexOf(action));
        if (Menu && position < Menu->GetItems().size() && Menu->GetItems()[position].IsPopup)
            SelectMenu(FirstCommand(Menu->GetItems()[position].Popup), MF_POPUP);
    });
    new MenuLeaveWatch(bar, [bar] { MenuMaybeLeft(bar); });
    bar->show();
}

void TFrameWindow::SelectMenu(UINT id, UINT flags)
{
    View->Selecting = true;
    EvMenuSelect(id, flags);
}

bool TFrameWindow::MenuInUse() const
{
    if (View->Bar && View->Bar->activeAction())
        return true;
    return std::any_of(View->Popups.begin(), View->Popups.end(),
                       [](const QPointer<QMenu>& popup) { return popup && popup->isVisible(); });
}

void TFrameWindow::MenuMaybeLeft(QMenuBar* bar)
{
    // The frame through its widget: null while the widget goes, which may be
    // after the frame object has gone.
    auto frameOf = [](QMenuBar* b) { return dynamic_cast<TFrameWindow*>(TWindow::FromHandle(b->window())); };
    if (TFrameWindow* frame = frameOf(bar))
        frame->EndMenuSelection();
    // Qt settles the bar's highlight after the event that closed a popup:
    // look again once it has (Escape leaves the bar highlighted, as the
    // platform's menu stays active until a second Escape).
    QMetaObject::invokeMethod(
        bar,
        [bar, frameOf] {
            if (TFrameWindow* frame = frameOf(bar))
                frame->EndMenuSelection();
        },
        Qt::QueuedConnection);
}

void TFrameWindow::EndMenuSelection()
{
    if (!View->Selecting || MenuInUse())
        return;
    View->Selecting = false;
    EvMenuSelect(0, 0xFFFF);
}

void TFrameWindow::UpdateMenuPopup(int position)
{
    if (!Menu || position < 0 || position >= static_cast<int>(Menu->GetItems().size()))
        return;
    TMenuItem& popup = Menu->GetItems()[static_cast<std::size_t>(position)];
    // Handlers of this message run first and may alter the items; the enablers then set their
    // states, and the Qt actions are updated last from the result.
    HandleMessage(WM_INITMENUPOPUP, 0, position);
    EnableItems(*this, popup.Popup);
    if (position < static_cast<int>(View->Popups.size()))
        if (QMenu* menu = View->Popups[static_cast<std::size_t>(position)])
            SyncActions(*menu, popup.Popup);
}

void TFrameWindow::EvMenuSelect(UINT, UINT) {}

int TFrameWindow::MenuBarHeight() const
{
    // The size hint is used because the bar's real geometry is only set by Layout, which calls
    // this.
    return View->Bar ? View->Bar->sizeHint().height() : 0;
}

TRect TFrameWindow::GetLayoutArea() const
{
    const TRect client = GetClientRect();
    // In a client area shorter than the bar the top is held at the bottom edge: a bar of 22 in a
    // height of 15 gives an empty area at 15, not a negative one.
    return TRect(0, std::min(MenuBarHeight(), client.bottom), client.right, client.bottom);
}

void TFrameWindow::Layout()
{
    if (!HWindow)
        return;
    if (View->Bar)
        View->Bar->setGeometry(0, 0, HWindow->width(), MenuBarHeight());
    if (ClientWnd)
        ClientWnd->MoveWindow(GetLayoutArea(), true);
}

void TFrameWindow::EvSize(UINT, const TSize&)
{
    Layout();
}

// Leaves the limits as ApplySizeLimits filled them.
void TFrameWindow::EvGetMinMaxInfo(MINMAXINFO&) {}

void TFrameWindow::ApplySizeLimits()
{
    const TRect desktop(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    Limits = MINMAXINFO{};
    const int frameX = GetSystemMetrics(SM_CXFRAME);
    const int frameY = GetSystemMetrics(SM_CYFRAME);
    Limits.ptMaxSize = {desktop.Width() + 2 * frameX, desktop.Height() + 2 * frameY};
    Limits.ptMaxPosition = {-frameX, -frameY};
    Limits.ptMinTrackSize = {100, GetSystemMetrics(SM_CYCAPTION) + 2 * frameY};
    Limits.ptMaxTrackSize = Limits.ptMaxSize;
    HandleMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Limits));
    ApplyMinimumSize();
}

void TFrameWindow::ApplyMinimumSize()
{
    // Qt's minimum is the inner size; the record's is the whole frame's.
    const QSize decorations = HWindow->frameGeometry().size() - HWindow->size();
    HWindow->setMinimumSize(std::max(1, static_cast<int>(Limits.ptMinTrackSize.x) - decorations.width()),
                            std::max(1, static_cast<int>(Limits.ptMinTrackSize.y) - decorations.height()));
}

DWORD TFrameWindow::GetStyle() const
{
    // The creation-time state bits are dropped and replaced by the window's current state.
    // Minimized is tested first because Qt can keep the maximized flag on a window minimized from
    // that state.
    DWORD style = Attr.Style & ~(WS_MAXIMIZE | WS_MINIMIZE);
    if (HWindow && HWindow->isMinimized())
        style |= WS_MINIMIZE;
    else if (HWindow && HWindow->isMaximized())
        style |= WS_MAXIMIZE;
    return style;
}

TRect TFrameWindow::GetRestoredRect() const
{
    if (!HWindow)
        return GetWindowRect();
    const QRect inner = HWindow->geometry();
    const QRect outer = HWindow->frameGeometry();
    QRect normal = HWindow->normalGeometry();
    // Falls back to the current rectangle when Qt has no normal one recorded.
    if (normal.isEmpty())
        normal = inner;
    // The normal rectangle is the inner one; add the decorations.
    const int left = inner.x() - outer.x();
    const int top = inner.y() - outer.y();
    // QRect::right() is one less than the true edge, but on both rectangles, so the difference is
    // still the border's width.
    const int right = outer.right() - inner.right();
    const int bottom = outer.bottom() - inner.bottom();
    return TRect(normal.x() - left, normal.y() - top, normal.x() + normal.width() + right,
                 normal.y() + normal.height() + bottom);
}

void TFrameWindow::CmExit()
{
    CloseWindow();
}

void TFrameWindow::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    // A command goes to the client first; from there it climbs back to the
    // frame and the application.
    if (ClientWnd && ClientWnd->IsWindow() && !control) {
        // Returning straight after keeps the frame from handling the same command twice, once by
        // the climb back and once below.
        ClientWnd->EvCommand(id, control, notifyCode);
        return;
    }
    TWindow::EvCommand(id, control, notifyCode);
}

void TFrameWindow::EvCommandEnable(TCommandEnabler& enabler)
{
    // Takes the client-first route of EvCommand, so whoever would run the command is also asked
    // whether it may run.
    if (ClientWnd) {
        ClientWnd->EvCommandEnable(enabler);
        return;
    }
    TWindow::EvCommandEnable(enabler);
}

bool TFrameWindow::PreProcessMsg(MSG& msg)
{
    // Keys for another top-level window (a modal dialog) are its own.
    if (!HWindow || !Within(msg.hwnd, HWindow))
        return false;
    // Accelerators come before focus movement, so a table that claims Tab wins over MoveFocus.
    if (AccelTable && TranslateAccelerator(HWindow, AccelTable, msg))
        return true;
    return KeyboardHandling && MoveFocus(msg);
}

bool TFrameWindow::MoveFocus(const MSG& msg)
{
    // A negative key state means the key is down. Tab with Ctrl or Alt is left for others.
    if (msg.message != WM_KEYDOWN || msg.wParam != static_cast<WPARAM>(VK_TAB) || !ClientWnd ||
        !ClientWnd->IsWindow() || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    std::vector<TWindow*> stops;
    // Only direct children of the client are stops, and the order of the child list is the tab
    // order.
    for (TWindow* child : ClientWnd->GetChildren())
        if (child->IsWindow() && (child->Attr.Style & WS_TABSTOP) && child->IsWindowVisible() &&
            child->IsWindowEnabled())
            stops.push_back(child);
    if (stops.empty())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    int current = -1;
    // Focus may lie on a widget inside a control, so containment is tested, not equality. With no
    // match current stays -1.
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (Within(const_cast<QWidget*>(focus), stops[i]->GetHandle()))
            current = static_cast<int>(i);
    const int n = static_cast<int>(stops.size());
    const bool back = GetKeyState(VK_SHIFT) < 0;
    int next = 0;
    // With three stops, going back from 0 gives (0 + 2) % 3 = 2 and forward from 2 gives 0. When
    // no stop has the focus, Tab starts at the first and Shift+Tab at the last.
    if (current < 0)
        next = back ? n - 1 : 0;
    else
        next = back ? (current + n - 1) % n : (current + 1) % n;
    stops[static_cast<std::size_t>(next)]->SetFocus();
    return true;
}

LRESULT TFrameWindow::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Return while a popup of the menu is open chooses its highlighted item.
    if (msg == WM_KEYDOWN && wParam == static_cast<WPARAM>(VK_RETURN)) {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()); popup && popup->activeAction()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // sendEvent delivers at once, so an event on the stack is enough.
            QCoreApplication::sendEvent(popup, &press);
            return 0;
        }
    }
    return TWindow::DefWindowProc(msg, wParam, lParam);
}

// ---- TDecoratedFrame ----------------------------------------------------------------

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection,
                                 TModule* module)
    : TFrameWindow(parent, title, clientWnd, false, module), TrackMenuSelection(trackMenuSelection)
{
}

void TDecoratedFrame::Insert(TWindow& decoration, TLocation location)
{
    if (decoration.GetParent() != this)
        decoration.SetParent(this);
    // Any earlier entry goes first, so inserting a window again moves it to the end with its new
    // location and never lists it twice.
    Decorations.erase(std::remove_if(Decorations.begin(), Decorations.end(),
                                     [&](const Placed& p) { return p.Window == &decoration; }),
                      Decorations.end());
    Decorations.push_back({&decoration, location});
    Layout();
}

void TDecoratedFrame::Remove(TWindow& decoration)
{
    // Takes the window out of the layout only; it stays a child of the frame.
    Decorations.erase(std::remove_if(Decorations.begin(), Decorations.end(),
                                     [&](const Placed& p) { return p.Window == &decoration; }),
                      Decorations.end());
    Layout();
}

bool TDecoratedFrame::IsInserted(const TWindow& decoration) const
{
    return std::any_of(Decorations.begin(), Decorations.end(),
                       [&](const Placed& p) { return p.Window == &decoration; });
}

void TDecoratedFrame::ChildRemoved(TWindow* child)
{
    // Without this, Layout would go on using a window that is no longer a child.
    Decorations.erase(std::remove_if(Decorations.begin(), Decorations.end(),
                                     [&](const Placed& p) { return p.Window == child; }),
                      Decorations.end());
    TFrameWindow::ChildRemoved(child);
}

void TDecoratedFrame::Layout()
{
    if (!IsWindow())
        return;
    // Places the menu bar and gives the client the whole area; the client is moved again at the
    // end to what the bars leave.
    TFrameWindow::Layout();
    TRect area = GetLayoutArea();
    // Top and bottom bars take the full width and their own height; side
    // bars the height that is left and their own width.
    for (const Placed& p : Decorations) {
        // Bars are placed in insertion order, the earliest outermost. In an area from 0, 22 to
        // 800, 600, a top bar of 30, a bottom bar of 20 and a left bar of 100 leave the client
        // 100, 52 to 800, 580.
        const int h = std::max(0, static_cast<int>(p.Window->Attr.H));
        if (p.Location == Top) {
            p.Window->MoveWindow(area.left, area.top, area.Width(), h, true);
            area.top += h;
        } else if (p.Location == Bottom) {
            p.Window->MoveWindow(area.left, area.bottom - h, area.Width(), h, true);
            area.bottom -= h;
        }
    }
    for (const Placed& p : Decorations) {
        const int w = std::max(0, static_cast<int>(p.Window->Attr.W));
        if (p.Location == Left) {
            p.Window->MoveWindow(area.left, area.top, w, area.Height(), true);
            area.left += w;
        } else if (p.Location == Right) {
            p.Window->MoveWindow(area.right - w, area.top, w, area.Height(), true);
            area.right -= w;
        }
    }
    // Bars taller than the frame would turn the area upside down; this makes its height zero
    // instead.
    if (area.bottom < area.top)
        area.bottom = area.top;
    if (TWindow* client = GetClientWindow())
        client->MoveWindow(area, true);
}

TMessageBar* TDecoratedFrame::GetMessageBar() const
{
    // The first message bar among the children is taken, whether or not it was inserted as a
    // decoration.
    for (TWindow* child : GetChildren())
        if (auto* bar = dynamic_cast<TMessageBar*>(child))
            return bar;
    return nullptr;
}

void TDecoratedFrame::SetHintCommand(int id)
{
    TMessageBar* bar = GetMessageBar();
    if (!bar)
        return;
    if (id < 0) {
        bar->SetHintText(nullptr);
        return;
    }
    // The whole hint text: the bar shows its part before the newline.
    const string hint = id > 0 ? win::LoadStringText(static_cast<UINT>(id)) : string();
    bar->SetHintText(hint.c_str());
}

void TDecoratedFrame::EvMenuSelect(UINT id, UINT flags)
{
    if (!TrackMenuSelection)
        return;
    if (flags == 0xFFFF) {
        SetHintCommand(-1);
        return;
    }
    // A popup's hint string is numbered one below its first command: first command 311 shows
    // string 310. A popup without commands gives 0, an empty hint.
    if (flags & MF_POPUP)
        SetHintCommand(id ? static_cast<int>(id) - 1 : 0);
    else
        SetHintCommand(static_cast<int>(id));
}
