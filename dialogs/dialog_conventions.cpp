// The dialogs' shared conventions: centring, face colours and help.
#include "dialogs/dialog_conventions.h"

#include "app/application.h"
#include "platform/framework/geometry.h"
#include "platform/win/help.h"

namespace dialog_conventions {

void CentreOnParent(TDialog& dialog)
{
    const TWindow* parent = dialog.GetParent();
    if (!parent)
        return;
    const TRect outer = parent->GetWindowRect();
    const TRect own = dialog.GetWindowRect();
    const int x = outer.left + outer.Width() / 2 - own.Width() / 2;
    const int y = outer.top + outer.Height() / 2 - own.Height() / 2;
    dialog.SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

HBRUSH FaceColors(const TBrush* faceBrush, COLORREF faceColor, HDC dc, UINT ctlType)
{
    if (!faceBrush)
        return nullptr;
    if (ctlType == CTLCOLOR_DLG)
        return *faceBrush;
    if (ctlType == CTLCOLOR_STATIC) {
        ::SetBkColor(dc, faceColor);
        return *faceBrush;
    }
    return nullptr;
}

void ShowHelp(TWindow& dialog, UINT context)
{
    const BOOL opened = WinHelp(dialog.GetHandle(), "quelbin.hlp", HELP_CONTEXT, context);
    if (quelbinApp* app = quelbinApp::Current())
        app->HelpUsed = static_cast<int16_t>(opened);
}

} // namespace dialog_conventions
