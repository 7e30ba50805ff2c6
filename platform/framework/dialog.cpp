// TDialog: built from its template, modal over QDialog::exec or modeless.
#include "platform/framework/dialog.h"

#include "platform/framework/combo_box.h"
#include "platform/framework/controls.h"
#include "platform/framework/edit.h"
#include "platform/framework/list_box.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"
#include "platform/win/system.h"

#include <QDialog>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <map>

namespace framework {

namespace {

// Keyed by the class name in upper case. As a local static the map exists at the first
// registration, even one made during static initialisation.
std::map<string, ControlMaker>& ControlClasses()
{
    static std::map<string, ControlMaker> classes;
    return classes;
}

// Enter and Escape come to the dialog as IDOK and IDCANCEL; only the dialog
// decides when it ends.
class DialogWidget : public LinkedWidget<QDialog> {
public:
    DialogWidget(TDialog* owner, QWidget* parent, Qt::WindowFlags flags, bool framed)
        : LinkedWidget<QDialog>(owner, parent, flags), Framed(framed)
    {
        setAutoFillBackground(true);
    }

    // Ends exec by calling QDialog::done directly. The overridden accept and reject cannot serve
    // here, as they only send a command and close nothing.
    void Finish(int code) { QDialog::done(code); }

    void accept() override { Command(IDOK); }
    void reject() override { Command(IDCANCEL); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QDialog::paintEvent(event);
        QPainter painter(this);
        if (Owner) {
            // What the dialog draws itself, over its background.
            HDC__ context;
            context.Painter = &painter;
            context.Font = Owner->GetWindowFont();
            TDC dc(&context);
            const QRect area = event->rect();
            TRect rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
            Owner->Paint(dc, true, rect);
        }
        if (!Framed)
            return;
        painter.setPen(QtColor(GetSysColor(COLOR_WINDOWFRAME)));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    void Command(int id)
    {
        // The cast holds because the constructor takes nothing but a TDialog as owner. The message
        // goes straight to the dialog's own handler, so a derived table can answer the command in
        // its own way.
        if (auto* dialog = static_cast<TDialog*>(Owner))
            dialog->HandleMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                                  reinterpret_cast<LPARAM>(dialog->GetDlgItem(id)));
    }

    bool Framed;
};

TWindow* MakeControl(TWindow* dialog, const DialogControl& control)
{
    const string kind = text::ToUpper(control.Class ? control.Class : "");
    if (const auto found = ControlClasses().find(kind); found != ControlClasses().end())
        if (TWindow* made = found->second(dialog, control))
            return made;
    if (kind == "STATIC")
        return new TStatic(dialog, control.Id);
    if (kind == "LISTBOX")
        return new TListBox(dialog, control.Id);
    if (kind == "COMBOBOX")
        return new TComboBox(dialog, control.Id);
    if (kind == "EDIT")
        return new TEdit(dialog, control.Id);
    if (kind == "BUTTON") {
        const DWORD type = control.Style & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            return new TButton(dialog, control.Id);
    }
    return new TControl(dialog, control.Id);
}

} // namespace

void RegisterControlClass(const char* className, ControlMaker maker)
{
    // Registering a name again, in whatever case, replaces its earlier maker.
    ControlClasses()[text::ToUpper(className ? className : "")] = std::move(maker);
}

} // namespace framework

DEFINE_EVENT_TABLE(TDialog, TWindow)
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(IDCANCEL, CmCancel),
END_EVENT_TABLE;

TDialog::TDialog(TWindow* parent, UINT resId, TModule* module) : TWindow(parent, nullptr, module), ResId(resId)
{
    Attr.Style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    BkgndColor = GetSysColor(COLOR_WINDOW);
}

TDialog::~TDialog()
{
    // With Modal cleared, an EndDialog or Destroy reached during the teardown destroys the window
    // instead of only finishing exec. The window goes here, while DialogFont and the control lists
    // still exist.
    Modal = false;
    if (HWindow)
        TWindow::Destroy();
}

