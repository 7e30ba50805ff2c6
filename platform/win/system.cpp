// The system's answers: version, flags, directories, modules, colours,
// metrics, MulDiv, ticks, today's date, beeps and registered messages.
#include "platform/win/system.h"

#include "platform/win/messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <unistd.h>

// A loaded module: its name and its file in the system directory (the
// program's own file is asked for separately).
struct HINSTANCE__ {
    const char* Module;
    const char* File;
};

namespace {

constexpr const char* kWindowsDirectory = "c:\\windows";
constexpr const char* kSystemDirectory = "c:\\windows\\system";

// A module's handle is the address of its entry here, so the entries must stay in place while the
// program runs.
HINSTANCE__ kStandardModules[] = {
    {"KERNEL", "krnl386.exe"},   {"USER", "user.exe"},       {"GDI", "gdi.exe"},
    {"KEYBOARD", "keyboard.drv"}, {"DISPLAY", "vga.drv"},     {"SHELL", "shell.dll"},
    {"SYSTEM", "system.drv"},    {"MOUSE", "mouse.drv"},     {"SOUND", "sound.drv"},
    {"COMM", "comm.drv"},        {"COMMDLG", "commdlg.dll"}, {"VER", "ver.dll"},
    {"TOOLHELP", "toolhelp.dll"},
};

// Only the address matters: it is the program's handle. Both names are null, so code that reads
// Module or File must deal with this handle first.
HINSTANCE__ gProgram = {nullptr, nullptr};

UINT CopyDirectory(const char* path, char* buffer, UINT size)
{
    const UINT length = static_cast<UINT>(std::strlen(path));
    // The two results differ by what they count: for "c:\windows" (10 characters) size 10 copies
    // nothing and returns 11, while size 11 copies the text and returns 10.
    if (!buffer || size < length + 1)
        return length + 1;
    std::memcpy(buffer, path, length + 1);
    return length;
}

int CopyCut(const string& s, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    text::CopyToField(buffer, static_cast<std::size_t>(size), s);
    // Counted in the buffer after the copy, so a path that was cut reports the bytes that arrived,
    // not its full length.
    return static_cast<int>(std::strlen(buffer));
}

string& HostPathSetting()
{
    static string path;
    return path;
}

win::DosPathTranslator& Translator()
{
    static win::DosPathTranslator translator;
    return translator;
}

// Empty means the real clock is used. An optional keeps that apart from a tick count fixed at 0.
std::optional<DWORD>& FixedTicks()
{
    static std::optional<DWORD> ticks;
    return ticks;
}

std::optional<win::Date>& FixedToday()
{
    static std::optional<win::Date> today;
    return today;
}

std::vector<UINT>& BeepLog()
{
    static std::vector<UINT> beeps;
    return beeps;
}

} // namespace

DWORD GetVersion()
{
    // The low word is 3 | 95 << 8 = 0x5F03 and the high word 0 | 7 << 8 = 0x0700, together
    // 0x07005F03. In the DOS word the major number is the high byte, the reverse of the Windows
    // word.
    return MAKELONG(MAKEWORD(3, 95), MAKEWORD(0, 7));
}

DWORD GetWinFlags()
{
    return WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87;
}

UINT GetWindowsDirectory(char* buffer, UINT size)
{
    return CopyDirectory(kWindowsDirectory, buffer, size);
}

UINT GetSystemDirectory(char* buffer, UINT size)
{
    return CopyDirectory(kSystemDirectory, buffer, size);
}

HINSTANCE GetModuleHandle(const char* name)
{
    if (!name)
        return win::ProgramInstance();
    std::string_view wanted(name);
    if (const auto slash = wanted.find_last_of("\\/:"); slash != std::string_view::npos)
        wanted.remove_prefix(slash + 1);
    for (HINSTANCE__& module : kStandardModules)
        if (text::EqualNoCase(wanted, module.Module) || text::EqualNoCase(wanted, module.File))
            return &module;
    // The program comes last, so a standard module wins if both have the same name. The empty test
    // keeps an empty request from matching a program whose name could not be found.
    const string program = win::ProgramName();
    if (!program.empty() && text::EqualNoCase(wanted, program))
        return win::ProgramInstance();
    return nullptr;
}

int GetModuleFileName(HINSTANCE instance, char* buffer, int size)
{
    if (!instance || instance == win::ProgramInstance())
        return CopyCut(win::ProgramDosPath(), buffer, size);
    // The given handle is only compared by address and never read through, so an unknown one ends
    // below with an empty buffer and 0.
    for (const HINSTANCE__& module : kStandardModules)
        if (&module == instance)
            return CopyCut(string(kSystemDirectory) + "\\" + module.File, buffer, size);
    if (buffer && size > 0)
        buffer[0] = '\0';
    return 0;
}

