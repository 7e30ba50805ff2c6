// The dialog templates: caption, rectangle and font of each dialog and its
// controls, in dialog units.
#include "resources/dialogs.h"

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

} // namespace

void RegisterDialogResources()
{
    framework::RegisterDialogTemplate(kCancelDialog, kCancelTemplate);
    framework::RegisterDialogTemplate(kInfoDialog, kInfoTemplate);
}