bool TDialog::Prepare()
{
    Template = framework::FindDialogTemplate(ResId);
    if (!Template)
        return false;
    Attr.Style = Template->Style & ~WS_CHILD;
    // A title the program set before creation wins over the template's caption.
    if (Title.empty() && Template->Caption)
        Title = Template->Caption;
    if (Template->FontName && *Template->FontName) {
        // Points become pixels: 8 points at 96 pixels per inch are 8 * 96 / 72, which MulDiv
        // rounds to 11. The minus sign is the Windows mark for a character height rather than a
        // cell height.
        DialogFont = std::make_unique<TFont>(Template->FontName, -MulDiv(Template->FontSize, framework::ScreenLogPixelsY(), 72));
        Font = DialogFont->GetHandle();
    } else {
        DialogFont.reset();
        Font = framework::SystemFont();
    }
    // The base units are taken from the font, so it must be chosen before any size or position is
    // converted.
    BaseUnits = framework::DialogBaseUnits(Font->Font);
    Attr.W = framework::DialogUnitsToPixelsX(Template->W, BaseUnits);
    Attr.H = framework::DialogUnitsToPixelsY(Template->H, BaseUnits);
    QPoint origin(0, 0);
    // The template's position counts from the top left corner of the parent's top-level window, or
    // from the screen's origin with DS_ABSALIGN or without a parent window.
    if (!(Template->Style & DS_ABSALIGN) && Parent && Parent->GetHandle())
        origin = Parent->GetHandle()->window()->mapToGlobal(QPoint(0, 0));
    Attr.X = origin.x() + framework::DialogUnitsToPixelsX(Template->X, BaseUnits);
    Attr.Y = origin.y() + framework::DialogUnitsToPixelsY(Template->Y, BaseUnits);
    // Both lists run parallel to the template's controls. Resizing keeps existing entries, so
    // objects still in their slots from an earlier Create are used again.
    ControlObjects.resize(Template->Controls.size(), nullptr);
    MadeHere.resize(Template->Controls.size(), false);
    return true;
}

bool TDialog::Create()
{
    if (HWindow)
        return true;
    if (!Prepare())
        return false;
    // A modal dialog is shown by its exec.
    const DWORD visible = Attr.Style & WS_VISIBLE;
    if (Modal)
        Attr.Style &= ~WS_VISIBLE;
    const bool made = TWindow::Create();
    Attr.Style |= visible;
    return made;
}

int TDialog::Execute()
{
    if (HWindow)
        return -1;
    Modal = true;
    Ended = false;
    Result = IDCANCEL;
    if (!Create()) {
        Modal = false;
        return -1;
    }
    QPointer<QDialog> dialog(static_cast<QDialog*>(HWindow));
    if (!Ended && dialog) {
        Attr.Style |= WS_VISIBLE;
        ReadyForWindowManager();
        dialog->exec();
    }
    Modal = false;
    const int result = Result;
    TWindow::Destroy(result);
    return result;
}

