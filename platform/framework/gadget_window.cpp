// Gadget windows, their gadgets and their painting.
#include "platform/framework/gadget_window.h"

#include "platform/framework/frame_window.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/resource_data.h"
#include "platform/framework/window_widget.h"
#include "platform/win/system.h"

#include <QEnterEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace framework {

namespace {

class GadgetWidget : public LinkedWidget<QWidget> {
public:
    GadgetWidget(TGadgetWindow* owner, QWidget* parent) : LinkedWidget<QWidget>(owner, parent)
    {
        // Without tracking, Qt sends moves only while a mouse button is held, and hints on
        // entering a gadget would not appear.
        setMouseTracking(true);
        setAutoFillBackground(true);
    }

protected:
    // The cast holds because the constructor accepts only a TGadgetWindow as owner.
    TGadgetWindow* Bar() const { return static_cast<TGadgetWindow*>(Owner); }
    static TPoint At(const QMouseEvent* e) { return TPoint(e->position().toPoint().x(), e->position().toPoint().y()); }

    void paintEvent(QPaintEvent*) override
    {
        if (!Bar())
            return;
        QPainter painter(this);
        HDC__ context;
        context.Painter = &painter;
        Bar()->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&context));
        if (Bar())
            Bar()->PaintGadgets(painter);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (Bar())
            Bar()->MouseMoved(At(e));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (Bar() && e->button() == Qt::LeftButton)
            Bar()->MousePressed(At(e));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (Bar() && e->button() == Qt::LeftButton)
            Bar()->MouseReleased(At(e));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (Bar() && e->button() == Qt::LeftButton)
            Bar()->MouseDoubleClicked(At(e));
    }
    void leaveEvent(QEvent*) override
    {
        if (Bar())
            Bar()->MouseLeft();
    }
};

QColor Sys(int index)
{
    return QtColor(GetSysColor(index));
}

} // namespace

} // namespace framework

// ---- font ----------------------------------------------------------------------

