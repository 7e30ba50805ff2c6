// The five list reports: set-up (fonts, columns, page geometry, page
// count), the page-start walks of the name lists, and the cells, headings
// and footer each page draws.
#include "print/text_printout.h"

#include "app/application.h"
#include "app/main_window.h"
#include "engine/search_engine.h"
#include "ids/string_ids.h"
#include "platform/text/date.h"
#include "platform/win/strings.h"
#include "platform/win/system.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kNameCell = "wwwwwwww.com";
// A fetched exception row holds at most this many characters.
constexpr std::size_t kExceptionRowChars = 159;
constexpr int kRuleIndent = 500;

int32_t CeilDiv(int32_t value, int32_t divisor)
{
    return (value + divisor - 1) / divisor;
}

} // namespace

TextPrintOut::TextPrintOut(const char* title, quelbinWindow* mainWindow) : TPrintout(title), MainWindow(mainWindow)
{
    const quelbinApp& app = MainWindow->App();
    const SearchResult& result = MainWindow->Result;
    FileInformation = result.FileInformation();
    DLLInformation = result.DLLInformation();
    SortedDLLInformation = result.SortedDLLInformation();
    DLLKeyInformation = result.DLLKeyInformation();
    PrintFontFace = app.PrintFont;
    PrintSize = app.PrintSize;
    LeftMargin = app.PrintLeftMargin;
    StartDir = app.StartDir;

    ReportKind = static_cast<int16_t>(std::clamp<int>(app.ReportOption, 0, 4));
    uint32_t count = 0;
    if (ReportKind <= 1)
        count = FileInformation ? FileInformation->Count() : 0;
    else if (ReportKind <= 3)
        count = DLLKeyInformation ? DLLKeyInformation->Count() : 0;
    else
        count = MainWindow->ExceptionList ? static_cast<uint32_t>(MainWindow->ExceptionList->GetCount()) : 0;
    ReportItemCount = static_cast<uint16_t>(std::min<uint32_t>(count, SearchResult::None));
    static const UINT titles[5] = {ids::kFileReportTitle, ids::kFileWithDLLsReportTitle, ids::kDLLsInUseTitle,
                                   ids::kDLLsWithCallersTitle, ids::kExceptionsTitle};
    ReportTitle = win::LoadStringText(titles[ReportKind]);

    if (ReportKind == 1) {
        EntryCounts.assign(ReportItemCount + 1u, 0);
        for (uint32_t i = 0; i < ReportItemCount; ++i)
            EntryCounts[i] = (*FileInformation)[static_cast<int32_t>(i)].ReferenceCount;
    } else if (ReportKind == 3) {
        PairKeysWithCallers();
    }
}

TextPrintOut::~TextPrintOut() = default;

void TextPrintOut::PairKeysWithCallers()
{
    EntryCounts.assign(ReportItemCount + 1u, 0);
    RunStarts.assign(ReportItemCount + 1u, 0);
    if (!SortedDLLInformation || !MainWindow)
        return;
    const uint32_t references = SortedDLLInformation->Count();
    string previous;
    int64_t key = -1;
    for (uint32_t p = 0; p < references; ++p) {
        const string text = MainWindow->DLLName((*SortedDLLInformation)[static_cast<int32_t>(p)], 1);
        if (key < 0 || text != previous) {
            previous = text;
            if (++key >= ReportItemCount)
                break;
            RunStarts[static_cast<std::size_t>(key)] = p;
        }
        uint16_t& entries = EntryCounts[static_cast<std::size_t>(key)];
        if (entries < SearchResult::None)
            ++entries;
    }
}

// ---- set-up ------------------------------------------------------------------------------

