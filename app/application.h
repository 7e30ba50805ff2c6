// quelbinApp: the application object. It holds every setting of the
// settings file, the list font and the platform flags, answers whether the
// program may close, and builds the main window.
#pragma once

#include "platform/framework/application.h"
#include "platform/framework/gdi.h"
#include "platform/framework/message_bar.h"
#include "platform/text/string_array.h"
#include "platform/text/text.h"
#include "platform/win/types.h"

#include <cstdint>

class TPrinter;

// The frame's saved place: x, y, width, height and the maximized flag.
struct ScreenPlacement {
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    int16_t Maximized = 0;
};

// The file dialogs' shared data: flags, filter and the last file chosen.
struct FileDialogData {
    uint32_t Flags = 0;
    string Filter;
    string FileName;
};

class quelbinApp : public TApplication {
public:
    quelbinApp();
    ~quelbinApp() override;

    bool CanClose() override;
    void InitMainWindow() override;
    bool CommandAllowed(TWindow& receiver, UINT id, UINT notifyCode, HWND control) override;

    // Reads the settings file into the setting fields.
    void LoadSettings();

    // A long job (search, post-processing, opening, saving) is running:
    // commands that would start another, change the result under it or close
    // the program are refused meanwhile.
    int16_t JobRunning = 0;
    // Closing was asked for while a job ran: the program closes when it ends.
    int16_t CloseWhenJobEnds = 0;
    void BeginJob();
    void EndJob();
    static bool IsJobCommand(UINT id);

    int16_t HelpMode = 0;
    HCURSOR HelpCursor = nullptr;
    TWindow* Frame = nullptr;
    FileDialogData FileData;
    int16_t HelpUsed = 0;
    TPrinter* Printer = nullptr;
    TWindow* ControlBar = nullptr;
    TStatusBar* StatusBar = nullptr;
    TFont* ListFont = nullptr;
    string IniPath;
    string ProgramDirectory;
    string VersionText;

    // Settings, named after their keys.
    string StartDir;
    string TrashcanDir;
    string TrashcanLog;
    int16_t TrashcanPurge = 0;
    int16_t PrintLeftMargin = 0;
    string PrintFont;
    int16_t PrintSize = 0;
    string ScreenFont;
    int16_t ScreenSize = 0;
    TStringArray* ExecutableFiles = nullptr;
    TStringArray* ConfigurationFiles = nullptr;
    TStringArray* ExtensionsInConfig = nullptr;
    TStringArray* InternalReference = nullptr;
    int16_t EnableCancel = 0;
    int16_t ExceptionDuplicate = 0;
    int16_t ExceptionFoundNotRef = 0;
    int16_t ExceptionRefNotFound = 0;
    int16_t ExceptionConfiguration = 0;
    int16_t ExceptionIrregularities = 0;
    int16_t ReportOption = 0;
    COLORREF DuplicateColor = 0;
    COLORREF NotReferencedColor = 0;
    COLORREF NotFoundColor = 0;
    COLORREF ConfigDefineColor = 0;
    COLORREF DeletedColor = 0;
    ScreenPlacement ScreenLocation;
    int16_t Enable3D = 0;
    int16_t EnableColors = 0;
    int16_t ShowInformation = 0;
    int16_t ShowControl = 0;
    int16_t ShowTrashcan = 0;

    int16_t OnWindows95 = 0;
    int16_t OnWindowsNT = 0;
    int16_t RecordLongNames = 0;
    int16_t SearchChanged = 0;

    // Writes one setting back at once, an integer as its decimal text.
    void WriteSetting(UINT keyId, const string& value) const;
    void WriteSetting(UINT keyId, int value) const;

    // The application object of the running program, or null.
    static quelbinApp* Current();

private:
    string ReadText(UINT keyId, const string& defaultValue) const;
    int ReadInt(UINT keyId, int defaultValue) const;
    void ReadList(UINT keyId, UINT defaultId, TStringArray& list, int lowerCase) const;
    COLORREF ReadColor(UINT keyId, COLORREF defaultColor) const;
};

// The program's main function, called once by the start-up.
int ProgramMain(int argc, char** argv);
