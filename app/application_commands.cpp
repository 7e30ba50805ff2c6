// quelbinApp's own commands: help, Print Setup, showing and hiding the
// bars, the printer kept in step with the default printer, and context help.
#include "app/application.h"

#include "app/frame.h"
#include "dialogs/about_dialog.h"
#include "ids/string_ids.h"
#include "platform/framework/gadget_window.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/printer.h"
#include "platform/profile/profile.h"
#include "platform/win/cursor.h"
#include "platform/win/help.h"

#include <cstring>

namespace {

// Carries out the application's help, printer and bar commands and watches the message stream for
// context help. ProcessAppMsg switches help mode on, and the next command to arrive then opens its
// help topic instead of running. Each WinHelp call that opens help leaves its result in HelpUsed,
// which CanClose reads to decide whether help must be told to quit. Print Setup and the
// settings-change handler share one Printer, made on first need and deleted by the destructor.
constexpr const char* kHelpFile = "quelbin.hlp";
constexpr UINT kHelpCursor = 24000;

} // namespace

DEFINE_EVENT_TABLE(quelbinApp, TApplication)
    EV_COMMAND_AND_ID(ids::kHelpIndex, CmHelp),
    EV_COMMAND_AND_ID(ids::kHelpKeyboard, CmHelp),
    EV_COMMAND_AND_ID(ids::kHelpCommands, CmHelp),
    EV_COMMAND_AND_ID(ids::kHelpSearch, CmHelp),
    EV_COMMAND_AND_ID(ids::kHelpUsingHelp, CmHelp),
    EV_COMMAND_AND_ID(ids::kHelpIntroduction, CmHelp),
    EV_COMMAND(ids::kPrintSetup, CmPrintSetup),
    EV_COMMAND(ids::kHelpAbout, CmHelpAbout),
    EV_COMMAND(ids::kShowControlBar, CmShowControlBars),
    EV_COMMAND_ENABLE(ids::kShowControlBar, CeShowControlBars),
    EV_WM_WININICHANGE,
END_EVENT_TABLE;

namespace {

// Gives null as long as there is no main window, so help can be asked for without one.
HWND MainHandle(const TApplication& app)
{
    return app.GetMainWindow() ? app.GetMainWindow()->GetHandle() : nullptr;
}

} // namespace

void quelbinApp::CmHelp(WPARAM id)
{
    static const char kEmptyKey[] = "";
    UINT command = HELP_CONTENTS;
    std::uintptr_t data = 0;
    switch (id) {
    case ids::kHelpKeyboard:
    case ids::kHelpCommands:
    case ids::kHelpIntroduction:
        command = HELP_CONTEXT;
        data = id;
        break;
    case ids::kHelpUsingHelp: command = HELP_HELPONHELP; break;
    case ids::kHelpSearch:
        command = HELP_PARTIALKEY;
        data = reinterpret_cast<std::uintptr_t>(kEmptyKey);
        break;
    default: break;
    }
    HelpUsed = static_cast<int16_t>(WinHelp(MainHandle(*this), kHelpFile, command, data));
}

void quelbinApp::CmHelpAbout()
{
    TWindow* parent = Frame;
    if (!parent)
        parent = GetMainWindow();
    quelbinAboutDlg(parent).Execute();
}

TPrinter& quelbinApp::PrinterOnDemand()
{
    if (!Printer)
        Printer = new TPrinter(this);
    return *Printer;
}

void quelbinApp::CmPrintSetup()
{
    PrinterOnDemand().Setup(GetMainWindow());
}

void quelbinApp::CmShowControlBars()
{
    ShowControl = ShowControl ? 0 : 1;
    // Stored before the frame is looked at, so the choice is kept even when there is no frame to
    // change.
    WriteSetting(KeyShowControl, ShowControl ? "1" : "0");
    if (!Frame)
        return;
    if (ShowControl) {
        if (ControlBar) {
            Frame->Insert(*ControlBar, TDecoratedFrame::Top);
            ControlBar->Show(SW_SHOWNORMAL);
        }
        if (StatusBar) {
            Frame->Insert(*StatusBar, TDecoratedFrame::Bottom);
            StatusBar->Show(SW_SHOWNORMAL);
        }
    } else {
        // The bars are only taken off the frame and hidden, not destroyed, so the same objects can
        // be inserted again.
        if (ControlBar) {
            Frame->Remove(*ControlBar);
            ControlBar->Show(SW_HIDE);
        }
        if (StatusBar) {
            Frame->Remove(*StatusBar);
            StatusBar->Show(SW_HIDE);
        }
    }
    // One layout after both bars have changed lets the frame share out its space anew.
    Frame->Layout();
}

