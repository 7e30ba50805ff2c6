// The printer object, the default printer of WIN.INI and the print dialogs.
#include "platform/framework/printer.h"

#include "platform/framework/print_dialogs.h"
#include "platform/framework/printout.h"
#include "platform/framework/qt_text.h"
#include "platform/framework/window.h"
#include "platform/profile/profile.h"
#include "platform/win/message_box.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <vector>

namespace framework {

namespace {

// Wraps a QPrinter with the names of the default printer and runs the print dialogs. A printer
// made for an application enters a shared list, from which DeletePrintersOf deletes those left
// over. The constructor reads the default entry and aims the QPrinter at a host printer or a PDF
// file; Setup may replace that choice through RunPrintDialog, where a responder, if set, answers
// in place of Qt's dialog.
std::vector<TPrinter*>& Printers()
{
    static std::vector<TPrinter*> printers;
    return printers;
}

PrintDialogResponder& Responder()
{
    static PrintDialogResponder responder;
    return responder;
}

} // namespace

void DeletePrintersOf(TApplication* app)
{
    // Each delete erases its printer from Printers(), which would break a loop over that list, so
    // the printers are collected first.
    std::vector<TPrinter*> doomed;
    for (TPrinter* printer : Printers())
        if (printer->GetApplication() == app)
            doomed.push_back(printer);
    for (TPrinter* printer : doomed)
        delete printer;
}

PrintDialogResponder SetPrintDialogResponder(PrintDialogResponder responder)
{
    PrintDialogResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

int RunPrintDialog(PrintDialogCall& call, QPrinter& printer)
{
    if (Responder())
        return Responder()(call, printer);
    return call.Setup ? ShowPrintSetupDialog(call, printer) : ShowPrintDialog(call, printer);
}

} // namespace framework

TPrinter::TPrinter(TApplication* app) : Application(app), Printer(std::make_unique<QPrinter>())
{
    // A printer without an application is not listed; whoever made it must delete it.
    if (app)
        framework::Printers().push_back(this);
    UseDefaultPrinter();
}

TPrinter::~TPrinter()
{
    auto& printers = framework::Printers();
    printers.erase(std::remove(printers.begin(), printers.end(), this), printers.end());
}

bool TPrinter::ReadDefaultPrinter(string& device, string& driver, string& port)
{
    device.clear();
    driver.clear();
    port.clear();
    char buffer[256];
    GetProfileString("windows", "device", "", buffer, sizeof buffer);
    const string entry = buffer;
    // "Laser,drv,LPT1:" splits into Laser, drv and LPT1:, while "Laser" alone leaves driver and
    // port empty. With more than two commas the port is what follows the last.
    const auto first = entry.find(',');
    device = entry.substr(0, first);
    if (first != string::npos) {
        const auto second = entry.find(',', first + 1);
        driver = entry.substr(first + 1, second == string::npos ? string::npos : second - first - 1);
        if (second != string::npos)
            port = entry.substr(entry.rfind(',') + 1);
    }
    return !device.empty();
}

void TPrinter::UseDefaultPrinter()
{
    string device, driver, port;
    if (!ReadDefaultPrinter(device, driver, port)) {
        // Without a default printer the PDF output still prints.
        Data.SetNames("", "", "");
        Printer->setOutputFormat(QPrinter::PdfFormat);
        Data.Error = Printer->isValid() ? 0 : PDERR_NODEFAULTPRN;
        return;
    }
    Data.Error = 0;
    Data.SetNames(device, driver, port);
    // A printer the host knows by that name prints there; any other prints
    // to a file.
    const QString name = framework::QtText(device);
    if (QPrinterInfo::printerInfo(name).isNull()) {
        Printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        Printer->setOutputFormat(QPrinter::NativeFormat);
        Printer->setPrinterName(name);
    }
}

void TPrinter::Setup(TWindow* parent)
{
    framework::PrintDialogCall call;
    call.Setup = true;
    call.Owner = parent ? parent->GetHandle() : nullptr;
    call.Device = Data.GetDeviceName();
    if (framework::RunPrintDialog(call, *Printer) != IDOK)
        return;
    // A printer of the host chosen in the dialog replaces the names; the
    // file output keeps those of WIN.INI.
    if (Printer->outputFormat() == QPrinter::NativeFormat && !Printer->printerName().isEmpty()) {
        const string chosen = framework::AnsiText(Printer->printerName());
        // Confirming the same printer must not reach SetNames, which would blank its driver and
        // port.
        if (chosen != Data.GetDeviceName())
            Data.SetNames(chosen, "", "");
    }
    // OK clears an earlier PDERR_NODEFAULTPRN, even for file output; Cancel has returned above
    // with names and error untouched.
    Data.Error = 0;
}

bool TPrinter::Print(TWindow* parent, TPrintout& printout, bool prompt)
{
    Error = 0;
    framework::PrintDialogCall call;
    call.Owner = parent ? parent->GetHandle() : nullptr;
    call.Device = Data.GetDeviceName();
    int selFrom = 0, selTo = 0;
    printout.GetDialogInfo(call.MinPage, call.MaxPage, selFrom, selTo);
    call.FromPage = call.MinPage;
    call.ToPage = call.MaxPage;
    if (prompt && framework::RunPrintDialog(call, *Printer) != IDOK)
        return false;
    int from = call.MinPage, to = call.MaxPage;
    if (!call.AllPages) {
        from = std::max(call.FromPage, call.MinPage);
        to = std::min(call.ToPage, call.MaxPage);
    }
    Printer->setDocName(framework::QtText(printout.GetTitle()));
    Printer->setCopyCount(1);
    bool printed = false;
    {
        TPrintDC dc(*Printer);
        printed = framework::RunPrintout(printout, dc, from, to, std::max(1, call.Copies));
    }
    if (!printed) {
        Error = SP_ERROR;
        const string name = Printer->outputFormat() == QPrinter::PdfFormat
                                ? framework::AnsiText(Printer->outputFileName())
                                : string(Data.GetDeviceName());
        const string text = "The document \"" + string(printout.GetTitle()) + "\" could not be printed on " +
                            (name.empty() ? string("the printer") : name) + ".";
        MessageBox(call.Owner, text.c_str(), "Printer Error", MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}