void TextPrintOut::BeginPrinting()
{
    TPrintDC& dc = *DC;
    SavedMapMode = dc.SetMapMode(MapMode);

    const BYTE family = VARIABLE_PITCH | FF_SWISS;
    FooterFont = std::make_unique<TFont>(PrintFontFace.c_str(), -MulDiv(1000, 6, 72), 0, 0, 0, FW_NORMAL, family);
    dc.SelectObject(*FooterFont);
    dc.GetTextMetrics(FooterMetrics);
    dc.RestoreFont();

    BodyFont = std::make_unique<TFont>(PrintFontFace.c_str(), -MulDiv(1000, PrintSize, 72), 0, 0, 0, FW_NORMAL, family);
    dc.SelectObject(*BodyFont);
    dc.GetTextMetrics(BodyMetrics);

    TPoint extent(PageSize.cx, PageSize.cy);
    dc.DPtoLP(&extent);
    PageExtent = TSize(extent.x, extent.y);
    RulePen = std::make_unique<TPen>(RGB(0, 0, 0), 10, PS_SOLID);

    ColumnGap = static_cast<int16_t>((BodyMetrics.tmAveCharWidth + BodyMetrics.tmMaxCharWidth) / 2);
    const auto width = [&](const char* text) { return static_cast<int>(dc.GetTextExtent(text, -1).cx); };
    NameExtent = dc.GetTextExtent(kNameCell, -1);
    const int gap = ColumnGap;
    int x = LeftMargin;
    ColumnX[0] = static_cast<int16_t>(x);
    ColumnX[1] = static_cast<int16_t>(x += NameExtent.cx + 1);
    ColumnX[2] = static_cast<int16_t>(x += width("00.00.0000") + gap);
    ColumnX[3] = static_cast<int16_t>(x += width("00.00.0000") + gap);
    ColumnX[4] = static_cast<int16_t>(x += width("00/00/00") + gap);
    ColumnX[5] = static_cast<int16_t>(x += width("00:00:00") + gap);
    ColumnX[6] = static_cast<int16_t>(x += width("0000000") + gap);
    ColumnX[7] = static_cast<int16_t>(x += width("Type:") + gap);

    LineHeight = static_cast<int16_t>(std::max(1, BodyMetrics.tmHeight + BodyMetrics.tmExternalLeading));
    FooterLineHeight = static_cast<int16_t>(FooterMetrics.tmHeight + FooterMetrics.tmExternalLeading);
    const int32_t pageHeight = -PageExtent.cy;
    const int32_t pageWidth = PageExtent.cx;
    // A page too small for a body line or a name still prints, one a line.
    LinesPerPage = (pageHeight - 3 * FooterLineHeight) / LineHeight;
    BodyLines = std::max<int32_t>(1, LinesPerPage - 5 + (ReportKind == 2 ? 2 : 0));
    NamesPerLine = std::max<int32_t>(1, (pageWidth - LeftMargin) / NameWidth());
    NamesAfterName = std::max<int32_t>(1, (pageWidth - LeftMargin - NameWidth()) / NameWidth());

    const int32_t n = ReportItemCount;
    int32_t lines = n;
    if (ReportKind == 1 || ReportKind == 3) {
        lines = 0;
        for (uint32_t i = 0; i < ReportItemCount; ++i)
            lines += ReportKind == 1 ? FileLines(i) : KeyLines(i);
    } else if (ReportKind == 2) {
        lines = CeilDiv(n, NamesPerLine);
    }
    PageCount = CeilDiv(lines, BodyLines);

    dc.RestoreFont();
    dc.SetMapMode(SavedMapMode);
}

int32_t TextPrintOut::FileLines(uint32_t file) const
{
    return CeilDiv(EntryCounts[file], NamesAfterName) + 1;
}

int32_t TextPrintOut::KeyLines(uint32_t key) const
{
    return EntryCounts[key] == 0 ? 1 : CeilDiv(EntryCounts[key], NamesAfterName);
}

bool TextPrintOut::HasPage(int page)
{
    return page >= 1 && page <= PageCount;
}

// ---- a page ---------------------------------------------------------------------------------

