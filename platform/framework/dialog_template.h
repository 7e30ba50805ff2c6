// Dialog templates: the data a dialog is built from (caption, rectangle in
// dialog units, font, controls), registered by resource number; and dialog
// units, which convert to pixels by the dialog font's average character
// width / 4 across and its height / 8 down.
//
//     const framework::DialogControl kCancelControls[] = {
//         {12201, "STATIC", "", 2, 3, 134, 9, WS_CHILD | WS_VISIBLE | SS_CENTER},
//         ...
//         {IDCANCEL, "BUTTON", "Cancel", 44, 46, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
//     };
//     const framework::DialogTemplate kCancelDialog = {
//         "", 0, 0, 139, 64, WS_POPUP | WS_VISIBLE | WS_DLGFRAME, "MS Sans Serif", 8, kCancelControls};
//     framework::RegisterDialogTemplate(12200, kCancelDialog);
#pragma once

#include "platform/framework/geometry.h"
#include "platform/win/types.h"

#include <QFont>

#include <cstddef>
#include <span>

namespace framework {

// One control of a template. The style is the whole style, as a resource
// compiler writes it: WS_CHILD | WS_VISIBLE and the rest.
struct DialogControl {
    int Id = -1;
    const char* Class = "STATIC";   // "STATIC", "BUTTON", "LISTBOX", ... or a registered class
    const char* Text = "";
    int X = 0, Y = 0, W = 0, H = 0;   // dialog units
    DWORD Style = 0;
};

struct DialogTemplate {
    const char* Caption = "";
    int X = 0, Y = 0, W = 0, H = 0;   // dialog units, from the owner's client area
    DWORD Style = 0;
    const char* FontName = nullptr;   // null: the system font
    int FontSize = 0;                 // points
    std::span<const DialogControl> Controls;
};

// Templates live as long as the program (static data); registering a number
// again replaces its template.
void RegisterDialogTemplate(UINT id, const DialogTemplate& dialogTemplate);
const DialogTemplate* FindDialogTemplate(UINT id);

// The dialog base units of a font: (width of "A".."Z" "a".."z" / 26 + 1) / 2
// across, the character height down.
TSize DialogBaseUnits(const QFont& font);
// Dialog units to pixels, each coordinate on its own as the platform does.
int DialogUnitsToPixelsX(int units, const TSize& baseUnits);
int DialogUnitsToPixelsY(int units, const TSize& baseUnits);
TRect MapDialogRect(const TRect& dialogUnits, const TSize& baseUnits);

} // namespace framework
