// quelbinApp: the application object. It holds every setting of the
// settings file, the list font and the platform flags, answers whether the
// program may close, and builds the main window.
#pragma once

#include "ids/string_ids.h"
#include "platform/framework/application.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/gadget_window.h"
#include "platform/framework/gdi.h"
#include "platform/framework/message_bar.h"
#include "platform/text/string_array.h"
#include "platform/text/text.h"
#include "platform/win/types.h"
#include "tipbars/tip_bars.h"

#include <cstdint>

class SDIDecFrame;
class TPrinter;

// The frame's saved place: x, y, width, height and the maximized flag.
struct ScreenPlacement {
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Width = 0;
    int16_t Height = 0;
    int16_t Maximized = 0;
};

// The file dialogs' shared data: flags, filter and its index, the initial
// directory, the default extension and the last file chosen.
using FileDialogData = TOpenSaveDialog::TData;

// The platform flags the constructor derives from the mode flags and the
// Windows version: NT is tested first, so on NT OnWindows95 stays 0.
struct PlatformFlags {
    int16_t OnWindows95 = 0;
    int16_t OnWindowsNT = 0;
    int16_t RecordLongNames = 0;
};
PlatformFlags PlatformFlagsOf(DWORD winFlags, DWORD version);

// The list font's height for a size in points on a screen of logPixelsY
// pixels per inch: the character height, negative.
int ListFontHeight(int points, int logPixelsY);

class quelbinApp : public TApplication {
public:
    // The settings' key names: string-table numbers.
    enum SettingKey : UINT {
        KeyStartDir = ids::kKeyStartDir,
        KeyPrintFont = ids::kKeyPrintFont,
        KeyPrintSize = ids::kKeyPrintSize,
        KeyScreenFont = ids::kKeyScreenFont,
        KeyScreenSize = ids::kKeyScreenSize,
        KeyEnableCancel = ids::kKeyEnableCancel,
        KeyExecutableFiles = ids::kKeyExecutableFiles,
        KeyConfigurationFiles = ids::kKeyConfigurationFiles,
        KeyExtensionsInConfig = ids::kKeyExtensionsInConfig,
        KeyInternalReference = ids::kKeyInternalReference,
        KeyDuplicateColor = ids::kKeyDuplicateColor,
        KeyNotReferencedColor = ids::kKeyNotReferencedColor,
        KeyNotFoundColor = ids::kKeyNotFoundColor,
        KeyConfigDefineColor = ids::kKeyConfigDefineColor,
        KeyEnable3D = ids::kKeyEnable3D,
        KeyEnableColors = ids::kKeyEnableColors,
        KeyScreenLocation = ids::kKeyScreenLocation,
        KeyShowInformation = ids::kKeyShowInformation,
        KeyShowControl = ids::kKeyShowControl,
        KeyExceptionDuplicate = ids::kKeyExceptionDuplicate,
        KeyExceptionFoundNotRef = ids::kKeyExceptionFoundNotRef,
        KeyExceptionRefNotFound = ids::kKeyExceptionRefNotFound,
        KeyExceptionConfiguration = ids::kKeyExceptionConfiguration,
        KeyExceptionIrregularities = ids::kKeyExceptionIrregularities,
        KeyReportOption = ids::kKeyReportOption,
        KeyDeletedColor = ids::kKeyDeletedColor,
        KeyTrashcanDir = ids::kKeyTrashcanDir,
        KeyShowTrashcan = ids::kKeyShowTrashcan,
        KeyTrashcanPurge = ids::kKeyTrashcanPurge,
        KeyPrintLeftMargin = ids::kKeyPrintLeftMargin,
    };

    quelbinApp();
    ~quelbinApp() override;

    bool CanClose() override;
    // The frame with its menu, accelerators, tool bar and status bar.
    void InitMainWindow() override;
    // The tool bar and its buttons; called once, by InitMainWindow.
    void CreateControlBar();
    // Context help: Shift+F1, F1, Esc and the commands of help mode.
    bool ProcessAppMsg(MSG& msg) override;
    bool CommandAllowed(TWindow& receiver, UINT id, UINT notifyCode, HWND control) override;

    // Reads the settings file into the setting fields.
    void LoadSettings();

    // Long jobs (search, post-processing, exception search, opening,
    // saving) running, nested ones counted; each runs as a ScopedJob, whose
    // quelbinWindow::OpenCancelDialog begins it and CloseCancelDialog ends
    // it. Meanwhile the commands that would start another job, reset or
    // replace the result or change the start directories are refused, and
    // closing waits for the job's end.
    int16_t JobRunning = 0;
    // Closing was asked for while a job ran: the main window is closed (and
    // asks again) when the last job ends.
    int16_t CloseWhenJobEnds = 0;
    void BeginJob();
    void EndJob();
    // The commands refused while a job runs.
    static bool IsJobCommand(UINT id);

    int16_t HelpMode = 0;
    HCURSOR HelpCursor = nullptr;
    SDIDecFrame* Frame = nullptr;
    FileDialogData FileData;
    int16_t HelpUsed = 0;
    TPrinter* Printer = nullptr;
    // Printer, made on first use.
    TPrinter& PrinterOnDemand();
    TTipControlBar* ControlBar = nullptr;
    TTipStatusBar* StatusBar = nullptr;
    // The one tooltip (style 0), made once the Qt application exists.
    TToolTip* ToolTip = nullptr;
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
    // Writes ScreenLocation as "x,y,width,height,maximized".
    void WriteScreenLocation() const;
    // A setting could not be written this run (the user has been told).
    mutable int16_t SettingsWriteFailed = 0;

    // The application object of the running program, or null.
    static quelbinApp* Current();

    // ---- the application's commands ------------------------------------------
    void CmHelp(WPARAM id);
    void CmPrintSetup();
    // The About box, centred on the frame.
    void CmHelpAbout();
    void CmShowControlBars();
    void CeShowControlBars(TCommandEnabler& enabler);
    void EvWinIniChange(const char* section);

private:
    // The application that was current before this one.
    quelbinApp* PreviousApp = nullptr;

    string ReadText(UINT keyId, const string& defaultValue) const;
    int ReadInt(UINT keyId, int defaultValue) const;
    // A font size in points: 1 to 72, else the default.
    static constexpr int kMinimumPoints = 1;
    static constexpr int kMaximumPoints = 72;
    int16_t ReadPointSize(UINT keyId, int16_t defaultValue) const;
    void ReadList(UINT keyId, UINT defaultId, TStringArray& list, int lowerCase) const;
    COLORREF ReadColor(UINT keyId, COLORREF defaultColor) const;
    // Leaves help mode: the help cursor goes and the arrow comes back.
    void EndHelpMode();

    DECLARE_EVENT_TABLE(quelbinApp);
};

// The program's main function, called once by the start-up.
int ProgramMain(int argc, char** argv);
