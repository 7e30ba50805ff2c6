// The main window's lists linked by double-clicks: a file opens its usage
// tree and information pane, a tree line opens or closes and picks its DLL,
// a DLL lists the files that reference it, a referencing file and an
// exception select their file and DLL lines.
#include "app/main_window.h"

#include "app/application.h"
#include "app/result_lines.h"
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
    const int selected = FileList->GetSelIndex();
    const VexFileInformation* file = selected >= 0 ? Result.FileAt(static_cast<uint32_t>(selected)) : nullptr;
    if (!file)
        return;
    const auto index = static_cast<uint16_t>(selected);
    UsageTree->ClearList();
    UsageTree->SetRedraw(false);
    UsageTreeOf().AddRoot(index, *UsageTree);
    UsageTree->SetRedraw(true);
    UsageTree->Invalidate(true);
    if (App().ShowInformation)
        ShowFileInformation(*file);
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
    const int selected = UsageTree->GetSelIndex();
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
    const int selected = DLLList->GetSelIndex();
    if (selected < 0)
        return;
    const string name = CutAt(DLLList->GetString(selected), '.');
    ListBoxLines lines(ReferencingList, ReferencingCount);
    lines.Clear();
    lines.Hold();
    if (Result.SortedDLLInformation()) {
        // By name, then by file: the files come in the file list's order.
        const auto& references = std::as_const(*Result.SortedDLLInformation());
        const uint32_t count = references.Count();
        uint32_t i = 0;
        while (i < count && references[static_cast<int32_t>(i)].NameView() != name)
            ++i;
        for (; i < count && references[static_cast<int32_t>(i)].NameView() == name; ++i) {
            const uint16_t file = references[static_cast<int32_t>(i)].FileIndex;
            // A damaged search file may name a file that is not there.
            const VexFileInformation* record = Result.FileAt(file);
            if (record && lines.Add(string(record->FileNameView()), file) < 0)
                break;
        }
    }
    lines.Show();
}

void quelbinWindow::EvReferencingDblClk()
{
    const int selected = ReferencingList->GetSelIndex();
    if (selected < 0)
        return;
    SelectFileLine(LOWORD(ReferencingList->GetItemData(selected)));
}

// ---- the exceptions --------------------------------------------------------------------------

void quelbinWindow::EvExceptionDblClk()
{
    const int selected = ExceptionList->GetSelIndex();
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
    if (!FileList->HasLine(index))
        return;
    FileList->SetTopIndex(index);
    FileList->SetSelIndex(index);
    ShowSelectedFile();
}

void quelbinWindow::SelectDLLLine(int index)
{
    if (!DLLList->HasLine(index))
        return;
    DLLList->SetTopIndex(index);
    DLLList->SetSelIndex(index);
    ShowReferencingExes();
}
