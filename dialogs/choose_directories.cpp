// Choose Directories: the directory tree of the current drive, the drive
// combo and the list of directories to search.
#include "dialogs/choose_directories.h"

#include "dialogs/dialog_conventions.h"
#include "platform/dos/dos.h"
#include "platform/framework/dir_list.h"
#include "platform/win/cursor.h"
#include "platform/win/system.h"
#include "resources/dialogs.h"

#include <algorithm>

namespace {

constexpr UINT kAcceptCursor = 1101;
constexpr UINT kRefuseCursor = 1102;
constexpr COLORREF kTransparent = RGB(0, 0, 255);
constexpr UINT kDirectoriesOnly = DDL_EXCLUSIVE | DDL_DIRECTORY;

// The drive a text names by its first letter and a colon ("c:\windows",
// "d:  label"), or -1 when it names none.
int DriveOf(const string& text)
{
    if (text.size() < 2 || text[1] != ':')
        return -1;
    const char letter = text::ToLower(text.substr(0, 1))[0];
    return letter >= 'a' && letter <= 'z' ? letter - 'a' : -1;
}

// The current directory of the current drive in full, "" when it cannot
// be read.
string CurrentPath()
{
    std::string path;
    return dos::GetCurrentPath(dos::GetCurrentDrive(), path) ? path : string();
}

// Whether a list holds more lines than it shows, so that it can scroll.
bool CanScroll(const TListBox& list)
{
    const int height = list.GetItemHeight();
    return height > 0 && list.GetCount() * height > list.GetClientRect().Height();
}

} // namespace

// ---- the drive combo ---------------------------------------------------------------------

TODComboBox::TODComboBox(ChooseDirectories* dialog, int resourceId, UINT, TModule* module)
    : TComboBox(dialog, resourceId, module), Dialog(dialog)
{
}

void TODComboBox::ODADrawEntire(DRAWITEMSTRUCT& draw)
{
    Dialog->DrawItem(draw, true);
}

void TODComboBox::ODAFocus(DRAWITEMSTRUCT& draw)
{
    Dialog->DrawItem(draw, true);
}

void TODComboBox::ODASelect(DRAWITEMSTRUCT& draw)
{
    Dialog->DrawItem(draw, true);
}

// ---- the dialog ------------------------------------------------------------------------------

DEFINE_EVENT_TABLE(ChooseDirectories, TDialog)
    EV_COMMAND(IDOK, CmOk),
    EV_LBN_DBLCLK(kDirectoryTree, EvTreeDblClk),
    EV_CBN_SELCHANGE(kDriveCombo, EvDriveChange),
    EV_WM_CTLCOLOR,
    EV_WM_DRAWITEM,
    EV_WM_MEASUREITEM,
    EV_WM_SIZE,
    EV_LBN_DBLCLK(kSearchList, EvSearchListDblClk),
    EV_COMMAND(998, CmHelp),
    EV_COMMAND(kAddDirectory, CmAdd),
    EV_COMMAND(kDeleteDirectory, CmDelete),
    EV_MESSAGE(WM_DROP, EvDrop),
END_EVENT_TABLE;

ChooseDirectories::ChooseDirectories(TWindow* parent, TStringArray* directories, UINT resId, TModule* module)
    : TDialog(parent, resId, module), Directories(directories)
{
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
    DirectoryTree = new TDragListBox(this, kDirectoryTree, new TCursor(GetModule(), kAcceptCursor),
                                     new TCursor(GetModule(), kRefuseCursor), 1, "VexCDQueryReceive", 0, 0);
    SearchList = new TDragListBox(this, kSearchList, new TCursor(GetModule(), kAcceptCursor),
                                  new TCursor(GetModule(), kRefuseCursor), 0, "VexCDQueryReceive", 0, 1);
    DriveCombo = new TODComboBox(this, kDriveCombo, 0, nullptr);
    DirectoryBuffer = new TListBox(this, kDirectoryBuffer);
    for (int i = 0; i < 5; ++i)
        DriveBitmaps[i] = new TBitmap(GetModule(), static_cast<UINT>(2 + i));
    for (int i = 0; i < 3; ++i)
        RowBitmaps[i] = new TBitmap(GetModule(), static_cast<UINT>(10 + i));
    Disks = new DiskInformation;
}

ChooseDirectories::~ChooseDirectories()
{
    Destroy();
    delete FaceBrush;
    for (TBitmap* bitmap : DriveBitmaps)
        delete bitmap;
    for (TBitmap* bitmap : RowBitmaps)
        delete bitmap;
    delete Disks;
}

