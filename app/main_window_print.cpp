// The main window's print and option commands: Print with its enabler,
// Report Printing Options, Exception Reporting Options and the three
// display toggles with their check marks.
#include "app/main_window.h"

#include "app/application.h"
#include "app/scoped_job.h"
#include "dialogs/option_dialogs.h"
#include "ids/string_ids.h"
#include "platform/framework/printer.h"
#include "platform/win/message_box.h"
#include "print/text_printout.h"

#include <cstdint>

void quelbinWindow::CmPrint()
{
    quelbinApp& app = App();
    const auto* files = Result.FileInformation();
    if (!files || files->Count() == 0 || FileList->GetCount() == 0) {
        MessageBox(app.LoadString(ids::kNothingToPrint).c_str(), "Quelbin", MB_OK);
        return;
    }
    CmReportOptions();
    if (!ReportAccepted)
        return;
    TPrinter& printer = app.PrinterOnDemand();
    if (app.ReportOption < 5) {
        TextPrintOut printout(app.LoadString(ids::kDLLInformationTitle).c_str(), this);
        printout.SetBanding(true);
        printer.Print(this, printout, true);
        return;
    }
    PrintUsageTree();
}

void quelbinWindow::CePrint(TCommandEnabler& enabler)
{
    enabler.Enable(App().PrinterOnDemand().GetSetup().Error == 0);
}

void quelbinWindow::CmReportOptions()
{
    quelbinApp& app = App();
    uint16_t buffer[6] = {};
    if (app.ReportOption >= 0 && app.ReportOption <= 5)
        buffer[app.ReportOption] = 1;
    ReportAccepted = 0;
    if (ReportPrintingOptions(this, buffer).Execute() != IDOK)
        return;
    for (int16_t kind = 0; kind < 6; ++kind) {
        if (buffer[kind] == 1 && kind != app.ReportOption) {
            app.ReportOption = kind;
            app.WriteSetting(quelbinApp::KeyReportOption, kind);
            break;
        }
    }
    ReportAccepted = 1;
}

void quelbinWindow::CmExceptionOptions()
{
    quelbinApp& app = App();
    struct Option {
        int16_t& Field;
        UINT Key;
    };
    const Option options[5] = {
        {app.ExceptionDuplicate, quelbinApp::KeyExceptionDuplicate},
        {app.ExceptionFoundNotRef, quelbinApp::KeyExceptionFoundNotRef},
        {app.ExceptionRefNotFound, quelbinApp::KeyExceptionRefNotFound},
        {app.ExceptionConfiguration, quelbinApp::KeyExceptionConfiguration},
        {app.ExceptionIrregularities, quelbinApp::KeyExceptionIrregularities},
    };
    uint16_t buffer[5];
    for (int k = 0; k < 5; ++k)
        buffer[k] = static_cast<uint16_t>(options[k].Field);
    if (ExceptionReportingOptions(this, buffer).Execute() != IDOK)
        return;
    for (int k = 0; k < 5; ++k) {
        if (buffer[k] != static_cast<uint16_t>(options[k].Field)) {
            options[k].Field = static_cast<int16_t>(buffer[k]);
            app.WriteSetting(options[k].Key, buffer[k]);
        }
    }
    if (Result.Exists()) {
        const ScopedJob job(*this);
        SearchExceptions();
    }
}

// ---- the display toggles ------------------------------------------------------------------

namespace {

int16_t Toggled(int16_t& field)
{
    field = field == 0 ? 1 : 0;
    return field;
}

} // namespace

void quelbinWindow::CmToggleColors()
{
    quelbinApp& app = App();
    app.WriteSetting(quelbinApp::KeyEnableColors, Toggled(app.EnableColors));
    FileList->Invalidate(true);
    ExceptionList->Invalidate(true);
}

void quelbinWindow::CmToggleInformation()
{
    quelbinApp& app = App();
    app.WriteSetting(quelbinApp::KeyShowInformation, Toggled(app.ShowInformation));
    if (app.ShowInformation == 0)
        ClearInformation();
    const TRect client = GetClientRect();
    LayoutPanes(TSize(client.Width(), client.Height()));
}

void quelbinWindow::CmToggleTrashcan()
{
    quelbinApp& app = App();
    app.WriteSetting(quelbinApp::KeyShowTrashcan, Toggled(app.ShowTrashcan));
    const TRect client = GetClientRect();
    LayoutPanes(TSize(client.Width(), client.Height()));
}
