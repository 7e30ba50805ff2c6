// ListBoxLines: one of the main window's list boxes as the engine fills
// it, with the static that shows its count of lines.
#pragma once

#include "engine/search_host.h"
#include "platform/framework/controls.h"
#include "platform/framework/list_box.h"

class ListBoxLines final : public ResultLines {
public:
    ListBoxLines() = default;
    ListBoxLines(TListBox* list, TStatic* count) : List(list), CountText(count) {}

    void Clear() override { List->ClearList(); }
    int Add(const string& text, uint32_t data) override;
    int Count() const override { return List->GetCount(); }
    bool IsSorted() const override { return (List->Attr.Style & LBS_SORT) != 0; }
    void Hold() override { List->SetRedraw(false); }
    void Show() override;

private:
    TListBox* List = nullptr;
    TStatic* CountText = nullptr;
};
