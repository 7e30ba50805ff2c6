// Damaged and crafted search files: each is refused with a clear message or
// read as far as it holds together, and nothing is read or written past a
// record. Saves that cannot write say so.
#include "tests/searchfile/search_file_fixture.h"

#include "tests/fixtures/exe_builder.h"

#include "platform/dos/dos.h"

#include <set>
#include <string>
#include <vector>

namespace {

using searchfile_test::RecordBytes;

const std::string kHeader = "H,Quelbin,2.00, 5-Jan-96\r\nD,c:\\\r\n";

std::string Patch32(std::string bytes, std::size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    return bytes;
}

class DamagedFiles : public searchfile_test::SearchFileTest {
protected:
    void SetUp() override { MakeSmallResult(); }

    // The small result saved packed.
    std::string Packed()
    {
        EXPECT_EQ(Save("c:\\good.dlp"), searchfile::SaveOutcome::Saved);
        return ReadFile("c:\\good.dlp");
    }
};

TEST_F(DamagedFiles, TextLinesOfAnyLengthAreReadWholeAndABadOneIsNamedByItsNumber)
{
    // An executable with 150 references makes a line far over 511 characters.
    std::string many = "E,big.exe,c:\\apps,4000,0,0,0,0,0,0";
    for (int i = 0; i < 150; ++i)
        many += text::Format(",module%02d", i % 100);
    WriteFile("c:\\long.dls", kHeader + "\r\n" + many + "\r\ne,small.exe,c:\\,0,0,0,0,0,0,0\ni,\"k\",a.dll,\"w.ini\",\"s\"\r\n");
    Reader back;
    back.Open("c:\\long.dls");
    ASSERT_TRUE(back.Ok);
    ASSERT_EQ(back.Result().FileInformation()->Count(), 2u);
    EXPECT_EQ(std::as_const(*back.Result().FileInformation())[0].ReferenceCount, 150);
    EXPECT_EQ(back.Result().DLLInformation()->Count(), 150u);
    EXPECT_EQ(back.Result().INIConfigurationInformation()->Count(), 1u);

    struct Case {
        std::string body;
        const char* message;
    };
    const Case cases[] = {
        {"E,a.exe,c:\\,0,0,0,0,0,0\r\n", "Invalid line: 3"},                  // 9 fields
        {"\r\nI,\"k\",a.dll,\"w.ini\"\r\n", "Invalid line: 4"},                // 4 fields
        {"I,\"k\",a.dll,\"w.ini\",\"s\",x\r\n", "Invalid line: 3"},            // 6 fields
        {"E,a.exe,c:\\,0,0,0,0,0,0,0\r\n   \r\n", "Invalid line: 4"},          // one blank field
        {"X,1,2\r\n", "Invalid line: 3"},
        // A path that does not fit the record is refused, not cut.
        {"E," + std::string(60, 'n') + ".exe,c:\\" + std::string(40, 'd') + ",0,0,0,0,0,0,0\r\n", "Invalid line: 3"},
    };
    for (const Case& c : cases) {
        WriteFile("c:\\bad.dls", kHeader + c.body);
        boxes.Expect(IDOK, c.message);
        Reader bad;
        bad.Open("c:\\bad.dls");
        EXPECT_FALSE(bad.Ok) << c.message;
    }
}

TEST_F(DamagedFiles, TextNumbersAreThirtyTwoBitsAndAFieldThatDoesNotReadStaysZero)
{
    WriteFile("c:\\n.dls", kHeader + "E,a.exe,c:\\,1ffff,100000000,4294967295,x,ffffffff,0x10,-1\r\n");
    Reader back;
    back.Open("c:\\n.dls");
    ASSERT_TRUE(back.Ok);
    const VexFileInformation& f = std::as_const(*back.Result().FileInformation())[0];
    EXPECT_EQ(f.Flags, 0);           // more than 16 bits
    EXPECT_EQ(f.FileDate, 0);        // more than 32 bits
    EXPECT_EQ(f.FileLength, -1);     // 2^32 - 1 as the signed length
    EXPECT_EQ(f.FileVersionMS, 0u);  // not a number
    EXPECT_EQ(f.FileVersionLS, 0xFFFFFFFFu);
    EXPECT_EQ(f.ProductVersionMS, 0x10u);
    EXPECT_EQ(f.ProductVersionLS, 0u);
}

TEST_F(DamagedFiles, PackedCountsNoResultCouldHoldAreRefusedBeforeAnythingIsMade)
{
    const std::string good = Packed();
    const std::size_t count = 1025;                      // section 1's count
    const std::size_t keys = 1025 + 6 + 3 * 128 + 2 * (6 + 3 * 16);   // section 4's count
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string wrongSize = good;
    wrongSize[count + 4] = static_cast<char>(129);
    const Case cases[] = {
        {"negative", Patch32(good, count, 0xFFFFFFFF)},
        {"65536", Patch32(good, count, 65536)},
        {"huge", Patch32(good, count, 0x7FFFFFFF)},
        {"more than the bytes left", Patch32(good, keys, static_cast<uint32_t>(good.size() - keys))},
        {"record size 129", wrongSize},
    };
    for (const Case& c : cases) {
        WriteFile("c:\\bad.dlp", c.bytes);
        boxes.Expect(IDOK, "Invalid Packed File Format.");
        Reader back;
        back.Open("c:\\bad.dlp");
        EXPECT_FALSE(back.Ok) << c.name;
        EXPECT_TRUE(back.Engine.Window.CancelFlag) << c.name;
        EXPECT_LE(back.Result().DLLKeyInformation()->GetLimit(), 51u) << c.name;
    }
}

TEST_F(DamagedFiles, PackedRecordsThatPointOutsideTheirArraysRefuseTheFile)
{
    const std::string good = Packed();
    const std::size_t file0 = 1025 + 6;
    const std::size_t ref0 = file0 + 3 * 128 + 6;
    const std::size_t key0 = ref0 + 2 * (3 * 16 + 6);
    const std::size_t entry0 = key0 + 3 * 16 + 6;
    const auto put = [&](std::size_t at, std::string bytes) {
        std::string patched = good;
        patched.replace(at, bytes.size(), bytes);
        return patched;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"path without a NUL", put(file0 + 32, std::string(96, 'p'))},
        {"name without its NUL", put(file0 + 32, "c:\\apps\0" + std::string(88, 'n'))},
        {"name holding a backslash", put(file0 + 32, std::string("c:\\apps\0..\\win.ini\0", 19))},
        {"name holding a slash", put(file0 + 32, std::string("c:\\apps\0../win.ini\0", 19))},
        {"references past the array", put(file0 + 2, std::string("\x02\x00\xff\xff\x05\x00", 6))},
        {"file config index -2", put(file0 + 4, std::string("\xfe\xff", 2))},
        {"file config index past the entries", put(file0 + 4, std::string("\x07\x00", 2))},
        {"reference name without a NUL", put(ref0 + 7, std::string(9, 'm'))},
        {"reference of file 3", put(ref0 + 2, std::string("\x03\x00", 2))},
        {"key config index -5", put(key0 + 4, std::string("\xfb\xff", 2))},
        {"entry key without a NUL", put(entry0 + 2, std::string(46, 'k'))},
        {"entry section without a NUL", put(entry0 + 74, std::string(46, 's'))},
    };
    for (const Case& c : cases) {
        WriteFile("c:\\bad.dlp", c.bytes);
        boxes.Expect(IDOK, "Invalid Packed File Format.");
        Reader back;
        back.Open("c:\\bad.dlp");
        EXPECT_FALSE(back.Ok) << c.name;
    }
}