void quelbinApp::CeShowControlBars(TCommandEnabler& enabler)
{
    enabler.SetCheck(ShowControl ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void quelbinApp::EvWinIniChange(const char* section)
{
    // Only the "windows" section names the default printer, and without a Printer there is nothing
    // to bring into step.
    if (!section || std::strcmp(section, "windows") != 0 || !Printer)
        return;
    char buffer[256];
    GetProfileString("windows", "device", "", buffer, sizeof buffer);
    bool keep = false;
    if (buffer[0]) {
        // device,driver,port: each comma ends a part; a later comma starts
        // the port again.
        const char* device = buffer;
        const char* driver = nullptr;
        const char* port = nullptr;
        for (char* p = buffer; *p; ++p) {
            if (*p != ',')
                continue;
            *p = '\0';
            // "Laser,pscript,LPT1:" is cut in place into device "Laser", driver "pscript" and port
            // "LPT1:". With fewer than two commas port stays null, and the printer is replaced.
            if (!driver)
                driver = p + 1;
            else
                port = p + 1;
        }
        const TPrintDialog::TData& data = Printer->GetSetup();
        // The present printer, with the choices made in its setup, stays only if it has no error
        // and all three parts match, case included.
        keep = data.Error == 0 && driver && port && std::strcmp(device, data.GetDeviceName()) == 0 &&
               std::strcmp(driver, data.GetDriverName()) == 0 && std::strcmp(port, data.GetOutputName()) == 0;
    }
    if (!keep) {
        delete Printer;
        Printer = new TPrinter(this);
    }
}

// Also runs when F1 was merely held during a command and no help cursor was loaded, hence the null
// test. Clearing the handle keeps a later call from destroying the same cursor twice.
void quelbinApp::EndHelpMode()
{
    if (HelpCursor)
        DestroyCursor(HelpCursor);
    HelpMode = 0;
    HelpCursor = nullptr;
    SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// Returning true swallows the message; whatever breaks out of the switch goes on to the base
// class.
bool quelbinApp::ProcessAppMsg(MSG& msg)
{
    switch (msg.message) {
    case WM_COMMAND:
        if (HelpMode == 1 || GetKeyState(VK_F1) < 0) {
            const UINT id = LOWORD(static_cast<DWORD>(msg.wParam));
            // Help mode ends before the topic opens, so each entry into it explains one command.
            EndHelpMode();
            HelpUsed = static_cast<int16_t>(WinHelp(MainHandle(*this), kHelpFile, HELP_CONTEXT, id));
            return true;
        }
        break;
    case WM_KEYDOWN:
        if (msg.wParam == static_cast<WPARAM>(VK_F1)) {
            if (GetKeyState(VK_SHIFT) < 0) {
                HelpMode = 1;
                HelpCursor = TModule::LoadCursor(kHelpCursor);
                SetCursor(HelpCursor);
            } else {
                HelpUsed = static_cast<int16_t>(WinHelp(MainHandle(*this), kHelpFile, HELP_CONTENTS, 0));
            }
            return true;
        }
        // Esc is taken only in help mode; otherwise it goes on to the window as usual.
        if (msg.wParam == static_cast<WPARAM>(VK_ESCAPE) && HelpMode == 1) {
            EndHelpMode();
            return true;
        }
        break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_INITMENU:
        if (HelpMode == 1) {
            // The cursor is set again on each of these messages, and the message is kept from the
            // window, which could otherwise put its own cursor back.
            SetCursor(HelpCursor);
            return true;
        }
        break;
    case WM_ENTERIDLE:
        if (msg.wParam == MSGF_MENU && GetKeyState(VK_F1) < 0) {
            // The highlighted item is chosen, and its command, arriving in
            // help mode, opens its topic.
            HelpMode = 1;
            if (TWindow* main = GetMainWindow())
                main->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
            return true;
        }
        break;
    default: break;
    }
    return TApplication::ProcessAppMsg(msg);
}
