// TModule and TApplication: the program's module (name, instance, string
// table) and the application object that owns the main window, runs the
// message loop over Qt's, lets waiting messages run, tells whether another
// instance of the program runs, and sets the platform's look.
//
// The start-up:
//     int main(int argc, char** argv) { return RunProgramMain(argc, argv, ProgramMain); }
//     int ProgramMain(int, char**) {
//         quelbinApp app;                       // the lock is taken here
//         if (app.hPrevInstance) { ... return 0; }
//         return app.Run();                     // InitInstance, InitMainWindow, the loop
//     }
#pragma once

#include "platform/framework/event_table.h"
#include "platform/framework/instance_lock.h"
#include "platform/text/text.h"
#include "platform/win/types.h"

#include <memory>

class TWindow;

class TModule {
public:
    explicit TModule(const char* name = nullptr, HINSTANCE instance = nullptr);
    virtual ~TModule() = default;

    const char* GetName() const { return Name.c_str(); }
    HINSTANCE GetInstance() const { return Instance; }
    operator HINSTANCE() const { return Instance; }

    int LoadString(UINT id, char* buffer, int size) const;
    string LoadString(UINT id) const;
    HCURSOR LoadCursor(UINT id) const;
    int GetModuleFileName(char* buffer, int size) const;

private:
    string Name;
    HINSTANCE Instance;
};

class TApplication : public TModule, public TEventHandler {
public:
    // Takes the single-instance lock of the name (the program's file name
    // when none is given) and sets the look: Qt's Windows style with the
    // classic palette, the System font for menus, message boxes and windows
    // given no font. There is one application object at a time.
    explicit TApplication(const char* name = nullptr);
    ~TApplication() override;

    static TApplication* Current();

    // Not null when another instance of the program runs.
    HINSTANCE hPrevInstance = nullptr;
    // How the main window is shown at first; SW_SHOWNORMAL unless set.
    int nCmdShow;

    // InitApplication (first instance only), InitInstance, the message loop
    // while the main window lives, TermInstance. The loop's result; at once
    // the status when the set-up made no main window.
    virtual int Run();
    virtual void InitApplication() {}
    // InitMainWindow, then creates the main window and shows it with nCmdShow.
    virtual void InitInstance();
    virtual void InitMainWindow() {}
    virtual int TermInstance(int status) { return status; }
    // The main window agrees to close.
    virtual bool CanClose();

    // Each posted message, key and mouse move passes here before it reaches
    // its window; true keeps it from the window. The framework's pre-filter
    // offers it to the main window (accelerators, dialog keys).
    virtual bool ProcessAppMsg(MSG& msg);
    // Each command and notification passes here before any window's table
    // sees it; false refuses it. The hook where the program keeps commands
    // away while a long job runs.
    virtual bool CommandAllowed(TWindow& receiver, UINT id, UINT notifyCode, HWND control);

    // Runs until PostQuitMessage (the main window's end posts it).
    virtual int MessageLoop();
    // Lets every waiting message run once: one pass of Qt's event loop.
    bool PumpWaitingMessages();
    // The pump of a long job, called for every item it works on: the posted
    // messages run at once (taking them costs no system call), and the full
    // pass of PumpWaitingMessages, which also asks the system for input,
    // timers and repaints, runs when the last full pass is PumpSlice
    // milliseconds old or more. A job stays as answerable as with a full
    // pass per item, and pays for the system's poll once a slice.
    bool PumpJobMessages();
    static constexpr long PumpSlice = 4;

    TWindow* GetMainWindow() const { return MainWindow.get(); }
    // Takes the window; the one it replaces is given back to the caller.
    TWindow* SetMainWindow(TWindow* window);

    int Status = 0;

    DECLARE_EVENT_TABLE(TApplication);

private:
    TInstanceLock Lock;
    std::unique_ptr<TWindow> MainWindow;
    // When the last full pass of the pump ended, in milliseconds of the
    // coarse monotonic clock; 0 before the first.
    long LastFullPump = 0;
};

// Makes the Qt application when there is none and runs the program's main
// function.
int RunProgramMain(int argc, char** argv, int (*programMain)(int argc, char** argv));
