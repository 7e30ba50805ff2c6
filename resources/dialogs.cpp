// The dialog templates: caption, rectangle and font of each dialog and its
// controls, in dialog units.
#include "resources/dialogs.h"

#include "platform/framework/combo_box.h"
#include "platform/framework/dialog_template.h"
#include "platform/win/messages.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// 12200: no caption bar; the top line is set to the job's text.
const framework::DialogControl kCancelControls[] = {
    {kCancelDialogMessage, "STATIC", "", 2, 3, 134, 9, kChild | WS_GROUP | SS_CENTER},
    {-1, "STATIC", "", 10, 15, 119, 26, kChild | SS_GRAYFRAME},
    {-1, "STATIC", "Press the CANCEL button\nto discontinue processing", 15, 20, 108, 18, kChild | WS_GROUP | SS_CENTER},
    {IDCANCEL, "BUTTON", "Cancel", 44, 46, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};
const framework::DialogTemplate kCancelTemplate = {
    "", 0, 0, 139, 64, WS_POPUP | WS_VISIBLE | WS_DLGFRAME, "MS Sans Serif", 8, kCancelControls};

// 11300: Information on Executable; a right-aligned label and a value for
// each row.
constexpr DWORD kLabel = kChild | SS_RIGHT;
constexpr DWORD kValue = kChild | SS_LEFT;
const framework::DialogControl kInfoControls[] = {
    {-1, "STATIC", "Path Name:", 3, 6, 58, 8, kLabel},
    {kInfoPath, "STATIC", "n/a", 66, 6, 186, 8, kValue},
    {-1, "STATIC", "File Type:", 3, 17, 58, 8, kLabel},
    {kInfoType, "STATIC", "n/a", 66, 17, 186, 8, kValue},
    {-1, "STATIC", "File Description:", 3, 34, 58, 8, kLabel},
    {kInfoDescription, "STATIC", "n/a", 66, 34, 186, 8, kValue},
    {-1, "STATIC", "Product Name:", 3, 45, 58, 8, kLabel},
    {kInfoProduct, "STATIC", "n/a", 66, 45, 186, 8, kValue},
    {-1, "STATIC", "Company Name:", 3, 56, 58, 8, kLabel},
    {kInfoCompany, "STATIC", "n/a", 66, 56, 186, 8, kValue},
    {-1, "STATIC", "Copyright:", 3, 67, 58, 8, kLabel},
    {kInfoCopyright, "STATIC", "n/a", 66, 67, 186, 8, kValue},
    {-1, "STATIC", "Comments:", 3, 78, 58, 8, kLabel},
    {kInfoComments, "STATIC", "n/a", 66, 78, 186, 8, kValue},
    {IDOK, "BUTTON", "OK", 64, 101, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {998, "BUTTON", "&Help", 142, 101, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};
const framework::DialogTemplate kInfoTemplate = {
    "Information on Executable", 20, 36, 257, 119, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "MS Sans Serif", 8, kInfoControls};

// 12300: Choose Directories. The listing buffer 12304 is hidden, below
// the client area.
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
const framework::DialogControl kChooseDirectoriesControls[] = {
    {-1, "STATIC", "Current &Directory:", 6, 3, 89, 8, kChild | SS_LEFT},
    {kDirectoryTree, "LISTBOX", "", 6, 14, 98, 62,
     kChild | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {-1, "STATIC", "Current Dri&ve", 6, 79, 89, 8, kChild | SS_LEFT},
    {kDriveCombo, "COMBOBOX", "", 6, 91, 98, 75,
     kChild | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP},
    {-1, "STATIC", "&List of Directories to Search", 113, 3, 102, 8, kChild | SS_LEFT},
    {kSearchList, "LISTBOX", "", 113, 14, 126, 59, kChild | LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {kAddDirectory, "BUTTON", "&Add to List -->", 113, 77, 59, 14, kButton},
    {kDeleteDirectory, "BUTTON", "<-- Delete &Item", 180, 77, 59, 14, kButton},
    {IDOK, "BUTTON", "&OK", 113, 96, 50, 14, kButton},
    {IDCANCEL, "BUTTON", "&Cancel", 189, 96, 50, 14, kButton},
    {998, "BUTTON", "&Help", 189, 115, 50, 14, kButton},
    {kDirectoryBuffer, "LISTBOX", "", 83, 145, 94, 71, WS_CHILD | LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER},
};
const framework::DialogTemplate kChooseDirectoriesTemplate = {
    "Choose Directories", 18, 31, 245, 132, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "MS Sans Serif", 8, kChooseDirectoriesControls};

// 12100: Choose Multiple Drives, without a system menu.
constexpr DWORD kDriveListStyle = kChild | LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
const framework::DialogControl kChooseDrivesControls[] = {
    {-1, "STATIC", "Drive &List", 4, 4, 60, 8, kChild | SS_LEFT},
    {kDriveList, "LISTBOX", "", 4, 16, 99, 48, kDriveListStyle},
    {-1, "STATIC", "Drives &Selected", 109, 4, 60, 8, kChild | SS_LEFT},
    {kSelectedDrives, "LISTBOX", "", 109, 16, 99, 48, kDriveListStyle},
    {kAddDrive, "BUTTON", "&Add to List ->", 17, 78, 81, 14, kButton},
    {kRemoveDrive, "BUTTON", "<- &Delete From List", 116, 78, 81, 14, kButton},
    {IDOK, "BUTTON", "&OK", 17, 104, 50, 14, kButton},
    {IDCANCEL, "BUTTON", "&Cancel", 82, 104, 50, 14, kButton},
    {998, "BUTTON", "&Help", 147, 104, 50, 14, kButton},
};
const framework::DialogTemplate kChooseDrivesTemplate = {
    "Choose Multible Drives", 33, 41, 214, 124, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME, "MS Sans Serif", 8,
    kChooseDrivesControls};
// 11500: the archived files, the buttons down the right side.
const framework::DialogControl kTrashcanMaintControls[] = {
    {kTrashcanFilesLabel, "STATIC", "&Files", 6, 5, 40, 8, kChild | SS_LEFT},
    {kTrashcanList, "LISTBOX", "", 6, 16, 207, 118,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
    {kTrashcanRestore, "BUTTON", "&Restore File", 221, 16, 54, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {kTrashcanDelete, "BUTTON", "&Delete", 221, 36, 54, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {kTrashcanPurge, "BUTTON", "&Purge", 221, 56, 54, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {IDOK, "BUTTON", "D&one", 221, 100, 54, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {998, "BUTTON", "&Help", 221, 120, 54, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};
const framework::DialogTemplate kTrashcanMaintTemplate = {
    "Trashcan Maintenance", 0, 0, 281, 143, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "MS Sans Serif", 8, kTrashcanMaintControls};

// 11100: the radio buttons form one group of their own.
const framework::DialogControl kReportOptionsControls[] = {
    {kReportOptionFirst, "BUTTON", "Print &Filename List", 6, 7, 133, 12, kChild | BS_AUTORADIOBUTTON},
    {kReportOptionFirst + 1, "BUTTON", "Print F&ilename List with DLL's", 6, 19, 133, 12, kChild | BS_AUTORADIOBUTTON},
    {kReportOptionFirst + 2, "BUTTON", "Print &DLL in Use List", 6, 31, 133, 12, kChild | BS_AUTORADIOBUTTON},
    {kReportOptionFirst + 3, "BUTTON", "Print D&LL in Use List with EXE's", 6, 43, 133, 12, kChild | BS_AUTORADIOBUTTON},
    {kReportOptionFirst + 4, "BUTTON", "Print &Exception List", 6, 55, 133, 12, kChild | BS_AUTORADIOBUTTON},
    {kReportOptionFirst + 5, "BUTTON", "Print Formatted DLL Usage &Tree", 6, 67, 133, 12, kChild | BS_AUTORADIOBUTTON},
    {IDOK, "BUTTON", "&OK", 148, 8, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, "BUTTON", "&Cancel", 148, 26, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {998, "BUTTON", "&Help", 148, 45, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};
const framework::DialogTemplate kReportOptionsTemplate = {
    "Report Printing Options", 16, 33, 207, 87, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "MS Sans Serif", 8, kReportOptionsControls};

// 11200
const framework::DialogControl kExceptionOptionsControls[] = {
    {-1, "STATIC", "Check the Exceptions you want to display", 5, 6, 144, 8, kChild | SS_LEFT},
    {kExceptionOptionFirst, "BUTTON", "&Duplicate Programs and DLL's", 5, 17, 138, 12,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {kExceptionOptionFirst + 1, "BUTTON", "DLL &Found but Not Referenced", 5, 29, 138, 12,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {kExceptionOptionFirst + 2, "BUTTON", "DLL Referenced but &Not Found", 5, 41, 138, 12,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {kExceptionOptionFirst + 3, "BUTTON", "DLL's Defined in Confi&guration Files", 5, 53, 138, 12,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {kExceptionOptionFirst + 4, "BUTTON", "Pointer &Irregularities in Executable", 5, 65, 138, 12,
     kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
    {IDOK, "BUTTON", "&OK", 153, 6, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, "BUTTON", "&Cancel", 153, 24, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {998, "BUTTON", "&Help", 153, 42, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
};
const framework::DialogTemplate kExceptionOptionsTemplate = {
    "Exception Reporting Options", 25, 33, 210, 82, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "MS Sans Serif", 8, kExceptionOptionsControls};
// 11400: sizable; the list follows the dialog's size.
const framework::DialogControl kUsageTreeControls[] = {
    {-1, "STATIC", "&File Tree", 4, 41, 47, 8, kChild | SS_LEFT},
    {kUsageTreeList, "LISTBOX", "", 4, 53, 160, 159,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
    {kUsageTreeExplode, "BUTTON", "&Explode All", 22, 4, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {kUsageTreePrint, "BUTTON", "&Print", 22, 22, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {IDOK, "BUTTON", "&Done", 95, 4, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {998, "BUTTON", "&Help", 95, 22, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {kUsageTreeCount, "STATIC", "n/a", 134, 41, 30, 8, kChild | SS_RIGHT},
};
const framework::DialogTemplate kUsageTreeTemplate = {
    "Executable Usage Tree", 0, 0, 167, 213,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, "MS Sans Serif", 8,
    kUsageTreeControls};

// 22000: the version line is set when the box opens.
const framework::DialogControl kAboutControls[] = {
    {-1, "STATIC", "Quelbin", 5, 4, 194, 8, kChild | SS_CENTER | SS_NOPREFIX},
    {kAboutVersion, "STATIC", "Version", 5, 14, 194, 8, kChild | SS_CENTER | SS_NOPREFIX},
    {-1, "STATIC", "#1001", 2, 2, 0, 0, kChild | SS_ICON},
    {IDOK, "BUTTON", "OK", 82, 48, 40, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {-1, "STATIC", "", 26, 3, 152, 22, kChild | SS_GRAYFRAME},
};
const framework::DialogTemplate kAboutTemplate = {
    "About Quelbin", 12, 17, 204, 65, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "MS Sans Serif", 8, kAboutControls};

} // namespace

void RegisterDialogResources()
{
    framework::RegisterDialogTemplate(kCancelDialog, kCancelTemplate);
    framework::RegisterDialogTemplate(kInfoDialog, kInfoTemplate);
    framework::RegisterDialogTemplate(kChooseDirectoriesDialog, kChooseDirectoriesTemplate);
    framework::RegisterDialogTemplate(kChooseDrivesDialog, kChooseDrivesTemplate);
    framework::RegisterDialogTemplate(kTrashcanMaintDialog, kTrashcanMaintTemplate);
    framework::RegisterDialogTemplate(kReportOptionsDialog, kReportOptionsTemplate);
    framework::RegisterDialogTemplate(kExceptionOptionsDialog, kExceptionOptionsTemplate);
    framework::RegisterDialogTemplate(kUsageTreeDialog, kUsageTreeTemplate);
    framework::RegisterDialogTemplate(kAboutDialog, kAboutTemplate);
}
