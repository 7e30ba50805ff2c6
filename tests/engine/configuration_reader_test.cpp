#include "tests/engine/engine_fixture.h"

#include "platform/dos/dos.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Entries = std::vector<std::string>;

class ConfigurationReader : public enginetest::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The default lists, with "386" for device lines.
        settings.ExtensionsInConfig.Flush();
        for (const char* e : {"dll", "exe", "drv", "vbx", "386", "scr"})
            settings.ExtensionsInConfig.Add(e);
    }

    // Writes c:\<relative> and reads it; what the reader says of it.
    ReadRefusal Read(const std::string& relative, const std::string& content)
    {
        return Engine().ReadConfigurationFile(PutText(relative, content));
    }

    // "key|file" of every entry in key order; with the section and the
    // configuration file's name when asked.
    Entries KeyOrder(bool full = false) const
    {
        Entries entries;
        const auto& a = *result.INIConfigurationInformation();
        for (uint32_t i = 0; i < a.Count(); ++i) {
            const VexINIInformation& e = a[int32_t(i)];
            std::string s = std::string(e.KeyView()) + "|" + std::string(e.DLLFileView());
            if (full)
                s += "|" + std::string(e.SectionView()) + "|" + std::string(e.ConfigFileView());
            entries.push_back(s);
        }
        return entries;
    }
};

TEST_F(ConfigurationReader, KeyLinesGiveTheNamesOfTheirValues)
{
    struct Case {
        const char* name;
        std::string lines;
        Entries expected;
    };
    const Case cases[] = {
        {"device line", "device=c:\\windows\\system\\vdd.386", {"device|vdd.386"}},
        {"two names", "run=prog.exe,other.exe", {"run|other.exe", "run|prog.exe"}},
        {"empty value", "load=", {}},
        {"no equals sign", "prog.exe", {}},
        {"comments", "; x=a.dll\r\n'x=b.dll", {}},
        {"section line", "[x=a.dll]", {}},
        {"internal module key", "GDI=gdi.exe\r\nKernel.2=k.dll\r\nshell=s.dll\r\ngdix=g.dll", {"gdix|g.dll"}},
        {"only the extension", "x=.dll", {}},
        {"inside a longer word", "x=x.dllfile", {"x|x.dll"}},
        {"cut to 12", "x=abcdefghij.dll", {"x|abcdefghij.d"}},
        {"an earlier extension wins", "x=a.exe b.dll", {"x|b.dll"}},
        {"quotes, case and blanks", "  Path = \"C:\\Win\\A.DLL\"  ", {"path|a.dll"}},
        {"tabs stay", "\tx=a.dll", {"\tx|a.dll"}},
        {"a name's characters", "x=c:\\dir\\w$%_@{}.drv", {"x|w$%_@{}.drv"}},
        {"apostrophe and hyphen end a name", "x=it's-me.dll", {"x|me.dll"}},
        {"the two typographic marks belong", "x=\x91q\x96.dll", {"x|\x91q\x96.dll"}},
        {"a name ends at the previous match", "x=a.dllb.dll", {"x|a.dll", "x|b.dll"}},
        {"twice in a row", "x=a.dll.dll", {"x|a.dll"}},
        {"the key is cut to 45", std::string(50, 'k') + "=a.dll", {std::string(45, 'k') + "|a.dll"}},
        {"comma list of modules", "drivers=mmsystem.dll, timer.drv msacm.drv",
         {"drivers|mmsystem.dll", "drivers|msacm.drv", "drivers|timer.drv"}},
    };
    for (const Case& c : cases) {
        Engine().ResetSearchData();
        Read("test.ini", c.lines);
        EXPECT_EQ(KeyOrder(), c.expected) << c.name;
    }
}

TEST_F(ConfigurationReader, SectionsAndSkippedSections)
{
    // A line before any section gets an empty section name. Section names are trimmed and
    // lower-cased, and a missing closing bracket is accepted. The names winword.exe and
    // packager.exe would qualify, so their absence shows that the extensions and embedding
    // sections are skipped whole.
    Read("app.ini",
         "a=before.dll\r\n"
         "[ Boot Files ]\r\n"
         "b=inboot.dll\r\n"
         "[Extensions]\r\n"
         "doc=winword.exe ^.doc\r\n"
         "[embedding]\r\n"
         "package=package,object packager,packager.exe,picture\r\n"
         "[Unclosed\r\n"
         "c=after.dll\r\n");
    EXPECT_EQ(KeyOrder(true), (Entries{"a|before.dll||app.ini", "b|inboot.dll|boot files|app.ini",
                                       "c|after.dll|unclosed|app.ini"}));
}

