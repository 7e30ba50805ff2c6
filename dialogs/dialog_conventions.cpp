// The dialogs' shared conventions: centring, face colours and help.
#include "dialogs/dialog_conventions.h"

#include "app/application.h"
#include "platform/framework/geometry.h"
#include "platform/win/help.h"

namespace dialog_conventions {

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
