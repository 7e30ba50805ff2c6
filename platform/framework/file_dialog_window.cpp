// The classic file dialog: its templates, its lists over the DOS find and
// its answer to OK.
#include "platform/framework/file_dialog_window.h"

#include "platform/dos/dos.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/controls.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/dir_list.h"
#include "platform/framework/edit.h"
#include "platform/framework/gdi.h"
#include "platform/framework/list_box.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include <algorithm>
#include <set>

namespace framework {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kListStyle = kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;

const DialogControl kControls[] = {
    {-1, "STATIC", "File &Name:", 6, 6, 76, 9, kChild},
    {kFileNameEdit, "EDIT", "", 6, 16, 90, 12, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {kFileList, "LISTBOX", "", 6, 32, 90, 68, kListStyle | LBS_SORT},
    {-1, "STATIC", "&Directories:", 110, 6, 92, 9, kChild},
    {kCurrentDirectory, "STATIC", "", 110, 18, 92, 9, kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {kDirectoryList, "LISTBOX", "", 110, 32, 92, 68, kListStyle},
    {-1, "STATIC", "List Files of &Type:", 6, 104, 90, 9, kChild},
    {kFileTypeBox, "COMBOBOX", "", 6, 114, 90, 36, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST},
    {-1, "STATIC", "Dri&ves:", 110, 104, 92, 9, kChild},
    {kDriveBox, "COMBOBOX", "", 110, 114, 92, 68,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT},
    {IDOK, "BUTTON", "OK", 208, 6, 50, 14, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, "BUTTON", "Cancel", 208, 24, 50, 14, kChild | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON},
};

constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DialogTemplate kOpenTemplate = {"Open", 36, 24, 264, 134, kDialogStyle, "MS Sans Serif", 8, kControls};
const DialogTemplate kSaveTemplate = {"Save As", 36, 24, 264, 134, kDialogStyle, "MS Sans Serif", 8, kControls};

void RegisterTemplates()
{
    static const bool registered = [] {
        RegisterDialogTemplate(kOpenDialogTemplate, kOpenTemplate);
        RegisterDialogTemplate(kSaveDialogTemplate, kSaveTemplate);
        return true;
    }();
    (void)registered;
}

UINT TemplateOf(FileDialogKind kind)
{
    RegisterTemplates();
    return kind == FileDialogKind::Open ? kOpenDialogTemplate : kSaveDialogTemplate;
}

bool HasWildcard(const string& name)
{
    return name.find_first_of("*?") != string::npos;
}

// The patterns of a field: separated by ";" (blanks around them dropped).
std::vector<string> SplitPatterns(const string& field)
{
    std::vector<string> patterns;
    std::size_t at = 0;
    while (at <= field.size()) {
        const std::size_t semicolon = std::min(field.find(';', at), field.size());
        const string one = text::Strip(field.substr(at, semicolon - at));
        if (!one.empty())
            patterns.push_back(text::ToLower(one));
        at = semicolon + 1;
    }
    return patterns;
}

// The directory part of a path and its last component.
void SplitLast(const string& path, string& directory, string& name)
{
    const std::size_t slash = path.find_last_of('\\');
    if (slash == string::npos) {
        directory.clear();
        name = path;
        return;
    }
    directory = path.substr(0, slash);
    // "c:\x" keeps the root's backslash.
    if (directory.size() == 2 && directory[1] == ':')
        directory += '\\';
    if (directory.empty())
        directory = "\\";
    name = path.substr(slash + 1);
}

string JoinPath(const string& directory, const string& name)
{
    return !directory.empty() && directory.back() == '\\' ? directory + name : directory + "\\" + name;
}

string DriveText(int drive)
{
    return string(1, static_cast<char>('a' + drive)) + ":";
}

} // namespace

DEFINE_EVENT_TABLE(TClassicFileDialog, TDialog)
    EV_LBN_SELCHANGE(kFileList, EvFileSelChange),
    EV_LBN_DBLCLK(kFileList, EvFileDblClk),
    EV_LBN_DBLCLK(kDirectoryList, EvDirectoryDblClk),
    EV_CBN_SELCHANGE(kFileTypeBox, EvTypeSelChange),
    EV_CBN_SELCHANGE(kDriveBox, EvDriveSelChange),
    EV_WM_CTLCOLOR,
END_EVENT_TABLE;

TClassicFileDialog::TClassicFileDialog(TWindow* parent, FileDialogKind kind, TOpenSaveDialog::TData& data)
    : TDialog(parent, TemplateOf(kind)), Kind(kind), Data(data), Filters(SplitFilter(data.Filter))
{
    Name = new TEdit(this, kFileNameEdit);
    Files = new TListBox(this, kFileList);
    Directories = new TListBox(this, kDirectoryList);
    Current = new TStatic(this, kCurrentDirectory);
    Types = new TComboBox(this, kFileTypeBox);
    Drives = new TComboBox(this, kDriveBox);
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
    StartDrive = dos::GetCurrentDrive();
    dos::GetCurrentPath(StartDrive, StartDirectory);
}

TClassicFileDialog::~TClassicFileDialog()
{
    Destroy();
    delete FaceBrush;
    // The current directory moves with the dialog unless the flags keep it.
    if (Data.Flags & OFN_NOCHANGEDIR) {
        dos::SetCurrentDrive(StartDrive);
        dos::SetCurrentDirectory(StartDirectory);
    }
}

void TClassicFileDialog::SetupWindow()
{
    TDialog::SetupWindow();
    CentreOnParent();
    for (const FilterEntry& entry : Filters)
        Types->AddString(entry.Description.c_str());
    const int index = Filters.empty() ? -1 : std::clamp(Data.FilterIndex, 1, static_cast<int>(Filters.size())) - 1;
    Types->SetSelIndex(index);
    Pattern = index >= 0 ? Filters[static_cast<std::size_t>(index)].Patterns : "*.*";

    FillDrives();
    string start = Data.InitialDir.empty() ? StartDirectory : dos::FullPath(Data.InitialDir);
    if (!MoveTo(start))
        MoveTo(StartDirectory);
    Name->SetText(Data.FileName.empty() ? Pattern.c_str() : Data.FileName.c_str());
    Name->SetSelection(0, -1);
}

HBRUSH TClassicFileDialog::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (ctlType == CTLCOLOR_DLG)
        return *FaceBrush;
    if (ctlType == CTLCOLOR_STATIC) {
        ::SetBkColor(dc, FaceColor);
        return *FaceBrush;
    }
    return TDialog::EvCtlColor(dc, child, ctlType);
}

std::vector<string> TClassicFileDialog::Patterns() const
{
    std::vector<string> patterns = SplitPatterns(Pattern);
    if (patterns.empty())
        patterns.push_back("*.*");
    return patterns;
}

bool TClassicFileDialog::MoveTo(const string& directory)
{
    const string full = dos::FullPath(directory);
    if (full.size() < 2 || full[1] != ':' || !dos::IsDirectory(full))
        return false;
    const int drive = text::AnsiLower(full[0]) - 'a';
    if (!dos::SetCurrentDrive(drive) || !dos::SetCurrentDirectory(full))
        return false;
    if (!dos::GetCurrentPath(drive, CurrentDirectory))
        CurrentDirectory = full;
    Current->SetText(CurrentDirectory.c_str());
    Drives->SelectString(DriveText(drive).c_str(), -1);
    FillFiles();
    FillDirectories();
    return true;
}

void TClassicFileDialog::FillFiles()
{
    std::set<string> names;
    for (const string& pattern : Patterns()) {
        std::vector<string> lines;
        DirectoryListing(JoinPath(CurrentDirectory, pattern), DDL_READWRITE | DDL_READONLY | DDL_ARCHIVE, lines);
        names.insert(lines.begin(), lines.end());
    }
    Files->ClearList();
    for (const string& name : names)
        Files->AddString(name.c_str());
}

void TClassicFileDialog::FillDirectories()
{
    Directories->ClearList();
    DirectoryPaths.clear();
    // The path from the root down, then the folders below the current one.
    string path = CurrentDirectory.substr(0, 3);
    int level = 0;
    const auto add = [&](const string& shown, const string& full, int depth) {
        const string line = string(static_cast<std::size_t>(depth) * 2, ' ') + shown;
        const int at = Directories->AddString(line.c_str());
        if (at >= 0) {
            Directories->SetItemData(at, static_cast<DWORD>(DirectoryPaths.size()));
            DirectoryPaths.push_back(full);
        }
        return at;
    };
    int current = add(path, path, level);
    std::size_t at = 3;
    while (at < CurrentDirectory.size()) {
        const std::size_t slash = std::min(CurrentDirectory.find('\\', at), CurrentDirectory.size());
        const string part = CurrentDirectory.substr(at, slash - at);
        path = JoinPath(path, part);
        current = add(part, path, ++level);
        at = slash + 1;
    }
    std::vector<string> lines;
    DirectoryListing(JoinPath(CurrentDirectory, "*.*"), DDL_DIRECTORY | DDL_EXCLUSIVE, lines);
    for (const string& line : lines) {
        if (line.size() < 3 || line.front() != '[' || line == "[..]")
            continue;
        const string name = line.substr(1, line.size() - 2);
        add(name, JoinPath(CurrentDirectory, name), level + 1);
    }
    Directories->SetSelIndex(current);
}

void TClassicFileDialog::FillDrives()
{
    Drives->ClearList();
    for (int drive = 0; drive < 26; ++drive)
        if (dos::DrivePresent(drive))
            Drives->AddString(DriveText(drive).c_str());
}

void TClassicFileDialog::EvFileSelChange()
{
    const int line = Files->GetSelIndex();
    if (line >= 0) {
        Name->SetText(Files->GetString(line).c_str());
        Name->SetSelection(0, -1);
    }
}

void TClassicFileDialog::EvFileDblClk()
{
    EvFileSelChange();
    CmOk();
}

void TClassicFileDialog::EvDirectoryDblClk()
{
    const int line = Directories->GetSelIndex();
    if (line < 0)
        return;
    const DWORD index = Directories->GetItemData(line);
    if (index < DirectoryPaths.size())
        MoveTo(DirectoryPaths[index]);
    Name->SetText(Pattern.c_str());
}

void TClassicFileDialog::EvTypeSelChange()
{
    const int index = Types->GetSelIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= Filters.size())
        return;
    Pattern = Filters[static_cast<std::size_t>(index)].Patterns;
    Name->SetText(Pattern.c_str());
    FillFiles();
}

