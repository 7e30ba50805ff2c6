// The usage tree's lines: the root, one level of module references at a
// time, opening and closing, and the ancestors a line's connectors follow.
#include "app/usage_tree.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint16_t kNone = SearchResult::None;

TreeLineData LineData(const TListBox& list, int line)
{
    return TreeLineData::Of(list.GetItemData(line));
}

} // namespace

int TreeNodeOf(const TreeLineData& line)
{
    if (line.Flags & tlExpanded)
        return 2;
    return line.CanOpen() ? 1 : 0;
}

TreeAncestorMarks ContinuingAncestors(const TListBox& list, int line)
{
    TreeAncestorMarks marks;
    int smallest = list.HasLine(line) ? LineData(list, line).Level : 0;
    for (int above = std::min(line, list.GetCount()) - 1; above >= 1 && smallest > 1; --above) {
        const TreeLineData ancestor = LineData(list, above);
        if (ancestor.Level > 0 && ancestor.Level < smallest) {
            smallest = ancestor.Level;
            marks[ancestor.Level] = !(ancestor.Flags & tlLastChild);
        }
    }
    return marks;
}

uint16_t DLLUsageTree::FileOf(const VexDLLsInFile& reference) const
{
    const string name = Result.DLLName(reference, 1);
    uint16_t file = Result.FindFile(name);
    if (file == kNone)
        file = Result.FindFileByConfigKey(name, ExtensionsInConfig);
    return Result.FileAt(file) ? file : kNone;
}

void DLLUsageTree::AddRoot(uint16_t fileIndex, TListBox& list) const
{
    const VexFileInformation* file = Result.FileAt(fileIndex);
    if (!file)
        return;
    TreeLineData root;
    root.FileIndex = fileIndex;
    root.Flags = tlLastChild;
    if (file->ReferenceCount != 0)
        root.Flags |= tlExpanded | tlHasChildren;
    const int line = list.AddString(string(file->FileNameView()).c_str());
    if (line < 0)
        return;
    list.SetItemData(line, root.Value());
    FillDLLUsage(*file, 0, line, list);
}

int DLLUsageTree::ChildCount(const VexFileInformation& file) const
{
    if (!Result.DLLInformation())
        return 0;
    // References past the array (a damaged search file) are not shown.
    const uint32_t available = Result.DLLInformation()->Count();
    const uint32_t first = file.FirstReference;
    return first >= available ? 0 : static_cast<int>(std::min<uint32_t>(file.ReferenceCount, available - first));
}

void DLLUsageTree::FillDLLUsage(const VexFileInformation& file, uint8_t level, int line, TListBox& list) const
{
    if (level >= TreeLineData::MaxLevel)
        return;
    const uint32_t first = file.FirstReference;
    const auto count = static_cast<uint32_t>(ChildCount(file));
    const auto childLevel = static_cast<uint8_t>(level + 1);
    for (uint32_t i = 0; i < count; ++i) {
        const VexDLLsInFile& reference = std::as_const(*Result.DLLInformation())[static_cast<int32_t>(first + i)];
        const int at = list.InsertString(Result.DLLName(reference, 0).c_str(), line + 1 + static_cast<int>(i));
        if (at < 0) {
            // The list is full: what stands ends the level.
            if (i > 0) {
                const int previous = line + static_cast<int>(i);
                TreeLineData last = LineData(list, previous);
                last.Flags |= tlLastChild;
                list.SetItemData(previous, last.Value());
            }
            return;
        }
        TreeLineData child;
        child.Level = childLevel;
        child.FileIndex = FileOf(reference);
        if (child.FileIndex == kNone)
            child.Flags |= tlNotFound;
        else if (Result.FileAt(child.FileIndex)->ReferenceCount > 0 && childLevel < TreeLineData::MaxLevel)
            child.Flags |= tlHasChildren;
        if (i + 1 == count)
            child.Flags |= tlLastChild;
        list.SetItemData(at, child.Value());
    }
}

void DLLUsageTree::ToggleTreeItem(int line, TListBox& list) const
{
    if (!list.HasLine(line))
        return;
    TreeLineData data = LineData(list, line);
    if (data.Flags & tlExpanded) {
        while (list.HasLine(line + 1) && LineData(list, line + 1).Level > data.Level)
            list.DeleteString(line + 1);
        data.Flags &= static_cast<uint8_t>(~tlExpanded);
        list.SetItemData(line, data.Value());
    } else if (const VexFileInformation* file = Result.FileAt(data.FileIndex); file && data.CanOpen()) {
        data.Flags |= tlExpanded;
        list.SetItemData(line, data.Value());
        FillDLLUsage(*file, data.Level, line, list);
    }
}
