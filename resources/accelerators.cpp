// Accelerator table 200: the menu's Ctrl keys and the framework's editing
// keys (which no window of the program answers). F1 is the pre-filter's.
#include "resources/accelerators.h"

namespace {

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
constexpr BYTE kAlt = FVIRTKEY | FALT;

// Virtual keys.
constexpr WORD kBack = 0x08;
constexpr WORD kInsert = 0x2D;
constexpr WORD kDelete = 0x2E;
constexpr WORD kF3 = 0x72;

constexpr AcceleratorEntry kEntries[] = {
    {kCtrl, 'H', 211},
    {kCtrl, 'O', 24332},
    {kCtrl, 'S', 24333},
    {kCtrl, 'N', 24341},
    {kCtrl, 'D', 24342},
    {kCtrl, 'M', 24343},
    {kCtrl, 'P', 24337},
    {FVIRTKEY, kDelete, 24325},
    {kShift, kDelete, 24322},
    {kCtrl, kInsert, 24323},
    {kShift, kInsert, 24324},
    {kCtrl, kDelete, 24326},
    {kAlt, kBack, 24321},
    {FVIRTKEY, kF3, 24353},
};

} // namespace

const AcceleratorResource kAccelerators200{200, kEntries, sizeof kEntries / sizeof kEntries[0]};