void TextPrintOut::PrintPage(int page, TRect&, unsigned)
{
    TPrintDC& dc = *DC;
    SavedMapMode = dc.SetMapMode(MapMode);
    const int savedBkMode = dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(*BodyFont);
    CurrentLine = 2;
    switch (ReportKind) {
    case 0:
        PrintFileHeadings();
        PrintFileList(page);
        break;
    case 1:
        PrintFileHeadings();
        PrintFilesWithDLLs(page);
        break;
    case 2: PrintDLLsInUse(page); break;
    case 3:
        PrintDLLHeadings();
        PrintDLLsWithCallers(page);
        break;
    default:
        PrintExceptionHeadings();
        PrintExceptions(page);
        break;
    }
    PrintFooter(page);
    dc.RestoreFont();
    dc.RestorePen();
    dc.SetBkMode(savedBkMode);
    dc.SetMapMode(SavedMapMode);
}

int TextPrintOut::PrintCell(const string& text, int x, int line, int maxChars, int alignment)
{
    int n = static_cast<int>(text.size());
    if (n == 0)
        return 0;
    if (maxChars != 0 && maxChars < n)
        n = maxChars;
    const int w = DC->GetTextExtent(text.c_str(), n).cx;
    int start = 0;
    switch (alignment) {
    case AlignLeft: start = x; break;
    case AlignCentred: start = (x - w) / 2; break;
    case AlignRight: start = x - w; break;
    default: return 0;
    }
    DC->TextOut(start, SlotY(line), text.c_str(), n);
    return start + w;
}

int TextPrintOut::PrintCellId(UINT stringId, int x, int line, int maxChars, int alignment)
{
    return PrintCell(win::LoadStringText(stringId), x, line, maxChars, alignment);
}

void TextPrintOut::PrintFileHeadings()
{
    const int line = CurrentLine;
    // The record's labels without their colons.
    const auto label = [&](const char* text, int x, int alignment) {
        PrintCell(text, x, line, static_cast<int>(std::strlen(text)) - 1, alignment);
    };
    PrintCell("FileName", ColumnX[0], line, 0, AlignLeft);
    label("Prod Ver:", ColumnX[1], AlignLeft);
    label("File Ver:", ColumnX[2], AlignLeft);
    label("Date:", ColumnX[3], AlignLeft);
    label("Time:", ColumnX[4], AlignLeft);
    label("Length:", ColumnX[6] - ColumnGap, AlignRight);
    label("Type:", ColumnX[6], AlignLeft);
    label("File Path:", ColumnX[7], AlignLeft);
    CurrentLine += 2;
}

void TextPrintOut::PrintDLLHeadings()
{
    PrintCell("DLL Name", ColumnX[0], CurrentLine, 0, AlignLeft);
    PrintCellId(ids::kCallersColumn, ColumnX[1], CurrentLine, 0, AlignLeft);
    CurrentLine += 2;
}

void TextPrintOut::PrintExceptionHeadings()
{
    PrintCell("FileName", ColumnX[0], CurrentLine, 0, AlignLeft);
    PrintCellId(ids::kExceptionColumn, ColumnX[1], CurrentLine, 0, AlignLeft);
    CurrentLine += 2;
}

void TextPrintOut::PrintFileLine(const VexFileInformation& file)
{
    const int line = CurrentLine;
    PrintCell(file.FileName(), ColumnX[0], line, 0, AlignLeft);
    PrintCell(file.ProductVersionText(), ColumnX[1], line, 0, AlignLeft);
    PrintCell(file.FileVersionText(), ColumnX[2], line, 0, AlignLeft);
    PrintCell(file.DateText(), ColumnX[3], line, 0, AlignLeft);
    PrintCell(file.TimeText(), ColumnX[4], line, 0, AlignLeft);
    PrintCell(file.LengthText(), ColumnX[6] - ColumnGap, line, 0, AlignRight);
    PrintCell(file.TypeText(), ColumnX[6], line, 0, AlignLeft);
    PrintCell(string(file.DirectoryView()), ColumnX[7], line, 0, AlignLeft);
    ++CurrentLine;
}

