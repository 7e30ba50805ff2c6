// The application object: construction, settings, closing and the job guard.
#include "app/application.h"

#include "engine/helpers.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "platform/framework/printer.h"
#include "platform/framework/window.h"
#include "platform/profile/profile.h"
#include "platform/win/exceptions.h"
#include "platform/win/help.h"
#include "platform/win/message_box.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"
#include "resources/dialogs.h"
#include "resources/string_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Builds the application object from the settings file, decides whether the program may close and
// counts the running jobs. The constructor makes itself current, registers the resources and works
// out the program directory and IniPath; only then does LoadSettings run, because every reader
// needs that path. The write methods use the same section, key names and path, so the next start
// reads back what they store. BeginJob and EndJob keep a count that CanClose and CommandAllowed
// consult, so closing is put off and job commands are refused until it returns to zero.
constexpr const char* kSection = "Quelbin";
constexpr const char* kIniName = "Quelbin";
constexpr const char* kIniExtension = ".ini";
// Counts the terminating NUL, so a value has at most 255 characters.
constexpr std::size_t kValueBuffer = 256;

constexpr uint32_t kFileDialogFlags = 0x1006;

// The newest live application object. The constructor stacks itself on the former one through
// PreviousApp, and the destructor puts that one back.
quelbinApp* TheApp = nullptr;

// A decimal number as the 16-bit run-time library reads a long: leading
// blanks, a sign, digits up to the first other character, held to 32 bits.
long DecimalValue(const string& s)
{
    const long long value = std::strtoll(s.c_str(), nullptr, 10);
    // strtoll stops at the 64-bit limits, and the clamp narrows that to 32 bits before the cast:
    // "99999999999" gives 2147483647. Text without leading digits gives 0.
    return static_cast<long>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

string KeyName(UINT id)
{
    return win::LoadStringText(id);
}

} // namespace

// The low byte of the version is the major number and the next byte the minor: 0x5F03 reads as
// 3.95 and sets OnWindows95, while 0x0A03 reads as 3.10 and leaves it 0.
PlatformFlags PlatformFlagsOf(DWORD winFlags, DWORD version)
{
    PlatformFlags flags;
    if (winFlags & WF_WINNT) {
        flags.OnWindowsNT = 1;
    } else {
        const int major = static_cast<int>(version & 0xFF);
        const int minor = static_cast<int>((version >> 8) & 0xFF);
        if (major >= 3 && minor >= 95)
            flags.OnWindows95 = 1;
    }
    flags.RecordLongNames = (flags.OnWindows95 || flags.OnWindowsNT) ? 1 : 0;
    return flags;
}

int ListFontHeight(int points, int logPixelsY)
{
    // MulDiv rounds to the nearest whole number: 8 points at 96 pixels per inch are 10.67, so the
    // result is -11. The minus sign makes GDI match the character height instead of the cell
    // height.
    return -MulDiv(points, logPixelsY, 72);
}

quelbinApp::quelbinApp() : TApplication("Quelbin")
{
    PreviousApp = TheApp;
    TheApp = this;
    win::RegisterStringTable(kStringTable, kStringTableSize);
    RegisterDialogResources();
    win::SetDosPathTranslator([](const string& host, string& dosPath) { return dos::DosPathOf(host, dosPath); });

    const PlatformFlags platform = PlatformFlagsOf(GetWinFlags(), GetVersion());
    OnWindows95 = platform.OnWindows95;
    OnWindowsNT = platform.OnWindowsNT;
    RecordLongNames = platform.RecordLongNames;

    FileData.Flags = kFileDialogFlags;
    FileData.Filter = win::LoadStringText(ids::kSearchFileFilter);
    ToolTip = new TToolTip(0, new TToolTipFont);

    ExecutableFiles = new TStringArray(6, 0, 1);
    ConfigurationFiles = new TStringArray(2, 0, 1);
    ExtensionsInConfig = new TStringArray(5, 0, 1);
    InternalReference = new TStringArray(6, 0, 1);

    // The program's directory in the form the directory walk gives it, so
    // the trashcan below it compares equal to the walk's text for it; both
    // paths are kept whole, however long.
    const string program = win::ProgramDosPath();
    const std::size_t slash = program.rfind('\\');
    ProgramDirectory = text::ToLower(slash == string::npos ? program : program.substr(0, slash));
    IniPath = ProgramDirectory + "\\" + kIniName + kIniExtension;

    LoadSettings();
    TrashcanLog = TrashcanDir + "\\" + "trashcan.log";
    // "Enable3D" would switch on the 3-D control library, which is never
    // found here: the dialogs always paint their own face colour.
    VersionText = win::LoadStringText(ids::kVersionText);

    int logPixelsY = 0;
    {
        TScreenDC screen;
        logPixelsY = screen.GetDeviceCaps(LOGPIXELSY);
    }
    ListFont = new TFont(ScreenFont.c_str(), ListFontHeight(ScreenSize, logPixelsY), 0, 0, 0, FW_NORMAL,
                         VARIABLE_PITCH | FF_SWISS, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY);
}

