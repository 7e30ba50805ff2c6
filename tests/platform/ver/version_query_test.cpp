// Version blocks read from NE, PE32 and PE32+ files and queried.
#include "platform/ver/resource_finder.h"
#include "tests/platform/ver/ver_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using fixtures::Bytes;
using fixtures::VersionInfo;
using vertest::Answer;
using vertest::Format;
using vertest::Query;

namespace {

// Builds executables with known version data, extracts their version block and queries it,
// expecting the same answers from NE, PE32 and PE32+ files. That works because a PE block is
// rewritten in the 16-bit layout, while an NE block is given as stored. Most answers are compared
// as whole values once their offset is cleared, as the position is not part of the expectation.
// Further tests cover the choice among several version resources, files that have none, and the
// resource table of a real font file. The data built here gives file and product version different
// last numbers, 103 and 104, so a mix-up between them shows.
VersionInfo StandardInfo()
{
    VersionInfo v;
    v.SetFileVersion(3, 10, 0, 103).SetProductVersion(3, 10, 0, 104);
    v.fixed.fileFlags = 0x8;
    v.AddString("040904E4", "CompanyName", "Acme");
    v.AddString("040904E4", "FileDescription", "Fixture program");
    v.AddString("040904E4", "Comments", "");
    v.AddTranslation(0x0409, 0x04E4);
    return v;
}

// The expected answer for a string value. The length counts the NUL, so "Acme" gives 5 and its
// bytes end in a zero; a value stored with length 0 would not equal any answer made here.
Answer Text(const std::string& s)
{
    Answer a;
    a.found = true;
    a.text = s;
    a.bytes = s + '\0';
    a.length = static_cast<unsigned>(s.size() + 1);
    return a;
}

// The answer without its position, for comparing with an expected one.
Answer Unplaced(Answer a)
{
    a.offset = 0;
    return a;
}

} // namespace

TEST(VersionBlock, EachFormatGivesTheSixteenBitBlock)
{
    const VersionInfo info = StandardInfo();
    for (Format format : vertest::kAllFormats) {
        SCOPED_TRACE(vertest::NameOf(format));
        const auto block = vertest::Extract(vertest::FileWithVersion(format, info));
        // Ends the test on a missing block, since the optional is dereferenced next.
        ASSERT_TRUE(block);
        // NE blocks are given as stored; a PE block rewritten in the 16-bit
        // layout comes out as the same content written that way.
        EXPECT_EQ(*block, info.Encode16());
    }
}

TEST(VersionBlock, UnicodeBlockIsRewrittenByteForByte)
{
    // A 32-bit block written by hand: VS_VERSION_INFO without fixed
    // information, StringFileInfo, table 040904E4, CompanyName = "Acme".
    auto u16 = [](Bytes& b, size_t at, const char* s) {
        // Widens each character to a 16-bit unit. The terminator is not written: the buffer starts
        // zeroed and leaves room for it.
        for (size_t i = 0; s[i]; ++i)
            fixtures::put16(b, at + 2 * i, static_cast<uint8_t>(s[i]));
    };
    // Each node has a 6-byte header (length, value length, type), then its key and padding to a
    // multiple of 4. The root key takes 32 bytes with its NUL, so 6 + 32 = 38 is padded to 40,
    // where StringFileInfo starts. The table follows at 76 and the string at 100. Each length runs
    // to the end of the block: 142 - 40 = 102, 142 - 76 = 66 and 142 - 100 = 42.
    Bytes unicode(142, 0);
    fixtures::put16(unicode, 0, 142);
    u16(unicode, 6, "VS_VERSION_INFO");
    fixtures::put16(unicode, 40, 102);
    fixtures::put16(unicode, 44, 1);
    u16(unicode, 46, "StringFileInfo");
    fixtures::put16(unicode, 76, 66);
    fixtures::put16(unicode, 80, 1);
    u16(unicode, 82, "040904E4");
    fixtures::put16(unicode, 100, 42);
    // The value length of a text counts 16-bit units with the NUL, so "Acme" is 5 here although it
    // takes 10 bytes.
    fixtures::put16(unicode, 102, 5);
    fixtures::put16(unicode, 104, 1);
    u16(unicode, 106, "CompanyName");
    u16(unicode, 132, "Acme");

    const Bytes file = fixtures::PeBuilder().AddVersionBlock(unicode).Build();
    const auto block = vertest::Extract(file);
    ASSERT_TRUE(block);
    // The 16-bit header is 4 bytes, without a type word, and keys take one byte a character. The
    // nodes start at 0, 20, 40 and 56, which gives lengths 77, 57, 37 and 21. The literal is split
    // where a hex escape would otherwise swallow the next characters, as in \x00 before 040904E4.
    // The explicit 77 is needed because the text contains NULs, at which a plain conversion would
    // stop.
    const std::string expected("\x4D\x00\x00\x00VS_VERSION_INFO\x00"
                               "\x39\x00\x00\x00StringFileInfo\x00\x00"
                               "\x25\x00\x00\x00" "040904E4\x00\x00\x00\x00"
                               "\x15\x00\x05\x00" "CompanyName\x00" "Acme\x00",
                               77);
    EXPECT_EQ(std::string(block->begin(), block->end()), expected);
}

