// The printout protocol through the printer (dialog answers, page range,
// copies, an empty printout, a printer that cannot print) and the printer's
// drawing context in MM_HIENGLISH.
#include "platform/framework/printer.h"
#include "platform/framework/printout.h"
#include "platform/win/system.h"
#include "tests/support/pdf_text.h"
#include "tests/support/scripted_boxes.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Keeps the protocol's calls as "name page" texts and prints each page's
// number, one inch from the left and one inch down.
class LogPrintout : public TPrintout {
public:
    explicit LogPrintout(int pages) : TPrintout("Log"), Pages(pages) {}
    std::vector<std::string> Log;

    void SetPrintParams(TPrintDC* dc, TSize pageSize) override
    {
        TPrintout::SetPrintParams(dc, pageSize);
        Log.push_back("params");
    }
    void GetDialogInfo(int& minPage, int& maxPage, int& selFrom, int& selTo) override
    {
        minPage = 1;
        maxPage = Pages;
        selFrom = selTo = 0;
    }
    void BeginPrinting() override { Log.push_back("begin printing"); }
    void BeginDocument(int from, int to, unsigned) override
    {
        Log.push_back("begin document " + std::to_string(from) + "-" + std::to_string(to));
    }
    bool HasPage(int page) override { return page <= Pages; }
    void PrintPage(int page, TRect&, unsigned) override
    {
        Log.push_back("page " + std::to_string(page));
        DC->SetMapMode(MM_HIENGLISH);
        TFont font("Arial", -200);
        DC->SelectObject(font);
        const std::string text = "Page" + std::to_string(page);
        DC->TextOut(1000, -1000, text.c_str());
        DC->RestoreFont();
        DC->SetMapMode(MM_TEXT);
    }
    void EndDocument() override { Log.push_back("end document"); }
    void EndPrinting() override { Log.push_back("end printing"); }

private:
    int Pages;
};

// Print dialogs answered by the test.
struct AnsweredPrintDialog {
    explicit AnsweredPrintDialog(std::function<int(framework::PrintDialogCall&, QPrinter&)> answer)
    {
        framework::SetPrintDialogResponder([this, answer](framework::PrintDialogCall& call, QPrinter& printer) {
            Calls.push_back(call);
            return answer(call, printer);
        });
    }
    ~AnsweredPrintDialog() { framework::SetPrintDialogResponder({}); }
    std::vector<framework::PrintDialogCall> Calls;
};

struct PdfPrinter {
    PdfPrinter()
    {
        printer.GetQPrinter().setOutputFormat(QPrinter::PdfFormat);
        printer.GetQPrinter().setFullPage(true);
    }
    std::string File(const char* name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
    TPrinter printer;
};

} // namespace

TEST(Printout, TheDialogsRangeAndCopiesDriveTheProtocolInItsOrder)
{
    PdfPrinter pdf;
    const std::string file = pdf.File("range.pdf");
    AnsweredPrintDialog dialog([&](framework::PrintDialogCall& call, QPrinter& printer) {
        printer.setOutputFileName(QString::fromStdString(file));
        call.AllPages = false;
        call.FromPage = 2;
        call.ToPage = 9;   // past the last page: the printout's pages end it
        call.Copies = 2;
        return IDOK;
    });
    LogPrintout printout(3);
    EXPECT_TRUE(pdf.printer.Print(nullptr, printout, true));
    ASSERT_EQ(dialog.Calls.size(), 1u);
    EXPECT_FALSE(dialog.Calls[0].Setup);
    EXPECT_EQ(dialog.Calls[0].MinPage, 1);
    EXPECT_EQ(dialog.Calls[0].MaxPage, 3);
    const std::vector<std::string> expected = {"params",       "begin printing", "begin document 2-3",
                                               "page 2",       "page 3",         "end document",
                                               "begin document 2-3", "page 2",   "page 3",
                                               "end document", "end printing"};
    EXPECT_EQ(printout.Log, expected);
    const auto pages = support::PdfPages(file);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_NE(pages[0].find("Page2"), std::string::npos);
    EXPECT_NE(pages[1].find("Page3"), std::string::npos);
    EXPECT_NE(pages[2].find("Page2"), std::string::npos);
    EXPECT_EQ(pdf.printer.GetError(), 0);
}

