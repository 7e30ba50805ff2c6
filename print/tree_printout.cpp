// The usage-tree report: its set-up on the printer, its pages, the root
// file's details, the tree lines with their connectors and the footer.
#include "print/tree_printout.h"

#include "app/application.h"
#include "app/main_window.h"
#include "app/usage_tree.h"
#include "engine/file_rc_information.h"
#include "ids/string_ids.h"
#include "platform/text/date.h"
#include "platform/win/system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

enum Alignment { kLeft = 1, kCentred = 2, kRight = 3 };

// A list line is a module or file name; a longer one is cut here.
constexpr std::size_t kLineChars = 79;

string CaptionOf(const quelbinWindow& window, int caption)
{
    char buffer[256];
    window.InfoCaption[caption]->GetText(buffer, sizeof buffer);
    return buffer;
}

string TodayText()
{
    const win::Date today = win::Today();
    return TDate(today.Day, today.Month, today.Year).AsString();
}

} // namespace

TreePrintOut::TreePrintOut(const char* title, quelbinWindow* mainWindow, TListBox* treeList)
    : TPrintout(title), MainWindow(mainWindow), TreeList(treeList)
{
}

TreePrintOut::~TreePrintOut()
{
    delete BodyFont;
    delete FooterFont;
    delete RulePen;
}

void TreePrintOut::BeginPrinting()
{
    const quelbinApp& app = MainWindow->App();
    SavedMapMode = static_cast<int16_t>(DC->SetMapMode(MapMode));
    delete BodyFont;
    BodyFont = new TFont(app.PrintFont.c_str(), -MulDiv(1000, app.PrintSize, 72), 0, 0, 0, FW_NORMAL,
                         VARIABLE_PITCH | FF_SWISS, 0, 0, 0, DEFAULT_CHARSET);
    DC->SelectObject(*BodyFont);
    DC->GetTextMetrics(BodyMetrics);
    TPoint corner(PageSize.cx, PageSize.cy);
    DC->DPtoLP(&corner);
    PageExtent = TSize(corner.x, -corner.y);
    DC->RestoreFont();
    delete FooterFont;
    FooterFont = new TFont(app.PrintFont.c_str(), -MulDiv(1000, 6, 72), 0, 0, 0, FW_NORMAL,
                           VARIABLE_PITCH | FF_SWISS, 0, 0, 0, DEFAULT_CHARSET);
    DC->SelectObject(*FooterFont);
    DC->GetTextMetrics(FooterMetrics);
    DC->RestoreFont();
    delete RulePen;
    RulePen = new TPen(RGB(0, 0, 0), 10, PS_SOLID);
    LeftMargin = app.PrintLeftMargin;
    DetailLines = 10;
    LineHeight = static_cast<int16_t>(std::max(1, BodyMetrics.tmHeight + BodyMetrics.tmExternalLeading));
    FooterLineHeight = static_cast<int16_t>(std::max(1, FooterMetrics.tmHeight + FooterMetrics.tmExternalLeading));
    // The footer takes two footer lines at the bottom.
    LinesPerPage = (PageExtent.cy - 2 * FooterLineHeight) / LineHeight;
    // A small page or a large print size leaves no body line: one still
    // prints, so the report always ends.
    BodyLines = std::max(1, LinesPerPage - 3);
    const int rows = TreeList->GetCount();
    PageCount = (rows + DetailLines + BodyLines - 1) / BodyLines;
    DC->SetMapMode(SavedMapMode);
}

bool TreePrintOut::HasPage(int page)
{
    return page >= 1 && page <= PageCount;
}

void TreePrintOut::PrintPage(int page, TRect&, unsigned)
{
    SavedMapMode = static_cast<int16_t>(DC->SetMapMode(MapMode));
    const int savedMode = DC->SetBkMode(TRANSPARENT);
    DC->SelectObject(*BodyFont);
    CurrentLine = 2;
    if (page == 1)
        PrintFileDetails();
    // Page 1 holds BodyLines - DetailLines tree lines, every other page
    // BodyLines, each page counted from its number alone.
    const int first = std::max(0, page == 1 ? 0 : BodyLines * (page - 1) - DetailLines);
    const int end = std::min(TreeList->GetCount(), BodyLines * page - DetailLines);
    for (int line = first; line < end; ++line) {
        const int top = CurrentLine * LineHeight;
        ++CurrentLine;
        PrintTreeItem(top, top + LineHeight, line);
    }
    PrintFooter(page);
    DC->RestoreFont();
    DC->RestorePen();
    DC->SetBkMode(savedMode);
    DC->SetMapMode(SavedMapMode);
}

int TreePrintOut::PrintCell(const char* text, int x, int slot, int alignment)
{
    if (!text || !*text)
        return x;
    const int width = DC->GetTextExtent(text, -1).cx;
    int left = x;
    if (alignment == kCentred)
        left = (x - width) / 2;
    else if (alignment == kRight)
        left = x - width;
    DC->TextOut(left, -slot * LineHeight, text);
    return left + width;
}