TEST(VersionQuery, PathsAnswerAlikeInEveryFormat)
{
    struct Case {
        const char* path;
        Answer expected;
    };
    Answer translation;
    translation.found = true;
    // Two little-endian words, the language 0x0409 and then the code page 0x04E4, compared as raw
    // bytes.
    translation.bytes = std::string("\x09\x04\xE4\x04", 4);
    translation.length = 4;
    Answer table;
    // A table is a node without a value of its own: the query succeeds with length 0 instead of
    // failing.
    table.found = true;
    table.length = 0;
    // Keys match in any case but must match whole: "Company" is a mere prefix and "Translations"
    // one letter too long. A path that goes on below a string finds nothing either.
    const Case cases[] = {
        {"\\StringFileInfo\\040904E4\\CompanyName", Text("Acme")},
        {"\\StringFileInfo\\040904e4\\CompanyName", Text("Acme")},
        {"\\STRINGFILEINFO\\040904E4\\companyname", Text("Acme")},
        {"\\StringFileInfo\\040904E4\\FileDescription", Text("Fixture program")},
        {"\\StringFileInfo\\040904E4\\Comments", Text("")},
        {"\\VarFileInfo\\Translation", translation},
        {"\\varfileinfo\\TRANSLATION", translation},
        {"\\StringFileInfo\\040904e4", table},
        {"\\StringFileInfo\\040904E4\\LegalCopyright", Answer{}},
        {"\\StringFileInfo\\040704E4\\CompanyName", Answer{}},
        {"\\StringFileInfo\\040904E4\\CompanyName\\Deeper", Answer{}},
        {"\\StringFileInfo\\040904E4\\Company", Answer{}},
        {"\\VarFileInfo\\Translations", Answer{}},
    };
    for (Format format : vertest::kAllFormats) {
        SCOPED_TRACE(vertest::NameOf(format));
        const auto block = vertest::Extract(vertest::FileWithVersion(format, StandardInfo()));
        ASSERT_TRUE(block);
        for (const Case& c : cases) {
            const Answer got = Query(*block, c.path);
            EXPECT_EQ(Unplaced(got), c.expected) << c.path;
            if (got.found) {
                // Query reports SIZE_MAX for a pointer outside the block, so a stray pointer fails
                // here although Unplaced hid it from the comparison above.
                EXPECT_LT(got.offset, block->size()) << c.path << ": the value lies inside the block";
            }
        }
    }
}

