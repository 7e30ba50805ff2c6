// The application object: construction, settings, closing and the job guard.
#include "app/application.h"

#include "engine/helpers.h"
#include "platform/dos/dos.h"
#include "platform/framework/window.h"
#include "platform/profile/profile.h"
#include "platform/win/exceptions.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"
#include "resources/string_table.h"

#include <cstdlib>

namespace {

constexpr const char* kSection = "Quelbin";
constexpr const char* kIniName = "Quelbin";
constexpr const char* kIniExtension = ".ini";
constexpr std::size_t kValueBuffer = 256;

// Key names and defaults of the string table.
enum : UINT {
    kDefaultExecutables = 1616,
    kDefaultConfigurations = 1617,
    kDefaultExtensionsInConfig = 1618,
    kDefaultInternal = 1619,
    kDefaultTrashcan = 1620,
    kKeyStartDir = 1632,
    kKeyPrintFont = 1633,
    kKeyPrintSize = 1634,
    kKeyScreenFont = 1635,
    kKeyScreenSize = 1636,
    kKeyEnableCancel = 1637,
    kKeyExecutableFiles = 1638,
    kKeyConfigurationFiles = 1639,
    kKeyExtensionsInConfig = 1640,
    kKeyInternalReference = 1641,
    kKeyDuplicateColor = 1642,
    kKeyNotReferencedColor = 1643,
    kKeyNotFoundColor = 1644,
    kKeyConfigDefineColor = 1645,
    kKeyEnable3D = 1646,
    kKeyEnableColors = 1647,
    kKeyScreenLocation = 1648,
    kKeyShowInformation = 1649,
    kKeyShowControl = 1650,
    kKeyExceptionDuplicate = 1651,
    kKeyExceptionFoundNotRef = 1652,
    kKeyExceptionRefNotFound = 1653,
    kKeyExceptionConfiguration = 1654,
    kKeyExceptionIrregularities = 1655,
    kKeyReportOption = 1656,
    kKeyDeletedColor = 1657,
    kKeyTrashcanDir = 1658,
    kKeyShowTrashcan = 1659,
    kKeyTrashcanPurge = 1660,
    kKeyPrintLeftMargin = 1661,

    kFileFilter = 31409,
    kVersionText = 31410,
    kAskQuitUnsaved = 31468,
};

constexpr uint32_t kFileDialogFlags = 0x1006;

quelbinApp* TheApp = nullptr;

// A decimal number as the run-time library reads one: leading blanks, a
// sign, digits up to the first other character.
long DecimalValue(const string& s)
{
    return std::strtol(s.c_str(), nullptr, 10);
}

string KeyName(UINT id)
{
    return win::LoadStringText(id);
}

} // namespace

