// A real search saved in both forms and read back into a fresh result: the
// arrays, the lists and the exceptions come back as they were.
#include "tests/searchfile/search_file_fixture.h"

#include "tests/fixtures/exe_builder.h"

#include <string>
#include <vector>

namespace {

using searchfile_test::RecordBytes;
using Texts = std::vector<std::string>;

std::string Bytes(const fixtures::Bytes& b)
{
    return std::string(b.begin(), b.end());
}

std::string Ne(const Texts& references, bool library = false)
{
    fixtures::NeBuilder ne;
    ne.SetLibrary(library);
    for (const std::string& name : references)
        ne.AddModuleReference(name);
    return Bytes(ne.Build());
}

template <class Array>
Texts Raw(const Array* array)
{
    Texts records;
    for (uint32_t i = 0; array && i < array->Count(); ++i)
        records.push_back(RecordBytes(std::as_const(*array)[static_cast<int32_t>(i)]));
    return records;
}

// What a text file keeps of each file: everything but the indexes that the
// post-processing works out again, with its references by name.
Texts FileFacts(SearchResult& result)
{
    Texts facts;
    const auto& files = *result.FileInformation();
    for (uint32_t i = 0; i < files.Count(); ++i) {
        const VexFileInformation& f = files[static_cast<int32_t>(i)];
        std::string line = text::Format("%s %x %x %x %d %x %x %x %x %d", f.PathText().c_str(), f.Flags, f.FileTime,
                                        f.FileDate, f.FileLength, f.FileVersionMS, f.FileVersionLS,
                                        f.ProductVersionMS, f.ProductVersionLS, f.ConfigIndex);
        for (uint32_t k = 0; k < f.ReferenceCount; ++k)
            line += " " + result.DLLName((*result.DLLInformation())[static_cast<int32_t>(f.FirstReference + k)], 1);
        facts.push_back(line);
    }
    return facts;
}

template <class Array>
Texts ReferenceNames(SearchResult& result, const Array* array)
{
    Texts names;
    for (uint32_t i = 0; i < array->Count(); ++i)
        names.push_back(result.DLLName((*array)[static_cast<int32_t>(i)], 1));
    return names;
}

class RoundTrip : public searchfile_test::SearchFileTest {
protected:
    void SetUp() override
    {
        fixtures::TempDrive& d = home.Drive;
        d.AddFile('c', "apps/app.exe", Ne({"KERNEL", "USER", "VBRUN300", "MYLIB.DRV", "SHARED", "MISSING"}));
        d.AddFile('c', "apps/broken.exe", Ne({"KERNEL", "", "THIRTEENCHARS"}));
        d.AddFile('c', "apps/shared.dll", Ne({"KERNEL"}, true));
        d.AddFile('c', "apps/tool.exe",
                  Bytes(fixtures::PeBuilder().AddImport("KERNEL32.dll").AddImport("SHARED.DLL").Build()));
        d.AddFile('c', "lib/mylib.drv", Ne({"KERNEL"}, true));
        d.AddFile('c', "lib/shared.dll", Ne({"KERNEL", "USER"}, true));
        d.AddFile('c', "lib/cfgonly.dll", Ne({"KERNEL"}, true));
        d.AddFile('c', "lib/unused.dll", Ne({"KERNEL"}, true));
        d.AddFile('c', "windows/system.ini", "[boot]\r\ndrivers=cfgonly.dll mmsystem.dll\r\n");
        d.AddFile('c', "windows/win.ini", "[windows]\r\nload=tool.exe\r\n");
        home.Drive.AddDirectory('c', "saved");
        startDirectories.Add("c:\\");
        Engine().DoSearch(startDirectories);
        ASSERT_EQ(result.FileInformation()->Count(), 8u);
    }
};

TEST_F(RoundTrip, APackedSearchComesBackRecordForRecord)
{
    ASSERT_EQ(Save("c:\\saved\\all.dlp"), searchfile::SaveOutcome::Saved);
    Reader back;
    back.Open("c:\\saved\\all.dlp");
    ASSERT_TRUE(back.Ok);
    EXPECT_TRUE(back.Packed);
    back.Engine.Engine().SearchExceptions();
    SearchResult& r = back.Result();

    EXPECT_EQ(Raw(r.FileInformation()), Raw(result.FileInformation()));
    EXPECT_EQ(Raw(r.DLLInformation()), Raw(result.DLLInformation()));
    EXPECT_EQ(Raw(r.SortedDLLInformation()), Raw(result.SortedDLLInformation()));
    EXPECT_EQ(Raw(r.DLLKeyInformation()), Raw(result.DLLKeyInformation()));
    EXPECT_EQ(Raw(r.INIConfigurationInformation()), Raw(result.INIConfigurationInformation()));
    EXPECT_EQ(Raw(r.DLLConfigurationInformation()), Raw(result.DLLConfigurationInformation()));

    const enginetest::TestWindow& w = back.Engine.Window;
    EXPECT_EQ(w.Files.Texts(), window.Files.Texts());
    // A new run knows none of the extensions the saving run had met.
    EXPECT_EQ(w.DLLs.Texts(), (Texts{"kernel", "kernel32", "missing", "mylib", "shared", "user", "vbrun300"}));
    EXPECT_EQ(window.DLLs.Texts()[3], "mylib.drv");
    EXPECT_EQ(w.Files.ShownCount, window.Files.Count());
    EXPECT_EQ(w.DLLs.ShownCount, window.DLLs.Count());
    EXPECT_EQ(search_test::ExceptionLines(w.Exceptions), search_test::ExceptionLines(window.Exceptions));

    EXPECT_EQ(back.Header.DateText, "5-Jan-96");

    // Read in the run that saved it, the lines are the same.
    Reader sameRun;
    sameRun.Result().ExtensionList() = result.ExtensionList();
    sameRun.Open("c:\\saved\\all.dlp");
    EXPECT_EQ(sameRun.Engine.Window.DLLs.Texts(), window.DLLs.Texts());
    ASSERT_EQ(back.Header.Directories.GetItemsInContainer(), 2u);
    EXPECT_EQ(back.Header.Directories[0], "c:\\apps");
    EXPECT_EQ(back.Header.Directories[1], "c:\\lib");
}

TEST_F(RoundTrip, ATextSearchComesBackWithItsListsOnceProcessed)
{
    ASSERT_EQ(Save("c:\\saved\\all.dls"), searchfile::SaveOutcome::Saved);
    Reader back;
    back.Open("c:\\saved\\all.dls");
    ASSERT_TRUE(back.Ok);
    EXPECT_FALSE(back.Packed);
    back.Engine.Engine().ProcessSearchData();
    SearchResult& r = back.Result();

    EXPECT_EQ(FileFacts(r), FileFacts(result));
    EXPECT_EQ(ReferenceNames(r, r.SortedDLLInformation()), ReferenceNames(result, result.SortedDLLInformation()));
    EXPECT_EQ(ReferenceNames(r, r.DLLKeyInformation()), ReferenceNames(result, result.DLLKeyInformation()));
    EXPECT_EQ(Raw(r.INIConfigurationInformation()), Raw(result.INIConfigurationInformation()));
    EXPECT_EQ(Raw(r.DLLConfigurationInformation()), Raw(result.DLLConfigurationInformation()));

    const enginetest::TestWindow& w = back.Engine.Window;
    EXPECT_EQ(w.Files.Texts(), window.Files.Texts());
    EXPECT_EQ(w.DLLs.Texts(), window.DLLs.Texts());
    EXPECT_EQ(search_test::ExceptionLines(w.Exceptions), search_test::ExceptionLines(window.Exceptions));
}

TEST_F(RoundTrip, TheFormatFollowsTheWholePathAndOpenFollowsTheFirstByte)
{
    home.Drive.AddDirectory('c', "my.dir");
    // The text after the first dot of the whole path decides.
    ASSERT_EQ(Save("c:\\my.dir\\x.dlp"), searchfile::SaveOutcome::Saved);
    ASSERT_EQ(Save("c:\\saved\\packed.dls.dlp"), searchfile::SaveOutcome::Saved);
    ASSERT_EQ(Save("c:\\saved\\x.dlp"), searchfile::SaveOutcome::Saved);
    EXPECT_EQ(ReadFile("c:\\my.dir\\x.dlp").substr(0, 2), "H,");
    EXPECT_EQ(ReadFile("c:\\saved\\packed.dls.dlp").substr(0, 2), "H,");
    EXPECT_EQ(ReadFile("c:\\saved\\x.dlp").substr(0, 3), "PH,");

    // Renamed, each still opens in its own form.
    WriteFile("c:\\saved\\text.dlp", ReadFile("c:\\my.dir\\x.dlp"));
    WriteFile("c:\\saved\\packed.txt", ReadFile("c:\\saved\\x.dlp"));
    for (const auto& [path, packed] : {std::pair{"c:\\saved\\text.dlp", false}, {"c:\\saved\\packed.txt", true}}) {
        Reader back;
        back.Open(path);
        EXPECT_TRUE(back.Ok) << path;
        EXPECT_EQ(back.Packed, packed) << path;
        EXPECT_EQ(back.Result().FileInformation()->Count(), result.FileInformation()->Count()) << path;
    }
}

} // namespace
