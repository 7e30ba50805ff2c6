// Menu 200: File, Display, Options and Help. The check marks of 223 to 226
// are replaced at run time by their enablers.
#include "resources/menus.h"

namespace {

using M = MenuItemResource;

// The menu is a flat list: Popup opens a menu, EndPopup closes it, and order alone decides what
// belongs where, so a Popup without its EndPopup would swallow the entries after it. Separator and
// EndPopup entries carry command 0 and null text. What follows the tab in a text is only shown;
// Ctrl+O works because accelerator table 200 sends the same 24332, so a changed key or command
// number must be changed in both tables. The popups are also addressed by position from 0, Display
// being 1.
constexpr M kItems[] = {
    {M::Popup, 0, "&File", 0},
    {M::Item, 24332, "&Open Prior DLL Search\tCtrl+O", 0},
    {M::Item, 24333, "&Save Current DLL Search\tCtrl+S", 0},
    {M::Item, 24334, "&Export Current DLL Search", 0},
    {M::Separator, 0, nullptr, 0},
    {M::Item, 24341, "Start &New DLL Search\tCtrl+N", 0},
    {M::Item, 24342, "Choose Search &Directory\tCtrl+D", 0},
    {M::Item, 24343, "Choose &Multiple Drives\tCtrl+M", 0},
    {M::Item, 211, "All Fixed &Hard Drives Searched\tCtrl+H", 0},
    {M::Separator, 0, nullptr, 0},
    {M::Item, 212, "&Trashcan Maintenance", 0},
    {M::Separator, 0, nullptr, 0},
    {M::Item, 24337, "&Print...\tCtrl+P", 0},
    {M::Item, 24338, "P&rint Setup...", 0},
    {M::Separator, 0, nullptr, 0},
    {M::Item, 24310, "E&xit\tAlt+F4", 0},
    {M::EndPopup, 0, nullptr, 0},

    {M::Popup, 0, "&Display", 0},
    {M::Item, 221, "Show Executable Usage &Tree", 0},
    {M::Item, 222, "Show &Information for Filename", 0},
    {M::Separator, 0, nullptr, 0},
    {M::Item, 223, "Show Exceptions in &Color", MF_CHECKED},
    {M::Item, 224, "Show Fulltime &Detailed Information for File", MF_CHECKED},
    {M::Item, 225, "Show Control and Status &Bar", MF_CHECKED},
    {M::Item, 226, "Show T&rashcan", MF_CHECKED},
    {M::EndPopup, 0, nullptr, 0},

    {M::Popup, 0, "&Options", 0},
    {M::Item, 231, "&Exception Reporting Options", 0},
    {M::Item, 232, "&Report Printing Options", 0},
    {M::EndPopup, 0, nullptr, 0},

    {M::Popup, 0, "&Help", 0},
    {M::Item, 24371, "&Index\tF1", 0},
    {M::Item, 24378, "In&troduction", 0},
    {M::Item, 24373, "&Commands", 0},
    {M::Item, 24377, "&Search for Help on...", 0},
    {M::Item, 24372, "&Keyboard", 0},
    {M::Item, 24375, "&Using help", 0},
    {M::Separator, 0, nullptr, 0},
    {M::Item, 24376, "&About...", 0},
    {M::EndPopup, 0, nullptr, 0},
};

} // namespace

// The count includes separators and EndPopup entries. It follows the array when entries are added.
const MenuResource kMenu200{200, kItems, sizeof kItems / sizeof kItems[0]};