quelbinApp::quelbinApp() : TApplication("Quelbin")
{
    TheApp = this;
    win::RegisterStringTable(kStringTable, kStringTableSize);
    win::SetDosPathTranslator([](const string& host, string& dosPath) { return dos::DosPathOf(host, dosPath); });

    const DWORD flags = GetWinFlags();
    if (flags & WF_WINNT) {
        OnWindowsNT = 1;
    } else {
        const DWORD version = GetVersion();
        const int major = static_cast<int>(version & 0xFF);
        const int minor = static_cast<int>((version >> 8) & 0xFF);
        if (major >= 3 && minor >= 95)
            OnWindows95 = 1;
    }
    RecordLongNames = (OnWindows95 || OnWindowsNT) ? 1 : 0;

    FileData.Flags = kFileDialogFlags;
    FileData.Filter = win::LoadStringText(kFileFilter);

    ExecutableFiles = new TStringArray(6, 0, 1);
    ConfigurationFiles = new TStringArray(2, 0, 1);
    ExtensionsInConfig = new TStringArray(5, 0, 1);
    InternalReference = new TStringArray(6, 0, 1);

    // The program's directory in the form the directory walk gives it, so
    // the trashcan below it compares equal to the walk's text for it.
    string program = win::ProgramDosPath();
    const std::size_t slash = program.rfind('\\');
    ProgramDirectory = text::ToLower(slash == string::npos ? program : program.substr(0, slash));
    IniPath = ProgramDirectory + "\\" + kIniName + kIniExtension;

    LoadSettings();
    TrashcanLog = TrashcanDir + "\\" + "trashcan.log";
    // The 3-D control library is never found here, so its look stays off.
    (void)FileExists("CTL3DV2.DLL");
    VersionText = win::LoadStringText(kVersionText);

    TScreenDC screen;
    const int height = -MulDiv(ScreenSize, screen.GetDeviceCaps(LOGPIXELSY), 72);
    ListFont = new TFont(ScreenFont.c_str(), height, 0, 0, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
}

quelbinApp::~quelbinApp()
{
    delete ExecutableFiles;
    delete ConfigurationFiles;
    delete ExtensionsInConfig;
    delete InternalReference;
    delete ListFont;
    if (TheApp == this)
        TheApp = nullptr;
}

quelbinApp* quelbinApp::Current()
{
    return TheApp;
}

string quelbinApp::ReadText(UINT keyId, const string& defaultValue) const
{
    char buffer[kValueBuffer];
    GetPrivateProfileString(kSection, KeyName(keyId).c_str(), defaultValue.c_str(), buffer, sizeof buffer,
                            IniPath.c_str());
    return buffer;
}

int quelbinApp::ReadInt(UINT keyId, int defaultValue) const
{
    return GetPrivateProfileInt(kSection, KeyName(keyId).c_str(), defaultValue, IniPath.c_str());
}

void quelbinApp::ReadList(UINT keyId, UINT defaultId, TStringArray& list, int lowerCase) const
{
    const string value = ReadText(keyId, win::LoadStringText(defaultId));
    SplitCommaList(value.c_str(), list, lowerCase);
}

COLORREF quelbinApp::ReadColor(UINT keyId, COLORREF defaultColor) const
{
    TStringArray fields(3, 0, 1);
    SplitCommaList(ReadText(keyId, "").c_str(), fields, 1);
    if (fields.GetItemsInContainer() != 3)
        return defaultColor;
    return RGB(static_cast<BYTE>(DecimalValue(fields[0]) & 0xFF), static_cast<BYTE>(DecimalValue(fields[1]) & 0xFF),
               static_cast<BYTE>(DecimalValue(fields[2]) & 0xFF));
}

void quelbinApp::LoadSettings()
{
    StartDir = text::ToLower(ReadText(kKeyStartDir, ProgramDirectory));
    TrashcanDir = ProgramDirectory + "\\" + text::ToLower(ReadText(kKeyTrashcanDir, win::LoadStringText(kDefaultTrashcan)));
    PrintFont = ReadText(kKeyPrintFont, "Arial");
    PrintSize = static_cast<int16_t>(ReadInt(kKeyPrintSize, 10));
    ScreenFont = ReadText(kKeyScreenFont, "Arial");
    ScreenSize = static_cast<int16_t>(ReadInt(kKeyScreenSize, 8));
    EnableCancel = static_cast<int16_t>(ReadInt(kKeyEnableCancel, 1));
    ReadList(kKeyExecutableFiles, kDefaultExecutables, *ExecutableFiles, 1);
    ReadList(kKeyConfigurationFiles, kDefaultConfigurations, *ConfigurationFiles, 1);
    ReadList(kKeyExtensionsInConfig, kDefaultExtensionsInConfig, *ExtensionsInConfig, 1);
    ReadList(kKeyInternalReference, kDefaultInternal, *InternalReference, 0);
    DuplicateColor = ReadColor(kKeyDuplicateColor, RGB(255, 0, 0));
    NotReferencedColor = ReadColor(kKeyNotReferencedColor, RGB(255, 255, 0));
    NotFoundColor = ReadColor(kKeyNotFoundColor, RGB(0, 255, 0));
    ConfigDefineColor = ReadColor(kKeyConfigDefineColor, RGB(0, 255, 255));
    DeletedColor = ReadColor(kKeyDeletedColor, RGB(255, 0, 255));

    TStringArray place(5, 0, 1);
    SplitCommaList(ReadText(kKeyScreenLocation, "").c_str(), place, 1);
    ScreenLocation = ScreenPlacement{};
    if (place.GetItemsInContainer() == 5) {
        ScreenLocation.X = static_cast<int16_t>(DecimalValue(place[0]));
        ScreenLocation.Y = static_cast<int16_t>(DecimalValue(place[1]));
        ScreenLocation.Width = static_cast<int16_t>(DecimalValue(place[2]));
        ScreenLocation.Height = static_cast<int16_t>(DecimalValue(place[3]));
        ScreenLocation.Maximized = static_cast<int16_t>(DecimalValue(place[4]));
    }

    Enable3D = static_cast<int16_t>(ReadInt(kKeyEnable3D, 1));
    EnableColors = static_cast<int16_t>(ReadInt(kKeyEnableColors, 1));
    ShowInformation = static_cast<int16_t>(ReadInt(kKeyShowInformation, 1));
    ShowControl = static_cast<int16_t>(ReadInt(kKeyShowControl, 1));
    ShowTrashcan = static_cast<int16_t>(ReadInt(kKeyShowTrashcan, 0));
    ExceptionDuplicate = static_cast<int16_t>(ReadInt(kKeyExceptionDuplicate, 1));
    ExceptionFoundNotRef = static_cast<int16_t>(ReadInt(kKeyExceptionFoundNotRef, 1));
    ExceptionRefNotFound = static_cast<int16_t>(ReadInt(kKeyExceptionRefNotFound, 1));
    ExceptionConfiguration = static_cast<int16_t>(ReadInt(kKeyExceptionConfiguration, 1));
    ExceptionIrregularities = static_cast<int16_t>(ReadInt(kKeyExceptionIrregularities, 1));
    ReportOption = static_cast<int16_t>(ReadInt(kKeyReportOption, 0));
    if (ReportOption < 0 || ReportOption > 5)
        ReportOption = 0;
    TrashcanPurge = static_cast<int16_t>(ReadInt(kKeyTrashcanPurge, 120));
    PrintLeftMargin = static_cast<int16_t>(ReadInt(kKeyPrintLeftMargin, 250));
}

void quelbinApp::WriteSetting(UINT keyId, const string& value) const
{
    WritePrivateProfileString(kSection, KeyName(keyId).c_str(), value.c_str(), IniPath.c_str());
}

void quelbinApp::WriteSetting(UINT keyId, int value) const
{
    WriteSetting(keyId, text::Format("%i", value));
}

bool quelbinApp::CanClose()
{
    if (JobRunning) {
        // Closing now would destroy the result under the job: close after it.
        CloseWhenJobEnds = 1;
        return false;
    }
    if (SearchChanged
        && ShowMessageId(kAskQuitUnsaved, "", MB_YESNO | MB_DEFBUTTON2, 0) != IDYES)
        return false;
    const bool may = TApplication::CanClose();
    if (may && HelpUsed)
        WinHelp(GetMainWindow() ? GetMainWindow()->GetHandle() : nullptr, "quelbin.hlp", HELP_QUIT, 0);
    return may;
}

void quelbinApp::InitMainWindow()
{
    // The frame, its bars and the main window come with the frame's own
    // code; until then the application runs without a main window.
}

void quelbinApp::BeginJob()
{
    JobRunning = 1;
}

void quelbinApp::EndJob()
{
    JobRunning = 0;
    if (CloseWhenJobEnds) {
        CloseWhenJobEnds = 0;
        if (TWindow* main = GetMainWindow())
            main->PostMessage(WM_CLOSE, 0, 0);
    }
}

bool quelbinApp::IsJobCommand(UINT id)
{
    switch (id) {
    case 24332:  // open a search
    case 24333:  // save
    case 24334:  // export
    case 24341:  // start a new search
    case 24342:  // choose directories
    case 24343:  // choose drives
    case 211:    // all fixed hard drives
    case 212:    // trashcan maintenance
    case 231:    // exception options (runs the exception search)
    case 291:    // archive into the trashcan
    case 24310:  // exit
        return true;
    default:
        return false;
    }
}

bool quelbinApp::CommandAllowed(TWindow& receiver, UINT id, UINT notifyCode, HWND control)
{
    if (JobRunning && IsJobCommand(id))
        return false;
    return TApplication::CommandAllowed(receiver, id, notifyCode, control);
}

int ProgramMain(int, char**)
{
    try {
        quelbinApp app;
        if (app.hPrevInstance) {
            MessageBox(nullptr, "Quelbin already running", "Quelbin", MB_OK);
            return 0;
        }
        return app.Run();
    } catch (const xmsg& x) {
        MessageBox(nullptr, x.why().c_str(), "Exception", MB_OK);
        return -1;
    }
}
