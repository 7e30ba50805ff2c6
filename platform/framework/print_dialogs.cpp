// The classic Print and Print Setup dialogs: their templates, the edit
// fields and group frames they need, and what OK does to the printer.
#include "platform/framework/print_dialogs.h"

#include "platform/dos/dos.h"
#include "platform/framework/check_boxes.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/edit.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <QGroupBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdlib>
#include <memory>

namespace framework {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kField = kChild | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPush = kChild | WS_TABSTOP | BS_PUSHBUTTON;

const DialogControl kPrintControls[] = {
    {-1, "STATIC", "Printer:", 6, 6, 32, 8, kChild | SS_LEFT},
    {kPrintPrinterName, "STATIC", "", 40, 6, 112, 8, kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {1072, "BUTTON", "Print Range", 6, 20, 146, 60, kChild | BS_GROUPBOX},
    {kPrintAll, "BUTTON", "&All", 12, 32, 60, 12, kRadio | WS_GROUP | WS_TABSTOP},
    {kPrintPages, "BUTTON", "&Pages", 12, 46, 60, 12, kRadio},
    {-1, "STATIC", "&From:", 22, 64, 20, 8, kChild | SS_LEFT},
    {kPrintFrom, "EDIT", "", 44, 62, 30, 12, kField | WS_GROUP},
    {-1, "STATIC", "&To:", 82, 64, 14, 8, kChild | SS_LEFT},
    {kPrintTo, "EDIT", "", 98, 62, 30, 12, kField},
    {-1, "STATIC", "&Copies:", 6, 90, 30, 8, kChild | SS_LEFT},
    {kPrintCopies, "EDIT", "1", 38, 88, 30, 12, kField},
    {IDOK, "BUTTON", "OK", 162, 6, 50, 14, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {IDCANCEL, "BUTTON", "Cancel", 162, 24, 50, 14, kPush},
    {kPrintSetupButton, "BUTTON", "&Setup...", 162, 46, 50, 14, kPush},
};
const DialogTemplate kPrint = {"Print", 0, 0, 218, 108, kDialogStyle, "MS Sans Serif", 8, kPrintControls};

const DialogControl kSetupControls[] = {
    {1072, "BUTTON", "Printer", 6, 3, 206, 66, kChild | BS_GROUPBOX},
    {kSetupDefault, "BUTTON", "&Default Printer", 12, 14, 120, 12, kRadio | WS_GROUP | WS_TABSTOP},
    {kSetupDefaultName, "STATIC", "", 24, 27, 180, 8, kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {kSetupSpecific, "BUTTON", "Specific &Printer:", 12, 37, 120, 12, kRadio},
    {kSetupPrinters, "COMBOBOX", "", 24, 50, 180, 80, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {1073, "BUTTON", "Orientation", 6, 72, 80, 44, kChild | BS_GROUPBOX},
    {kSetupPortrait, "BUTTON", "Po&rtrait", 12, 84, 64, 12, kRadio | WS_GROUP | WS_TABSTOP},
    {kSetupLandscape, "BUTTON", "&Landscape", 12, 98, 64, 12, kRadio},
    {1074, "BUTTON", "Paper", 92, 72, 120, 44, kChild | BS_GROUPBOX},
    {-1, "STATIC", "Si&ze:", 98, 88, 20, 8, kChild | SS_LEFT},
    {kSetupPaper, "COMBOBOX", "", 120, 86, 86, 80, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | WS_GROUP},
    {IDOK, "BUTTON", "OK", 220, 6, 50, 14, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {IDCANCEL, "BUTTON", "Cancel", 220, 24, 50, 14, kPush},
};
const DialogTemplate kSetup = {"Print Setup", 0, 0, 276, 122, kDialogStyle, "MS Sans Serif", 8, kSetupControls};

void RegisterTemplates()
{
    static const bool registered = [] {
        RegisterDialogTemplate(kPrintDialogTemplate, kPrint);
        RegisterDialogTemplate(kPrintSetupTemplate, kSetup);
        return true;
    }();
    (void)registered;
}

// The paper sizes offered, by name.
struct Paper {
    const char* Name;
    QPageSize::PageSizeId Id;
};
const Paper kPapers[] = {
    {"Letter 8 1/2 x 11 in", QPageSize::Letter}, {"Legal 8 1/2 x 14 in", QPageSize::Legal},
    {"Executive 7 1/4 x 10 1/2 in", QPageSize::Executive}, {"A4 210 x 297 mm", QPageSize::A4},
    {"A5 148 x 210 mm", QPageSize::A5}, {"B5 182 x 257 mm", QPageSize::B5},
};

// A group frame with its title.
class GroupFrame : public TControl {
public:
    using TControl::TControl;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override
    {
        auto* box = new LinkedWidget<QGroupBox>(this, parentWidget);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    void SyncWidget() override
    {
        TControl::SyncWidget();
        SyncText();
        HWindow->lower();   // behind the controls it frames
    }
    void SyncText() override
    {
        if (auto* box = qobject_cast<QGroupBox*>(HWindow))
            box->setTitle(QtText(Title));
    }
    int CtlColorType() const override { return CTLCOLOR_STATIC; }
};

// What the two dialogs share: the frames of the template made (each
// has an id of its own, so its object takes its place), the
// button face behind everything, centred on the owner.
class ClassicDialog : public TDialog {
public:
    ClassicDialog(HWND owner, UINT resId) : TDialog(TWindow::FromHandle(owner), resId), Face(GetSysColor(COLOR_BTNFACE))
    {
        RegisterTemplates();
        for (const DialogControl& control : FindDialogTemplate(resId)->Controls)
            if (std::string_view(control.Class) == "BUTTON" && (control.Style & BS_TYPEMASK) == BS_GROUPBOX)
                new GroupFrame(this, control.Id);
    }
    ~ClassicDialog() override { Destroy(); }

    void SetupWindow() override
    {
        TDialog::SetupWindow();
        CentreOnParent();
    }

    HBRUSH EvCtlColor(HDC dc, HWND child, UINT ctlType)
    {
        if (ctlType == CTLCOLOR_DLG)
            return Face;
        if (ctlType == CTLCOLOR_STATIC || ctlType == CTLCOLOR_BTN) {
            ::SetBkColor(dc, Face.GetColor());
            return Face;
        }
        return TDialog::EvCtlColor(dc, child, ctlType);
    }

    DECLARE_EVENT_TABLE(ClassicDialog);

private:
    TBrush Face;
};

DEFINE_EVENT_TABLE(ClassicDialog, TDialog)
    EV_WM_CTLCOLOR,
END_EVENT_TABLE;

// The name a printer shows: the host's printer, or the PDF output.
string ShownName(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty())
        return kPdfPrinterName;
    return AnsiText(printer.printerName());
}

// The default printer: the one WIN.INI names when the host knows it, else
// the host's default, else the PDF output.
string DefaultName(const string& device)
{
    if (!device.empty() && !QPrinterInfo::printerInfo(QtText(device)).isNull())
        return device;
    const QString host = QPrinterInfo::defaultPrinterName();
    return host.isEmpty() ? string(kPdfPrinterName) : AnsiText(host);
}

void UsePrinter(QPrinter& printer, const string& name)
{
    if (name == kPdfPrinterName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(QtText(name));
    }
}

class PrintSetupDialog : public ClassicDialog {
public:
    PrintSetupDialog(PrintDialogCall& call, QPrinter& printer)
        : ClassicDialog(call.Owner, kPrintSetupTemplate), Call(call), Printer(printer)
    {
        Default = new TRadioButton(this, kSetupDefault);
        DefaultText = new TStatic(this, kSetupDefaultName);
        Specific = new TRadioButton(this, kSetupSpecific);
        Printers = new TComboBox(this, kSetupPrinters);
        Portrait = new TRadioButton(this, kSetupPortrait);
        Landscape = new TRadioButton(this, kSetupLandscape);
        Papers = new TComboBox(this, kSetupPaper);
    }

    void SetupWindow() override
    {
        ClassicDialog::SetupWindow();
        DefaultName_ = DefaultName(Call.Device);
        DefaultText->SetText(("(currently " + DefaultName_ + ")").c_str());
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            Printers->AddString(AnsiText(name).c_str());
        Printers->AddString(kPdfPrinterName);
        const string current = ShownName(Printer);
        Printers->SetSelIndex(Printers->FindExactString(current.c_str(), -1));
        (current == DefaultName_ ? Default : Specific)->Check();
        (Printer.pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait)->Check();
        const QPageSize::PageSizeId size = Printer.pageLayout().pageSize().id();
        for (const Paper& paper : kPapers) {
            const int index = Papers->InsertString(paper.Name, -1);
            if (paper.Id == size)
                Papers->SetSelIndex(index);
        }
        if (Papers->GetSelIndex() < 0)
            Papers->SetSelIndex(0);
    }

    void CmOk() override
    {
        const int chosen = Printers->GetSelIndex();
        if (Default->GetCheck() == BF_CHECKED)
            UsePrinter(Printer, DefaultName_);
        else if (chosen >= 0)
            UsePrinter(Printer, Printers->GetString(chosen));
        Printer.setPageOrientation(Landscape->GetCheck() == BF_CHECKED ? QPageLayout::Landscape : QPageLayout::Portrait);
        const int paper = Papers->GetSelIndex();
        if (paper >= 0 && paper < static_cast<int>(std::size(kPapers)))
            Printer.setPageSize(QPageSize(kPapers[paper].Id));
        ClassicDialog::CmOk();
    }

    // Choosing from the list chooses a specific printer.
    void EvPrinterChosen()
    {
        Default->Uncheck();
        Specific->Check();
    }

    DECLARE_EVENT_TABLE(PrintSetupDialog);

private:
    PrintDialogCall& Call;
    QPrinter& Printer;
    string DefaultName_;
    TRadioButton* Default;
    TStatic* DefaultText;
    TRadioButton* Specific;
    TComboBox* Printers;
    TRadioButton* Portrait;
    TRadioButton* Landscape;
    TComboBox* Papers;
};

DEFINE_EVENT_TABLE(PrintSetupDialog, ClassicDialog)
    EV_CBN_SELCHANGE(kSetupPrinters, EvPrinterChosen),
END_EVENT_TABLE;

// A whole number from 1 to limit in a field; 0 when it holds none.
int NumberIn(const TWindow& field, int limit)
{
    const string value = text::Strip(field.GetWindowText());
    if (value.empty() || value.find_first_not_of("0123456789") != string::npos || value.size() > 6)
        return 0;
    const int number = std::atoi(value.c_str());
    return number >= 1 && number <= limit ? number : 0;
}

class PrintDialog : public ClassicDialog {
public:
    PrintDialog(PrintDialogCall& call, QPrinter& printer)
        : ClassicDialog(call.Owner, kPrintDialogTemplate), Call(call), Printer(printer)
    {
        PrinterName = new TStatic(this, kPrintPrinterName);
        All = new TRadioButton(this, kPrintAll);
        Pages = new TRadioButton(this, kPrintPages);
        From = new TEdit(this, kPrintFrom);
        To = new TEdit(this, kPrintTo);
        Copies = new TEdit(this, kPrintCopies);
    }

    void SetupWindow() override
    {
        ClassicDialog::SetupWindow();
        PrinterName->SetText(ShownName(Printer).c_str());
        (Call.AllPages ? All : Pages)->Check();
        From->SetWindowText(std::to_string(Call.FromPage).c_str());
        To->SetWindowText(Call.ToPage < Call.MaxPage ? std::to_string(Call.ToPage).c_str() : "");
        Copies->SetWindowText(std::to_string(std::max(1, Call.Copies)).c_str());
    }

    void CmOk() override
    {
        const bool pages = Pages->GetCheck() == BF_CHECKED;
        const int from = NumberIn(*From, Call.MaxPage);
        const int to = text::Strip(To->GetWindowText()).empty() ? Call.MaxPage : NumberIn(*To, Call.MaxPage);
        const int copies = NumberIn(*Copies, 9999);
        TWindow* wrong = copies == 0 ? Copies : nullptr;
        if (pages && (from == 0 || from < Call.MinPage))
            wrong = From;
        else if (pages && (to == 0 || to < from))
            wrong = To;
        if (wrong) {
            MessageBeep(0);
            wrong->SetFocus();
            return;
        }
        if (Printer.outputFormat() == QPrinter::PdfFormat && !AskFileName())
            return;
        Call.AllPages = !pages;
        if (pages) {
            Call.FromPage = from;
            Call.ToPage = to;
        }
        Call.Copies = copies;
        ClassicDialog::CmOk();
    }

    void CmSetup()
    {
        PrintDialogCall setup = Call;
        setup.Setup = true;
        setup.Owner = GetHandle();
        RunPrintDialog(setup, Printer);
        PrinterName->SetText(ShownName(Printer).c_str());
    }

    DECLARE_EVENT_TABLE(PrintDialog);

private:
    // The PDF output's file, chosen in the file-save dialog as a DOS path.
    bool AskFileName()
    {
        TOpenSaveDialog::TData data;
        data.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
        data.Filter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*|";
        data.DefExt = "pdf";
        string dosName;
        const string host = AnsiText(Printer.outputFileName());
        data.FileName = !host.empty() && dos::DosPathOf(host, dosName) ? dosName : "*.pdf";
        if (TFileSaveDialog(this, data).Execute() != IDOK)
            return false;
        string chosen;
        if (!dos::HostPath(data.FileName, chosen, true)) {
            const string message = "Cannot print to the file " + data.FileName + ".";
            ::MessageBox(GetHandle(), message.c_str(), "Print", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        Printer.setOutputFileName(QString::fromStdString(chosen));
        return true;
    }

    PrintDialogCall& Call;
    QPrinter& Printer;
    TStatic* PrinterName;
    TRadioButton* All;
    TRadioButton* Pages;
    TEdit* From;
    TEdit* To;
    TEdit* Copies;
};

DEFINE_EVENT_TABLE(PrintDialog, ClassicDialog)
    EV_COMMAND(kPrintSetupButton, CmSetup),
END_EVENT_TABLE;

} // namespace

int ShowPrintSetupDialog(PrintDialogCall& call, QPrinter& printer)
{
    return PrintSetupDialog(call, printer).Execute() == IDOK ? IDOK : IDCANCEL;
}

int ShowPrintDialog(PrintDialogCall& call, QPrinter& printer)
{
    return PrintDialog(call, printer).Execute() == IDOK ? IDOK : IDCANCEL;
}

} // namespace framework
