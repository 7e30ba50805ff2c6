// Directory listings into list boxes, as LB_DIR and DlgDirList give them,
// through the DOS layer's find (so short names, hidden names and what the
// find passes over follow the search's rules).
//
// A listing holds the entries of a pattern ("c:\windows\*.*", or one
// relative to the current drive and directory) that the attributes ask
// for, each lower case: a file by its name, a subdirectory as "[name]"
// ("." is never listed, ".." is), and with DDL_DRIVES every present drive
// as "[-c-]". Plain files come unless DDL_EXCLUSIVE asks for the named
// kinds alone; hidden and system entries and subdirectories only when
// asked for.
#pragma once

#include "platform/text/text.h"
#include "platform/win/types.h"

#include <vector>

class TWindow;

inline constexpr UINT DDL_READWRITE = 0x0000;
inline constexpr UINT DDL_READONLY = 0x0001;
inline constexpr UINT DDL_HIDDEN = 0x0002;
inline constexpr UINT DDL_SYSTEM = 0x0004;
inline constexpr UINT DDL_DIRECTORY = 0x0010;
inline constexpr UINT DDL_ARCHIVE = 0x0020;
inline constexpr UINT DDL_DRIVES = 0x4000;
inline constexpr UINT DDL_EXCLUSIVE = 0x8000;

// wParam the attributes, lParam the pattern: the index of the last line
// added, LB_ERR when the pattern's directory does not exist.
inline constexpr UINT LB_DIR = 0x018D;

namespace framework {

// The lines of a listing in find order. False when the directory the
// pattern names does not exist (lines then empty).
bool DirectoryListing(const string& pattern, UINT attributes, std::vector<string>& lines);

} // namespace framework

// Fills list box listId of a window with the listing of pathPattern and moves
// into its directory. pathPattern is a directory ("c:\windows"), a pattern
// ("*.dls", "d:\apps\*.exe") or empty ("*.*"); it is changed to the file
// pattern alone. The directory (drive and all) becomes current; static
// staticId (0: none) shows the current directory in full, lower case.
// False, with nothing changed, when the directory does not exist.
bool DlgDirList(TWindow* window, string& pathPattern, int listId, int staticId, UINT attributes);

// The selected line of list box listId as a name: a directory's "name\",
// a drive's "c:", a file's name. True for a directory or a drive; false for
// a file, or with an empty name when nothing is selected.
bool DlgDirSelect(TWindow* window, string& name, int listId);