void TextPrintOut::PrintFileList(int page)
{
    const int64_t first = int64_t(BodyLines) * (page - 1);
    const int64_t end = std::min<int64_t>(int64_t(BodyLines) * page, ReportItemCount);
    for (int64_t i = first; i < end; ++i)
        PrintFileLine((*FileInformation)[static_cast<int32_t>(i)]);
}

template <class NameOf>
void TextPrintOut::PrintNameRows(uint32_t count, uint32_t first, int32_t& linesUsed, NameOf nameOf)
{
    int x = ColumnX[1];
    int32_t inRow = 0;
    for (uint32_t name = first; name < count && linesUsed < BodyLines; ++name) {
        PrintCell(nameOf(name), x, CurrentLine, 0, AlignLeft);
        x += NameWidth();
        if (++inRow == NamesAfterName) {
            ++CurrentLine;
            ++linesUsed;
            x = ColumnX[1];
            inRow = 0;
        }
    }
    if (inRow > 0) {
        ++CurrentLine;
        ++linesUsed;
    }
}

void TextPrintOut::PrintFilesWithDLLs(int page)
{
    const int64_t skip = int64_t(BodyLines) * (page - 1);
    int64_t total = 0;
    uint32_t file = 0;
    while (file < ReportItemCount && total + FileLines(file) <= skip)
        total += FileLines(file++);
    const int64_t before = skip - total;   // lines of the first file printed on earlier pages
    bool continued = before > 0;
    uint32_t firstName = before >= 2 ? static_cast<uint32_t>(NamesAfterName * (before - 1)) : 0;

    int32_t used = 0;
    for (; file < ReportItemCount && used < BodyLines; ++file) {
        const VexFileInformation& record = (*FileInformation)[static_cast<int32_t>(file)];
        if (continued) {
            PrintCellId(ids::kContinued, ColumnX[1], CurrentLine, 0, AlignCentred);
        } else {
            PrintFileLine(record);
            ++used;
        }
        PrintNameRows(EntryCounts[file], firstName, used, [&](uint32_t name) {
            const int64_t at = int64_t(record.FirstReference) + name;
            return MainWindow->DLLName((*DLLInformation)[static_cast<int32_t>(at)], 0);
        });
        continued = false;
        firstName = 0;
    }
}

void TextPrintOut::PrintDLLsInUse(int page)
{
    const int64_t perPage = int64_t(NamesPerLine) * BodyLines;
    const int64_t first = perPage * (page - 1);
    const int64_t end = std::min<int64_t>(perPage * page, ReportItemCount);
    int x = ColumnX[0];
    int32_t inRow = 0;
    for (int64_t i = first; i < end; ++i) {
        PrintCell(MainWindow->DLLName((*DLLKeyInformation)[static_cast<int32_t>(i)], 0), x, CurrentLine, 0, AlignLeft);
        x += NameWidth();
        if (++inRow == NamesPerLine) {
            x = ColumnX[0];
            ++CurrentLine;
            inRow = 0;
        }
    }
}