TEST(VersionQuery, RootGivesTheFixedInformation)
{
    for (Format format : vertest::kAllFormats) {
        SCOPED_TRACE(vertest::NameOf(format));
        const auto block = vertest::Extract(vertest::FileWithVersion(format, StandardInfo()));
        ASSERT_TRUE(block);
        for (const char* path : {"\\", ""}) {
            const Answer root = Query(*block, path);
            ASSERT_TRUE(root.found) << path;
            EXPECT_EQ(root.length, 52u);
            // FixedOf copies the value when it has the full structure size and otherwise returns
            // zeros, which the signature check would then reject.
            const VS_FIXEDFILEINFO f = vertest::FixedOf(root);
            EXPECT_EQ(f.dwSignature, VS_FFI_SIGNATURE);
            // Each half packs two numbers, the first in the high word: 3.10 is 0x0003000A, and
            // 0.103 is 0x00000067.
            EXPECT_EQ(f.dwFileVersionMS, 0x0003000Au);
            EXPECT_EQ(f.dwFileVersionLS, 0x00000067u);
            EXPECT_EQ(f.dwProductVersionMS, 0x0003000Au);
            EXPECT_EQ(f.dwProductVersionLS, 0x00000068u);
            EXPECT_EQ(f.dwFileFlags, 0x8u);
        }
    }
}

TEST(VersionQuery, FixedInformationAnswersOnlyWhenWholeAndSigned)
{
    VersionInfo none = StandardInfo();
    none.WithoutFixedInfo();
    VersionInfo badSignature = StandardInfo();
    badSignature.fixed.signature = 0xFEEF04BE;
    for (Format format : vertest::kAllFormats) {
        SCOPED_TRACE(vertest::NameOf(format));
        for (const VersionInfo* info : {&none, &badSignature}) {
            const auto block = vertest::Extract(vertest::FileWithVersion(format, *info));
            ASSERT_TRUE(block);
            EXPECT_EQ(Query(*block, "\\"), Answer{});
            // The rest of the block still answers.
            EXPECT_EQ(Unplaced(Query(*block, "\\StringFileInfo\\040904E4\\CompanyName")), Text("Acme"));
        }
    }
    // A shorter root value (wValueLength says so) is the fixed information
    // as far as it goes, once it holds the signature.
    for (size_t size : {48u, 22u, 4u, 3u}) {
        fixtures::VersionNode root = StandardInfo().Tree();
        root.binary.resize(size);
        const Bytes ne = fixtures::NeBuilder().SetVersionBlock(fixtures::EncodeVersion16(root)).Build();
        const Bytes pe = fixtures::PeBuilder().AddVersionBlock(fixtures::EncodeVersion32(root)).Build();
        for (const Bytes* file : {&ne, &pe}) {
            const auto block = vertest::Extract(*file);
            ASSERT_TRUE(block);
            const Answer fixed = Query(*block, "\\");
            EXPECT_EQ(fixed.found, size >= 4) << size;
            EXPECT_EQ(fixed.length, size >= 4 ? size : 0u) << size;
            EXPECT_EQ(Unplaced(Query(*block, "\\StringFileInfo\\040904E4\\CompanyName")), Text("Acme"));
        }
    }
}

TEST(VersionQuery, TranslationMissingOrShort)
{
    VersionInfo missing;
    missing.AddString("040904E4", "CompanyName", "Acme");
    VersionInfo shortOne = missing;
    // Half of a language and code page pair. The value is handed out as stored, with length 2, so
    // a caller must check the length before reading a pair.
    shortOne.SetTranslationBytes({0x09, 0x04});
    for (Format format : vertest::kAllFormats) {
        SCOPED_TRACE(vertest::NameOf(format));
        auto block = vertest::Extract(vertest::FileWithVersion(format, missing));
        ASSERT_TRUE(block);
        EXPECT_EQ(Query(*block, "\\VarFileInfo\\Translation"), Answer{});
        // With no translation added the parent node is absent as well, unlike a table, which
        // answers with an empty value.
        EXPECT_EQ(Query(*block, "\\VarFileInfo"), Answer{});
        EXPECT_TRUE(Query(*block, "\\StringFileInfo\\040904E4\\CompanyName").found);

        block = vertest::Extract(vertest::FileWithVersion(format, shortOne));
        ASSERT_TRUE(block);
        const Answer a = Query(*block, "\\VarFileInfo\\Translation");
        EXPECT_TRUE(a.found);
        EXPECT_EQ(a.length, 2u);
        EXPECT_EQ(a.bytes, std::string("\x09\x04", 2));
    }
}

