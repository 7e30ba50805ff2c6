// The main window's owner-drawn lines: the dispatch by list, the line
// height, the file, referencing and exception lines in their columns and
// flag colours, the usage tree's lines with their nodes and connectors, and
// the column headings above the file list.
#include "app/main_window.h"

#include "app/application.h"
#include "ids/string_ids.h"
#include "platform/win/system.h"

#include <cstring>

namespace {

enum : UINT {
    kFileList = 650,
    kUsageTree = 652,
    kReferencingList = 655,
    kExceptionList = 657,
    kTrashcanButton = 291,
};

bool Paints(const DRAWITEMSTRUCT& draw)
{
    return (draw.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0;
}

bool Focused(const DRAWITEMSTRUCT& draw)
{
    return (draw.itemAction & ODA_FOCUS) || (draw.itemState & ODS_FOCUS);
}

TRect LineRect(const DRAWITEMSTRUCT& draw)
{
    return TRect(draw.rcItem.left, draw.rcItem.top, draw.rcItem.right, draw.rcItem.bottom);
}

// The colours a line changes, set back when it is drawn.
class SavedColors {
public:
    explicit SavedColors(TDC& dc) : Dc(dc), Text(dc.GetTextColor()), Back(dc.GetBkColor()) {}
    ~SavedColors()
    {
        Dc.SetTextColor(Text);
        Dc.SetBkColor(Back);
    }
    SavedColors(const SavedColors&) = delete;
    SavedColors& operator=(const SavedColors&) = delete;

private:
    TDC& Dc;
    COLORREF Text;
    COLORREF Back;
};

// The first text of a line, filling the whole line with the background.
void OpaqueText(TDC& dc, int x, const TRect& line, const string& text)
{
    dc.ExtTextOut(x, line.top, ETO_OPAQUE, &line, text.c_str(), static_cast<int>(text.size()));
}

void Text(TDC& dc, int x, int y, const string& text)
{
    dc.TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
}

// The usage tree's geometry: each level moves a line 14 pixels right; a
// node bitmap is 12 pixels square, pure blue where it is transparent.
constexpr int kTreeIndent = 14;
constexpr int kNodeSize = 12;
constexpr COLORREF kNodeTransparent = RGB(0, 0, 255);

void Line(TDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// The lines from a tree line to its parent: a vertical line in the column
// of each ancestor whose parent has children after it, the line's own
// connector (to the middle for a last child) and the short stroke to its
// node. An opened line's node stands at the top of a line that may be
// taller than the node, so the column its children's connectors run down
// starts under the node, in the opened line itself.
void DrawTreeConnectors(TDC& dc, const TListBox& list, int index, const TreeLineData& data, const TRect& line,
                        int nodeHeight, bool selected)
{
    const int level = data.Level;
    const TPen pen(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const COLORREF previous = dc.GetPenColor();
    dc.SelectObject(pen);
    if (level > 0) {
        const TreeAncestorMarks marks = ContinuingAncestors(list, index);
        for (int k = 1; k < level; ++k)
            if (marks[static_cast<std::size_t>(k)]) {
                const int x = kTreeIndent * (k - 1) + kTreeIndent / 2;
                Line(dc, x, line.top, x, line.bottom);
            }
        const int middle = (line.top + line.bottom) / 2;
        const int x = kTreeIndent * level - kTreeIndent / 2;
        Line(dc, x, line.top, x, (data.Flags & tlLastChild) ? middle : line.bottom);
        Line(dc, x, middle, kTreeIndent * level, middle);
    }
    const int underNode = line.top + nodeHeight;
    if ((data.Flags & tlExpanded) && underNode < line.bottom) {
        const int x = kTreeIndent * level + kTreeIndent / 2;
        Line(dc, x, underNode, x, line.bottom);
    }
    dc.SelectObject(TPen(previous));
}

} // namespace

void quelbinWindow::EvMeasureItem(UINT, MEASUREITEMSTRUCT& measure)
{
    measure.itemHeight = static_cast<UINT>(ScreenMetrics.tmHeight);
}

void quelbinWindow::EvDrawItem(UINT ctrlId, DRAWITEMSTRUCT& draw)
{
    if (draw.itemID < 0)
        return;
    switch (ctrlId) {
    case kFileList: DrawFileItem(draw); break;
    case kUsageTree: DrawTreeItem(draw, *UsageTree); break;
    case kReferencingList: DrawReferencingItem(draw); break;
    case kExceptionList: DrawExceptionItem(draw); break;
    case kTrashcanButton:
        TrashcanButton->SendMessage(WM_DRAWITEM, ctrlId, reinterpret_cast<LPARAM>(&draw));
        break;
    default: break;
    }
}

void quelbinWindow::SetLineColors(TDC& dc, const DRAWITEMSTRUCT& draw, const COLORREF* flagColor)
{
    if (flagColor) {
        dc.SetBkColor(*flagColor);
    } else if (draw.itemState & ODS_SELECTED) {
        dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
}

void quelbinWindow::DrawFileItem(DRAWITEMSTRUCT& draw)
{
    TDC dc(draw.hDC);
    const TRect line = LineRect(draw);
    const VexFileInformation* record = draw.itemID >= 0 ? Result.FileAt(static_cast<uint32_t>(draw.itemID)) : nullptr;
    if (Paints(draw) && record) {
        const VexFileInformation& file = *record;
        const quelbinApp& app = App();
        const COLORREF* flag = nullptr;
        if (app.EnableColors) {
            if (file.Flags & ffArchived)
                flag = &app.DeletedColor;
            else if (file.Flags & ffDuplicate)
                flag = &app.DuplicateColor;
            else if (!(file.Flags & ffReferenced))
                flag = &app.NotReferencedColor;
            else if (file.Flags & ffConfigDefined)
                flag = &app.ConfigDefineColor;
        }
        SavedColors saved(dc);
        SetLineColors(dc, draw, flag);
        // The name is built in a buffer of 112 characters.
        string name(file.FileNameView());
        if (file.Flags & ffArchived)
            name = "(" + name + ")";
        if (name.size() > 111)
            name.resize(111);
        OpaqueText(dc, ColumnX[0], line, name);
        Text(dc, ColumnX[1], line.top, file.ProductVersionText());
        Text(dc, ColumnX[2], line.top, file.FileVersionText());
        Text(dc, ColumnX[3], line.top, file.DateText());
        Text(dc, ColumnX[4], line.top, file.TimeText());
        const string length = file.LengthText();
        const int lengthWidth = dc.GetTextExtent(length.c_str(), static_cast<int>(length.size())).cx;
        Text(dc, ColumnX[6] - lengthWidth - ColumnGap, line.top, length);
        Text(dc, ColumnX[6], line.top, file.TypeText());
        Text(dc, ColumnX[7], line.top, string(file.DirectoryView()));
    }
    if (Focused(draw))
        dc.DrawFocusRect(line);
}

void quelbinWindow::DrawReferencingItem(DRAWITEMSTRUCT& draw)
{
    TDC dc(draw.hDC);
    const TRect line = LineRect(draw);
    // The line's item data: the file's index.
    const VexFileInformation* record = Result.FileAt(static_cast<uint16_t>(draw.itemData));
    if (Paints(draw) && record) {
        const VexFileInformation& file = *record;
        SavedColors saved(dc);
        SetLineColors(dc, draw, nullptr);
        OpaqueText(dc, ColumnX[0], line, string(file.FileNameView()));
        Text(dc, ColumnX[1], line.top, string(file.DirectoryView()));
    }
    if (Focused(draw))
        dc.DrawFocusRect(line);
}

void quelbinWindow::DrawExceptionItem(DRAWITEMSTRUCT& draw)
{
    TDC dc(draw.hDC);
    const TRect line = LineRect(draw);
    if (Paints(draw)) {
        // A line holds at most 207 characters.
        string text = ExceptionList->GetString(draw.itemID);
        if (text.size() > 207)
            text.resize(207);
        const uint16_t kind = ExceptionItemData::Of(draw.itemData).Kind;
        const quelbinApp& app = App();
        const COLORREF* flag = nullptr;
        if (app.EnableColors) {
            if (kind & ekDuplicate)
                flag = &app.DuplicateColor;
            else if (kind & ekNotReferenced)
                flag = &app.NotReferencedColor;
            else if (kind & ekNotFound)
                flag = &app.NotFoundColor;
            else if (kind & (ekDefinedIn | ekUsedFor))
                flag = &app.ConfigDefineColor;
        }
        SavedColors saved(dc);
        SetLineColors(dc, draw, flag);
        const auto tab = text.find('\t');
        if (tab != string::npos) {
            OpaqueText(dc, ColumnX[0], line, text.substr(0, tab));
            Text(dc, ColumnX[1], line.top, text.substr(tab + 1));
        } else {
            OpaqueText(dc, ColumnX[0], line, text);
            UINT description = 0;
            if (kind & ekDuplicate)
                description = ids::kDuplicateFilename;
            else if (kind & ekNotFound)
                description = ids::kReferencedNotFound;
            else if (kind & ekNotReferenced)
                description = ids::kFoundNotReferenced;
            else if (kind & ekIrregular)
                description = ids::kPointerIrregularities;
            if (description)
                Text(dc, ColumnX[1], line.top, App().LoadString(description));
        }
    }
    if (Focused(draw))
        dc.DrawFocusRect(line);
}

void quelbinWindow::DrawTreeItem(DRAWITEMSTRUCT& draw, TListBox& list)
{
    TDC dc(draw.hDC);
    const TRect line = LineRect(draw);
    if (Paints(draw)) {
        const TreeLineData data = TreeLineData::Of(draw.itemData);
        const int indent = kTreeIndent * data.Level;
        SavedColors saved(dc);
        SetLineColors(dc, draw, nullptr);
        const TBitmap* node = NodeBitmap[TreeNodeOf(data)];
        const bool hasNode = node && node->IsValid();
        OpaqueText(dc, (hasNode ? node->Width() : kNodeSize) + indent + 2, line, list.GetString(draw.itemID));
        DrawTransparentBitmap(dc, indent, line.top, node, kNodeTransparent);
        DrawTreeConnectors(dc, list, draw.itemID, data, line, hasNode ? node->Height() : kNodeSize,
                           (draw.itemState & ODS_SELECTED) != 0);
    }
    if (Focused(draw))
        dc.DrawFocusRect(line);
}

void quelbinWindow::Paint(TDC& dc, bool erase, TRect& rect)
{
    TWindow::Paint(dc, erase, rect);
    const COLORREF text = dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF back = dc.SetBkColor(FaceColor);
    if (App().ListFont)
        dc.SelectObject(*App().ListFont);
    // Each heading is stored with its colon and shown without it.
    auto heading = [&dc, this](const char* stored, auto place) {
        const int length = static_cast<int>(std::strlen(stored)) - 1;
        const int w = dc.GetTextExtent(stored, length).cx;
        dc.TextOut(place(w), HeaderY, stored, length);
    };
    auto centred = [this](int column) {
        return [this, column](int w) {
            return HeaderX + ColumnX[column] + (ColumnX[column + 1] - ColumnX[column] - w - ColumnGap) / 2;
        };
    };
    heading("Prod Ver:", centred(1));
    heading("File Ver:", centred(2));
    heading("Date:", centred(3));
    heading("Time:", centred(4));
    heading("Length:", [this](int w) { return HeaderX + ColumnX[6] - w - ColumnGap; });
    heading("Type:", [this](int) { return HeaderX + ColumnX[6]; });
    heading("File Path:", [this](int) { return HeaderX + ColumnX[7]; });
    dc.SetTextColor(text);
    dc.SetBkColor(back);
    dc.RestoreFont();
}