void TextPrintOut::PrintDLLsWithCallers(int page)
{
    const int64_t skip = int64_t(BodyLines) * (page - 1);
    int64_t total = 0;
    uint32_t key = 0;
    while (key < ReportItemCount && total + KeyLines(key) <= skip)
        total += KeyLines(key++);
    const int64_t before = skip - total;
    bool continued = before > 0;
    uint32_t firstCaller = static_cast<uint32_t>(NamesAfterName * before);

    int32_t used = 0;
    for (; key < ReportItemCount && used < BodyLines; ++key) {
        if (continued)
            PrintCellId(ids::kContinued, ColumnX[1], CurrentLine, 0, AlignCentred);
        else
            PrintCell(MainWindow->DLLName((*DLLKeyInformation)[static_cast<int32_t>(key)], 0), ColumnX[0], CurrentLine,
                      0, AlignLeft);
        if (EntryCounts[key] == 0) {
            ++CurrentLine;
            ++used;
        } else {
            const uint32_t start = RunStarts[key];
            PrintNameRows(EntryCounts[key], firstCaller, used, [&](uint32_t caller) {
                const VexDLLsInFile& reference = (*SortedDLLInformation)[static_cast<int32_t>(start + caller)];
                const VexFileInformation* file = MainWindow->Result.FileAt(reference.FileIndex);
                return string(file ? file->FileName() : "");
            });
        }
        continued = false;
        firstCaller = 0;
    }
}

void TextPrintOut::PrintExceptions(int page)
{
    const int64_t first = int64_t(BodyLines) * (page - 1);
    const int64_t end = std::min<int64_t>(int64_t(BodyLines) * page, ReportItemCount);
    TListBox& list = *MainWindow->ExceptionList;
    for (int64_t i = first; i < end; ++i) {
        const int row = static_cast<int>(i);
        string text = list.GetString(row);
        if (text.size() > kExceptionRowChars)
            text.resize(kExceptionRowChars);
        const auto tab = text.find('\t');
        if (tab != string::npos) {
            PrintCell(text.substr(0, tab), ColumnX[0], CurrentLine, 0, AlignLeft);
            PrintCell(text.substr(tab + 1), ColumnX[1], CurrentLine, 0, AlignLeft);
        } else {
            PrintCell(text, ColumnX[0], CurrentLine, 0, AlignLeft);
            const uint16_t kind = ExceptionItemData::Of(list.GetItemData(row)).Kind;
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
                PrintCellId(description, ColumnX[1], CurrentLine, 0, AlignLeft);
        }
        ++CurrentLine;
    }
}

string TextPrintOut::TodayText() const
{
    const win::Date today = win::Today();
    return TDate(today.Day, today.Month, today.Year).AsString();
}

void TextPrintOut::PrintFooter(int page)
{
    TPrintDC& dc = *DC;
    const int width = PageExtent.cx;
    const int bottom = PageExtent.cy;
    dc.SelectObject(*RulePen);
    dc.MoveTo(kRuleIndent, bottom + 3 * FooterLineHeight);
    dc.LineTo(width - kRuleIndent, bottom + 3 * FooterLineHeight);
    dc.RestorePen();

    dc.SelectObject(*FooterFont);
    const auto centred = [&](string text, int top) {
        // Cut at the printable width, so a long start directory ends at the edge.
        while (!text.empty() && dc.GetTextExtent(text.c_str(), -1).cx > width)
            text.pop_back();
        const int w = dc.GetTextExtent(text.c_str(), -1).cx;
        dc.TextOut((width - w) / 2, top, text.c_str());
    };
    char pageText[16];
    std::snprintf(pageText, sizeof pageText, "%i", page);
    string first = win::LoadStringText(ids::kPageFooter);
    const string parts[5] = {TodayText(), "Quelbin", win::LoadStringText(ids::kQuelbin), ReportTitle, pageText};
    string line1;
    std::size_t part = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] == '%' && i + 1 < first.size() && (first[i + 1] == 's' || first[i + 1] == 'i') && part < 5) {
            line1 += parts[part++];
            ++i;
        } else {
            line1 += first[i];
        }
    }
    string line2 = win::LoadStringText(ids::kSearchDirectoryLine);
    const auto slot = line2.find("%s");
    if (slot != string::npos)
        line2.replace(slot, 2, StartDir);
    centred(line1, bottom + (5 * FooterLineHeight) / 2);
    centred(line2, bottom + (3 * FooterLineHeight) / 2);
    dc.RestoreFont();
    dc.SelectObject(*BodyFont);
}