TEST(VersionQuery, EmptyAndUnterminatedStrings)
{
    VersionInfo info;
    info.AddString("040904E4", "WithNul", "");
    info.AddUnterminatedString("040904E4", "Bare", "");
    info.AddUnterminatedString("040904E4", "NoNul", "Acme");
    // Stored behind the odd strings, so finding it shows that the walk gets past a node whose text
    // has no NUL.
    info.AddString("040904E4", "After", "still read");
    struct Case {
        Format format;
        const char* key;
        bool found;
        std::string text;
        unsigned length;
    };
    const Case cases[] = {
        // An empty value with its NUL: one byte, as stored.
        {Format::Ne, "WithNul", true, "", 1},
        {Format::Pe32, "WithNul", true, "", 1},
        // wValueLength 0: an empty text all the same.
        {Format::Ne, "Bare", true, "", 0},
        {Format::Pe32, "Bare", true, "", 0},
        // A stored 16-bit text without its NUL in its node is not handed
        // out; a rewritten one gets its NUL.
        {Format::Ne, "NoNul", false, "", 0},
        {Format::Pe32, "NoNul", true, "Acme", 5},
        {Format::Pe32Plus, "NoNul", true, "Acme", 5},
        {Format::Ne, "After", true, "still read", 11},
        {Format::Pe32, "After", true, "still read", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(vertest::NameOf(c.format)) + " " + c.key);
        const auto block = vertest::Extract(vertest::FileWithVersion(c.format, info));
        ASSERT_TRUE(block);
        // Asks with the table key as stored and in lower case: case must change neither a success
        // nor a failure. "NoNul" in an NE file has to fail both ways.
        for (const char* table : {"\\StringFileInfo\\040904E4\\", "\\stringfileinfo\\040904e4\\"}) {
            const Answer a = Query(*block, (table + std::string(c.key)).c_str());
            EXPECT_EQ(a.found, c.found) << table;
            EXPECT_EQ(a.text, c.text) << table;
            EXPECT_EQ(a.length, c.length) << table;
        }
    }
}

TEST(VersionQuery, KeysStoredInAnyCase)
{
    // Even the root key is in lower case here, so neither extraction nor lookup may depend on the
    // usual spelling.
    fixtures::VersionNode root = fixtures::VersionNode::Parent("vs_version_info");
    root.children.push_back(fixtures::VersionNode::Parent(
        "STRINGFILEINFO",
        {fixtures::VersionNode::Parent("040904e4", {fixtures::VersionNode::Text("COMPANYNAME", "Caf\xC3\xA9")})}));
    const Bytes ne = fixtures::NeBuilder().SetVersionBlock(fixtures::EncodeVersion16(root)).Build();
    const Bytes pe = fixtures::PeBuilder().AddVersionBlock(fixtures::EncodeVersion32(root)).Build();
    for (const Bytes* file : {&ne, &pe}) {
        const auto block = vertest::Extract(*file);
        ASSERT_TRUE(block);
        // The PE value is a text all the same: rewritten in Windows-1252.
        EXPECT_EQ(Unplaced(Query(*block, "\\StringFileInfo\\040904E4\\CompanyName")), Text("Caf\xE9"));
    }
}

TEST(VersionQuery, UnicodeTextsBecomeWindows1252WithQuestionMarks)
{
    struct Case {
        const char* utf8;
        std::string ansi;
    };
    const Case cases[] = {
        {"Caf\xC3\xA9", "Caf\xE9"},
        {"\xE2\x82\xAC 5 \xE2\x80\x94 \xC5\x93", "\x80 5 \x97 \x9C"},  // euro, em dash, oe
        {"\xE4\xB8\xAD\xE6\x96\x87", "??"},                              // two CJK characters
        {"\xF0\x9F\x98\x80!", "?!"},                                     // one character, two UTF-16 units
        {"\xC4\x80", "?"},                                               // A with macron: no best fit
    };
    // NE is left out because its text is stored in single bytes and is not converted.
    for (Format format : {Format::Pe32, Format::Pe32Plus}) {
        for (const Case& c : cases) {
            VersionInfo info;
            info.AddString("040904E4", "CompanyName", c.utf8);
            const auto block = vertest::Extract(vertest::FileWithVersion(format, info));
            ASSERT_TRUE(block);
            // The expected length counts converted bytes: the first case gives 5 with its NUL,
            // though its UTF-8 source has 5 bytes before any NUL. The character made of two UTF-16
            // units must give one question mark, so "?!" has length 3.
            EXPECT_EQ(Unplaced(Query(*block, "\\StringFileInfo\\040904E4\\CompanyName")), Text(c.ansi)) << c.utf8;
        }
    }
}

