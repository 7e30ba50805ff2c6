// TPrinter: the application's printer over Qt's QPrinter. Its device,
// driver and port names start as the system's default printer, the
// "device" entry of WIN.INI's [windows] section ("name,driver,port"), as
// the platform kept it; the print set-up dialog may choose another.
//
// The print dialogs run through one platform function, which tests answer
// with a responder instead of a person.
#pragma once

#include "platform/text/text.h"
#include "platform/win/types.h"

#include <functional>
#include <memory>

class QPrinter;
class TApplication;
class TPrintout;
class TWindow;

inline constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
inline constexpr int SP_ERROR = -1;

class TPrintDialog {
public:
    // What the print dialogs share with the printer: the names of the
    // printer chosen and the error of the last attempt (0: none).
    class TData {
    public:
        DWORD Error = 0;
        const char* GetDeviceName() const { return Device.c_str(); }
        const char* GetDriverName() const { return Driver.c_str(); }
        const char* GetOutputName() const { return Output.c_str(); }
        void SetNames(const string& device, const string& driver, const string& output)
        {
            Device = device;
            Driver = driver;
            Output = output;
        }

    private:
        string Device;
        string Driver;
        string Output;
    };
};

class TPrinter {
public:
    explicit TPrinter(TApplication* app = nullptr);
    virtual ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    TPrintDialog::TData& GetSetup() { return Data; }
    const TPrintDialog::TData& GetSetup() const { return Data; }
    QPrinter& GetQPrinter() { return *Printer; }
    TApplication* GetApplication() const { return Application; }

    // The print set-up dialog, owned by the parent window; the names of the
    // printer chosen on OK.
    virtual void Setup(TWindow* parent);

    // Prints a printout: with prompt, the print dialog first (Cancel prints
    // nothing); then the printout protocol on the printer's context. False
    // when nothing was printed, Error then telling a failure (0 after
    // Cancel); a failure is also reported in a message box.
    virtual bool Print(TWindow* parent, TPrintout& printout, bool prompt);
    // The error of the last Print (0: none).
    int GetError() const { return Error; }

    // Reads the system's default printer; false (with empty names) when WIN.INI
    // names none.
    static bool ReadDefaultPrinter(string& device, string& driver, string& port);

private:
    void UseDefaultPrinter();

    TApplication* Application;
    TPrintDialog::TData Data;
    int Error = 0;
    std::unique_ptr<QPrinter> Printer;
};

namespace framework {

// One print dialog as shown. The print dialog's range and copies are the
// answer's too: a responder changes them as a person would.
struct PrintDialogCall {
    bool Setup = false;        // the set-up dialog rather than the print dialog
    HWND Owner = nullptr;
    string Device;             // the printer's device name when it opened
    int MinPage = 1;           // the pages the printout offers
    int MaxPage = 32767;
    bool AllPages = true;      // the range: all, or FromPage to ToPage
    int FromPage = 1;
    int ToPage = 32767;
    int Copies = 1;
};


// The printers made for an application that are still there when it ends
// go with it (a program that deletes its printer itself may).
void DeletePrintersOf(TApplication* app);

// Answers IDOK or IDCANCEL and may change the printer as a person would.
using PrintDialogResponder = std::function<int(PrintDialogCall& call, QPrinter& printer)>;

// The previous responder is given back; an empty one runs Qt's dialog.
PrintDialogResponder SetPrintDialogResponder(PrintDialogResponder responder);
int RunPrintDialog(PrintDialogCall& call, QPrinter& printer);

} // namespace framework