TEST_F(ConfigurationReader, BothArraysHoldEveryEntryInTheirOrder)
{
    Read("b.ini", "z=first.dll\r\na=second.exe\r\n");
    Read("a.ini", "m=first.dll\r\n");
    const auto& keys = *result.INIConfigurationInformation();
    const auto& dlls = *result.DLLConfigurationInformation();
    ASSERT_EQ(keys.Count(), 3u);
    ASSERT_EQ(dlls.Count(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(keys[int32_t(i)].Kind, ikKeyOrder);
        EXPECT_EQ(dlls[int32_t(i)].Kind, ikDLLOrder);
    }
    EXPECT_EQ(KeyOrder(), (Entries{"a|second.exe", "m|first.dll", "z|first.dll"}));
    // By file name, then configuration file.
    EXPECT_EQ(dlls[0].ConfigFileView(), "a.ini");
    EXPECT_EQ(dlls[1].ConfigFileView(), "b.ini");
    EXPECT_EQ(dlls[1].KeyView(), "z");
    EXPECT_EQ(dlls[2].DLLFileView(), "second.exe");
    // One record reused for the file: every byte after a text is zero.
    const VexINIInformation& e = dlls[1];
    for (std::size_t i = e.DLLFileView().size(); i < sizeof e.DLLFile; ++i)
        EXPECT_EQ(e.DLLFile[i], '\0');
    for (uint8_t b : e.Reserved)
        EXPECT_EQ(b, 0);
}

TEST_F(ConfigurationReader, TheWindowsDirectorysOwnFilesStandApart)
{
    const std::string line = "x=a.dll\r\n";
    Read("windows/win.ini", line);
    Read("windows/system.ini", line);
    Read("windows/progman.ini", line);
    Read("other/win.ini", line);
    Read("other/system.ini", line);
    Read("windows/system/win.ini", line);
    Entries files;
    for (uint32_t i = 0; i < result.DLLConfigurationInformation()->Count(); ++i)
        files.emplace_back((*result.DLLConfigurationInformation())[int32_t(i)].ConfigFileView());
    EXPECT_EQ(files, (Entries{" system.ini", " win.ini", "progman.ini", "system.ini"}));
}

TEST_F(ConfigurationReader, LongLinesAreReadInPiecesAndTheFileGoesOn)
{
    // 300 characters: a piece of 255 and one of 45, which holds a key.
    const std::string threeHundred = "k=" + std::string(253, 'a') + std::string(36, ' ') + "z=abc.dll";
    ASSERT_EQ(threeHundred.size(), 300u);
    Read("long.ini", threeHundred + "\r\n" + std::string(100000, 'q') + "\r\nlater=b.dll\r\n");
    EXPECT_EQ(KeyOrder(), (Entries{"later|b.dll", "z|abc.dll"}));

    // A name across the 255 boundary is two pieces and no name.
    Engine().ResetSearchData();
    Read("split.ini", "k=" + std::string(250, ' ') + "ab.dll\r\n");
    EXPECT_EQ(KeyOrder(), Entries{});
}

TEST_F(ConfigurationReader, BinaryBytesAndNoNewlineAreReadInBoundedPieces)
{
    std::mt19937 random(1995);
    std::string binary(1 << 20, '\0');
    for (char& c : binary)
        c = static_cast<char>(random());
    Read("binary.ini", binary);
    // Unending "x=a.dll," without a newline: each piece of 255 is a line.
    std::string repeated;
    while (repeated.size() < (1u << 16))
        repeated += "x=a.dll,";
    Read("repeat.ini", repeated);
    const auto& keys = *result.INIConfigurationInformation();
    ASSERT_GT(keys.Count(), 0u);
    for (uint32_t i = 0; i < keys.Count(); ++i) {
        const VexINIInformation& e = keys[int32_t(i)];
        EXPECT_LE(e.DLLFileView().size(), 12u);
        EXPECT_NE(e.DLLFile[0], '.');
    }
}

TEST_F(ConfigurationReader, AFileThatCannotBeOpenedIsReported)
{
    boxes.Expect(IDOK, "Open input file");
    EXPECT_EQ(Engine().ReadConfigurationFile("c:\\missing.ini"), ReadRefusal::CannotOpen);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].Text.find("c:\\missing.ini"), std::string::npos);
    EXPECT_EQ(result.INIConfigurationInformation()->Count(), 0u);
}

