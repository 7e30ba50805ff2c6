// TPrintout, a document the printer prints page by page, and TPrintDC, the
// printer's drawing context. The printer gives the printout its context and
// the page size, calls the set-up once, then asks page by page whether the
// page exists and has it drawn:
//
//     SetPrintParams, BeginPrinting,
//     per copy: BeginDocument, { HasPage, PrintPage } ..., EndDocument,
//     EndPrinting.
//
// Banding asked for is accepted and each page is drawn in one call, with
// the whole page as its band.
#pragma once

#include "platform/framework/gdi.h"
#include "platform/text/text.h"

#include <memory>
#include <vector>

class QPainter;
class QPrinter;

// What a page is drawn for (PrintPage's flags).
inline constexpr unsigned pfGraphics = 0x01;
inline constexpr unsigned pfText = 0x02;
inline constexpr unsigned pfBoth = pfGraphics | pfText;

class TPrintDC : public TDC {
public:
    // Measures on the printer at once; the document begins with its first
    // page, so a printout without pages prints nothing.
    explicit TPrintDC(QPrinter& printer);
    // A context that keeps the drawing calls instead of printing them, on a
    // page of a size in device pixels at a resolution: each page begins with
    // a Page call.
    TPrintDC(TSize pageSize, int dpiX, int dpiY, std::vector<DrawCall>* record);
    ~TPrintDC() override;
    TPrintDC(const TPrintDC&) = delete;
    TPrintDC& operator=(const TPrintDC&) = delete;

    // The printable area in device pixels.
    TSize GetPageSize() const { return Handle->DeviceSize; }
    // Begins the next sheet (the first begins the document); false when the
    // printer cannot print.
    bool StartPage();
    // Ends the document; false when it could not be finished.
    bool EndDoc();
    int GetPagesStarted() const { return Pages; }

private:
    QPrinter* Printer = nullptr;
    std::unique_ptr<QPainter> Painter;
    int Pages = 0;
    bool Failed = false;
};

class TPrintout {
public:
    explicit TPrintout(const char* title);
    virtual ~TPrintout();
    TPrintout(const TPrintout&) = delete;
    TPrintout& operator=(const TPrintout&) = delete;

    // The context and the page size in device pixels, before BeginPrinting.
    virtual void SetPrintParams(TPrintDC* dc, TSize pageSize);
    // The pages the print dialog offers: 1 to 32767, no selection.
    virtual void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage);
    virtual void BeginPrinting() {}
    virtual void BeginDocument(int startPage, int endPage, unsigned flags);
    // The base has one page.
    virtual bool HasPage(int pageNumber) { return pageNumber == 1; }
    virtual void PrintPage(int page, TRect& rect, unsigned flags);
    virtual void EndDocument() {}
    virtual void EndPrinting() {}

    void SetBanding(bool banding) { Banding = banding; }
    bool WantBanding() const { return Banding; }
    void SetForceAllBands(bool force) { ForceAllBands = force; }
    bool WantForceAllBands() const { return ForceAllBands; }
    const char* GetTitle() const { return Title.c_str(); }
    TPrintDC* GetPrintDC() const { return DC; }
    TSize GetPageSize() const { return PageSize; }

protected:
    string Title;
    bool Banding = false;
    bool ForceAllBands = true;
    TPrintDC* DC = nullptr;
    TSize PageSize;
};

namespace framework {

// Runs the printout protocol on a context: pages fromPage to toPage as far
// as the printout has them, copies times. False when the context could not
// print a page or end the document.
bool RunPrintout(TPrintout& printout, TPrintDC& dc, int fromPage, int toPage, int copies);

} // namespace framework