TEST(Printout, CancelInTheDialogAndAPrintoutWithoutPagesPrintNothing)
{
    PdfPrinter pdf;
    const std::string file = pdf.File("none.pdf");
    pdf.printer.GetQPrinter().setOutputFileName(QString::fromStdString(file));
    {
        AnsweredPrintDialog dialog([](framework::PrintDialogCall&, QPrinter&) { return IDCANCEL; });
        LogPrintout printout(3);
        EXPECT_FALSE(pdf.printer.Print(nullptr, printout, true));
        EXPECT_TRUE(printout.Log.empty());
        EXPECT_EQ(pdf.printer.GetError(), 0);
    }
    LogPrintout empty(0);
    EXPECT_TRUE(pdf.printer.Print(nullptr, empty, false));   // no prompt: no dialog asked
    const std::vector<std::string> expected = {"params", "begin printing", "begin document 1-0", "end document",
                                               "end printing"};
    EXPECT_EQ(empty.Log, expected);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Printout, APrinterThatCannotPrintSaysSoAndTheFailureIsNoSuccess)
{
    PdfPrinter pdf;
    pdf.printer.GetQPrinter().setOutputFileName(QString::fromStdString(pdf.File("missing/dir/out.pdf")));
    TestBoxes boxes;
    boxes.Expect(IDOK, "could not be printed");
    LogPrintout printout(2);
    EXPECT_FALSE(pdf.printer.Print(nullptr, printout, false));
    EXPECT_EQ(pdf.printer.GetError(), SP_ERROR);
    EXPECT_EQ(std::count(printout.Log.begin(), printout.Log.end(), "page 1"), 0);
}

TEST(PrintDC, HiEnglishUnitsAreThousandthsOfAnInchWithYUp)
{
    PdfPrinter pdf;
    const std::string file = pdf.File("place.pdf");
    pdf.printer.GetQPrinter().setOutputFileName(QString::fromStdString(file));
    LogPrintout printout(1);
    ASSERT_TRUE(pdf.printer.Print(nullptr, printout, false));
    // "Page1" stands one inch (72 points) from the paper's left and top edges
    // (the whole paper is the page here), 0.2 inch high.
    const auto words = support::PdfWords(file);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].Text, "Page1");
    EXPECT_NEAR(words[0].XMin, 72.0, 1.5);
    EXPECT_NEAR(words[0].YMin, 72.0, 3.0);
    EXPECT_NEAR(words[0].YMax - words[0].YMin, 0.2 * 72, 3.0);
}

TEST(PrintDC, FontsMetricsExtentsAndPensAreInLogicalUnits)
{
    std::vector<DrawCall> calls;
    // Letter paper's printable area at 600 dots per inch: 8 x 10.5 inches.
    TPrintDC dc(TSize(4800, 6300), 600, 600, &calls);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(dc.SetMapMode(MM_HIENGLISH), MM_TEXT);
    TPoint corner(4800, 6300);
    dc.DPtoLP(&corner);
    EXPECT_EQ(corner.x, 8000);
    EXPECT_EQ(corner.y, -10500);

    // A 6-point font asked by its character height, -83 units, is 50 device
    // pixels high; its metrics come back in units.
    TFont small("Arial", -MulDiv(1000, 6, 72));
    TFont big("Arial", -MulDiv(1000, 12, 72));
    TEXTMETRIC smallMetrics, bigMetrics;
    dc.SelectObject(small);
    ASSERT_TRUE(dc.GetTextMetrics(smallMetrics));
    const TSize smallExtent = dc.GetTextExtent("wwwwwwww.com", -1);
    dc.SelectObject(big);
    ASSERT_TRUE(dc.GetTextMetrics(bigMetrics));
    const TSize bigExtent = dc.GetTextExtent("wwwwwwww.com", -1);
    EXPECT_NEAR(smallMetrics.tmHeight - smallMetrics.tmInternalLeading, 83, 4);
    EXPECT_NEAR(bigMetrics.tmHeight - bigMetrics.tmInternalLeading, 167, 4);
    EXPECT_NEAR(double(bigExtent.cx) / smallExtent.cx, 2.0, 0.08);
    EXPECT_GT(smallMetrics.tmMaxCharWidth, smallMetrics.tmAveCharWidth);

    TPen rule(RGB(0, 0, 0), 10);
    dc.SelectObject(rule);
    dc.MoveTo(500, -9000);
    dc.LineTo(7500, -9000);
    dc.RestorePen();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Kind, DrawCall::Line);
    EXPECT_EQ(calls[0].X, 500);
    EXPECT_EQ(calls[0].Y, -9000);
    EXPECT_EQ(calls[0].Width, 10);
}
