// The five list reports: printed to a PDF file and read back as a person
// reads it, and drawn into a recording context for the exact places of the
// cells and the page-start walks of the name lists.
#include "tests/print/list_report_fixture.h"

#include "engine/search_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using list_report_test::Find;
using list_report_test::ListReport;
using list_report_test::PageTexts;

namespace {

// Runs of blanks count as one: pdftotext's layout spaces words by their
// places, not by the blanks printed.
std::string Squeezed(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

bool Has(const std::string& page, const std::string& text)
{
    return Squeezed(page).find(Squeezed(text)) != std::string::npos;
}

std::string Name(const char* stem, int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s%04d", stem, i);
    return name;
}

// The line slot of a text drawn at y.
int Slot(const DrawCall& call, const TextPrintOut& printout)
{
    return -call.Y / printout.LineHeight;
}

} // namespace

TEST_F(ListReport, FileListPrintsHeadingsFileLinesAndTheFooterOnEveryPage)
{
    Load();
    for (int i = 0; i < 130; ++i)
        File("c:\\work\\" + Name("f", i) + ".exe");
    int pageCount = 0;
    const auto pages = PrintPdf(0, &pageCount);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(static_cast<int>(pages.size()), pageCount);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string& page = pages[p];
        EXPECT_TRUE(Has(page, "FileName Prod Ver File Ver Date Time Length Type File Path")) << page;
        EXPECT_FALSE(Has(page, "Ver:")) << page;
        EXPECT_TRUE(Has(page, "January 5, 1996   Quelbin: Quelbin    Executable File Information   Page: " +
                                  std::to_string(p + 1)))
            << page;
        EXPECT_TRUE(Has(page, "Search Directory: c:\\work")) << page;
    }
    EXPECT_TRUE(Has(pages[0], "f0000.exe 00.00.0000 00.00.0000 00/00/80 00:00:00 0 ??? c:\\work")) << pages[0];
    EXPECT_TRUE(Has(pages.back(), "f0129.exe")) << pages.back();
}

TEST_F(ListReport, TheFooterDateFollowsTheProcesssDateForm)
{
    Load();
    File("c:\\work\\a.exe");
    TDate::SetPrintOption(TDate::Short);   // as after a save or an archive
    const auto pages = PrintPdf(0);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Has(pages[0], "5-Jan-96 Quelbin: Quelbin Executable File Information Page: 1")) << pages[0];
}

TEST_F(ListReport, PageNOfTheFileListHoldsItsOwnRecordsAndTheLengthsEndOneGapLeftOfTheType)
{
    Load();
    for (int i = 0; i < 40; ++i)
        File("c:\\work\\" + Name("f", i) + ".exe");
    TextPrintOut* printout = nullptr;
    const auto calls = Record(0, printout, 8.0, 4.0);
    ASSERT_EQ(printout->PageCount, (40 + printout->BodyLines - 1) / printout->BodyLines);
    ASSERT_GE(printout->PageCount, 3);
    for (int page = 1; page <= printout->PageCount; ++page) {
        const auto texts = PageTexts(calls, page);
        const int first = printout->BodyLines * (page - 1);
        const int last = std::min(40, printout->BodyLines * page) - 1;
        const DrawCall* firstName = Find(texts, Name("f", first) + ".exe");
        ASSERT_NE(firstName, nullptr) << page;
        EXPECT_EQ(Slot(*firstName, *printout), 4);   // the heading on 2, an empty slot
        EXPECT_NE(Find(texts, Name("f", last) + ".exe"), nullptr) << page;
        EXPECT_EQ(Find(texts, Name("f", last + 1) + ".exe"), nullptr) << page;
        if (first > 0) {
            EXPECT_EQ(Find(texts, Name("f", first - 1) + ".exe"), nullptr) << page;
        }
    }

    const auto texts = PageTexts(calls, 1);
    const int lengthEnd = printout->ColumnX[6] - printout->ColumnGap;
    const DrawCall* heading = Find(texts, "Length");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->X + Width("Length"), lengthEnd);
    const DrawCall* length = Find(texts, "0");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->X + Width("0"), lengthEnd);
    EXPECT_EQ(Find(texts, "Type")->X, printout->ColumnX[6]);
    EXPECT_EQ(Find(texts, "FileName")->X, printout->ColumnX[0]);
    EXPECT_EQ(printout->ColumnX[0], 250);
    EXPECT_EQ(printout->ColumnX[1], printout->ColumnX[0] + Width("wwwwwwww.com") + 1);
    EXPECT_EQ(printout->ColumnX[2], printout->ColumnX[1] + Width("00.00.0000") + printout->ColumnGap);
}

