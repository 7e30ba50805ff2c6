// Directory listings: the find's entries as list-box lines, and the dialog
// calls that fill a list and move into its directory.
#include "platform/framework/dir_list.h"

#include "platform/dos/dos.h"
#include "platform/framework/window.h"

namespace {

constexpr unsigned kFindKinds = dos::AttrReadOnly | dos::AttrHidden | dos::AttrSystem | dos::AttrDirectory |
                                dos::AttrArchive;

// Whether an exclusive listing keeps a file: it has one of the file kinds
// asked for; with no kind asked for at all, it has none of read-only,
// hidden and system.
bool KeepsFile(unsigned wanted, unsigned attrib)
{
    if (wanted)
        return (attrib & wanted & ~static_cast<unsigned>(dos::AttrDirectory)) != 0;
    return (attrib & (dos::AttrReadOnly | dos::AttrHidden | dos::AttrSystem)) == 0;
}

bool HasWildcard(const string& text)
{
    return text.find_first_of("*?") != string::npos;
}

// The current directory of the current drive, "" when it cannot be read.
string CurrentPath()
{
    std::string path;
    return dos::GetCurrentPath(dos::GetCurrentDrive(), path) ? path : string();
}

// Makes a full path ("c:\dir" or "c:\") the current directory and its
// drive the current drive; false, nothing changed, when it cannot be.
bool EnterDirectory(const string& full)
{
    if (full.size() < 3 || full[0] < 'a' || full[0] > 'z' || full[1] != ':')
        return false;
    const int drive = full[0] - 'a';
    if (!dos::DrivePresent(drive) || !dos::SetCurrentDirectory(full))
        return false;
    return dos::SetCurrentDrive(drive);
}

} // namespace

namespace framework {

bool DirectoryListing(const string& pattern, UINT attributes, std::vector<string>& lines)
{
    lines.clear();
    const unsigned wanted = attributes & kFindKinds;
    const bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    dos::FindData data;
    int result = dos::FindFirst(pattern, wanted, data);
    if (result != 0 && result != dos::ErrFileNotFound && result != dos::ErrNoMoreFiles) {
        dos::FindClose(data);
        return false;
    }
    for (; result == 0; result = dos::FindNext(data)) {
        const string name = text::ToLower(text::FieldText(data.Name, sizeof data.Name));
        if (data.Attrib & dos::AttrDirectory) {
            if (name != ".")
                lines.push_back("[" + name + "]");
        } else if (!exclusive || KeepsFile(wanted, data.Attrib)) {
            lines.push_back(name);
        }
    }
    dos::FindClose(data);
    if (attributes & DDL_DRIVES) {
        for (int drive = 0; drive < 26; ++drive)
            if (dos::DrivePresent(drive))
                lines.push_back(string("[-") + static_cast<char>('a' + drive) + "-]");
    }
    return true;
}

} // namespace framework

bool DlgDirList(TWindow* window, string& pathPattern, int listId, int staticId, UINT attributes)
{
    string given = pathPattern.empty() ? string("*.*") : pathPattern;
    for (char& c : given)
        if (c == '/')
            c = '\\';
    string directory;
    string pattern = given;
    if (!HasWildcard(given) && dos::IsDirectory(given)) {
        directory = given;
        pattern = "*.*";
    } else if (const auto cut = given.find_last_of("\\:"); cut != string::npos) {
        directory = given.substr(0, cut + 1);
        pattern = given.substr(cut + 1);
        if (pattern.empty())
            pattern = "*.*";
    }
    if (!directory.empty() && !EnterDirectory(dos::FullPath(directory)))
        return false;
    const string current = CurrentPath();
    if (current.empty())
        return false;
    if (window && listId) {
        const string full = current + (current.back() == '\\' ? "" : "\\") + pattern;
        window->SendDlgItemMessage(listId, LB_RESETCONTENT);
        window->SendDlgItemMessage(listId, LB_DIR, attributes, reinterpret_cast<LPARAM>(full.c_str()));
    }
    if (window && staticId)
        if (TWindow* label = window->ChildWithId(staticId))
            label->SetWindowText(current.c_str());
    pathPattern = pattern;
    return true;
}

bool DlgDirSelect(TWindow* window, string& name, int listId)
{
    name.clear();
    if (!window)
        return false;
    const auto selected = static_cast<int>(window->SendDlgItemMessage(listId, LB_GETCURSEL));
    const auto length = static_cast<int>(window->SendDlgItemMessage(listId, LB_GETTEXTLEN, static_cast<WPARAM>(selected)));
    if (selected < 0 || length < 0)
        return false;
    string line(static_cast<std::size_t>(length) + 1, '\0');
    window->SendDlgItemMessage(listId, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(length));
    if (line.size() == 5 && line.compare(0, 2, "[-") == 0 && line.compare(3, 2, "-]") == 0) {
        name = string(1, line[2]) + ":";
        return true;
    }
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        name = line.substr(1, line.size() - 2) + "\\";
        return true;
    }
    name = line;
    return false;
}
