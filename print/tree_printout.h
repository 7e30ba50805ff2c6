// TreePrintOut: the DLL usage tree of one file as a list box shows it, on
// paper. Page 1 opens with the root file's details; then every line the
// list holds follows, indented by its level, with its marker and the lines
// that connect it to its parent; every page ends with a footer. Drawn in
// MM_HIENGLISH (0.001 inch, y up from the top of the printable area), in
// line slots of one body line counted from the top, slots 0 and 1 empty.
#pragma once

#include "platform/framework/gdi.h"
#include "platform/framework/list_box.h"
#include "platform/framework/printout.h"

#include <cstdint>

class quelbinWindow;

class TreePrintOut : public TPrintout {
public:
    TreePrintOut(const char* title, quelbinWindow* mainWindow, TListBox* treeList);
    ~TreePrintOut() override;

    void BeginPrinting() override;
    bool HasPage(int page) override;
    void PrintPage(int page, TRect& rect, unsigned flags) override;

    // Page 1's block of the root file's details, in slots 2 to 11.
    void PrintFileDetails();
    // Line i of the list in the row that reaches from rowTop to rowBottom
    // (distances below the top edge).
    void PrintTreeItem(int rowTop, int rowBottom, int line);
    void PrintFooter(int page);
    // A text in a line slot: alignment 1 left at x, 2 centred between the
    // page's left edge and x, 3 ending at x. Returns its right edge; an
    // empty text draws nothing.
    int PrintCell(const char* text, int x, int slot, int alignment);

    quelbinWindow* MainWindow;
    TListBox* TreeList;
    int16_t MapMode = MM_HIENGLISH;
    TFont* BodyFont = nullptr;
    TFont* FooterFont = nullptr;
    TPen* RulePen = nullptr;
    int16_t SavedMapMode = 0;
    TEXTMETRIC BodyMetrics{};
    TEXTMETRIC FooterMetrics{};
    int16_t DetailLines = 10;
    int16_t LeftMargin = 0;
    int16_t LineHeight = 1;
    int16_t FooterLineHeight = 1;
    // Counted in int: a page of one body line holds a list of 32,767 lines
    // on more pages than 16 bits count.
    int PageCount = 0;
    int LinesPerPage = 0;
    int BodyLines = 1;
    int16_t CurrentLine = 0;
    TSize PageExtent;
};
