// TControl, TStatic (drawn as the platform draws statics) and TButton.
#include "platform/framework/controls.h"

#include "platform/framework/gdi.h"
#include "platform/framework/owner_draw.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/resource_data.h"
#include "platform/framework/window_widget.h"
#include "platform/win/system.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <string>

namespace framework {

namespace {

// The icon an SS_ICON static shows: the one its text numbers ("1001" or
// "#1001").
QPixmap IconOf(const TWindow& control)
{
    string name = control.GetWindowText();
    if (!name.empty() && name[0] == '#')
        name.erase(0, 1);
    if (name.empty() || name.find_first_not_of("0123456789") != string::npos || name.size() > 5)
        return QPixmap();
    return LoadImagePixmap(ImageResource::Icon, static_cast<UINT>(std::stoul(name)));
}

// A static control: its text, aligned and wrapped by its style, or one of
// the rectangles and frames, on the colours its WM_CTLCOLOR answer gave.
class StaticWidget : public LinkedWidget<QWidget> {
public:
    StaticWidget(TWindow* owner, QWidget* parent) : LinkedWidget<QWidget>(owner, parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!Owner)
            return;
        QPainter painter(this);
        const TCtlColors& colors = Owner->GetCtlColors();
        const DWORD style = Owner->Attr.Style;
        const QRect area = rect();
        switch (style & SS_TYPEMASK) {
        case SS_BLACKRECT: painter.fillRect(area, QtColor(GetSysColor(COLOR_WINDOWFRAME))); return;
        case SS_GRAYRECT: painter.fillRect(area, QtColor(GetSysColor(COLOR_BTNSHADOW))); return;
        case SS_WHITERECT: painter.fillRect(area, QtColor(GetSysColor(COLOR_WINDOW))); return;
        case SS_BLACKFRAME: Frame(painter, GetSysColor(COLOR_WINDOWFRAME)); return;
        case SS_GRAYFRAME: Frame(painter, GetSysColor(COLOR_BTNSHADOW)); return;
        case SS_WHITEFRAME: Frame(painter, GetSysColor(COLOR_WINDOW)); return;
        case SS_ICON: painter.drawPixmap(0, 0, IconOf(*Owner)); return;
        default: break;
        }
        painter.fillRect(area, QtColor(colors.Background));
        int flags = Qt::AlignTop;
        switch (style & SS_TYPEMASK) {
        case SS_CENTER: flags |= Qt::AlignHCenter | Qt::TextWordWrap; break;
        case SS_RIGHT: flags |= Qt::AlignRight | Qt::TextWordWrap; break;
        case SS_LEFT: flags |= Qt::AlignLeft | Qt::TextWordWrap; break;
        default: flags |= Qt::AlignLeft; break;   // simple, no word wrap
        }
        if (!(style & SS_NOPREFIX))
            flags |= Qt::TextShowMnemonic;
        const QString shown = QtText(Owner->GetWindowText());
        if (colors.BkMode == 2) {   // OPAQUE: the text stands on its background colour
            const QRect used = painter.boundingRect(area, flags, shown);
            painter.fillRect(used.intersected(area), QtColor(colors.TextBackground));
        }
        painter.setPen(isEnabled() ? QtColor(colors.Text) : QtColor(GetSysColor(COLOR_GRAYTEXT)));
        painter.drawText(area, flags, shown);
    }

private:
    void Frame(QPainter& painter, COLORREF colour)
    {
        painter.setPen(QtColor(colour));
        // A one-pixel pen draws the right and bottom lines at x + width and y + height, just
        // outside the rectangle. For a control of 100 by 20 the rectangle becomes 99 by 19, which
        // puts those lines in column 99 and row 19, the last visible ones.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

class ButtonWidget : public LinkedWidget<QPushButton> {
public:
    ButtonWidget(TWindow* owner, QWidget* parent) : LinkedWidget<QPushButton>(owner, parent)
    {
        // Inside a QDialog a push button is auto-default unless told otherwise, and takes Enter
        // while it has the focus. With this off, the default button is the one TButton::SyncWidget
        // sets from the style.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] {
            if (auto* button = dynamic_cast<TButton*>(Owner))
                button->Clicked();
        });
    }
};

// An owner-drawn button: its parent draws every state of it.
class OwnerDrawButton : public LinkedWidget<QAbstractButton> {
public:
    OwnerDrawButton(TWindow* owner, QWidget* parent) : LinkedWidget<QAbstractButton>(owner, parent)
    {
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (auto* button = dynamic_cast<TButton*>(Owner))
                button->Clicked();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        TWindow* parent = Owner ? Owner->GetParent() : nullptr;
        if (!parent)
            return;
        QPainter painter(this);
        // The context and the record below live on this stack frame and borrow the painter, so the
        // parent may use them only until SendMessage returns.
        HDC__ context;
        context.Painter = &painter;
        context.Font = Owner->GetWindowFont();
        TDC dc(&context);
        const bool down = isDown();
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_BUTTON;
        draw.CtlID = static_cast<UINT>(Owner->Attr.Id);
        // A change of the pressed state since the last paint is told as ODA_SELECT, anything else
        // as ODA_DRAWENTIRE. Pressing gives ODA_SELECT, a repaint while the button is held gives
        // ODA_DRAWENTIRE, and letting go gives ODA_SELECT again.
        draw.itemAction = down != WasDown ? ODA_SELECT : ODA_DRAWENTIRE;
        draw.itemState = (down ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        draw.hwndItem = this;
        draw.hDC = dc;
        draw.rcItem = TRect(0, 0, width(), height());
        WasDown = down;
        parent->SendMessage(WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    }

private:
    // The pressed state at the last paint sent to the parent; paintEvent compares with it to
    // choose the action.
    bool WasDown = false;
};

} // namespace

} // namespace framework

// ---- TControl ----------------------------------------------------------------------

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module)
    : TWindow(parent, title, module)
{
    Attr.Id = id;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module) : TWindow(parent, nullptr, module)
{
    Attr.Id = resourceId;
    Attr.Style = WS_CHILD | WS_VISIBLE;
    // TDialog::MakeControls matches only objects with this mark to a template control of the same
    // id. The style set above is a placeholder that FillFromTemplate replaces.
    FromResource = true;
}

