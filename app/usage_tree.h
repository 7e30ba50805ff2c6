// The DLL usage tree of a file in a list box: the item data of its lines,
// the filling of one level, the opening and closing of a line and the
// ancestor marks its connecting lines are drawn from. It works on a search
// result and any list box, so the main window's tree, the tree dialog and
// the tree report share it.
#pragma once

#include "engine/search_result.h"
#include "platform/framework/list_box.h"

#include <bitset>
#include <cstdint>

// TreeLineData::Flags.
inline constexpr uint8_t tlExpanded = 0x01;     // the line's children are shown
inline constexpr uint8_t tlLastChild = 0x02;    // last child of its parent (the root too)
inline constexpr uint8_t tlHasChildren = 0x04;  // a file with module references: can be opened
inline constexpr uint8_t tlNotFound = 0x08;     // no file was found for the DLL

// The 32-bit item data of a tree line: level in the low byte, flags in the
// next, the file's index in FileInformation (SearchResult::None: none) in the high word.
struct TreeLineData {
    // The deepest level; a line there is never opened, since its children
    // would wrap round to level 0.
    static constexpr uint8_t MaxLevel = 255;

    uint8_t Level = 0;
    uint8_t Flags = 0;
    uint16_t FileIndex = SearchResult::None;

    DWORD Value() const { return DWORD(FileIndex) << 16 | DWORD(Flags) << 8 | Level; }
    static TreeLineData Of(DWORD data)
    {
        return {static_cast<uint8_t>(data & 0xFF), static_cast<uint8_t>(data >> 8 & 0xFF),
                static_cast<uint16_t>(data >> 16)};
    }

    bool CanOpen() const { return (Flags & tlHasChildren) && Level < MaxLevel; }
};

// The node a line shows: 0 a box that cannot be opened, 1 one that can, 2
// an opened one (bitmaps 181, 182, 183).
int TreeNodeOf(const TreeLineData& line);

// The marks of a level-L line: level k (1 to L) is set when the line's
// nearest ancestor of level k is not its parent's last child, so that the
// parent's connector runs on past this line in column k. Read from the
// lines above, never from the root.
using TreeAncestorMarks = std::bitset<TreeLineData::MaxLevel + 1>;
TreeAncestorMarks ContinuingAncestors(const TListBox& list, int line);

class DLLUsageTree {
public:
    // A reference's file is looked up by its name, then through the
    // configuration keys with these extensions (may be null).
    DLLUsageTree(const SearchResult& result, const TStringArray* extensionsInConfig)
        : Result(result), ExtensionsInConfig(extensionsInConfig)
    {
    }

    // Appends the root line of the file and the first level below it; a
    // file that is not in the result adds nothing.
    void AddRoot(uint16_t fileIndex, TListBox& list) const;
    // Inserts the file's module references after line, one level below
    // level, in the order of the references.
    void FillDLLUsage(const VexFileInformation& file, uint8_t level, int line, TListBox& list) const;
    // The lines FillDLLUsage inserts below a line of the file when the list
    // has room: its references that the result holds.
    int ChildCount(const VexFileInformation& file) const;
    // Opens a closed line that can be opened, or closes an opened one with
    // all its descendants.
    void ToggleTreeItem(int line, TListBox& list) const;

    // The file of a reference: its name, with ".dll" when it has no
    // extension, as a file or as a configuration key; None when neither.
    uint16_t FileOf(const VexDLLsInFile& reference) const;

private:
    const SearchResult& Result;
    const TStringArray* ExtensionsInConfig;
};