QWidget* TDialog::CreateWidget(QWidget* parentWidget)
{
    Qt::WindowFlags flags = Qt::Dialog;
    const bool captioned = (Attr.Style & WS_CAPTION) == WS_CAPTION;
    if (captioned) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (Attr.Style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (Attr.Style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    const bool framed = !captioned && (Attr.Style & (WS_DLGFRAME | WS_BORDER | DS_MODALFRAME)) != 0;
    auto* widget = new framework::DialogWidget(this, parentWidget, flags, framed);
    widget->setWindowModality(!Modal ? Qt::NonModal : parentWidget ? Qt::WindowModal : Qt::ApplicationModal);
    return widget;
}

void TDialog::SyncWidget()
{
    QWidget* widget = HWindow;
    widget->setWindowTitle(NameForWindowManager());
    widget->setFont(Font->Font);
    if (Attr.Style & (WS_THICKFRAME))
        widget->resize(Attr.W, Attr.H);
    else
        widget->setFixedSize(Attr.W, Attr.H);
    widget->move(Attr.X, Attr.Y);
    MakeControls();
}

void TDialog::MakeControls()
{
    for (std::size_t i = 0; i < Template->Controls.size(); ++i) {
        const framework::DialogControl& control = Template->Controls[i];
        TWindow* object = ControlObjects[i];
        // An id of -1 identifies nothing, as many labels may share it, so such a control gets an
        // object made here.
        if (!object && control.Id != -1) {
            for (TWindow* child : GetChildren())
                if (child->FromResource && child->Attr.Id == control.Id && !child->GetHandle() &&
                    std::find(ControlObjects.begin(), ControlObjects.end(), child) == ControlObjects.end()) {
                    // The object has no widget yet and holds no other slot, so two template
                    // controls with the same id take two different objects.
                    object = child;
                    break;
                }
        }
        if (!object) {
            object = framework::MakeControl(this, control);
            MadeHere[i] = true;
        }
        // The slot is filled before Create because ApplyResourceAttributes finds the template
        // entry by the object's place in this list.
        ControlObjects[i] = object;
        object->Create();
    }
}

void TDialog::FillFromTemplate(TWindow& child, const framework::DialogControl& control)
{
    child.Attr.Id = control.Id;
    child.Attr.Style = control.Style | WS_CHILD;
    child.Attr.X = framework::DialogUnitsToPixelsX(control.X, BaseUnits);
    child.Attr.Y = framework::DialogUnitsToPixelsY(control.Y, BaseUnits);
    child.Attr.W = framework::DialogUnitsToPixelsX(control.W, BaseUnits);
    child.Attr.H = framework::DialogUnitsToPixelsY(control.H, BaseUnits);
    if (child.Title.empty() && control.Text)
        child.Title = control.Text;
    child.Font = Font;
}

bool TDialog::ApplyResourceAttributes(TWindow& child)
{
    if (!Template)
        return false;
    const auto slot = std::find(ControlObjects.begin(), ControlObjects.end(), &child);
    if (slot != ControlObjects.end()) {
        FillFromTemplate(child, Template->Controls[static_cast<std::size_t>(slot - ControlObjects.begin())]);
        return true;
    }
    // An object made after the dialog: it takes over the control of its id.
    for (std::size_t i = 0; i < Template->Controls.size(); ++i) {
        if (Template->Controls[i].Id != child.Attr.Id || child.Attr.Id == -1)
            continue;
        if (TWindow* previous = ControlObjects[i]) {
            if (!MadeHere[i])
                return false;   // the program made an object for this control already
            // The new object inherits the current text, including what was set since the dialog
            // was made, unless it brought its own.
            if (child.Title.empty())
                child.Title = previous->GetWindowText();
            delete previous;
        }
        // Stored only after the delete, since ChildRemoved clears slots that hold the removed
        // object. With MadeHere false, a further object for this id is refused.
        ControlObjects[i] = &child;
        MadeHere[i] = false;
        FillFromTemplate(child, Template->Controls[i]);
        return true;
    }
    return false;
}

void TDialog::ChildRemoved(TWindow* child)
{
    // The slot is emptied, not erased: erasing would shift later objects away from their template
    // entries.
    std::replace(ControlObjects.begin(), ControlObjects.end(), child, static_cast<TWindow*>(nullptr));
}

void TDialog::TransferData(TTransferDirection direction)
{
    if (!TransferBuffer)
        return;
    auto* at = static_cast<char*>(TransferBuffer);
    for (TWindow* child : GetChildren())
        if (auto* control = dynamic_cast<framework::TransferControl*>(child))
            at += control->Transfer(at, direction);
}

void TDialog::CentreOnParent()
{
    const TWindow* parent = GetParent();
    if (!parent)
        return;
    const TRect outer = parent->GetWindowRect();
    const TRect own = GetWindowRect();
    SetWindowPos(nullptr, outer.left + outer.Width() / 2 - own.Width() / 2,
                 outer.top + outer.Height() / 2 - own.Height() / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

void TDialog::SetupWindow()
{
    TWindow::SetupWindow();
    TransferData(tdSetData);
    QWidget* previous = nullptr;
    for (TWindow* object : ControlObjects) {
        if (!object || !object->GetHandle())
            continue;
        QWidget* widget = object->GetHandle();
        widget->raise();
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

std::vector<TWindow*> TDialog::GetControls() const
{
    std::vector<TWindow*> controls;
    for (TWindow* object : ControlObjects)
        if (object)
            controls.push_back(object);
    for (TWindow* child : GetChildren())
        if (std::find(controls.begin(), controls.end(), child) == controls.end())
            controls.push_back(child);
    return controls;
}

void TDialog::EndDialog(int retValue)
{
    // A modeless dialog is destroyed at once. A modal one only notes its code and finishes exec;
    // Execute then destroys the window and returns the code.
    if (!Modal) {
        TWindow::Destroy(retValue);
        return;
    }
    Result = retValue;
    Ended = true;
    if (HWindow)
        static_cast<framework::DialogWidget*>(HWindow)->Finish(retValue);
}

void TDialog::Destroy(int retValue)
{
    // While Execute is running, destruction goes through EndDialog so that exec can return first.
    // EndDialog calls TWindow::Destroy directly, so the two do not call each other in a circle.
    if (Modal && HWindow)
        EndDialog(retValue);
    else
        TWindow::Destroy(retValue);
}

void TDialog::CloseWindow(int retValue)
{
    TWindow::CloseWindow(retValue);
}

void TDialog::CmOk()
{
    if (!CanClose())
        return;
    TransferData(tdGetData);
    Destroy(IDOK);
}

void TDialog::CmCancel()
{
    Destroy(IDCANCEL);
}

LRESULT TDialog::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) {
        // Closing takes the same way as Escape, so a derived CmCancel sees both. The base is not
        // called, which leaves the end of the dialog to that command.
        HandleMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(IDCANCEL)));
        return 0;
    }
    return TWindow::DefWindowProc(msg, wParam, lParam);
}

void TDialog::MapDialogRect(TRect& rect) const
{
    rect = framework::MapDialogRect(rect, BaseUnits);
}

void TDialog::SetDlgItemText(int id, const char* text)
{
    if (TWindow* child = ChildWithId(id))
        child->SetWindowText(text);
}

int TDialog::GetDlgItemText(int id, char* buffer, int size) const
{
    const TWindow* child = ChildWithId(id);
    if (!child) {
        // Without such a control the caller still gets an empty string, provided the buffer has
        // room for the NUL.
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return child->GetWindowText(buffer, size);
}