void ChooseDirectories::SetupWindow()
{
    TDialog::SetupWindow();
    CentreOnParent();
    const int count = Directories ? static_cast<int>(Directories->GetItemsInContainer()) : 0;
    if (count >= 1) {
        // Changing the directory of a path on another drive sets only that
        // drive's directory: the drive is made current after it.
        const string first = (*Directories)[0];
        const int drive = dos::GetCurrentDrive();
        if (dos::SetCurrentDirectory(first)) {
            if (const int named = DriveOf(first); named >= 0)
                dos::SetCurrentDrive(named);
        } else {
            dos::SetCurrentDrive(drive);
        }
    }
    // A single entry is only where the tree starts.
    if (count >= 2)
        for (int i = 0; i < count; ++i)
            SearchList->AddString((*Directories)[i].c_str());
    FillDrives();
    FillTree(DirectoryTree, DirectoryBuffer, CurrentPath());
}

void ChooseDirectories::FillDrives()
{
    DriveCombo->ClearList();
    const TStringArray& drives = *Disks->Refresh();
    const int count = Disks->DriveCount();
    const int current = dos::GetCurrentDrive();
    for (int i = 0; i < count && i < static_cast<int>(drives.GetItemsInContainer()); ++i) {
        const int drive = DriveOf(drives[i]);
        if (drive < 0)
            continue;
        const int type = Disks->DriveType(drive);
        if (type < DiskInformation::Removable)
            continue;
        const string line = text::Format("%c:  ", 'a' + drive) + Disks->VolumeName(drive);
        const int index = DriveCombo->AddString(line.c_str());
        if (index < 0)
            continue;
        DriveCombo->SetItemData(index, DriveItemData{static_cast<uint16_t>(drive), static_cast<uint16_t>(type)}.Packed());
        if (drive == current)
            DriveCombo->SetSelIndex(index);
    }
}

void ChooseDirectories::FillTree(TListBox* tree, TListBox* buffer, const string& directory)
{
    if (!tree || !buffer || directory.empty())
        return;
    string path = directory;
    if (path.back() == '\\')
        path.pop_back();
    tree->SetRedraw(false);
    tree->ClearList();
    buffer->ClearList();
    text::ToLowerInPlace(path);
    tree->SetWindowText(path.c_str());
    const string pattern = path + "\\*.*";

    // The rows from the root down: "c:\", then each name; the last is the
    // current directory.
    std::vector<string> rows;
    const auto firstSlash = path.find('\\');
    if (firstSlash == string::npos) {
        rows.push_back(path + "\\");
    } else {
        rows.push_back(path.substr(0, firstSlash + 1));
        std::size_t start = firstSlash + 1;
        while (start <= path.size()) {
            const auto slash = path.find('\\', start);
            rows.push_back(path.substr(start, slash == string::npos ? string::npos : slash - start));
            if (slash == string::npos)
                break;
            start = slash + 1;
        }
    }
    const int current = static_cast<int>(rows.size()) - 1;
    for (int i = 0; i <= current; ++i) {
        const int row = tree->AddString(rows[static_cast<std::size_t>(i)].c_str());
        const uint16_t kind = i < current ? DirectoryRowData::rkAncestor : DirectoryRowData::rkCurrent;
        tree->SetItemData(row, DirectoryRowData{static_cast<uint16_t>(i), kind}.Packed());
    }

    buffer->SendMessage(LB_DIR, kDirectoriesOnly, reinterpret_cast<LPARAM>(pattern.c_str()));
    for (int i = 0; i < buffer->GetCount(); ++i) {
        const string line = buffer->GetString(i);
        // "[.]" and "[..]" are not subdirectories.
        if (line.size() < 3 || line[1] == '.')
            continue;
        const int row = tree->AddString(line.substr(1, line.size() - 2).c_str());
        tree->SetItemData(row, DirectoryRowData{static_cast<uint16_t>(current + 1), DirectoryRowData::rkSubdirectory}.Packed());
    }
    tree->SetRedraw(true);
    tree->Invalidate(true);
    if (CanScroll(*tree))
        tree->SetTopIndex(std::max(current - 1, 0));
    tree->SetSelIndex(current);
}

string ChooseDirectories::RowPath(int row) const
{
    string path;
    const uint16_t level = DirectoryRowData::Of(DirectoryTree->GetItemData(row)).RowLevel;
    for (int i = 0; i <= row; ++i) {
        if (DirectoryRowData::Of(DirectoryTree->GetItemData(i)).RowLevel >= level && i != row)
            continue;
        path += DirectoryTree->GetString(i);
        if (i != 0 && i != row)
            path += "\\";
    }
    return path;
}

void ChooseDirectories::EvTreeDblClk()
{
    const int selected = DirectoryTree->GetSelIndex();
    if (selected < 0)
        return;
    const DirectoryRowData row = DirectoryRowData::Of(DirectoryTree->GetItemData(selected));
    if (row.RowKind == DirectoryRowData::rkCurrent)
        return;
    // A subdirectory by its name below the current directory; an ancestor
    // by its whole path.
    const string target =
        row.RowKind == DirectoryRowData::rkSubdirectory ? DirectoryTree->GetString(selected) : RowPath(selected);
    if (!dos::SetCurrentDirectory(target))
        return;
    FillTree(DirectoryTree, DirectoryBuffer, CurrentPath());
}

