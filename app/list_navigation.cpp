// The main window's lists linked by double-clicks: a file opens its usage
// tree and information pane, a tree line opens or closes and picks its DLL,
// a DLL lists the files that reference it, a referencing file and an
// exception select their file and DLL lines.
#include "app/main_window.h"

#include "app/application.h"
#include "engine/file_rc_information.h"

#include <string>
#include <utility>

namespace {

constexpr uint16_t kNone = SearchResult::None;

// The text up to the first of the character, or all of it.
string CutAt(string text, char stop)
{
    if (const auto at = text.find(stop); at != string::npos)
        text.erase(at);
    return text;
}

// The selected line, or LB_ERR.
int Selected(const TListBox& list)
{
    return list.GetSelIndex();
}

// Whether index names a line of the list; -1 and anything past the end
// (compared unsigned) do not.
bool IsLineOf(const TListBox& list, int index)
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(list.GetCount());
}

} // namespace

// ---- the usage tree --------------------------------------------------------------------------

DLLUsageTree quelbinWindow::UsageTreeOf() const
{
    return DLLUsageTree(Result, App().ExtensionsInConfig);
}

void quelbinWindow::FillDLLUsage(const VexFileInformation& file, uint8_t level, int line, TListBox& list)
{
    UsageTreeOf().FillDLLUsage(file, level, line, list);
}

void quelbinWindow::ToggleTreeItem(int line, TListBox& list)
{
    UsageTreeOf().ToggleTreeItem(line, list);
}

void quelbinWindow::ShowSelectedFile()
{
    const int selected = Selected(*FileList);
    if (selected < 0 || !Result.FileInformation || static_cast<uint32_t>(selected) >= Result.FileInformation->Count())
        return;
    const auto index = static_cast<uint16_t>(selected);
    UsageTree->ClearList();
    UsageTree->SetRedraw(false);
    UsageTreeOf().AddRoot(index, *UsageTree);
    UsageTree->SetRedraw(true);
    UsageTree->Invalidate(true);
    if (App().ShowInformation)
        ShowFileInformation(std::as_const(*Result.FileInformation)[index]);
}

void quelbinWindow::ShowFileInformation(const VexFileInformation& file)
{
    const FileRCInformation info(string(file.DirectoryView()).c_str(), string(file.FileNameView()).c_str());
    const char* const texts[5] = {info.FileDescription, info.ProductName, info.CompanyName, info.LegalCopyright,
                                  info.Comments};
    for (int i = 0; i < 5; ++i)
        InfoValue[i]->SetText(texts[i]);
}

void quelbinWindow::EvTreeDblClk()
{
    const int selected = Selected(*UsageTree);
    if (selected < 0)
        return;
    ToggleTreeItem(selected, *UsageTree);
    const uint16_t key = FindDLLKey(UsageTree->GetString(selected));
    if (key != kNone)
        SelectDLLLine(key);
}

// ---- the referencing files -------------------------------------------------------------------

void quelbinWindow::ShowReferencingExes()
{
    const int selected = Selected(*DLLList);
    if (selected < 0)
        return;
    const string name = CutAt(DLLList->GetString(selected), '.');
    ReferencingList->ClearList();
    ReferencingList->SetRedraw(false);
    if (Result.SortedDLLInformation && Result.FileInformation) {
        // By name, then by file: the files come in the file list's order.
        const auto& references = std::as_const(*Result.SortedDLLInformation);
        const auto& files = std::as_const(*Result.FileInformation);
        const uint32_t count = references.Count();
        uint32_t i = 0;
        while (i < count && references[static_cast<int32_t>(i)].NameView() != name)
            ++i;
        for (; i < count && references[static_cast<int32_t>(i)].NameView() == name; ++i) {
            const uint16_t file = references[static_cast<int32_t>(i)].FileIndex;
            // A damaged search file may name a file that is not there.
            if (file >= files.Count())
                continue;
            const int line = ReferencingList->AddString(string(files[file].FileNameView()).c_str());
            if (line < 0)
                break;
            ReferencingList->SetItemData(line, file);
        }
    }
    ReferencingList->SetRedraw(true);
    ReferencingList->Invalidate(true);
    ReferencingCount->SetText(std::to_string(ReferencingList->GetCount()).c_str());
}

void quelbinWindow::EvReferencingDblClk()
{
    const int selected = Selected(*ReferencingList);
    if (selected < 0)
        return;
    SelectFileLine(LOWORD(ReferencingList->GetItemData(selected)));
}

// ---- the exceptions --------------------------------------------------------------------------

void quelbinWindow::EvExceptionDblClk()
{
    const int selected = Selected(*ExceptionList);
    if (selected < 0)
        return;
    // A line with a tab (a DLL and the file that defines it) is its DLL's.
    const string text = CutAt(ExceptionList->GetString(selected), '\t');
    uint16_t file = ExceptionItemData::Of(ExceptionList->GetItemData(selected)).FileIndex;
    if (file == kNone)
        file = FindFile(text);
    if (file != kNone)
        SelectFileLine(file);
    const uint16_t key = FindDLLKey(CutAt(text, '.'));
    if (key != kNone)
        SelectDLLLine(key);
}

// ---- selecting from code ---------------------------------------------------------------------

void quelbinWindow::SelectFileLine(int index)
{
    if (!IsLineOf(*FileList, index))
        return;
    FileList->SetTopIndex(index);
    FileList->SetSelIndex(index);
    ShowSelectedFile();
}

void quelbinWindow::SelectDLLLine(int index)
{
    if (!IsLineOf(*DLLList, index))
        return;
    DLLList->SetTopIndex(index);
    DLLList->SetSelIndex(index);
    ShowReferencingExes();
}
