// TextPrintOut: the five list reports of the current search result, one
// kind chosen by the ReportOption setting when the printout is made: the
// files, the files with their DLL's, the DLL's in use, the DLL's with their
// calling executables, and the exceptions. Everything is drawn in
// MM_HIENGLISH; each page is drawn from its number alone.
#pragma once

#include "engine/search_result.h"
#include "platform/framework/gdi.h"
#include "platform/framework/printout.h"
#include "platform/text/text.h"

#include <cstdint>
#include <memory>
#include <vector>

class quelbinWindow;

class TextPrintOut : public TPrintout {
public:
    TextPrintOut(const char* title, quelbinWindow* mainWindow);
    ~TextPrintOut() override;

    void BeginPrinting() override;
    bool HasPage(int page) override;
    void PrintPage(int page, TRect& rect, unsigned flags) override;

    // Cell alignments of PrintCell.
    enum Alignment { AlignLeft = 1, AlignCentred = 2, AlignRight = 3 };

    // ---- the parts of a page ------------------------------------------------
    void PrintFileHeadings();
    void PrintDLLHeadings();
    void PrintExceptionHeadings();
    void PrintFileList(int page);
    void PrintFilesWithDLLs(int page);
    void PrintDLLsInUse(int page);
    void PrintDLLsWithCallers(int page);
    void PrintExceptions(int page);
    void PrintFileLine(const VexFileInformation& file);
    void PrintFooter(int page);
    // Draws up to maxChars (0: all) of a text on a line slot; returns the
    // right edge of what it drew, 0 for nothing.
    int PrintCell(const string& text, int x, int line, int maxChars, int alignment);
    int PrintCellId(UINT stringId, int x, int line, int maxChars, int alignment);

    // What construction and set-up computed, for a look from outside.
    int16_t ReportKind = 0;
    uint16_t ReportItemCount = 0;
    int16_t ColumnX[8] = {};
    int16_t ColumnGap = 0;
    TSize NameExtent;
    int16_t LineHeight = 0;
    int16_t FooterLineHeight = 0;
    int32_t PageCount = 0;
    int32_t LinesPerPage = 0;
    int32_t BodyLines = 0;
    int32_t NamesPerLine = 0;
    int32_t NamesAfterName = 0;
    TSize PageExtent;
    string ReportTitle;

private:
    // Lines a kind-1 file or a kind-3 key takes.
    int32_t FileLines(uint32_t file) const;
    int32_t KeyLines(uint32_t key) const;
    // Pairs each DLL key with its run of sorted references by the rule the
    // post-processing made the keys with: a new key at each change of the
    // DLL text.
    void PairKeysWithCallers();
    // Draws names from `first` on, in rows of NamesAfterName beginning at
    // the second column on the current slot, while the page has room.
    template <class NameOf>
    void PrintNameRows(uint32_t count, uint32_t first, int32_t& linesUsed, NameOf nameOf);
    int NameWidth() const { return NameExtent.cx > 0 ? NameExtent.cx : 1; }
    int SlotY(int line) const { return -(line * LineHeight); }
    // Today in the date form of the whole process.
    string TodayText() const;

    const SearchResult::FileArray* FileInformation = nullptr;
    const SearchResult::ReferenceArray* DLLInformation = nullptr;
    const SearchResult::ReferenceArray* SortedDLLInformation = nullptr;
    const SearchResult::KeyArray* DLLKeyInformation = nullptr;
    quelbinWindow* MainWindow = nullptr;
    int16_t MapMode = MM_HIENGLISH;
    std::vector<uint16_t> EntryCounts;
    std::vector<uint32_t> RunStarts;
    std::unique_ptr<TFont> BodyFont;
    std::unique_ptr<TFont> FooterFont;
    std::unique_ptr<TPen> RulePen;
    int SavedMapMode = MM_TEXT;
    TEXTMETRIC BodyMetrics{};
    TEXTMETRIC FooterMetrics{};
    int16_t LeftMargin = 0;
    int32_t CurrentLine = 0;
    string PrintFontFace;
    int PrintSize = 10;
    string StartDir;
};