quelbinApp::~quelbinApp()
{
    delete ExecutableFiles;
    delete ConfigurationFiles;
    delete ExtensionsInConfig;
    delete InternalReference;
    delete Printer;
    delete ListFont;
    delete ToolTip;
    if (TheApp == this)
        TheApp = PreviousApp;
}

quelbinApp* quelbinApp::Current()
{
    return TheApp;
}

string quelbinApp::ReadText(UINT keyId, const string& defaultValue) const
{
    // A value of the file counts up to the 255 characters of the value
    // buffer; a default (the program's directory) is kept whole.
    string value = profile::ReadString(kSection, KeyName(keyId), defaultValue, IniPath);
    if (const std::size_t nul = value.find('\0'); nul != string::npos)
        value.resize(nul);   // a text ends at its NUL, as in the buffer
    // A value equal to the default without its trailing blanks counts as the default and keeps its
    // length. Other text is cut, so 300 characters lose their last 45.
    if (value != text::Strip(defaultValue, text::StripMode::Trailing) && value.size() > kValueBuffer - 1)
        value.resize(kValueBuffer - 1);
    return value;
}

int quelbinApp::ReadInt(UINT keyId, int defaultValue) const
{
    return GetPrivateProfileInt(kSection, KeyName(keyId).c_str(), defaultValue, IniPath.c_str());
}

// The default is itself a comma list from the string table, so it is split exactly as a value from
// the file would be.
void quelbinApp::ReadList(UINT keyId, UINT defaultId, TStringArray& list, int lowerCase) const
{
    const string value = ReadText(keyId, win::LoadStringText(defaultId));
    SplitCommaList(value.c_str(), list, lowerCase);
}

int16_t quelbinApp::ReadPointSize(UINT keyId, int16_t defaultValue) const
{
    // A size no font can be drawn at counts as no number at all.
    const int points = ReadInt(keyId, defaultValue);
    return points >= kMinimumPoints && points <= kMaximumPoints ? static_cast<int16_t>(points) : defaultValue;
}

// Expects "red,green,blue"; any other number of fields gives the default colour. Each number keeps
// only its low byte, so 300 counts as 44.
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
    StartDir = text::ToLower(ReadText(KeyStartDir, ProgramDirectory));
    TrashcanDir = ProgramDirectory + "\\" + text::ToLower(ReadText(KeyTrashcanDir, win::LoadStringText(ids::kDefaultTrashcan)));
    PrintFont = ReadText(KeyPrintFont, "Arial");
    PrintSize = ReadPointSize(KeyPrintSize, 10);
    ScreenFont = ReadText(KeyScreenFont, "Arial");
    ScreenSize = ReadPointSize(KeyScreenSize, 8);
    EnableCancel = static_cast<int16_t>(ReadInt(KeyEnableCancel, 1));
    ReadList(KeyExecutableFiles, ids::kDefaultExecutables, *ExecutableFiles, 1);
    ReadList(KeyConfigurationFiles, ids::kDefaultConfigurations, *ConfigurationFiles, 1);
    ReadList(KeyExtensionsInConfig, ids::kDefaultExtensionsInConfig, *ExtensionsInConfig, 1);
    ReadList(KeyInternalReference, ids::kDefaultInternal, *InternalReference, 0);
    DuplicateColor = ReadColor(KeyDuplicateColor, RGB(255, 0, 0));
    NotReferencedColor = ReadColor(KeyNotReferencedColor, RGB(255, 255, 0));
    NotFoundColor = ReadColor(KeyNotFoundColor, RGB(0, 255, 0));
    ConfigDefineColor = ReadColor(KeyConfigDefineColor, RGB(0, 255, 255));
    DeletedColor = ReadColor(KeyDeletedColor, RGB(255, 0, 255));

    TStringArray place(5, 0, 1);
    SplitCommaList(ReadText(KeyScreenLocation, "").c_str(), place, 1);
    ScreenLocation = ScreenPlacement{};
    if (place.GetItemsInContainer() == 5) {
        ScreenLocation.X = static_cast<int16_t>(DecimalValue(place[0]));
        ScreenLocation.Y = static_cast<int16_t>(DecimalValue(place[1]));
        ScreenLocation.Width = static_cast<int16_t>(DecimalValue(place[2]));
        ScreenLocation.Height = static_cast<int16_t>(DecimalValue(place[3]));
        ScreenLocation.Maximized = static_cast<int16_t>(DecimalValue(place[4]));
    }

    Enable3D = static_cast<int16_t>(ReadInt(KeyEnable3D, 1));
    EnableColors = static_cast<int16_t>(ReadInt(KeyEnableColors, 1));
    ShowInformation = static_cast<int16_t>(ReadInt(KeyShowInformation, 1));
    ShowControl = static_cast<int16_t>(ReadInt(KeyShowControl, 1));
    ShowTrashcan = static_cast<int16_t>(ReadInt(KeyShowTrashcan, 0));
    ExceptionDuplicate = static_cast<int16_t>(ReadInt(KeyExceptionDuplicate, 1));
    ExceptionFoundNotRef = static_cast<int16_t>(ReadInt(KeyExceptionFoundNotRef, 1));
    ExceptionRefNotFound = static_cast<int16_t>(ReadInt(KeyExceptionRefNotFound, 1));
    ExceptionConfiguration = static_cast<int16_t>(ReadInt(KeyExceptionConfiguration, 1));
    ExceptionIrregularities = static_cast<int16_t>(ReadInt(KeyExceptionIrregularities, 1));
    ReportOption = static_cast<int16_t>(ReadInt(KeyReportOption, 0));
    if (ReportOption < 0 || ReportOption > 5)
        ReportOption = 0;
    TrashcanPurge = static_cast<int16_t>(ReadInt(KeyTrashcanPurge, 120));
    PrintLeftMargin = static_cast<int16_t>(ReadInt(KeyPrintLeftMargin, 250));
}