TEST_F(ConfigurationReader, AReadErrorEndsTheFileAndKeepsWhatWasRead)
{
    // The first block read holds the first line; the second read fails.
    std::string content = "a=first.dll\r\n" + std::string(4096, ';') + "\r\nb=second.dll\r\n";
    const std::string path = PutText("broken.ini", content);
    dos::FailNthCall(dos::Call::Read, 2, dos::ErrGeneralFailure);
    // Like the end of the file: no refusal.
    EXPECT_EQ(Engine().ReadConfigurationFile(path), ReadRefusal::None);
    EXPECT_EQ(KeyOrder(), Entries{"a|first.dll"});
}

TEST_F(ConfigurationReader, ReadingLeavesAccessAndChangeTimesAlone)
{
    for (int16_t onWindows95 : {1, 0}) {
        settings.OnWindows95 = onWindows95;
        const std::string name = "t" + std::to_string(onWindows95) + ".ini";
        PutText(name, "x=a.dll\r\n");
        const std::string host = Host(name);
        const timespec times[2] = {{978350400, 123456789}, {1000000000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
        const enginetest::FileTimes before = enginetest::FileTimes::Of(host);
        Engine().ReadConfigurationFile(DosPath(name));
        EXPECT_TRUE(enginetest::FileTimes::Of(host) == before) << name;
    }
    EXPECT_EQ(result.INIConfigurationInformation()->Count(), 2u);
}

TEST_F(ConfigurationReader, AFullResultTakesNoFurtherEntry)
{
    VexINIInformation filler(ikKeyOrder);
    for (uint32_t i = 0; i < 65534; ++i) {
        result.INIConfigurationInformation()->Add(filler);
        result.DLLConfigurationInformation()->Add(filler);
    }
    EXPECT_EQ(Read("full.ini", "x=a.dll,b.dll,c.dll\r\ny=d.dll\r\n"), ReadRefusal::ResultFull);
    EXPECT_EQ(result.INIConfigurationInformation()->Count(), 65535u);
    EXPECT_EQ(result.DLLConfigurationInformation()->Count(), 65535u);
    EXPECT_EQ(result.Full, 1);
}

// Seeded lines made of the pieces configuration files are made of. The
// entries always hold a name before a listed extension, and both arrays
// the same entries.
TEST_F(ConfigurationReader, SeededLinesKeepTheArraysSound)
{
    const char* const pieces[] = {"[", "]", "=", ".dll", ".exe", ".386", "\\", "\"", ";", "'", " ", "\t", "a", "b9",
                                  "$", "-", ",", ".", "\r\n", "\n", "\r", "embedding", "extensions", "gdi", "\x91",
                                  "\xff"};
    std::mt19937 random(1994);
    for (int file = 0; file < 40; ++file) {
        std::string content;
        const int count = 50 + int(random() % 400);
        for (int k = 0; k < count; ++k) {
            if (random() % 50 == 0)
                content += std::string(200 + random() % 400, 'x');
            else if (random() % 25 == 0)
                content.push_back('\0');
            else
                content += pieces[random() % std::size(pieces)];
        }
        Read("seed" + std::to_string(file % 5) + ".ini", content);
    }
    const auto& keys = *result.INIConfigurationInformation();
    const auto& dlls = *result.DLLConfigurationInformation();
    ASSERT_EQ(keys.Count(), dlls.Count());
    for (uint32_t i = 0; i < keys.Count(); ++i) {
        // A long name keeps its first 12 characters, which may end before
        // its dot; it never starts with one.
        const std::string_view file = keys[int32_t(i)].DLLFileView();
        ASSERT_FALSE(file.empty());
        ASSERT_NE(file[0], '.') << file;
        ASSERT_LE(file.size(), 12u);
        EXPECT_EQ(keys[int32_t(i)].Key[45], '\0');
        EXPECT_EQ(keys[int32_t(i)].Section[45], '\0');
        if (i > 0) {
            EXPECT_FALSE(keys[int32_t(i)] < keys[int32_t(i - 1)]);
        }
    }
}

} // namespace
