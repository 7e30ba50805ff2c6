#include "engine/file_rc_information.h"

#include "tests/fixtures/exe_builder.h"
#include "tests/fixtures/temp_drive.h"
#include "tests/fixtures/version_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

class VersionTexts : public testing::Test {
protected:
    // Writes bytes as c:\<name> and returns its DOS path.
    std::string Put(const std::string& name, const fixtures::Bytes& bytes)
    {
        // Several tests put a new image under the same name in a loop, so a later write has to
        // replace the whole earlier file.
        fixtures::WriteHostFile(drive.Host('c', name), bytes);
        return "c:\\" + name;
    }
    static void ExpectAllTexts(const FileRCInformation& info, const char* expected)
    {
        // EXPECT_STREQ compares contents and also fails on a null pointer. A failure is reported
        // here, not at the caller's line.
        for (const char* t : {info.CompanyName, info.FileDescription, info.ProductName, info.LegalCopyright,
                              info.Comments})
            EXPECT_STREQ(t, expected);
    }
    static fixtures::VersionInfo Complete(const std::string& table)
    {
        fixtures::VersionInfo v;
        v.SetFileVersion(3, 10, 0, 103).SetProductVersion(3, 11, 2, 7);
        // Each text is made from its own key, so two mixed-up fields show as a wrong text:
        // CompanyName holds "CompanyName text".
        for (const char* key : {"CompanyName", "FileDescription", "ProductName", "LegalCopyright", "Comments"})
            v.AddString(table, key, std::string(key) + " text");
        return v;
    }

    fixtures::TempDrive drive{"c"};
};

TEST_F(VersionTexts, NeAndPeFilesGiveTheirNumbersAndTexts)
{
    // The table name is the language followed by the code page in hex. 0409 and 04E4 here match
    // the pair given to AddTranslation, so the lookup finds this table.
    fixtures::VersionInfo v = Complete("040904E4");
    v.AddTranslation(0x0409, 0x04E4);
    const std::string ne = Put("ne.dll", fixtures::NeBuilder().SetVersion(v).Build());
    const std::string pe32 = Put("pe32.dll", fixtures::PeBuilder(fixtures::PeKind::Pe32).AddVersion(v).Build());
    const std::string pe64 = Put("pe64.dll", fixtures::PeBuilder(fixtures::PeKind::Pe32Plus).AddVersion(v).Build());
    for (const std::string& path : {ne, pe32, pe64}) {
        FileRCInformation info(path.c_str());
        EXPECT_EQ(info.FixedInfo->dwFileVersionMS, 0x0003000Au) << path;
        EXPECT_EQ(info.FixedInfo->dwFileVersionLS, 0x00000067u) << path;
        EXPECT_EQ(info.FixedInfo->dwProductVersionMS, 0x0003000Bu) << path;
        EXPECT_EQ(info.FixedInfo->dwProductVersionLS, 0x00020007u) << path;
        EXPECT_STREQ(info.CompanyName, "CompanyName text") << path;
        EXPECT_STREQ(info.Comments, "Comments text") << path;
        EXPECT_NE(info.VersionBlock, nullptr);
    }
}

TEST_F(VersionTexts, AnOpenFileGivesWhatItsNameGives)
{
    fixtures::VersionInfo v = Complete("040904E4");
    v.AddTranslation(0x0409, 0x04E4);
    for (const fixtures::Bytes& bytes : {fixtures::NeBuilder().SetVersion(v).Build(),
                                         fixtures::PeBuilder(fixtures::PeKind::Pe32).AddVersion(v).Build(),
                                         fixtures::NeBuilder().Build()}) {
        const std::string path = Put("file.dll", bytes);
        FileRCInformation byName(path.c_str());
        image::MemorySource source(image::ByteSpan{bytes.data(), bytes.size()});
        FileRCInformation byFile(path.c_str(), source);
        EXPECT_EQ(byFile.FilePath, path);
        EXPECT_EQ(std::memcmp(byFile.FixedInfo, byName.FixedInfo, sizeof(VS_FIXEDFILEINFO)), 0);
        EXPECT_EQ(byFile.VersionBlock == nullptr, byName.VersionBlock == nullptr);
        EXPECT_STREQ(byFile.CompanyName, byName.CompanyName);
        EXPECT_STREQ(byFile.FileDescription, byName.FileDescription);
        EXPECT_STREQ(byFile.ProductName, byName.ProductName);
        EXPECT_STREQ(byFile.LegalCopyright, byName.LegalCopyright);
        EXPECT_STREQ(byFile.Comments, byName.Comments);
    }
}