TEST_F(DamagedFiles, AFileCutAtAnyLengthGivesAClearMessageOrWhatItHolds)
{
    const std::string good = Packed();
    ASSERT_EQ(Save("c:\\good.dls"), searchfile::SaveOutcome::Saved);
    const std::string text = ReadFile("c:\\good.dls");
    const std::set<std::string> known = {"Invalid Save File Header Records.", "Invalid Packed File Format."};
    std::vector<std::string> shown;
    const win::BoxResponder saved = win::SetBoxResponder([&](const win::BoxCall& box) {
        shown.push_back(box.Text);
        return IDOK;
    });
    for (const std::string* whole : {&good, &text})
        for (std::size_t length = 0; length < whole->size(); ++length) {
            shown.clear();
            WriteFile("c:\\cut.dlp", whole->substr(0, length));
            Reader back;
            back.Open("c:\\cut.dlp");
            for (const std::string& message : shown)
                EXPECT_TRUE(known.count(message) || message.rfind("Invalid line: ", 0) == 0) << length << ": " << message;
            EXPECT_LE(shown.size(), 1u) << length;
            // A good header and a cut body is a search of what was read.
            if (shown.empty()) {
                EXPECT_TRUE(back.Ok) << length;
                EXPECT_LE(back.Result().FileInformation()->Count(), 3u) << length;
            }
        }
    win::SetBoxResponder(saved);

    // Cut inside the second file record: the first file alone, silently.
    WriteFile("c:\\cut.dlp", good.substr(0, 1025 + 6 + 128 + 100));
    Reader back;
    back.Open("c:\\cut.dlp");
    EXPECT_TRUE(back.Ok);
    EXPECT_EQ(back.Result().FileInformation()->Count(), 1u);
    EXPECT_EQ(back.Result().DLLInformation()->Count(), 0u);
    EXPECT_EQ(back.Engine.Window.Files.ShownCount, 1);
}

TEST_F(DamagedFiles, ASaveThatCannotWriteSaysSoAndFails)
{
    // A directory that does not exist: the file cannot be made.
    boxes.Expect(IDOK, "Output file write");
    EXPECT_EQ(Save("c:\\missing\\s.dls"), searchfile::SaveOutcome::Failed);

    // The text form writes its header, then its body; the packed form the
    // mark, the blocks, then each count, size and record.
    const std::pair<const char*, int> writes[] = {
        {"c:\\s.dls", 1}, {"c:\\s.dls", 2}, {"c:\\s.dlp", 1}, {"c:\\s.dlp", 3},
        {"c:\\s.dlp", 4}, {"c:\\s.dlp", 6}, {"c:\\s.dlp", 25},
    };
    for (const auto& [path, n] : writes) {
        window.CancelFlag = 0;
        dos::FailNthCall(dos::Call::Write, n, dos::ErrDiskFull);
        boxes.Expect(IDOK, "Output file write");
        EXPECT_EQ(Save(path), searchfile::SaveOutcome::Failed) << path << " write " << n;
        dos::ClearInjectedFailures();
    }
    EXPECT_EQ(boxes.Shown().back().Text.find("Error: 39"), 0u) << boxes.Shown().back().Text;
}

} // namespace
