// The printout protocol and the printer's drawing context over QPainter.
#include "platform/framework/printout.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

TPrintDC::TPrintDC(QPrinter& printer) : Printer(&printer)
{
    Handle->Device = &printer;
    Handle->DpiX = printer.logicalDpiX();
    Handle->DpiY = printer.logicalDpiY();
    Handle->DeviceSize = TSize(printer.width(), printer.height());
}

TPrintDC::TPrintDC(TSize pageSize, int dpiX, int dpiY, std::vector<DrawCall>* record)
{
    Handle->DpiX = dpiX;
    Handle->DpiY = dpiY;
    Handle->DeviceSize = pageSize;
    Handle->Record = record;
}

TPrintDC::~TPrintDC()
{
    EndDoc();
    Handle->Record = nullptr;
    Handle->Painter = nullptr;
}

bool TPrintDC::StartPage()
{
    if (Failed)
        return false;
    ++Pages;
    if (Handle->Record) {
        DrawCall call;
        call.Kind = DrawCall::Page;
        call.X = Pages;
        Handle->Record->push_back(call);
        return true;
    }
    if (!Printer) {
        Failed = true;
        return false;
    }
    if (!Painter) {
        Painter = std::make_unique<QPainter>();
        if (!Painter->begin(Printer)) {
            Painter.reset();
            Failed = true;
            return false;
        }
        Handle->Painter = Painter.get();
        return true;
    }
    if (!Printer->newPage())
        Failed = true;
    return !Failed;
}

bool TPrintDC::EndDoc()
{
    if (Painter) {
        Handle->Painter = nullptr;
        if (!Painter->end())
            Failed = true;
        Painter.reset();
    }
    return !Failed;
}

TPrintout::TPrintout(const char* title) : Title(title ? title : "") {}

TPrintout::~TPrintout() = default;

void TPrintout::SetPrintParams(TPrintDC* dc, TSize pageSize)
{
    DC = dc;
    PageSize = pageSize;
}

void TPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage)
{
    minPage = 1;
    maxPage = 32767;
    selFromPage = selToPage = 0;
}

void TPrintout::BeginDocument(int, int, unsigned) {}

void TPrintout::PrintPage(int, TRect&, unsigned) {}

namespace framework {

bool RunPrintout(TPrintout& printout, TPrintDC& dc, int fromPage, int toPage, int copies)
{
    const TSize pageSize = dc.GetPageSize();
    printout.SetPrintParams(&dc, pageSize);
    printout.BeginPrinting();
    bool ok = true;
    for (int copy = 0; ok && copy < std::max(1, copies); ++copy) {
        printout.BeginDocument(fromPage, toPage, pfBoth);
        for (int page = fromPage; page <= toPage && printout.HasPage(page); ++page) {
            if (!dc.StartPage()) {
                ok = false;
                break;
            }
            // The whole page is one band.
            TRect band(0, 0, pageSize.cx, pageSize.cy);
            printout.PrintPage(page, band, pfBoth);
        }
        printout.EndDocument();
    }
    printout.EndPrinting();
    return dc.EndDoc() && ok;
}

} // namespace framework