LRESULT TControl::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_DRAWITEM || !lParam)
        return TWindow::DefWindowProc(msg, wParam, lParam);
    auto& draw = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // The first bit that matches wins: a record with both ODA_DRAWENTIRE and ODA_SELECT is drawn
    // once, as a whole. The message counts as handled even when no bit matches.
    if (draw.itemAction & ODA_DRAWENTIRE)
        ODADrawEntire(draw);
    else if (draw.itemAction & ODA_SELECT)
        ODASelect(draw);
    else if (draw.itemAction & ODA_FOCUS)
        ODAFocus(draw);
    return TRUE;
}

// ---- TStatic -----------------------------------------------------------------------

TStatic::TStatic(TWindow* parent, int id, const char* title, int x, int y, int w, int h, UINT textLimit,
                 TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), TextLimit(textLimit)
{
    // TControl's constructor set the tab stop, so it has to be taken out here; the group mark
    // stays.
    Attr.Style = (Attr.Style & ~WS_TABSTOP) | SS_LEFT;
}

TStatic::TStatic(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TControl(parent, resourceId, module), TextLimit(textLimit)
{
}

QWidget* TStatic::CreateWidget(QWidget* parentWidget)
{
    return new framework::StaticWidget(this, parentWidget);
}

void TStatic::ApplyColors()
{
    TControl::ApplyColors();
    // A frame draws its outline alone: what it surrounds shows through.
    const DWORD type = Attr.Style & SS_TYPEMASK;
    if (type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME) {
        HWindow->setAutoFillBackground(false);
        HWindow->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void TStatic::SyncWidget()
{
    // An icon takes its icon's size, whatever its template says.
    if ((Attr.Style & SS_TYPEMASK) == SS_ICON)
        if (const QPixmap icon = framework::IconOf(*this); !icon.isNull()) {
            Attr.W = icon.width();
            Attr.H = icon.height();
        }
    TControl::SyncWidget();
}

// ---- TButton -----------------------------------------------------------------------

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault,
                 TModule* module)
    : TControl(parent, id, text, x, y, w, h, module)
{
    // TControl's constructor leaves the button type bits at zero, so the type can simply be added.
    // IsDefault and CreateWidget read it back from the style.
    Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TButton::TButton(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

void TButton::Clicked()
{
    // The id travels in the low word of wParam and BN_CLICKED in the high word. Only 16 bits of
    // the id survive the cast, so an id of -1 arrives as 65535. Without a parent the click is
    // dropped.
    if (Parent)
        Parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Attr.Id), BN_CLICKED),
                            reinterpret_cast<LPARAM>(HWindow));
}

QWidget* TButton::CreateWidget(QWidget* parentWidget)
{
    // The widget class is fixed here from the style; changing the type bits later does not turn
    // one kind of button into the other.
    if ((Attr.Style & BS_TYPEMASK) == BS_OWNERDRAW)
        return new framework::OwnerDrawButton(this, parentWidget);
    return new framework::ButtonWidget(this, parentWidget);
}

void TButton::SyncWidget()
{
    TControl::SyncWidget();
    HWindow->setFocusPolicy((Attr.Style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // The cast gives null for an owner-drawn button, which is a plain QAbstractButton and has no
    // default state in Qt.
    if (auto* button = qobject_cast<QPushButton*>(HWindow))
        button->setDefault(IsDefault());
    SyncText();
}

void TButton::SyncText()
{
    if (auto* button = qobject_cast<QPushButton*>(HWindow)) {
        button->setText(framework::QtText(Title));
        // Its mnemonic is the dialog keys', not a Qt shortcut.
        button->setShortcut(QKeySequence());
    } else
        HWindow->update();
}

void TButton::ApplyColors()
{
    // A push button keeps the button face; only the space around it takes the brush.
    QPalette palette = HWindow->palette();
    palette.setColor(QPalette::Window, framework::QtColor(Colors.Background));
    HWindow->setPalette(palette);
}