namespace win {

HINSTANCE ProgramInstance()
{
    return &gProgram;
}

void SetProgramHostPath(const string& hostPath)
{
    HostPathSetting() = hostPath;
}

string ProgramHostPath()
{
    // The link is read once and then kept. If reading fails the setting stays empty and the next
    // call tries again; setting an empty path has the same effect.
    if (HostPathSetting().empty()) {
        char path[4096];
        // readlink writes no NUL, so the text is taken by the returned length; -1 means failure.
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        if (length > 0)
            HostPathSetting().assign(path, static_cast<std::size_t>(length));
    }
    return HostPathSetting();
}

string ProgramHostDirectory()
{
    const string path = ProgramHostPath();
    const auto slash = path.find_last_of('/');
    if (slash == string::npos)
        return ".";
    // "/opt/app/prog" gives "/opt/app". For "/prog" the slash is at 0 and cutting there would
    // leave nothing, so the root is returned.
    return slash == 0 ? "/" : path.substr(0, slash);
}

string ProgramName()
{
    string name = ProgramHostPath();
    if (const auto slash = name.find_last_of('/'); slash != string::npos)
        name.erase(0, slash + 1);
    // The directory is already gone, so a dot in a folder name does no harm. Only the last
    // extension is cut, "a.b.c" to "a.b", and a leading dot is kept.
    if (const auto dot = name.find_last_of('.'); dot != string::npos && dot != 0)
        name.erase(dot);
    return name;
}

void SetDosPathTranslator(DosPathTranslator translator)
{
    Translator() = std::move(translator);
}

string ProgramDosPath()
{
    const string host = ProgramHostPath();
    string dos;
    // Calling an empty std::function throws, so it is tested first. When the translator returns
    // false, whatever it put in dos is ignored.
    if (Translator() && Translator()(host, dos))
        return dos;
    string ansi;
    if (!text::AnsiFromUtf8(host, ansi))
        ansi = host;
    for (char& c : ansi)
        if (c == '/')
            c = '\\';
    // "/opt/app/prog" becomes "z:\opt\app\prog".
    return "z:" + ansi;
}

} // namespace win

COLORREF GetSysColor(int index)
{
    // The position is the COLOR_ index, so the rows must keep the order of those constants, from
    // COLOR_SCROLLBAR (0) to COLOR_BTNHIGHLIGHT (20).
    static const COLORREF colours[] = {
        RGB(192, 192, 192),  // scroll bar
        RGB(192, 192, 192),  // desktop
        RGB(0, 0, 128),      // active caption
        RGB(255, 255, 255),  // inactive caption
        RGB(255, 255, 255),  // menu
        RGB(255, 255, 255),  // window
        RGB(0, 0, 0),        // window frame
        RGB(0, 0, 0),        // menu text
        RGB(0, 0, 0),        // window text
        RGB(255, 255, 255),  // caption text
        RGB(192, 192, 192),  // active border
        RGB(192, 192, 192),  // inactive border
        RGB(255, 255, 255),  // application workspace
        RGB(0, 0, 128),      // highlight
        RGB(255, 255, 255),  // highlight text
        RGB(192, 192, 192),  // button face
        RGB(128, 128, 128),  // button shadow
        RGB(128, 128, 128),  // grey text
        RGB(0, 0, 0),        // button text
        RGB(0, 0, 0),        // inactive caption text
        RGB(255, 255, 255),  // button highlight
    };
    if (index < 0 || index >= static_cast<int>(std::size(colours)))
        return RGB(0, 0, 0);
    return colours[index];
}

HBRUSH GetSysColorBrush(int index)
{
    // Static storage keeps every returned handle valid, and the same index gives the same pointer
    // each time. Callers must not delete it.
    static HBRUSH__ brushes[COLOR_BTNHIGHLIGHT + 1];
    static HBRUSH__ black;
    if (index < 0 || index > COLOR_BTNHIGHLIGHT)
        return &black;
    brushes[index].Color = GetSysColor(index);
    return &brushes[index];
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
        // Without a Qt application object or a screen, the size falls back to 640 by 480.
        const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
        if (!screen)
            return index == SM_CXSCREEN ? 640 : 480;
        const QRect area = screen->geometry();
        return index == SM_CXSCREEN ? area.width() : area.height();
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CYMENU: return 19;
    default: return 0;
    }
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // Even INT_MIN * INT_MIN is 2^62, which fits in 64 bits.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::uint64_t magnitude = product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor = c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
    // Adding half the divisor before dividing rounds to nearest: 5 * 2 / 4 gives (10 + 2) / 4 = 3.
    // Working on magnitudes makes -5 * 2 / 4 give -3, so halves move away from zero on both sides.
    const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    // A negative result may be one larger in magnitude, because INT_MIN is -2147483648. Note that
    // -1 can also be a true result, as for MulDiv(-1, 1, 1).
    if (quotient > static_cast<std::uint64_t>(INT_MAX) + (negative ? 1 : 0))
        return -1;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(quotient)) : static_cast<int>(quotient);
}

DWORD GetTickCount()
{
    if (FixedTicks())
        return *FixedTicks();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cut makes the count wrap to 0 after about 49.7 days; an unsigned difference of two
    // counts stays right across one wrap.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

namespace win {

void FixTickCount(DWORD value)
{
    FixedTicks() = value;
}

void AdvanceTickCount(DWORD milliseconds)
{
    // Does nothing while the real clock is in use.
    if (FixedTicks())
        *FixedTicks() += milliseconds;
}

void UnfixTickCount()
{
    FixedTicks().reset();
}

Date Today()
{
    if (FixedToday())
        return *FixedToday();
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 95 and 0 become 1995 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void FixToday(Date date)
{
    FixedToday() = date;
}

void UnfixToday()
{
    FixedToday().reset();
}

const std::vector<UINT>& Beeps()
{
    // A reference to the live log: later beeps appear in it and ClearBeeps empties it.
    return BeepLog();
}

void ClearBeeps()
{
    BeepLog().clear();
}

} // namespace win

BOOL MessageBeep(UINT type)
{
    BeepLog().push_back(type);
    return TRUE;
}

UINT RegisterWindowMessage(const char* name)
{
    if (!name || !*name)
        return 0;
    static std::map<string, UINT> registered;
    static UINT next = 0xC000;
    const string key = text::ToLower(name);
    const auto found = registered.find(key);
    if (found != registered.end())
        return found->second;
    // Reached only for a new name, so known names keep their numbers after the range 0xC000 to
    // 0xFFFF is used up; a new one then gets 0.
    if (next > 0xFFFF)
        return 0;
    registered.emplace(key, next);
    return next++;
}

HWND GetActiveWindow()
{
    return QApplication::activeWindow();
}