TEST_F(VersionTexts, AnOpenFileIsReadItselfNotLookedUpByName)
{
    fixtures::VersionInfo named, open;
    named.SetFileVersion(1, 0, 0, 0);
    open.SetFileVersion(2, 0, 0, 0);
    const std::string path = Put("file.dll", fixtures::NeBuilder().SetVersion(named).Build());
    const fixtures::Bytes bytes = fixtures::NeBuilder().SetVersion(open).Build();
    image::MemorySource source(image::ByteSpan{bytes.data(), bytes.size()});
    FileRCInformation info(path.c_str(), source);
    EXPECT_EQ(info.FixedInfo->dwFileVersionMS, 0x00020000u);

    const fixtures::Bytes broken(100, 0);
    image::MemorySource brokenSource(image::ByteSpan{broken.data(), broken.size()});
    FileRCInformation none(path.c_str(), brokenSource);
    EXPECT_EQ(none.FixedInfo->dwFileVersionMS, 0u);
    EXPECT_EQ(none.VersionBlock, nullptr);
    ExpectAllTexts(none, "n/a");
}

TEST_F(VersionTexts, NoResourceOrNoFileGivesZerosAndNotAvailable)
{
    const std::string plain = Put("plain.exe", fixtures::NeBuilder().Build());
    for (const std::string& path : {plain, std::string("c:\\missing.dll")}) {
        FileRCInformation info(path.c_str());
        EXPECT_EQ(info.VersionBlock, nullptr);
        // FixedInfo is read although there is no version block, so it has to point at a zeroed
        // structure even then.
        EXPECT_EQ(info.FixedInfo->dwFileVersionMS, 0u);
        EXPECT_EQ(info.FixedInfo->dwProductVersionLS, 0u);
        ExpectAllTexts(info, "n/a");
    }
}

TEST_F(VersionTexts, TheTranslationChoosesTheStringTable)
{
    struct Case {
        const char* name;
        const char* table;
        // The bytes are little-endian words, language first: 09 04 E4 04 reads as 0x0409 and
        // 0x04E4 and leads to table 040904E4.
        std::vector<uint8_t> translation;  // empty: no Translation value
        const char* expected;
    };
    const Case cases[] = {
        // Only the German table while Translation names U.S. English.
        {"german.dll", "040704E4", {0x09, 0x04, 0xE4, 0x04}, "n/a"},
        // A short Translation value falls back to 0x040904E4.
        {"short.dll", "040904E4", {0x07, 0x04}, "CompanyName text"},
        // No Translation value at all, same fall-back.
        {"none.dll", "040904E4", {}, "CompanyName text"},
        // Translation names German and the table is German, stored in capitals.
        {"deutsch.dll", "040704B0", {0x07, 0x04, 0xB0, 0x04}, "CompanyName text"},
        // Only the first pair counts.
        {"second.dll", "040904E4", {0x07, 0x04, 0xB0, 0x04, 0x09, 0x04, 0xE4, 0x04}, "n/a"},
    };
    for (const Case& c : cases) {
        // Complete adds no Translation value itself, so an empty vector in the case really leaves
        // the value out.
        fixtures::VersionInfo v = Complete(c.table);
        if (!c.translation.empty())
            v.SetTranslationBytes(c.translation);
        FileRCInformation info(Put(c.name, fixtures::NeBuilder().SetVersion(v).Build()).c_str());
        EXPECT_STREQ(info.CompanyName, c.expected) << c.name;
        // The numbers do not depend on the choice of string table: they are right even in the
        // cases whose texts are "n/a".
        EXPECT_EQ(info.FixedInfo->dwFileVersionMS, 0x0003000Au) << c.name;
    }
}