TGadgetWindowFont::TGadgetWindowFont(int pointSize, bool bold)
    : TFont("MS Sans Serif", -MulDiv(pointSize, framework::ScreenLogPixelsY(), 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL,
            VARIABLE_PITCH | FF_SWISS)
{
}

// ---- gadgets --------------------------------------------------------------------

TGadget::TGadget(int id) : Id(id) {}

// The early return matters because enablers call this at idle time: without it an unchanged button
// would be repainted again and again.
void TGadget::SetEnabled(bool enabled)
{
    if (Enabled == enabled)
        return;
    Enabled = enabled;
    Invalidate();
}

// Does nothing until the gadget is in a window whose widget exists. The update is only queued, so
// several changes in a row end in one repaint.
void TGadget::Invalidate()
{
    if (Window && Window->GetHandle())
        Window->GetHandle()->update(Bounds.left, Bounds.top, Bounds.Width(), Bounds.Height());
}

TSeparatorGadget::TSeparatorGadget(int size) : TGadget(0), Size(size) {}

// The size across the bar is 0, so a separator never makes the bar thicker. Outside a window it
// measures itself as for a horizontal bar.
TSize TSeparatorGadget::GetDesiredSize() const
{
    const TGadgetWindow* window = GetGadgetWindow();
    const bool vertical = window && window->GetDirection() == TGadgetWindow::Vertical;
    return vertical ? TSize(0, Size) : TSize(Size, 0);
}

TButtonGadget::TButtonGadget(UINT bitmapId, int id, TType type, bool enabled, TState state, bool repeat)
    : TGadget(id), BitmapId(bitmapId), Type(type), State(state), Repeat(repeat)
{
    Enabled = enabled;
}

void TButtonGadget::SetButtonState(TState state)
{
    if (State == state)
        return;
    State = state;
    Invalidate();
}

// The room around the glyph is fixed: a 16 by 15 bitmap gives a button of 24 by 22. A bitmap that
// can't be loaded is measured with that same size, so the button keeps its place in the bar.
TSize TButtonGadget::GetDesiredSize() const
{
    const QPixmap glyph = framework::LoadImagePixmap(ImageResource::Bitmap, BitmapId);
    const int w = glyph.isNull() ? 16 : glyph.width();
    const int h = glyph.isNull() ? 15 : glyph.height();
    return TSize(w + 8, h + 7);
}

void TButtonGadget::Paint(QPainter& painter) const
{
    using framework::Sys;
    const TRect& b = GetBounds();
    const QRect r(b.left, b.top, b.Width(), b.Height());
    // A button looks down while the mouse holds it or while its state is Down; Indeterminate is
    // drawn like Up.
    const bool down = Pressed || State == Down;
    painter.fillRect(r, Sys(COLOR_BTNFACE));
    painter.setPen(Sys(COLOR_WINDOWFRAME));
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so both are reduced by one to keep the frame inside the bounds.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect inner = r.adjusted(1, 1, -2, -2);
    painter.setPen(Sys(down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    if (!down) {
        painter.setPen(Sys(COLOR_BTNSHADOW));
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
    }
    QPixmap glyph = framework::LoadImagePixmap(ImageResource::Bitmap, BitmapId);
    if (glyph.isNull())
        return;
    if (!GetEnabled())
        glyph = QIcon(glyph).pixmap(glyph.size(), QIcon::Disabled);
    // The glyph is centred and moves one pixel right and down with a pressed button. In a 24 by 22
    // button a 16 by 15 glyph starts at 4, 3 and, when down, at 5, 4.
    const int offset = down ? 1 : 0;
    painter.drawPixmap(r.x() + (r.width() - glyph.width()) / 2 + offset,
                       r.y() + (r.height() - glyph.height()) / 2 + offset, glyph);
}

// The parent answers during this call: its EvCommandEnable calls Enable or SetCheck on the
// temporary enabler, which writes straight to this gadget. Without a parent the button keeps its
// state.
void TButtonGadget::CommandEnable()
{
    TGadgetWindow* window = GetGadgetWindow();
    TWindow* receiver = window ? window->GetParent() : nullptr;
    if (!receiver)
        return;
    TButtonGadgetEnabler enabler(*this, receiver->GetHandle());
    receiver->EvCommandEnable(enabler);
}

void TButtonGadget::Activate()
{
    // The state changes at once, before the command is handled; a later enabler answer may change
    // it again. A NonExclusive button that is Indeterminate goes to Down. A Command button keeps
    // its state.
    if (Type == NonExclusive)
        SetButtonState(State == Down ? Up : Down);
    else if (Type == Exclusive)
        SetButtonState(Down);
    TGadgetWindow* window = GetGadgetWindow();
    // Posted, not sent, so the handler runs after the mouse event is finished. The id travels in
    // the low word and is cut to 16 bits; the zero high word and zero LPARAM are the form a menu
    // command has.
    if (TWindow* receiver = window ? window->GetParent() : nullptr)
        receiver->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0), 0);
}

// Disabled buttons show their hint here too, whereas with PressHints they show none, since
// LButtonDown returns before reaching its hint.
void TButtonGadget::MouseEnter()
{
    if (GetGadgetWindow()->GetHintMode() == TGadgetWindow::EnterHints)
        GetGadgetWindow()->SetHintCommand(GetId());
}

void TButtonGadget::MouseLeave()
{
    if (GetGadgetWindow()->GetHintMode() == TGadgetWindow::EnterHints)
        GetGadgetWindow()->SetHintCommand(-1);
}

void TButtonGadget::LButtonDown()
{
    // Pressed stays false for a disabled button, so the matching LButtonUp returns at once as
    // well.
    if (!GetEnabled())
        return;
    Pressed = true;
    Invalidate();
    if (GetGadgetWindow()->GetHintMode() == TGadgetWindow::PressHints)
        GetGadgetWindow()->SetHintCommand(GetId());
}

void TButtonGadget::LButtonUp(bool inside)
{
    if (!Pressed)
        return;
    // The press and its hint end wherever the mouse is released. The command follows only if that
    // is over the button and the button is still enabled, as an enabler may have disabled it
    // during the press.
    Pressed = false;
    Invalidate();
    if (GetGadgetWindow()->GetHintMode() == TGadgetWindow::PressHints)
        GetGadgetWindow()->SetHintCommand(-1);
    if (inside && GetEnabled())
        Activate();
}

TControlGadget::TControlGadget(TWindow& control)
    : TGadget(control.Attr.Id), Control(&control), Style(control.Attr.Style | WS_CHILD | WS_VISIBLE)
{
    // Out of any window until the gadget goes into one.
    if (Control->IsWindow())
        Control->Destroy();
    Control->SetParent(nullptr);
}

TControlGadget::~TControlGadget()
{
    delete Control;
}

TSize TControlGadget::GetDesiredSize() const
{
    return TSize(Control->Attr.W, Control->Attr.H);
}

void TControlGadget::Inserted()
{
    TGadgetWindow* window = GetGadgetWindow();
    if (Control->IsWindow() && Control->GetParent() != window)
        Control->Destroy();
    Control->SetParent(window);
    Control->Attr.Style = Style;
    if (window->IsWindow())
        Control->Create();
}

void TControlGadget::Removed()
{
    // Its widget goes with the window it was in; the control keeps its state.
    if (Control->IsWindow())
        Control->Destroy();
    Control->SetParent(nullptr);
}

void TControlGadget::BoundsChanged()
{
    const TRect& b = GetBounds();
    Control->MoveWindow(b.left, b.top, b.Width(), b.Height(), true);
}

void TButtonGadgetEnabler::Enable(bool enable)
{
    TCommandEnabler::Enable(enable);
    Gadget.SetEnabled(enable);
}

void TButtonGadgetEnabler::SetCheck(int state)
{
    TCommandEnabler::SetCheck(state);
    // Plain command buttons have no checked look, so the answer leaves their state alone.
    if (Gadget.GetType() == TButtonGadget::Command)
        return;
    Gadget.SetButtonState(state == Checked ? TButtonGadget::Down
                                           : state == Indeterminate ? TButtonGadget::Indeterminate : TButtonGadget::Up);
}

// ---- the window -------------------------------------------------------------------

DEFINE_EVENT_TABLE(TGadgetWindow, TWindow)
    EV_WM_ERASEBKGND,
END_EVENT_TABLE;

TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TWindow(parent, nullptr, module), Direction(direction), BarFont(font)
{
    SetBkgndColor(GetSysColor(COLOR_BTNFACE));
    if (font)
        Font = font->GetHandle();
    // A virtual call in a constructor runs this class's own version, not an override. With no
    // gadgets yet it gives a horizontal bar a height of 28.
    LayoutSession();
}

TGadgetWindow::~TGadgetWindow()
{
    // The widget has to go while the gadgets still exist: they are destroyed after this body, and
    // a paint or mouse event would reach into them.
    if (HWindow)
        Destroy();
}

QWidget* TGadgetWindow::CreateWidget(QWidget* parentWidget)
{
    return new framework::GadgetWidget(this, parentWidget);
}

void TGadgetWindow::Insert(TGadget& gadget, TPlacement placement, TGadget* sibling)
{
    std::unique_ptr<TGadget> owned(&gadget);
    gadget.Window = this;
    auto at = std::find_if(Gadgets.begin(), Gadgets.end(), [&](const auto& g) { return g.get() == sibling; });
    if (!sibling || at == Gadgets.end())
        at = placement == Before ? Gadgets.begin() : Gadgets.end();
    else if (placement == After)
        ++at;
    Gadgets.insert(at, std::move(owned));
    gadget.Inserted();
    LayoutSession();
}

TGadget* TGadgetWindow::Remove(TGadget& gadget)
{
    const auto at = std::find_if(Gadgets.begin(), Gadgets.end(), [&](const auto& g) { return g.get() == &gadget; });
    if (at == Gadgets.end())
        return nullptr;
    TGadget* released = at->release();
    Gadgets.erase(at);
    if (Hovered == released)
        Hovered = nullptr;
    if (Captured == released)
        Captured = nullptr;
    released->Removed();
    released->Window = nullptr;
    LayoutSession();
    return released;
}

// The first match wins. Separators have id 0, so asking for 0 finds a separator if one comes
// first.
TGadget* TGadgetWindow::GadgetWithId(int id) const
{
    for (const auto& g : Gadgets)
        if (g->GetId() == id)
            return g.get();
    return nullptr;
}

void TGadgetWindow::LayoutSession()
{
    // Gadgets in a row (or column), centred across it; the bar is as thick
    // as its thickest gadget and its margins.
    int thickness = 0;
    for (const auto& g : Gadgets) {
        const TSize size = g->GetDesiredSize();
        thickness = std::max(thickness, static_cast<int>(Direction == Horizontal ? size.cy : size.cx));
    }
    if (thickness == 0)
        thickness = 22;
    int along = Direction == Horizontal ? Margins.left : Margins.top;
    for (const auto& g : Gadgets) {
        const TSize size = g->GetDesiredSize();
        const TRect was = g->Bounds;
        if (Direction == Horizontal) {
            const int y = Margins.top + (thickness - size.cy) / 2;
            g->Bounds = TRect(along, y, along + size.cx, y + size.cy);
            along += size.cx;
        } else {
            const int x = Margins.left + (thickness - size.cx) / 2;
            g->Bounds = TRect(x, along, x + size.cx, along + size.cy);
            along += size.cy;
        }
        if (!(g->Bounds == was))
            g->BoundsChanged();
    }
    if (Direction == Horizontal)
        Attr.H = thickness + Margins.top + Margins.bottom + 2;
    else
        Attr.W = thickness + Margins.left + Margins.right + 2;
    if (HWindow)
        HWindow->update();
}

bool TGadgetWindow::IdleAction(long idleCount)
{
    for (const auto& g : Gadgets)
        g->CommandEnable();
    return TWindow::IdleAction(idleCount);
}

// Quietly does nothing if the parent is missing or is not a decorated frame.
void TGadgetWindow::SetHintCommand(int id)
{
    if (auto* frame = dynamic_cast<TDecoratedFrame*>(GetParent()))
        frame->SetHintCommand(id);
}

TGadget* TGadgetWindow::GadgetAt(const TPoint& point) const
{
    for (const auto& g : Gadgets)
        if (g->GetBounds().Contains(point))
            return g.get();
    return nullptr;
}

bool TGadgetWindow::EvEraseBkgnd(HDC dc)
{
    if (!dc || !dc->Painter)
        return false;
    QPainter& painter = *dc->Painter;
    const TRect client = GetClientRect();
    const QRect r(0, 0, client.Width(), client.Height());
    painter.fillRect(r, framework::Sys(COLOR_BTNFACE));
    painter.setPen(framework::Sys(COLOR_BTNHIGHLIGHT));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.setPen(framework::Sys(COLOR_BTNSHADOW));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    return true;
}

void TGadgetWindow::PaintGadgets(QPainter& painter) const
{
    for (const auto& g : Gadgets)
        g->Paint(painter);
}

void TGadgetWindow::MouseMoved(const TPoint& point)
{
    TGadget* now = GadgetAt(point);
    if (now == Hovered)
        return;
    // The old gadget leaves before the new one enters. In EnterHints mode leaving clears the hint,
    // so the other order would wipe the new gadget's text.
    if (Hovered)
        Hovered->MouseLeave();
    Hovered = now;
    if (Hovered)
        Hovered->MouseEnter();
}

void TGadgetWindow::MouseLeft()
{
    if (Hovered)
        Hovered->MouseLeave();
    Hovered = nullptr;
}

void TGadgetWindow::MousePressed(const TPoint& point)
{
    Captured = GadgetAt(point);
    if (Captured)
        Captured->LButtonDown();
}

void TGadgetWindow::MouseReleased(const TPoint& point)
{
    // The pressed gadget hears of the release even when the mouse is elsewhere, since Qt sends the
    // release to the widget that got the press. It is forgotten before the call, so the press is
    // over whatever the gadget does.
    TGadget* captured = Captured;
    Captured = nullptr;
    if (captured)
        captured->LButtonUp(GadgetAt(point) == captured);
}

TControlBar::TControlBar(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TGadgetWindow(parent, direction, font, module)
{
}
