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

} // namespace

void RegisterDialogResources()
{
    framework::RegisterDialogTemplate(kCancelDialog, kCancelTemplate);
}
