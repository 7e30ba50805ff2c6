// The main window's lists as the engine fills them.
#include "app/result_lines.h"

int ListBoxLines::Add(const string& text, uint32_t data)
{
    const int at = List->AddString(text.c_str());
    if (at >= 0)
        List->SetItemData(at, data);
    return at;
}

void ListBoxLines::Show()
{
    List->SetRedraw(true);
    List->Invalidate(true);
    if (CountText)
        CountText->SetText(text::Format("%i", List->GetCount()).c_str());
}
