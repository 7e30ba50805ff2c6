// The program's compiled-in resources that are not dialogs or strings:
// menus, accelerator tables and images (bitmaps, icons, cursors as XPM
// data). resources/ holds the data as plain tables; the program registers
// them at start and the framework finds them by number.
#pragma once

#include "platform/win/types.h"

#include <cstddef>

class QPixmap;

// ---- menus ------------------------------------------------------------------------
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;

// A menu resource is a flat list in the order of the resource script: a
// popup's items follow it up to its EndPopup.
struct MenuItemResource {
    enum Kinds : BYTE { Item, Separator, Popup, EndPopup };
    Kinds Kind = Item;
    UINT Id = 0;
    const char* Text = nullptr;
    UINT Flags = 0;   // MF_CHECKED, MF_GRAYED
};

struct MenuResource {
    UINT Id = 0;
    const MenuItemResource* Items = nullptr;
    std::size_t Count = 0;
};

// ---- accelerators -------------------------------------------------------------------
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct AcceleratorEntry {
    BYTE Flags = FVIRTKEY;   // FVIRTKEY with any of FSHIFT, FCONTROL, FALT
    WORD Key = 0;            // a virtual key
    WORD Command = 0;
};

struct AcceleratorResource {
    UINT Id = 0;
    const AcceleratorEntry* Entries = nullptr;
    std::size_t Count = 0;
};

// ---- images --------------------------------------------------------------------------
struct ImageResource {
    enum Kinds : BYTE { Bitmap, Icon, Cursor };
    Kinds Kind = Bitmap;
    UINT Id = 0;
    const char* const* Xpm = nullptr;
    int HotX = 0;   // a cursor's hot spot
    int HotY = 0;
};

namespace framework {

// Registering a number again replaces the earlier resource.
void RegisterMenu(const MenuResource& menu);
void RegisterAccelerators(const AcceleratorResource& table);
// A cursor is also registered with the cursor loader (LoadCursor).
void RegisterImage(const ImageResource& image);

const MenuResource* FindMenu(UINT id);
const AcceleratorResource* FindAccelerators(UINT id);
const ImageResource* FindImage(ImageResource::Kinds kind, UINT id);
// The image as a pixmap; a null pixmap when there is none.
QPixmap LoadImagePixmap(ImageResource::Kinds kind, UINT id);

} // namespace framework
