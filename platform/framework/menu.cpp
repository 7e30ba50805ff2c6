// Menus built from menu resources and the platform's calls on them.
#include "platform/framework/menu.h"

#include <cstring>

// Cuts the text at the first tab: "Open\tCtrl+O" gives "Open".
string TMenuItem::Label() const
{
    const auto tab = Text.find('\t');
    return tab == string::npos ? Text : Text.substr(0, tab);
}

TMenu::TMenu(UINT resId)
{
    // An unknown id leaves the menu without items.
    const MenuResource* resource = framework::FindMenu(resId);
    if (!resource)
        return;
    // Each open popup is a level; items go into the innermost.
    std::vector<std::vector<TMenuItem>*> levels{&Items};
    for (std::size_t i = 0; i < resource->Count; ++i) {
        const MenuItemResource& r = resource->Items[i];
        if (r.Kind == MenuItemResource::EndPopup) {
            // The outermost level stays, so an EndPopup without an open popup is ignored.
            if (levels.size() > 1)
                levels.pop_back();
            continue;
        }
        TMenuItem item;
        item.Id = r.Id;
        item.Text = r.Text ? r.Text : "";
        item.Separator = r.Kind == MenuItemResource::Separator;
        item.IsPopup = r.Kind == MenuItemResource::Popup;
        item.Checked = (r.Flags & MF_CHECKED) != 0;
        item.Grayed = (r.Flags & MF_GRAYED) != 0;
        levels.back()->push_back(std::move(item));
        // The stored pointer stays valid because items go only into the innermost level: the
        // vector holding this popup cannot grow, and so move it, until the popup is closed and its
        // pointer dropped.
        if (r.Kind == MenuItemResource::Popup)
            levels.push_back(&levels.back()->back().Popup);
    }
}

namespace {

// Searches depth first and returns the first match. Popups are searched but not matched by their
// own id, and separators are skipped.
template <class Item>
Item* Find(std::vector<Item>& items, UINT id)
{
    for (auto& item : items) {
        if (item.IsPopup) {
            if (auto* found = Find(item.Popup, id))
                return found;
        } else if (!item.Separator && item.Id == id) {
            return &item;
        }
    }
    return nullptr;
}

UINT StateOf(const TMenuItem& item)
{
    return (item.Checked ? MF_CHECKED : 0) | (item.Grayed ? MF_GRAYED : 0);
}

} // namespace

TMenuItem* TMenu::FindItem(UINT id)
{
    return Find(Items, id);
}

const TMenuItem* TMenu::FindItem(UINT id) const
{
    // The cast only satisfies Find's parameter type; Find changes nothing and the result is const
    // again.
    return Find(const_cast<std::vector<TMenuItem>&>(Items), id);
}

UINT TMenu::CheckMenuItem(UINT id, UINT check)
{
    TMenuItem* item = FindItem(id);
    if (!item)
        return static_cast<UINT>(-1);
    // The old state is read before it is overwritten; a missing item gives all bits set instead.
    const UINT previous = item->Checked ? MF_CHECKED : MF_UNCHECKED;
    item->Checked = (check & MF_CHECKED) != 0;
    return previous;
}

UINT TMenu::EnableMenuItem(UINT id, UINT enable)
{
    TMenuItem* item = FindItem(id);
    if (!item)
        return static_cast<UINT>(-1);
    const UINT previous = item->Grayed ? MF_GRAYED : MF_ENABLED;
    // Disabled and grayed are stored as one state, so an item set with MF_DISABLED later reports
    // MF_GRAYED.
    item->Grayed = (enable & (MF_GRAYED | MF_DISABLED)) != 0;
    return previous;
}

UINT TMenu::GetMenuState(UINT id) const
{
    const TMenuItem* item = FindItem(id);
    return item ? StateOf(*item) : static_cast<UINT>(-1);
}

int TMenu::GetMenuString(UINT id, char* buffer, int size) const
{
    const TMenuItem* item = FindItem(id);
    if (!item || !buffer || size <= 0)
        return 0;
    // Copies the whole text, including any part after a tab that Label would drop.
    text::CopyToField(buffer, static_cast<std::size_t>(size), item->Text);
    return static_cast<int>(std::strlen(buffer));
}
