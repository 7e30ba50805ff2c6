// The two forms byte for byte from a fixed result, and the header records
// as Open reads them.
#include "tests/searchfile/search_file_fixture.h"

#include "tests/fixtures/exe_builder.h"

#include <string>

namespace {

using searchfile_test::RecordBytes;

std::string Le32(uint32_t v)
{
    fixtures::Bytes b(4);
    fixtures::put32(b, 0, v);
    return std::string(b.begin(), b.end());
}

std::string Le16(uint16_t v)
{
    fixtures::Bytes b(2);
    fixtures::put16(b, 0, v);
    return std::string(b.begin(), b.end());
}

std::string Block(const std::string& text)
{
    std::string block = text;
    block.resize(512, '\0');
    return block;
}

class SearchFileFormat : public searchfile_test::SearchFileTest {
protected:
    void SetUp() override
    {
        MakeSmallResult();
        VexFileInformation& app = (*result.FileInformation())[0];
        app.FileTime = 0x6C21;
        app.FileDate = 0x1F25;
        app.FileLength = -2;   // written unsigned, in 32 bits
        app.FileVersionMS = 0x0003000A;
        app.FileVersionLS = 0x00000067;
        app.ProductVersionMS = 0xFFFFFFFF;
    }
};

TEST_F(SearchFileFormat, TheTextFormIsLinesOfFieldsWithCrLf)
{
    ASSERT_EQ(Save("c:\\s.dls"), searchfile::SaveOutcome::Saved);
    EXPECT_EQ(ReadFile("c:\\s.dls"),
              "H,Quelbin,2.00, 5-Jan-96\r\n"
              "D,c:\\apps,c:\\lib\r\n"
              "E,app.exe,c:\\apps,4002,1f256c21,4294967294,3000a,67,ffffffff,0,kernel,mylib.drv\r\n"
              "E,mylib.drv,c:\\lib,4402,0,0,0,0,0,0\r\n"
              "E,tool.exe,c:\\lib,8002,0,0,0,0,0,0,kernel32\r\n"
              "I,\"mylib\",mylib.drv,\" system.ini\",\"boot\"\r\n");
    EXPECT_EQ(TDate::GetPrintOption(), TDate::Short);

    // Read back, the numbers come out as they went in.
    Reader back;
    back.Open("c:\\s.dls");
    ASSERT_TRUE(back.Ok);
    EXPECT_EQ(RecordBytes(std::as_const(*back.Result().FileInformation())[0]),
              [&] {
                  VexFileInformation f = std::as_const(*result.FileInformation())[0];
                  f.ConfigIndex = 0;   // the text form does not hold it
                  return RecordBytes(f);
              }());
}

TEST_F(SearchFileFormat, ThePackedFormIsTheMarkTwoBlocksAndSixSectionsOfRawRecords)
{
    ASSERT_EQ(Save("c:\\s.dlp"), searchfile::SaveOutcome::Saved);
    const std::string file = ReadFile("c:\\s.dlp");

    std::string expected = "P" + Block("H,Quelbin,2.00, 5-Jan-96") + Block("D,c:\\apps,c:\\lib");
    ASSERT_EQ(expected.size(), 1025u);
    const auto section = [&](const auto* array, uint16_t size) {
        expected += Le32(array->Count()) + Le16(size);
        for (uint32_t i = 0; i < array->Count(); ++i)
            expected += RecordBytes(std::as_const(*array)[static_cast<int32_t>(i)]);
    };
    section(result.FileInformation(), 128);
    section(result.DLLInformation(), 16);
    section(result.SortedDLLInformation(), 16);
    section(result.DLLKeyInformation(), 16);
    section(result.INIConfigurationInformation(), 128);
    section(result.DLLConfigurationInformation(), 128);
    EXPECT_EQ(file, expected);

    // The first file record as the layout has it: flags, indexes, the DOS
    // time and date, the length and the split path.
    const std::string app = file.substr(1025 + 6, 128);
    EXPECT_EQ(app.substr(0, 16), Le16(0x4002) + Le16(0) + Le16(0xFFFF) + Le16(2) + Le16(0x6C21) + Le16(0x1F25) +
                                     Le32(0xFFFFFFFE));
    EXPECT_EQ(app.substr(32, 16), std::string("c:\\apps\0app.exe\0", 16));
    // Sections: 3 files, 3 references, 3 sorted, 3 keys, 1 and 1 entries.
    EXPECT_EQ(file.size(), 1025u + 6 * 6 + 3 * 128 + 9 * 16 + 2 * 128);
}

TEST_F(SearchFileFormat, TheHeaderRecordsAreReadAsTheyWereWrittenOrRefused)
{
    struct Case {
        const char* header;
        bool good;
        const char* date;
    };
    const Case cases[] = {
        {"H,Quelbin,2.00, 5-Jan-96", true, "5-Jan-96"},
        {"h,quelbin,2.00,15-Mar-97", true, "15-Mar-97"},
        {"H,Quelbin,2.0, 5-Jan-96", false, ""},
        {"H,Quelbin,2.00", false, ""},
        {"H,Quelbin,2.00,5-Jan-96,x", false, ""},
        {"X,Quelbin,2.00,5-Jan-96", false, ""},
        {"H,Other,2.00,5-Jan-96", false, ""},
    };
    for (const Case& c : cases) {
        searchfile::SavedHeader header;
        EXPECT_EQ(searchfile::ReadHeaderRecord(c.header, "2.00", header), c.good) << c.header;
        EXPECT_EQ(header.DateText, c.date) << c.header;
    }

    struct DirectoryCase {
        std::string record;
        std::vector<std::string> directories;   // none: refused
    };
    const DirectoryCase directories[] = {
        {"D,c:\\apps,c:\\lib", {"c:\\apps", "c:\\lib"}},
        {"d,C:\\Apps", {"C:\\Apps"}},   // kept as written
        {"D,,c:\\,", {"c:\\"}},         // empty fields dropped
        {"D,", {}},
        {"D,,", {}},
        {"D", {}},
        {"E,c:\\", {}},
        // Nothing that could start another line of the settings file.
        {"D,c:\\\rStartDir=x:", {}},
        {"D,c:\\,c:\\a\nb", {}},
        {std::string("D,c:\\,\"c:\\a\0b\"", 14), {"c:\\", "c:\\a"}},   // the text ends at its NUL
    };
    for (const DirectoryCase& c : directories) {
        searchfile::SavedHeader header;
        EXPECT_EQ(searchfile::ReadDirectoryRecord(c.record, header), !c.directories.empty()) << c.record;
        std::vector<std::string> got;
        for (const std::string& d : header.Directories)
            got.push_back(d);
        EXPECT_EQ(got, c.directories) << c.record;
    }
}

TEST_F(SearchFileFormat, ABadHeaderIsRefusedInBothFormsWithoutAReadBox)
{
    const std::string body = "E,a.exe,c:\\,0,0,0,0,0,0,0\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"version", "H,Quelbin,2.0, 5-Jan-96\r\nD,c:\\\r\n" + body},
        {"no directory", "H,Quelbin,2.00, 5-Jan-96\r\nD,\r\n" + body},
        {"one line", "H,Quelbin,2.00, 5-Jan-96"},
        {"packed short", "P" + Block("H,Quelbin,2.00, 5-Jan-96") + "D,c:\\"},
        {"packed version", "P" + Block("H,Quelbin,2.01, 5-Jan-96") + Block("D,c:\\")},
        {"just P", "P"},
    };
    for (const Case& c : cases) {
        WriteFile("c:\\bad.dls", c.bytes);
        boxes.Expect(IDOK, "Invalid Save File Header Records.");
        Reader back;
        back.Open("c:\\bad.dls");
        EXPECT_FALSE(back.Ok) << c.name;
        EXPECT_EQ(back.Result().FileInformation()->Count(), 0u) << c.name;
    }
}

TEST_F(SearchFileFormat, APackedHeaderBlockEndsAtItsFirstNulOrWithTheBlock)
{
    // A D block with no NUL at all: its 512 characters are the record.
    std::string directories = "D,c:\\" + std::string(512 - 5, 'x');
    WriteFile("c:\\full.dlp", "P" + Block("H,Quelbin,2.00, 5-Jan-96\0junk,more") + directories);
    Reader back;
    back.Open("c:\\full.dlp");
    EXPECT_TRUE(back.Ok);
    ASSERT_EQ(back.Header.Directories.GetItemsInContainer(), 1u);
    EXPECT_EQ(back.Header.Directories[0].size(), 512u - 2);
    EXPECT_EQ(back.Header.DateText, "5-Jan-96");
}

} // namespace