void TreePrintOut::PrintFileDetails()
{
    if (TreeList->GetCount() == 0)
        return;
    const VexFileInformation* found =
        MainWindow->Result.FileAt(TreeLineData::Of(TreeList->GetItemData(0)).FileIndex);
    if (!found)
        return;
    const VexFileInformation file = *found;
    const FileRCInformation info(string(file.DirectoryView()).c_str(), string(file.FileNameView()).c_str());
    const int m = BodyMetrics.tmMaxCharWidth;
    auto width = [this](const string& text) { return DC->GetTextExtent(text.c_str(), -1).cx; };

    const int values = LeftMargin + width(CaptionOf(*MainWindow, 2)) + m;
    const char* const texts[5] = {info.FileDescription, info.ProductName, info.CompanyName, info.LegalCopyright,
                                  info.Comments};
    PrintCell("File Path:", LeftMargin, CurrentLine, kLeft);
    PrintCell(info.FilePath.c_str(), values, CurrentLine++, kLeft);
    for (int i = 0; i < 5; ++i) {
        PrintCell(CaptionOf(*MainWindow, i).c_str(), LeftMargin, CurrentLine, kLeft);
        PrintCell(texts[i], values, CurrentLine++, kLeft);
    }
    ++CurrentLine;   // slot 8 stays empty

    // Each column follows the printed width of the one before it.
    const string productVersion = file.ProductVersionText();
    const string date = file.DateText();
    const int x0 = LeftMargin;
    const int x1 = x0 + width("Prod Ver:") + m;
    const int x2 = x1 + width(productVersion) + 4 * m;
    const int x3 = x2 + width("Time:") + m;
    const int x4 = x3 + width(date) + 4 * m;
    const int x5 = x4 + width("Length:") + m;
    const struct {
        const char* Label;
        string Value;
        int X;
    } rows[2][3] = {
        {{"Prod Ver:", productVersion, x0}, {"Date:", date, x2}, {"Length:", file.LengthText(), x4}},
        {{"File Ver:", file.FileVersionText(), x0}, {"Time:", file.TimeText(), x2}, {"Type:", file.TypeDescription(), x4}},
    };
    const int valueX[3] = {x1, x3, x5};
    for (const auto& row : rows) {
        for (int c = 0; c < 3; ++c) {
            PrintCell(row[c].Label, row[c].X, CurrentLine, kLeft);
            PrintCell(row[c].Value.c_str(), valueX[c], CurrentLine, kLeft);
        }
        ++CurrentLine;
    }
    CurrentLine = 12;
}

void TreePrintOut::PrintTreeItem(int rowTop, int rowBottom, int line)
{
    const TreeLineData data = TreeLineData::Of(TreeList->GetItemData(line));
    const int level = data.Level;
    const int m = BodyMetrics.tmMaxCharWidth;
    const int a = BodyMetrics.tmAveCharWidth;
    const int indent = 2 * m;   // one level
    string text = TreeList->GetString(line);
    if (text.size() > kLineChars)
        text.resize(kLineChars);
    const int cell = LeftMargin + level * indent;
    const TRect row(a, -rowTop, PageExtent.cx, -rowBottom);
    DC->ExtTextOut(cell + m, -rowTop, ETO_OPAQUE, &row, text.c_str());

    const char* marker = " ";
    if (data.Flags & tlExpanded)
        marker = "*";
    else if (data.Flags & tlHasChildren)
        marker = "+";
    DC->TextOut(cell + (m - DC->GetTextExtent(marker, -1).cx) / 2, -rowTop, marker);
    if (level == 0)
        return;

    DC->SelectObject(*RulePen);
    auto column = [&](int c) { return LeftMargin + c * indent + indent / 2 + a / 2; };
    auto vertical = [this](int x, int from, int to) {
        DC->MoveTo(x, -from);
        DC->LineTo(x, -to);
    };
    // Each ancestor with later siblings carries its column through the row.
    const TreeAncestorMarks marks = ContinuingAncestors(*TreeList, line);
    for (int k = 1; k < level; ++k)
        if (marks[static_cast<std::size_t>(k)])
            vertical(column(k - 1), rowTop, rowBottom);
    const int middle = (rowTop + rowBottom) / 2;
    const int own = column(level - 1);
    vertical(own, rowTop, (data.Flags & tlLastChild) ? middle : rowBottom);
    DC->MoveTo(own, -middle);
    DC->LineTo(cell, -middle);
    DC->RestorePen();
}

void TreePrintOut::PrintFooter(int page)
{
    const quelbinApp& app = MainWindow->App();
    const int w = PageExtent.cx;
    const int h = PageExtent.cy;
    DC->SelectObject(*RulePen);
    DC->MoveTo(500, -(h - 2 * FooterLineHeight));
    DC->LineTo(w - 500, -(h - 2 * FooterLineHeight));
    DC->RestorePen();

    DC->SelectObject(*FooterFont);
    char footer[256];
    std::snprintf(footer, sizeof footer, app.LoadString(ids::kPageFooter).c_str(), TodayText().c_str(), "Quelbin",
                  app.LoadString(ids::kQuelbin).c_str(), app.LoadString(ids::kUsageTreeTitle).c_str(), page);
    const int width = DC->GetTextExtent(footer, -1).cx;
    DC->TextOut((w - width) / 2, -(h - 3 * FooterLineHeight / 2), footer);
    DC->SelectObject(*BodyFont);
}