TEST(VersionQuery, OnlyTheTablesPresentAnswer)
{
    // A German table while Translation names U.S. English.
    VersionInfo info;
    info.AddTranslation(0x0409, 0x04E4).AddString("040704E4", "CompanyName", "Firma");
    for (Format format : vertest::kAllFormats) {
        SCOPED_TRACE(vertest::NameOf(format));
        const auto block = vertest::Extract(vertest::FileWithVersion(format, info));
        ASSERT_TRUE(block);
        // A lookup does not fall back to another table, even though the translation names the one
        // asked for. A program that trusts the translation gets no strings from such a file.
        EXPECT_FALSE(Query(*block, "\\StringFileInfo\\040904e4").found);
        EXPECT_FALSE(Query(*block, "\\StringFileInfo\\040904e4\\CompanyName").found);
        EXPECT_EQ(Unplaced(Query(*block, "\\StringFileInfo\\040704e4\\CompanyName")), Text("Firma"));
    }
}

TEST(VersionQuery, NullArgumentsFail)
{
    const auto block = vertest::Extract(vertest::FileWithVersion(Format::Ne, StandardInfo()));
    ASSERT_TRUE(block);
    void* value = nullptr;
    unsigned length = 0;
    // Each of these calls lacks one required argument and has the others valid, so the failure can
    // be put down to that argument.
    EXPECT_EQ(VerQueryValue(nullptr, "\\", &value, &length), 0);
    EXPECT_EQ(VerQueryValue(block->data(), nullptr, &value, &length), 0);
    // Outputs may be left out.
    EXPECT_NE(VerQueryValue(block->data(), "\\", nullptr, nullptr), 0);
}

TEST(ResourceChoice, PeLanguageAnEnglishSystemLoads)
{
    // U.S. English wins wherever it stands, then language 0, then whichever comes first. For
    // 0x0407, 0x0000, 0x040C there is no 0x0409, so the second entry is chosen.
    struct Case {
        std::vector<uint16_t> languages;
        uint16_t chosen;
    };
    // Languages in directory order (kept as listed, not sorted).
    const Case cases[] = {
        {{0x0407, 0x0409, 0x040C}, 0x0409},
        {{0x0000, 0x0409}, 0x0409},
        {{0x0407, 0x0000, 0x040C}, 0x0000},
        {{0x040C, 0x0407}, 0x040C},  // neither: the first in the directory
        {{0x0411}, 0x0411},
        {{0x0C09, 0x0809}, 0x0C09},  // other English sublanguages are not U.S. English
    };
    for (Format format : {Format::Pe32, Format::Pe32Plus}) {
        for (const Case& c : cases) {
            fixtures::PeBuilder pe(vertest::PeKindOf(format));
            pe.KeepResourceOrder();
            for (uint16_t language : c.languages) {
                VersionInfo info;
                // The language goes into the last version number and also into the company string,
                // so the block itself tells which resource was loaded. For 0x0409 the low half
                // reads 0x00000409 and the string "language 1033".
                info.SetFileVersion(1, 0, 0, language);
                info.AddString("040904E4", "CompanyName", "language " + std::to_string(language));
                pe.AddVersion(info, language);
            }
            const auto block = vertest::Extract(pe.Build());
            ASSERT_TRUE(block);
            EXPECT_EQ(vertest::FixedOf(Query(*block, "\\")).dwFileVersionLS, c.chosen);
            EXPECT_EQ(Query(*block, "\\StringFileInfo\\040904E4\\CompanyName").text,
                      "language " + std::to_string(c.chosen));
        }
    }
}