TEST_F(VersionTexts, AnEmptyValueIsEmptyAndAMissingOneNotAvailable)
{
    fixtures::VersionInfo v;
    // There is no Translation value here, so the texts are found through the fall-back table
    // 040904E4. An empty CompanyName must stay apart from the absent FileDescription.
    v.SetFileVersion(1, 0, 0, 0).AddString("040904E4", "CompanyName", "").AddString("040904E4", "ProductName", "P");
    // PE resources store their texts as UTF-16 and NE resources as 8-bit characters, so the empty
    // value is checked in both forms.
    for (fixtures::PeKind kind : {fixtures::PeKind::Pe32, fixtures::PeKind::Pe32Plus}) {
        FileRCInformation pe(Put("pe.dll", fixtures::PeBuilder(kind).AddVersion(v).Build()).c_str());
        EXPECT_STREQ(pe.CompanyName, "");
        EXPECT_STREQ(pe.ProductName, "P");
        EXPECT_STREQ(pe.FileDescription, "n/a");
    }
    FileRCInformation ne(Put("ne.dll", fixtures::NeBuilder().SetVersion(v).Build()).c_str());
    EXPECT_STREQ(ne.CompanyName, "");
    EXPECT_STREQ(ne.LegalCopyright, "n/a");
}

TEST_F(VersionTexts, DirectoryAndNameAreJoinedByOneBackslash)
{
    struct Case { const char* directory; const char* name; const char* path; };
    // A backslash is added unless the directory is empty or already ends in one. With an empty
    // directory it would turn a bare name into a path from the root.
    const Case cases[] = {
        {"c:\\", "io.sys", "c:\\io.sys"},
        {"", "io.sys", "io.sys"},
        {"c:\\dos", "io.sys", "c:\\dos\\io.sys"},
        {"c:", "io.sys", "c:\\io.sys"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileRCInformation(c.directory, c.name).FilePath, c.path);
}

// A file cut anywhere gives either nothing (zeros and "n/a") or what the
// whole file gives: never part of a text, nor a text of another key.
TEST_F(VersionTexts, ADamagedBlockLeavesTheObjectUsable)
{
    fixtures::Bytes file = fixtures::NeBuilder().SetVersion(Complete("040904E4")).Build();
    size_t whole = 0;
    for (size_t cut = 0; cut <= file.size(); cut += cut + 7 < file.size() ? 7u : 1u) {
        fixtures::Bytes part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        FileRCInformation info(Put("cut.dll", part).c_str());
        ASSERT_NE(info.FixedInfo, nullptr);
        const bool read = info.FixedInfo->dwFileVersionMS != 0;
        whole += read;
        EXPECT_EQ(info.FixedInfo->dwFileVersionMS, read ? 0x0003000Au : 0u) << cut;
        EXPECT_EQ(info.FixedInfo->dwProductVersionLS, read ? 0x00020007u : 0u) << cut;
        const std::pair<const char*, const char*> texts[] = {
            {info.CompanyName, "CompanyName"}, {info.FileDescription, "FileDescription"},
            {info.ProductName, "ProductName"}, {info.LegalCopyright, "LegalCopyright"}, {info.Comments, "Comments"}};
        for (const auto& [text, key] : texts) {
            ASSERT_NE(text, nullptr) << cut;
            EXPECT_EQ(std::string(text), read ? std::string(key) + " text" : "n/a") << cut << " " << key;
        }
        if (cut == file.size())
            break;
    }
    EXPECT_GT(whole, 0u);
}

// A fixed-information value shorter than 52 bytes is copied as far as it
// goes, the rest left zero.
TEST_F(VersionTexts, AShortFixedInformationGivesTheNumbersItHolds)
{
    fixtures::VersionNode root = Complete("040904E4").Tree();
    root.binary.resize(22);  // up to the low half of the product version's second word
    const std::string ne = Put("ne.dll", fixtures::NeBuilder().SetVersionBlock(fixtures::EncodeVersion16(root)).Build());
    const std::string pe = Put("pe.dll", fixtures::PeBuilder().AddVersionBlock(fixtures::EncodeVersion32(root)).Build());
    for (const std::string& path : {ne, pe}) {
        FileRCInformation info(path.c_str());
        EXPECT_EQ(info.FixedInfo->dwSignature, VS_FFI_SIGNATURE) << path;
        EXPECT_EQ(info.FixedInfo->dwFileVersionMS, 0x0003000Au) << path;
        EXPECT_EQ(info.FixedInfo->dwFileVersionLS, 0x00000067u) << path;
        EXPECT_EQ(info.FixedInfo->dwProductVersionMS, 0x0003000Bu) << path;
        EXPECT_EQ(info.FixedInfo->dwProductVersionLS, 0x00000007u) << path;
        EXPECT_EQ(info.FixedInfo->dwFileFlagsMask, 0u) << path;
        EXPECT_STREQ(info.CompanyName, "CompanyName text") << path;
    }
}

} // namespace
