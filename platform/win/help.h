// The help engine. Every call is recorded for tests; a help document is
// opened only when one is installed beside the program (the help file's name
// with ".html"); without one, a call shows a box saying the help file cannot
// be found and fails.
#pragma once

#include "platform/text/text.h"
#include "platform/win/types.h"

#include <cstdint>
#include <functional>
#include <vector>

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_SETINDEX = 0x0005;
inline constexpr UINT HELP_KEY = 0x0101;
inline constexpr UINT HELP_COMMAND = 0x0102;
inline constexpr UINT HELP_PARTIALKEY = 0x0105;

// data is a context number, or for the key commands a pointer to the key
// text. Returns TRUE when the document was opened (HELP_QUIT: always).
BOOL WinHelp(HWND owner, const char* helpFile, UINT command, std::uintptr_t data);

namespace win {

struct HelpCall {
    HWND Owner = nullptr;
    string File;
    UINT Command = 0;
    std::uintptr_t Data = 0;
    string Key;        // the key text of HELP_KEY and HELP_PARTIALKEY
};

const std::vector<HelpCall>& HelpCalls();
void ClearHelpCalls();

// Opens a help document's URL (file:..., with "#context" for HELP_CONTEXT);
// true when it was opened. The system's URL handler unless a test installs
// its own; an empty one brings the system's back. Returns the one replaced.
using HelpOpener = std::function<bool(const string& url)>;
HelpOpener SetHelpOpener(HelpOpener opener);

} // namespace win
