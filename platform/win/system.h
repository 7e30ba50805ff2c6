// What the system tells the program about itself: the Windows version and
// mode flags, the Windows and system directories, the program's file and the
// loaded modules, the system colours and metrics, the tick count, today's
// date, MulDiv and MessageBeep. Tests fix the program's path, the tick count
// and the date here.
#pragma once

#include "platform/text/text.h"
#include "platform/win/types.h"

#include <functional>
#include <vector>

// ---- version and mode flags -------------------------------------------------
// The system is a long-name Windows that reports version 3.95 (low byte the
// major number 3, next byte the minor number 95; the high word the DOS
// version 7.0) and no NT flag.
DWORD GetVersion();

inline constexpr DWORD WF_PMODE = 0x0001;
inline constexpr DWORD WF_CPU286 = 0x0002;
inline constexpr DWORD WF_CPU386 = 0x0004;
inline constexpr DWORD WF_CPU486 = 0x0008;
inline constexpr DWORD WF_STANDARD = 0x0010;
inline constexpr DWORD WF_ENHANCED = 0x0020;
inline constexpr DWORD WF_80x87 = 0x0400;
inline constexpr DWORD WF_WINNT = 0x4000;
DWORD GetWinFlags();

// ---- directories ---------------------------------------------------------------
// "c:\windows" and "c:\windows\system". The result is the text's length;
// when size cannot hold it and its NUL, nothing is copied and the result is
// the size needed.
UINT GetWindowsDirectory(char* buffer, UINT size);
UINT GetSystemDirectory(char* buffer, UINT size);

// ---- modules -------------------------------------------------------------------
// The standard modules a 16-bit program sees (KERNEL, USER, GDI, ...), found
// by module name or file name, case ignored, and the program itself (a null
// name). Null for any other name.
HINSTANCE GetModuleHandle(const char* name);
// The DOS path of a module's file: at most size - 1 bytes and a NUL; the
// result is the number of bytes copied, 0 for an unknown module. A null
// instance is the program.
int GetModuleFileName(HINSTANCE instance, char* buffer, int size);

namespace win {

HINSTANCE ProgramInstance();

// The program's file on the host (UTF-8): /proc/self/exe until a test or the
// start-up sets it.
void SetProgramHostPath(const string& hostPath);
string ProgramHostPath();
string ProgramHostDirectory();     // without a trailing slash
string ProgramName();              // the file name without directory or extension

// How the program's host path becomes a DOS path. The start-up sets the DOS
// layer's translation; until then the path is given on drive z:, which
// compatibility layers map to the host's root.
using DosPathTranslator = std::function<bool(const string& hostPath, string& dosPath)>;
void SetDosPathTranslator(DosPathTranslator translator);
string ProgramDosPath();

} // namespace win

// ---- system colours --------------------------------------------------------------
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;

// The classic palette: grey button faces, white windows, navy highlight.
// An unknown index gives black.
COLORREF GetSysColor(int index);
// A brush of a system colour, owned by the system.
HBRUSH GetSysColorBrush(int index);

// ---- system metrics ----------------------------------------------------------------
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
// The screen's size comes from the primary screen; the rest are the classic
// fixed values. An unknown index gives 0.
int GetSystemMetrics(int index);

// ---- arithmetic ---------------------------------------------------------------------
// a * b / c with a 64-bit product, rounded to the nearest integer (halves away
// from zero); -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);

// ---- time -----------------------------------------------------------------------------
// Milliseconds of a monotonic clock, cut to 32 bits, unless a test fixed it.
DWORD GetTickCount();

namespace win {

void FixTickCount(DWORD value);
void AdvanceTickCount(DWORD milliseconds);   // moves a fixed tick count on
void UnfixTickCount();

struct Date {
    int Year = 0;
    int Month = 0;   // 1..12
    int Day = 0;     // 1..31
    bool operator==(const Date&) const = default;
};
// Today in local time, unless a test fixed it.
Date Today();
void FixToday(Date date);
void UnfixToday();

} // namespace win

// ---- beep ---------------------------------------------------------------------------------
// Records the beep (the program's beeps are not sounded).
BOOL MessageBeep(UINT type);

namespace win {

const std::vector<UINT>& Beeps();
void ClearBeeps();

} // namespace win

// ---- the active window ------------------------------------------------------------------
// The program's window that has the user's attention, or null.
HWND GetActiveWindow();