TEST(ResourceChoice, IdOneElseTheFirstOfTheType)
{
    auto info = [](const char* company) {
        VersionInfo v;
        v.AddString("040904E4", "CompanyName", company);
        return v;
    };
    // Ids in table (directory) order.
    struct Case {
        std::vector<uint16_t> ids;
        const char* chosen;
    };
    // With 7 before 5 the answer is 7, so the fallback is the first entry and not the lowest id.
    const Case cases[] = {
        {{2, 1, 3}, "id 1"},
        {{7, 5}, "id 7"},
        {{9}, "id 9"},
    };
    for (const Case& c : cases) {
        fixtures::NeBuilder ne;
        fixtures::PeBuilder pe;
        // Keeps 7 ahead of 5 in the PE directory, so that both formats present the ids in the
        // listed order.
        pe.KeepResourceOrder();
        for (uint16_t id : c.ids) {
            const std::string name = "id " + std::to_string(id);
            // Added as a raw resource of type 16 so that the id can be chosen. The bytes must then
            // be encoded to suit the file: 16-bit for NE, 32-bit for PE.
            ne.AddResource(16, id, info(name.c_str()).Encode16());
            pe.AddResource(16, id, 0x0409, info(name.c_str()).Encode32());
        }
        const auto neBlock = vertest::Extract(ne.Build());
        const auto peBlock = vertest::Extract(pe.Build());
        ASSERT_TRUE(neBlock && peBlock);
        EXPECT_EQ(Query(*neBlock, "\\StringFileInfo\\040904E4\\CompanyName").text, c.chosen);
        EXPECT_EQ(Query(*peBlock, "\\StringFileInfo\\040904E4\\CompanyName").text, c.chosen);
    }
}

TEST(VersionBlock, FilesWithoutAVersionResource)
{
    // Covers formats without a version resource, resource tables that hold other types, and input
    // that is no executable at all: no bytes, or 200 zeros.
    const Bytes files[] = {
        fixtures::MzBuilder().SetLength(300).Build(),
        fixtures::LeBuilder().Build(),
        fixtures::NeBuilder().AddModuleReference("KERNEL").Build(),
        fixtures::NeBuilder().AddResource(6, 1, Bytes(40, 'x')).Build(),
        fixtures::PeBuilder().AddImport("KERNEL32.dll").Build(),
        fixtures::PeBuilder(fixtures::PeKind::Pe32Plus).AddResource(3, 1, 0x0409, Bytes(40, 'x')).Build(),
        Bytes(),
        Bytes(200, 0),
    };
    for (const Bytes& file : files)
        EXPECT_FALSE(vertest::Extract(file));
}

// The fonts of fonts-wine are genuine NE files: their resource tables as an
// independent tool lists them, and no version resource.
TEST(GenuineNeFile, FontResourceTableIsWalked)
{
    const std::string path = "/usr/share/wine/fonts/sserife.fon";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is missing (package fonts-wine)";
    std::ifstream in(path, std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 0x2F0u);

    image::MemorySource source({file.data(), file.size()});
    uint64_t newHeader = 0;
    ASSERT_EQ(image::KindOf(source, newHeader), image::Kind::Ne);
    ver::ResourcePlace place;
    ASSERT_TRUE(ver::FindNeResource(source, newHeader, 8, 1, place));  // fonts 80, 81, 82
    EXPECT_EQ(place.id, 80);
    EXPECT_EQ(place.where.FileOffset, 0x2F0u);
    EXPECT_EQ(place.length, 4592u);
    ASSERT_TRUE(ver::FindNeResource(source, newHeader, 8, 82, place));
    EXPECT_EQ(place.where.FileOffset, 0x2CD0u);
    EXPECT_EQ(place.length, 8800u);
    ASSERT_TRUE(ver::FindNeResource(source, newHeader, 7, 1, place));  // the named FONTDIR
    EXPECT_EQ(place.id, 0);
    EXPECT_EQ(place.where.FileOffset, 0x160u);
    EXPECT_EQ(place.length, 400u);

    EXPECT_FALSE(ver::FindNeResource(source, newHeader, 16, 1, place));
    EXPECT_FALSE(vertest::Extract(file));
}