void TClassicFileDialog::EvDriveSelChange()
{
    const int index = Drives->GetSelIndex();
    if (index < 0)
        return;
    const string drive = Drives->GetString(index);
    string path;
    if (drive.size() < 2 || !dos::GetCurrentPath(text::AnsiLower(drive[0]) - 'a', path) || !MoveTo(path)) {
        MessageBox((drive + "\nThe drive cannot be read.").c_str(), GetCaption(), MB_OK | MB_ICONEXCLAMATION);
        Drives->SelectString(DriveText(dos::GetCurrentDrive()).c_str(), -1);
    }
}

void TClassicFileDialog::CmOk()
{
    string typed = text::Strip(Name->GetText());
    if (typed.empty())
        return;
    std::replace(typed.begin(), typed.end(), '/', '\\');
    const string full = dos::FullPath(typed);
    string directory, name;
    SplitLast(full, directory, name);

    if (HasWildcard(name)) {
        // A pattern: its directory becomes current and the files follow it.
        if (directory != CurrentDirectory && !MoveTo(directory)) {
            MessageBox((typed + "\nThe path cannot be found.").c_str(), GetCaption(), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        Pattern = text::ToLower(name);
        Name->SetText(Pattern.c_str());
        FillFiles();
        return;
    }
    if (dos::IsDirectory(full)) {
        MoveTo(full);
        Name->SetText(Pattern.c_str());
        return;
    }
    Accept(full);
}

bool TClassicFileDialog::Accept(string path)
{
    string directory, name;
    SplitLast(path, directory, name);
    if (name.find('.') == string::npos && !Data.DefExt.empty())
        path += "." + text::ToLower(Data.DefExt);
    const UINT warning = MB_OK | MB_ICONEXCLAMATION;
    if (!dos::IsDirectory(directory)) {
        MessageBox((path + "\nThe path cannot be found.\nCheck the path and try again.").c_str(),
                   GetCaption(), warning);
        return false;
    }
    const bool exists = dos::Exists(path);
    if (Kind == FileDialogKind::Open && (Data.Flags & OFN_FILEMUSTEXIST) && !exists) {
        MessageBox((path + "\nThe file cannot be found.\nCheck the file name and try again.").c_str(),
                   GetCaption(), warning);
        return false;
    }
    if (Kind == FileDialogKind::Save && (Data.Flags & OFN_OVERWRITEPROMPT) && exists
        && MessageBox((path + " already exists.\nDo you want to replace it?").c_str(), GetCaption(),
                      MB_YESNO | MB_ICONEXCLAMATION)
               != IDYES)
        return false;
    Data.FileName = text::ToLower(path);
    const int type = Types->GetSelIndex();
    if (type >= 0)
        Data.FilterIndex = type + 1;
    EndDialog(IDOK);
    return true;
}

} // namespace framework
