// A main window with a search result made by hand, and its list reports
// printed to a PDF file (read back with pdftotext) or into a recording
// printer context (the drawing calls in logical units).
#pragma once

#include "platform/text/date.h"
#include "print/text_printout.h"
#include "tests/app/main_window_test_support.h"
#include "tests/support/pdf_text.h"
#include "tests/support/result_records.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace list_report_test {

class ListReport : public main_window_test::MainWindowTest {
protected:
    void SetUp() override
    {
        win::FixToday({1996, 1, 5});
        TDate::SetPrintOption(TDate::Normal);
    }
    void TearDown() override
    {
        recorded.reset();
        win::UnfixToday();
        TDate::SetPrintOption(TDate::Normal);
        MainWindowTest::TearDown();
    }

    // A program started afresh on the settings given.
    void Load(const std::string& settings = "")
    {
        recorded.reset();
        MainWindowTest::TearDown();
        Start(settings + "EnableCancel=0\r\nStartDir=c:\\work\r\n");
        window->ResetSearchData();
    }
    void File(const std::string& path, const std::vector<std::string>& references = {})
    {
        ASSERT_TRUE(support::AddFileRecord(window->Result, path, references));
    }
    // Links the references and fills the lists, as after a search.
    void Process() { window->ProcessSearchData(); }

    // The report of a kind on letter paper, one text a page.
    std::vector<std::string> PrintPdf(int kind, int* pageCount = nullptr)
    {
        app->ReportOption = static_cast<int16_t>(kind);
        TextPrintOut printout("Executable DLL Information", window.get());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
        pdfPath = dir.filePath("report.pdf").toStdString();
        printer.setOutputFileName(QString::fromStdString(pdfPath));
        TPrintDC dc(printer);
        EXPECT_TRUE(framework::RunPrintout(printout, dc, 1, 32767, 1));
        if (pageCount)
            *pageCount = printout.PageCount;
        return support::PdfPages(pdfPath);
    }

    // The report drawn into a recording context: a page of width x height
    // inches at 600 dots per inch.
    std::vector<DrawCall> Record(int kind, TextPrintOut*& printout, double width = 8.0, double height = 10.5)
    {
        app->ReportOption = static_cast<int16_t>(kind);
        recorded = std::make_unique<TextPrintOut>("Executable DLL Information", window.get());
        printout = recorded.get();
        std::vector<DrawCall> calls;
        TPrintDC dc(TSize(int(width * 600), int(height * 600)), 600, 600, &calls);
        EXPECT_TRUE(framework::RunPrintout(*printout, dc, 1, 32767, 1));
        measure = std::make_unique<TPrintDC>(TSize(int(width * 600), int(height * 600)), 600, 600, nullptr);
        return calls;
    }

    // Width of a text in the body font on the recording context's device.
    int Width(const std::string& text)
    {
        measure->SetMapMode(MM_HIENGLISH);
        TFont font(app->PrintFont.c_str(), -MulDiv(1000, app->PrintSize, 72), 0, 0, 0, FW_NORMAL,
                   VARIABLE_PITCH | FF_SWISS);
        measure->SelectObject(font);
        const int w = measure->GetTextExtent(text.c_str(), -1).cx;
        measure->RestoreFont();
        return w;
    }

    QTemporaryDir dir;
    std::string pdfPath;
    std::unique_ptr<TextPrintOut> recorded;
    std::unique_ptr<TPrintDC> measure;
};

// The texts drawn on one page (pages count from 1), in order.
inline std::vector<DrawCall> PageTexts(const std::vector<DrawCall>& calls, int page)
{
    std::vector<DrawCall> texts;
    int current = 0;
    for (const DrawCall& call : calls) {
        if (call.Kind == DrawCall::Page)
            current = call.X;
        else if (call.Kind == DrawCall::Text && current == page)
            texts.push_back(call);
    }
    return texts;
}

inline const DrawCall* Find(const std::vector<DrawCall>& texts, const std::string& text)
{
    for (const DrawCall& call : texts)
        if (call.Str == text)
            return &call;
    return nullptr;
}

} // namespace list_report_test
