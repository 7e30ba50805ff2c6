// The classic Print, Print Setup and Print To File dialogs: their
// templates, the edit fields and group frames they need, and what OK does
// to the printer.
#include "platform/framework/print_dialogs.h"

#include "platform/dos/dos.h"
#include "platform/framework/check_boxes.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/controls.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window_widget.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <QGroupBox>
#include <QLineEdit>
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

const DialogControl kFileControls[] = {
    {-1, "STATIC", "&Output File Name:", 6, 8, 100, 8, kChild | SS_LEFT},
    {kPrintFileName, "EDIT", "", 6, 18, 168, 12, kField},
    {IDOK, "BUTTON", "OK", 70, 36, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, "BUTTON", "Cancel", 124, 36, 50, 14, kPush},
};
const DialogTemplate kFile = {"Print To File", 0, 0, 180, 56, kDialogStyle, "MS Sans Serif", 8, kFileControls};

void RegisterTemplates()
{
    static const bool registered = [] {
        RegisterDialogTemplate(kPrintDialogTemplate, kPrint);
        RegisterDialogTemplate(kPrintSetupTemplate, kSetup);
        RegisterDialogTemplate(kPrintFileTemplate, kFile);
        return true;
    }();
    (void)registered;
}

PrintFileAsker& Asker()
{
    static PrintFileAsker asker;
    return asker;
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

// An edit field: its text kept in the object.
class TextField : public TControl {
public:
    TextField(TWindow* parent, int id) : TControl(parent, id) {}

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override
    {
        auto* edit = new LinkedWidget<QLineEdit>(this, parentWidget);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) { Title = AnsiText(text); });
        return edit;
    }
    void SyncText() override
    {
        auto* edit = qobject_cast<QLineEdit*>(HWindow);
        if (edit && edit->text() != QtText(Title))
            edit->setText(QtText(Title));
    }
    int CtlColorType() const override { return CTLCOLOR_EDIT; }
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

// What the three dialogs share: the frames of the template made (each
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
        if (const TWindow* parent = GetParent()) {
            const TRect outer = parent->GetWindowRect(), own = GetWindowRect();
            SetWindowPos(nullptr, outer.left + outer.Width() / 2 - own.Width() / 2,
                         outer.top + outer.Height() / 2 - own.Height() / 2, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
        }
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

class PrintFileDialog : public ClassicDialog {
public:
    PrintFileDialog(HWND owner, string& fileName) : ClassicDialog(owner, kPrintFileTemplate), FileName(fileName)
    {
        Name = new TextField(this, kPrintFileName);
    }
    void SetupWindow() override
    {
        ClassicDialog::SetupWindow();
        Name->SetWindowText(FileName.c_str());
    }
    void CmOk() override
    {
        FileName = text::Strip(Name->GetWindowText());
        if (FileName.empty()) {
            MessageBeep(0);
            return;
        }
        ClassicDialog::CmOk();
    }

private:
    string& FileName;
    TextField* Name;
};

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
        From = new TextField(this, kPrintFrom);
        To = new TextField(this, kPrintTo);
        Copies = new TextField(this, kPrintCopies);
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
    // The PDF output's file: a DOS path, the host file it names.
    bool AskFileName()
    {
        string name;
        string dosName;
        if (DosPathOf(AnsiText(Printer.outputFileName()), dosName))
            name = dosName;
        const bool chosen =
            Asker() ? Asker()(GetHandle(), name) : PrintFileDialog(GetHandle(), name).Execute() == IDOK;
        if (!chosen)
            return false;
        string host;
        if (!dos::HostPath(dos::FullPath(name), host, true)) {
            const string message = "Cannot print to the file " + name + ".";
            ::MessageBox(GetHandle(), message.c_str(), "Print", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        Printer.setOutputFileName(QString::fromStdString(host));
        return true;
    }

    static bool DosPathOf(const string& host, string& dosPath)
    {
        return !host.empty() && dos::DosPathOf(host, dosPath);
    }

    PrintDialogCall& Call;
    QPrinter& Printer;
    TStatic* PrinterName;
    TRadioButton* All;
    TRadioButton* Pages;
    TextField* From;
    TextField* To;
    TextField* Copies;
};

DEFINE_EVENT_TABLE(PrintDialog, ClassicDialog)
    EV_COMMAND(kPrintSetupButton, CmSetup),
END_EVENT_TABLE;

} // namespace

PrintFileAsker SetPrintFileAsker(PrintFileAsker asker)
{
    PrintFileAsker previous = std::move(Asker());
    Asker() = std::move(asker);
    return previous;
}

int ShowPrintSetupDialog(PrintDialogCall& call, QPrinter& printer)
{
    return PrintSetupDialog(call, printer).Execute() == IDOK ? IDOK : IDCANCEL;
}

int ShowPrintDialog(PrintDialogCall& call, QPrinter& printer)
{
    return PrintDialog(call, printer).Execute() == IDOK ? IDOK : IDCANCEL;
}

} // namespace framework