void quelbinApp::WriteSetting(UINT keyId, const string& value) const
{
    if (WritePrivateProfileString(kSection, KeyName(keyId).c_str(), value.c_str(), IniPath.c_str()))
        return;
    // Said once: every later setting would fail the same way.
    if (!SettingsWriteFailed) {
        SettingsWriteFailed = 1;
        ShowMessageId(ids::kWriteSettingsFile, IniPath, MB_OK, 1);
    }
}

void quelbinApp::WriteSetting(UINT keyId, int value) const
{
    WriteSetting(keyId, text::Format("%i", value));
}

// The order must match the one in which LoadSettings reads the five fields.
void quelbinApp::WriteScreenLocation() const
{
    WriteSetting(KeyScreenLocation, text::Format("%i,%i,%i,%i,%i", ScreenLocation.X, ScreenLocation.Y,
                                                 ScreenLocation.Width, ScreenLocation.Height,
                                                 ScreenLocation.Maximized));
}

bool quelbinApp::CanClose()
{
    // Exit and the close box both come here.
    if (JobRunning) {
        // Closing now would destroy the result under the job: close after it.
        CloseWhenJobEnds = 1;
        return false;
    }
    if (SearchChanged
        && ShowMessageId(ids::kAskQuitUnsaved, "", MB_YESNO | MB_DEFBUTTON2, 0) != IDYES)
        return false;
    const bool may = TApplication::CanClose();
    if (may && HelpUsed)
        WinHelp(GetMainWindow() ? GetMainWindow()->GetHandle() : nullptr, "quelbin.hlp", HELP_QUIT, 0);
    return may;
}

// Each call needs its own EndJob: after two nested calls the first EndJob leaves the count at 1
// and the job guard on.
void quelbinApp::BeginJob()
{
    ++JobRunning;
}

void quelbinApp::EndJob()
{
    // Without this test a surplus call would make the count -1, which the other methods would take
    // for a running job.
    if (JobRunning > 0)
        --JobRunning;
    if (!JobRunning && CloseWhenJobEnds) {
        // Cleared before the message goes out, so one request to close is honoured once.
        CloseWhenJobEnds = 0;
        // Posted rather than sent, so the window is not closed inside EndJob while its caller is
        // still at work.
        if (TWindow* main = GetMainWindow())
            main->PostMessage(WM_CLOSE, 0, 0);
    }
}

// A new command that starts a job or replaces the result must be listed here, or it will be
// accepted in the middle of another job.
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
        return true;
    default:
        return false;
    }
}

bool quelbinApp::CommandAllowed(TWindow& receiver, UINT id, UINT notifyCode, HWND control)
{
    // The refusal comes before the base class is asked; commands outside the list still follow its
    // rules during a job.
    if (JobRunning && IsJobCommand(id))
        return false;
    return TApplication::CommandAllowed(receiver, id, notifyCode, control);
}

// A second instance builds the whole application object before it notices the first and returns 0.
// When an xmsg escapes, the object is already destroyed by the time the message box appears, and
// the result is -1.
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