TEST_F(ListReport, FilesWithDLLsContinueANameListOnTheNextPage)
{
    // The page geometry first, from an empty result.
    Load();
    TextPrintOut* probe = nullptr;
    Record(1, probe, 8.0, 3.0);
    const int body = probe->BodyLines, perRow = probe->NamesAfterName;
    ASSERT_GE(body, 4);
    ASSERT_GE(perRow, 2);

    struct Case {
        const char* What;
        int FillerLines;   // files without references before the long one
        int References;    // of the long file
        int FirstOnPage2;  // the name that opens page 2
    };
    const Case cases[] = {
        {"page 1 ends with the file line", body - 1, perRow + 1, 0},
        {"page 1 ends inside the names", body - 2, 2 * perRow + 1, perRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Load();
        for (int i = 0; i < c.FillerLines; ++i)
            File("c:\\work\\" + Name("a", i) + ".exe");
        std::vector<std::string> refs;
        for (int r = 0; r < c.References; ++r)
            refs.push_back(Name("m", r));
        File("c:\\work\\long.exe", refs);
        Process();
        TextPrintOut* printout = nullptr;
        const auto calls = Record(1, printout, 8.0, 3.0);
        ASSERT_EQ(printout->PageCount, 2);
        const auto page2 = PageTexts(calls, 2);
        const DrawCall* continued = Find(page2, "(continued)");
        ASSERT_NE(continued, nullptr);
        const DrawCall* opening = Find(page2, Name("m", c.FirstOnPage2));
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(Slot(*continued, *printout), 4);
        EXPECT_EQ(Slot(*opening, *printout), 4);
        EXPECT_EQ(opening->X, printout->ColumnX[1]);
        // Centred on the span left of the second column.
        EXPECT_EQ(continued->X, (printout->ColumnX[1] - Width("(continued)")) / 2);
        if (c.FirstOnPage2 > 0) {
            EXPECT_EQ(Find(page2, Name("m", c.FirstOnPage2 - 1)), nullptr);
        }
        EXPECT_EQ(Find(page2, "long.exe"), nullptr);
    }

    // References an exact multiple of the names a row holds: no empty row
    // follows, the next file line is on the next slot.
    Load();
    std::vector<std::string> refs;
    for (int r = 0; r < 2 * perRow; ++r)
        refs.push_back(Name("m", r));
    File("c:\\work\\a.exe", refs);
    File("c:\\work\\b.exe");
    Process();
    TextPrintOut* printout = nullptr;
    const auto texts = PageTexts(Record(1, printout, 8.0, 10.0), 1);
    EXPECT_EQ(Slot(*Find(texts, "a.exe"), *printout), 4);
    EXPECT_EQ(Slot(*Find(texts, Name("m", 2 * perRow - 1)), *printout), 6);
    EXPECT_EQ(Slot(*Find(texts, "b.exe"), *printout), 7);
}

TEST_F(ListReport, DLLsInUseFlowAcrossThePageFromSlotTwoWithTwoMoreBodyLines)
{
    Load();
    std::vector<std::string> refs;
    for (int r = 0; r < 30; ++r)
        refs.push_back(Name("m", r));
    File("c:\\work\\a.exe", refs);
    Process();
    TextPrintOut* printout = nullptr;
    const auto calls = Record(2, printout, 8.0, 10.5);
    EXPECT_EQ(printout->BodyLines, printout->LinesPerPage - 3);
    const auto texts = PageTexts(calls, 1);
    const int perLine = printout->NamesPerLine;
    ASSERT_GE(perLine, 2);
    const DrawCall* first = Find(texts, Name("m", 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Slot(*first, *printout), 2);
    EXPECT_EQ(first->X, printout->ColumnX[0]);
    EXPECT_EQ(Find(texts, Name("m", 1))->X, printout->ColumnX[0] + Width("wwwwwwww.com"));
    const DrawCall* nextRow = Find(texts, Name("m", perLine));
    EXPECT_EQ(Slot(*nextRow, *printout), 3);
    EXPECT_EQ(nextRow->X, printout->ColumnX[0]);

    const auto pages = PrintPdf(2);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(Has(pages[0], "DLL Name"));
    EXPECT_TRUE(Has(pages[0], "DLL's In Use   Page: 1"));
}

TEST_F(ListReport, DLLsWithCallersPrintEveryCallerUnderItsKey)
{
    Load();
    // "shared" from an NE file and "shared.dll" from a PE file are one DLL
    // text, so one key, with references of two extension indexes.
    File("c:\\work\\ne.exe", {"shared", "zlib"});
    File("c:\\work\\pe.exe", {"shared.dll"});
    File("c:\\work\\other.exe", {"zlib"});
    Process();
    ASSERT_EQ(window->Result.DLLKeyInformation()->Count(), 2u);
    const auto pages = PrintPdf(3);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Has(pages[0], "DLL Name   Executables Using this DLL")) << pages[0];
    EXPECT_TRUE(Has(pages[0], "shared     ne.exe")) << pages[0];
    EXPECT_TRUE(Has(pages[0], "pe.exe")) << pages[0];
    const std::size_t zlib = pages[0].find("zlib");
    ASSERT_NE(zlib, std::string::npos);
    const std::string zlibLine = pages[0].substr(zlib, pages[0].find('\n', zlib) - zlib);
    EXPECT_TRUE(Has(zlibLine, "ne.exe")) << zlibLine;
    EXPECT_TRUE(Has(zlibLine, "other.exe")) << zlibLine;
}

TEST_F(ListReport, DLLsWithCallersContinueACallerListAndAnExactMultipleTakesNoMoreLines)
{
    Load();
    TextPrintOut* probe = nullptr;
    Record(3, probe, 8.0, 3.0);
    const int body = probe->BodyLines, perRow = probe->NamesAfterName;

    // body - 1 keys of one caller each, then a key of 2 rows plus one caller:
    // page 2 opens inside its callers, with caller perRow.
    Load();
    for (int i = 0; i < body - 1; ++i)
        File("c:\\work\\" + Name("x", i) + ".exe", {Name("k", i)});
    for (int c = 0; c < 2 * perRow + 1; ++c)
        File("c:\\work\\" + Name("y", c) + ".exe", {"zz"});
    Process();
    TextPrintOut* printout = nullptr;
    const auto calls = Record(3, printout, 8.0, 3.0);
    ASSERT_EQ(printout->PageCount, 2);
    const auto page2 = PageTexts(calls, 2);
    const DrawCall* continued = Find(page2, "(continued)");
    ASSERT_NE(continued, nullptr);
    EXPECT_EQ(Slot(*continued, *printout), 4);
    const DrawCall* opening = Find(page2, Name("y", perRow) + ".exe");
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(Slot(*opening, *printout), 4);
    EXPECT_EQ(Find(page2, Name("y", perRow - 1) + ".exe"), nullptr);
    EXPECT_EQ(Find(page2, "zz"), nullptr);

    // A key with callers an exact multiple of a row takes that many rows.
    Load();
    for (int c = 0; c < 2 * perRow; ++c)
        File("c:\\work\\" + Name("y", c) + ".exe", {"aa"});
    File("c:\\work\\z.exe", {"bb"});
    Process();
    const auto texts = PageTexts(Record(3, printout, 8.0, 10.0), 1);
    EXPECT_EQ(Slot(*Find(texts, "aa"), *printout), 4);
    EXPECT_EQ(Slot(*Find(texts, "bb"), *printout), 6);
}

TEST_F(ListReport, ExceptionRowsPrintBothHalvesOrTheirKindsDescription)
{
    Load();
    File("c:\\work\\a.exe");
    Process();
    TListBox& list = *window->ExceptionList;
    list.ClearList();
    struct Row {
        const char* Text;
        uint16_t Kind;
        const char* Second;   // what the second column shows, "" for nothing
    };
    const Row rows[] = {
        {"one.dll\tDefined in win.ini", ekDefinedIn, "Defined in win.ini"},
        {"two.dll", ekDuplicate, "Duplicate Filename"},
        {"three.dll", ekNotFound, "DLL Referenced But Executable Can Not Be Found"},
        {"four.dll", ekNotReferenced, "DLL Found But Does Not Appear To Be Referenced"},
        {"five.exe", ekIrregular, "Pointer Irregularities found in Executable"},
        {"six.dll", ekUsedFor, ""},
    };
    for (const Row& row : rows) {
        const int line = list.AddString(row.Text);
        list.SetItemData(line, ExceptionItemData{row.Kind, SearchResult::None}.Value());
    }
    TextPrintOut* printout = nullptr;
    const auto texts = PageTexts(Record(4, printout), 1);
    EXPECT_NE(Find(texts, "FileName"), nullptr);
    EXPECT_NE(Find(texts, "Information or Description of Exception"), nullptr);
    for (const Row& row : rows) {
        int slot = 4;   // the list keeps its rows sorted
        while (slot - 4 < list.GetCount() && list.GetString(slot - 4) != row.Text)
            ++slot;
        std::string first = row.Text;
        first = first.substr(0, first.find('\t'));
        const DrawCall* name = Find(texts, first);
        ASSERT_NE(name, nullptr) << first;
        EXPECT_EQ(name->X, printout->ColumnX[0]);
        EXPECT_EQ(Slot(*name, *printout), slot);
        const auto onSlot = std::count_if(texts.begin(), texts.end(), [&](const DrawCall& c) {
            return -c.Y == slot * printout->LineHeight;
        });
        if (*row.Second) {
            const DrawCall* second = Find(texts, row.Second);
            ASSERT_NE(second, nullptr) << row.Second;
            EXPECT_EQ(second->X, printout->ColumnX[1]);
            EXPECT_EQ(onSlot, 2);
        } else {
            EXPECT_EQ(onSlot, 1);
        }
    }
}

TEST_F(ListReport, AReportWithoutItemsPrintsNoPage)
{
    Load();
    File("c:\\work\\a.exe");
    Process();
    int pageCount = -1;
    EXPECT_TRUE(PrintPdf(2, &pageCount).empty());   // no module is referenced
    EXPECT_EQ(pageCount, 0);
    EXPECT_FALSE(std::filesystem::exists(pdfPath));
}

TEST_F(ListReport, ALongStartDirectoryIsCutAtThePrintableWidth)
{
    std::string longDir = "c:";
    while (longDir.size() < 300)
        longDir += "\\directory";
    Load("StartDir=" + longDir + "\r\n");
    ASSERT_EQ(app->StartDir.size(), 255u);   // as long as the settings file gives it
    File("c:\\work\\a.exe");
    TextPrintOut* printout = nullptr;
    const auto texts = PageTexts(Record(0, printout, 4.0, 6.0), 1);
    const auto line = std::find_if(texts.begin(), texts.end(),
                                   [](const DrawCall& c) { return c.Str.rfind("Search Directory:  c:\\", 0) == 0; });
    ASSERT_NE(line, texts.end());
    EXPECT_LT(line->Str.size(), 19 + app->StartDir.size());
    EXPECT_GE(line->X, 0);
    EXPECT_LE(line->X, 1);   // as wide as the page, less than a letter
}

TEST_F(ListReport, APageTooSmallOrAMarginTooWideStillPrintsEveryItem)
{
    struct Case {
        const char* What;
        const char* Settings;
        double Width, Height;
    };
    const Case cases[] = {
        {"a page lower than a body line", "", 4.0, 0.5},
        {"a margin wider than the page", "PrintLeftMargin=20000\r\n", 8.0, 10.5},
        {"a font larger than the page", "PrintSize=72\r\n", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(kind);
            Load(c.Settings);
            File("c:\\work\\a.exe", {"m1", "m2", "m3"});
            File("c:\\work\\b.exe", {"m1"});
            Process();
            TextPrintOut* printout = nullptr;
            const auto calls = Record(kind, printout, c.Width, c.Height);
            EXPECT_GE(printout->BodyLines, 1);
            EXPECT_GE(printout->NamesPerLine, 1);
            EXPECT_GE(printout->NamesAfterName, 1);
            std::vector<DrawCall> all;
            for (int page = 1; page <= printout->PageCount; ++page)
                for (const DrawCall& t : PageTexts(calls, page))
                    all.push_back(t);
            const std::vector<std::vector<std::string>> shown = {
                {"a.exe", "b.exe"}, {"a.exe", "b.exe", "m3"}, {"m1", "m3"}, {"m1", "m3", "a.exe", "b.exe"}};
            for (const std::string& item : shown[static_cast<std::size_t>(kind)])
                EXPECT_NE(Find(all, item), nullptr) << item;
        }
    }
}

TEST_F(ListReport, PagesPastTheSixteenBitRangeFindTheirRecords)
{
    Load();
    const int files = 33000;
    for (int i = 0; i < files; ++i) {
        char path[40];
        std::snprintf(path, sizeof path, "c:\\work\\f%05d.exe", i);
        File(path);
    }
    app->ReportOption = 0;
    TextPrintOut printout("Executable DLL Information", window.get());
    std::vector<DrawCall> calls;
    TPrintDC dc(TSize(4800, 6300), 600, 600, &calls);
    printout.SetPrintParams(&dc, dc.GetPageSize());
    printout.BeginPrinting();
    const int last = printout.PageCount;
    ASSERT_GT(int64_t(printout.BodyLines) * (last - 1), 32767);
    EXPECT_TRUE(printout.HasPage(last));
    EXPECT_FALSE(printout.HasPage(last + 1));
    TRect band;
    printout.PrintPage(last, band, 0);
    char expected[16];
    std::snprintf(expected, sizeof expected, "f%05d.exe", printout.BodyLines * (last - 1));
    EXPECT_NE(Find(calls, expected), nullptr);
    EXPECT_NE(Find(calls, "f32999.exe"), nullptr);
}