void ChooseDirectories::EvDriveChange()
{
    const string line = DriveCombo->GetString(DriveCombo->GetSelIndex());
    const int previous = dos::GetCurrentDrive();
    const int drive = DriveOf(line);
    std::string path;
    if (drive >= 0 && dos::SetCurrentDrive(drive) && dos::GetCurrentPath(drive, path)) {
        FillTree(DirectoryTree, DirectoryBuffer, path);
        DirectoryTree->SetTopIndex(0);
        return;
    }
    // No medium, or no drive: back to the drive before, without a word.
    dos::SetCurrentDrive(previous);
    DriveCombo->SelectString(text::Format("%c:", 'a' + previous).c_str(), -1);
}

void ChooseDirectories::CmAdd()
{
    const int selected = DirectoryTree->GetSelIndex();
    if (selected < 0)
        return;
    const string path = RowPath(selected);
    for (int i = 0; i < SearchList->GetCount(); ++i)
        if (SearchList->GetString(i) == path)
            return;
    SearchList->AddString(path.c_str());
}

void ChooseDirectories::CmDelete()
{
    const int selected = SearchList->GetSelIndex();
    if (selected >= 0)
        SearchList->DeleteString(selected);
}

void ChooseDirectories::EvSearchListDblClk()
{
    CmDelete();
}

LRESULT ChooseDirectories::EvDrop(WPARAM, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const TDropInfo*>(lParam);
    if (info && info->Source == DirectoryTree && info->Target == SearchList && info->Index >= 0)
        SendMessage(WM_COMMAND, MAKEWPARAM(kAddDirectory, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(kAddDirectory)));
    return 0;
}

void ChooseDirectories::CmOk()
{
    Directories->Flush();
    if (SearchList->GetCount() == 0) {
        string shown = text::ToLower(DirectoryTree->GetWindowText());
        if (shown.size() == 2 && shown[1] == ':')
            shown += "\\";
        Directories->Add(shown);
    } else {
        for (int i = 0; i < SearchList->GetCount(); ++i)
            Directories->Add(SearchList->GetString(i));
    }
    TDialog::CmOk();
}

void ChooseDirectories::CmHelp()
{
    dialog_conventions::ShowHelp(*this, 24342);
}

HBRUSH ChooseDirectories::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (HBRUSH brush = dialog_conventions::FaceColors(FaceBrush, FaceColor, dc, ctlType))
        return brush;
    return TDialog::EvCtlColor(dc, child, ctlType);
}

// ---- drawing ----------------------------------------------------------------------------------

void ChooseDirectories::EvMeasureItem(UINT, MEASUREITEMSTRUCT& measure)
{
    TClientDC dc(GetHandle());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(metrics);
    measure.itemHeight = static_cast<UINT>(std::max(metrics.tmHeight, DriveBitmaps[0]->Height()));
}

void ChooseDirectories::EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& draw)
{
    DrawItem(draw, ctrlId == static_cast<UINT>(kDriveCombo));
}

void ChooseDirectories::DrawItem(DRAWITEMSTRUCT& draw, bool comboForm)
{
    if (draw.itemID < 0)
        return;
    string text;
    int indent = 0;
    const TBitmap* bitmap = nullptr;
    if (comboForm) {
        text = DriveCombo->GetString(draw.itemID);
        const DriveItemData data = DriveItemData::Of(DriveCombo->GetItemData(draw.itemID));
        if (data.Type >= 2 && data.Type <= 6)
            bitmap = DriveBitmaps[data.Type - 2];
    } else {
        text = DirectoryTree->GetString(draw.itemID);
        const DirectoryRowData row = DirectoryRowData::Of(draw.itemData);
        indent = (row.RowLevel + 1) * 4;
        if (row.RowKind >= 10 && row.RowKind <= 12)
            bitmap = RowBitmaps[row.RowKind - 10];
    }
    TDC dc(draw.hDC);
    const TRect rect(draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.bottom);
    if (draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const bool selected = (draw.itemState & ODS_SELECTED) != 0;
        COLORREF oldText = 0;
        COLORREF oldBack = 0;
        if (selected) {
            oldText = dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
            oldBack = dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        }
        const int width = bitmap ? bitmap->Width() : 16;
        dc.ExtTextOut(rect.left + indent + width + 4, rect.top, ETO_OPAQUE, &rect, text.c_str());
        DrawTransparentBitmap(dc, rect.left + indent, rect.top, bitmap, kTransparent);
        if (selected) {
            dc.SetTextColor(oldText);
            dc.SetBkColor(oldBack);
        }
    }
    if ((draw.itemAction & ODA_FOCUS) || (draw.itemState & ODS_FOCUS))
        dc.DrawFocusRect(rect);
}

void ChooseDirectories::Paint(TDC& dc, bool erase, TRect& rect)
{
    DriveCombo->HideList();
    TDialog::Paint(dc, erase, rect);
}

void ChooseDirectories::EvSize(UINT, const TSize&)
{
    DriveCombo->HideList();
}
