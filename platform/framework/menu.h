// TMenu: a menu's items as data (text, command, check mark, greying,
// popups), built from a menu resource; the frame shows it as Qt's menu bar.
// TMenuDescr names the menu resource a frame takes. TMenuItemEnabler is the
// enabler a menu item is asked through before its popup opens.
#pragma once

#include "platform/framework/event_table.h"
#include "platform/framework/resource_data.h"
#include "platform/text/text.h"
#include "platform/win/types.h"

#include <vector>

struct TMenuItem {
    UINT Id = 0;
    string Text;
    bool Separator = false;
    bool Checked = false;
    bool Grayed = false;
    bool IsPopup = false;
    std::vector<TMenuItem> Popup;

    // The status-bar text before the tab, "&" marks kept.
    string Label() const;
};

class TMenu {
public:
    TMenu() = default;
    // Built from the registered menu resource; empty when there is none.
    explicit TMenu(UINT resId);

    bool IsEmpty() const { return Items.empty(); }
    const std::vector<TMenuItem>& GetItems() const { return Items; }
    std::vector<TMenuItem>& GetItems() { return Items; }

    // The item of a command anywhere in the menu; null when none has it.
    TMenuItem* FindItem(UINT id);
    const TMenuItem* FindItem(UINT id) const;

    // The platform's calls, by command. -1 (0xFFFFFFFF) when no item has it.
    UINT CheckMenuItem(UINT id, UINT check);
    UINT EnableMenuItem(UINT id, UINT enable);
    UINT GetMenuState(UINT id) const;
    // The item's text; the result is its length, 0 when there is no item.
    int GetMenuString(UINT id, char* buffer, int size) const;

private:
    std::vector<TMenuItem> Items;
};

class TMenuDescr {
public:
    explicit TMenuDescr(UINT resId = 0) : ResId(resId) {}
    UINT GetId() const { return ResId; }

private:
    UINT ResId;
};

// Asks whether a menu item may be chosen now and whether it is checked; the
// answers go to the item as the enabler gets them.
class TMenuItemEnabler : public TCommandEnabler {
public:
    TMenuItemEnabler(TMenuItem& item, HWND receiver) : TCommandEnabler(item.Id, receiver), Item(item) {}

    void Enable(bool enable = true) override
    {
        TCommandEnabler::Enable(enable);
        Item.Grayed = !enable;
    }
    void SetCheck(int state) override
    {
        TCommandEnabler::SetCheck(state);
        Item.Checked = state == Checked;
    }
    void SetText(const char* text) override { Item.Text = text ? text : ""; }

private:
    TMenuItem& Item;
};
