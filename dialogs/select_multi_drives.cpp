// Choose Multiple Drives: the drives not chosen and the chosen ones.
#include "dialogs/select_multi_drives.h"

#include "dialogs/dialog_conventions.h"
#include "engine/disk_information.h"
#include "platform/win/cursor.h"
#include "platform/win/message_box.h"
#include "platform/win/system.h"
#include "resources/dialogs.h"

namespace {

constexpr UINT kAcceptCursor = 1101;
constexpr UINT kRefuseCursor = 1102;

TDragListBox* DriveBox(TDialog* dialog, int id)
{
    return new TDragListBox(dialog, id, new TCursor(dialog->GetModule(), kAcceptCursor),
                            new TCursor(dialog->GetModule(), kRefuseCursor), 1, "VexMDQueryReceive", 1, 0);
}

bool IsDriveLetter(char c)
{
    return c >= 'a' && c <= 'z';
}

} // namespace

DEFINE_EVENT_TABLE(SelectMultiDrives, TDialog)
    EV_COMMAND(kAddDrive, CmAddDrive),
    EV_COMMAND(kRemoveDrive, CmRemoveDrive),
    EV_LBN_DBLCLK(kDriveList, EvDriveListDblClk),
    EV_LBN_DBLCLK(kSelectedDrives, EvSelectedListDblClk),
    EV_WM_CTLCOLOR,
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(998, CmHelp),
END_EVENT_TABLE;

SelectMultiDrives::SelectMultiDrives(TWindow* parent, TStringArray* drives, UINT resId, TModule* module)
    : TDialog(parent, resId, module), Drives(drives)
{
    DriveList = DriveBox(this, kDriveList);
    SelectedList = DriveBox(this, kSelectedDrives);
    FaceColor = GetSysColor(COLOR_BTNFACE);
    FaceBrush = new TBrush(FaceColor);
}

SelectMultiDrives::~SelectMultiDrives()
{
    Destroy();
    delete FaceBrush;
}

void SelectMultiDrives::SetupWindow()
{
    TDialog::SetupWindow();
    CentreOnParent();
    // The volume texts line up at one tab stop.
    const int stops[1] = {12};
    DriveList->SetTabStops(1, stops);
    SelectedList->SetTabStops(1, stops);

    DiskInformation disks;
    disks.Refresh();
    TStringArray lines(26, 0, 1);
    disks.DriveDescriptions(&lines, 1);
    // An entry names its drive by its first letter, whatever follows.
    bool chosen[26] = {};
    if (Drives)
        for (const string& entry : *Drives)
            if (!entry.empty() && IsDriveLetter(entry[0]))
                chosen[entry[0] - 'a'] = true;
    for (const string& line : lines) {
        const bool selected = !line.empty() && IsDriveLetter(line[0]) && chosen[line[0] - 'a'];
        (selected ? SelectedList : DriveList)->AddString(line.c_str());
    }
}

void SelectMultiDrives::MoveLine(TListBox& from, TListBox& to)
{
    const int selected = from.GetSelIndex();
    if (selected < 0)
        return;
    const string line = from.GetString(selected);
    from.DeleteString(selected);
    to.AddString(line.c_str());
}

void SelectMultiDrives::CmAddDrive()
{
    MoveLine(*DriveList, *SelectedList);
}

void SelectMultiDrives::CmRemoveDrive()
{
    MoveLine(*SelectedList, *DriveList);
}

void SelectMultiDrives::EvDriveListDblClk()
{
    CmAddDrive();
}

void SelectMultiDrives::EvSelectedListDblClk()
{
    CmRemoveDrive();
}

HBRUSH SelectMultiDrives::EvCtlColor(HDC dc, HWND child, UINT ctlType)
{
    if (HBRUSH brush = dialog_conventions::FaceColors(FaceBrush, FaceColor, dc, ctlType))
        return brush;
    return TDialog::EvCtlColor(dc, child, ctlType);
}

void SelectMultiDrives::CmOk()
{
    if (SelectedList->GetCount() == 0) {
        // No caption of its own: the system's default.
        ::MessageBox(GetHandle(), "No drives selected", nullptr, MB_OK);
        return;
    }
    Drives->Flush();
    for (int i = 0; i < SelectedList->GetCount(); ++i)
        Drives->Add(SelectedList->GetString(i).substr(0, 2));
    TDialog::CmOk();
}

void SelectMultiDrives::CmHelp()
{
    dialog_conventions::ShowHelp(*this, 24343);
}
