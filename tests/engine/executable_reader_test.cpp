#include "tests/engine/engine_fixture.h"

#include "platform/dos/dos.h"
#include "platform/image/layouts.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

using fixtures::Bytes;
using fixtures::MzBuilder;
using fixtures::NeBuilder;
using fixtures::PeBuilder;
using fixtures::PeKind;
using fixtures::PeLayout;
using image::MzHeader;
using image::NeHeader;
using image::PeFileHeader;
using image::PeImportDescriptor;
using image::PeSectionHeader;

namespace {

using enginetest::TestLines;

// Masks a record's Flags down to its type, so that a comparison with 0 means no type was
// recognised, whatever other bits are set.
constexpr uint16_t kTypeFlags = ffDos | ffVxD | ffW16 | ffW32;
using Names = std::vector<std::string>;

// An MZ file with a signature written at its new header.
Bytes Mz(uint16_t relocations, uint32_t newHeader, size_t length, const char* signature = nullptr)
{
    // The length is set apart from the header offset, so a case can end the file inside the new
    // header or leave the offset pointing far outside.
    Bytes b = MzBuilder().SetRelocationOffset(relocations).SetNewHeaderOffset(newHeader).SetLength(length).Build();
    // Without a signature nothing is written at newHeader. An offset such as 0xFFFFFFF0 must be
    // used that way, since the text would otherwise be put almost 4 GB into the buffer.
    if (signature)
        fixtures::putText(b, newHeader, signature);
    return b;
}

Bytes Cut(Bytes b, size_t length)
{
    // The parameter is a copy, so the caller's image stays whole for the next cut. A length above
    // the current size would pad with zeros instead of cutting.
    b.resize(length);
    return b;
}

Bytes WithSignature(Bytes b, const char* signature)
{
    // Overwrites the first bytes of the file, where "MZ" stands, and leaves the new header and its
    // tables as they were.
    fixtures::putText(b, 0, signature);
    return b;
}

class ExecutableReader : public enginetest::EngineFixture {
protected:
    // Writes and reads c:\<relative> as the walk would: the extension is
    // the text after the first dot of the name.
    std::string Read(const std::string& relative, const Bytes& bytes)
    {
        const std::string path = Put(relative, bytes);
        ReadPath(path);
        return path;
    }
    void ReadPath(const std::string& path)
    {
        const std::string name = path.substr(path.rfind('\\') + 1);
        const size_t dot = name.find('.');
        refusal = Engine().ReadExecutable(path, dot == std::string::npos ? "" : name.substr(dot + 1));
    }
    // What the reader said of the file read last.
    ReadRefusal refusal = ReadRefusal::None;

    const VexFileInformation* File(const std::string& name) const
    {
        const auto& files = *result.FileInformation();
        for (uint32_t i = 0; i < files.Count(); ++i)
            if (files[int32_t(i)].FileNameView() == name)
                return &files[int32_t(i)];
        return nullptr;
    }
    // A file that must be there.
    const VexFileInformation& Recorded(const std::string& name) const
    {
        const VexFileInformation* f = File(name);
        if (!f) {
            ADD_FAILURE() << name << " is not recorded";
            static const VexFileInformation none;
            return none;
        }
        return *f;
    }

    std::string Text(const VexDLLsInFile& r) const
    {
        std::string s(r.NameView());
        if (r.ExtensionIndex != 0xFF)
            s += "." + result.ExtensionList()[r.ExtensionIndex];
        return s;
    }
    Names References(const VexFileInformation& f) const
    {
        Names names;
        const auto& refs = *result.DLLInformation();
        for (uint32_t i = 0; i < f.ReferenceCount; ++i)
            names.push_back(Text(refs[int32_t(f.FirstReference + i)]));
        return names;
    }
    Names References(const std::string& name) const { return References(Recorded(name)); }

    uint32_t FileCount() const { return result.FileInformation()->Count(); }
    uint32_t ReferenceCount() const { return result.DLLInformation()->Count(); }
};

TEST_F(ExecutableReader, AResetEmptiesTheListsAndMakesSixEmptyArrays)
{
    Read("one.dll", NeBuilder().AddModuleReference("MY.DRV").Build());
    result.INIConfigurationInformation()->Add(VexINIInformation(ikKeyOrder));
    result.DLLKeyInformation()->Add(VexDLLsInFile("x"));
    for (TestLines* lines : {&window.Files, &window.DLLs, &window.Exceptions}) {
        lines->Add("line", 0);
        lines->Show();
    }
    result.Full = 1;
    const int clears = window.Clears;

    Engine().ResetSearchData();
    EXPECT_EQ(window.Clears, clears + 1);
    EXPECT_EQ(FileCount(), 0u);
    EXPECT_EQ(ReferenceCount(), 0u);
    EXPECT_EQ(result.SortedDLLInformation()->Count(), 0u);
    EXPECT_EQ(result.DLLKeyInformation()->Count(), 0u);
    EXPECT_EQ(result.INIConfigurationInformation()->Count(), 0u);
    EXPECT_EQ(result.DLLConfigurationInformation()->Count(), 0u);
    EXPECT_EQ(result.FileInformation()->GetLimit(), 101u);
    EXPECT_EQ(result.DLLInformation()->GetLimit(), 101u);
    EXPECT_EQ(result.SortedDLLInformation()->GetLimit(), 101u);
    EXPECT_EQ(result.DLLKeyInformation()->GetLimit(), 51u);
    EXPECT_EQ(result.INIConfigurationInformation()->GetLimit(), 11u);
    EXPECT_EQ(result.DLLConfigurationInformation()->GetLimit(), 11u);
    for (TestLines* lines : {&window.Files, &window.DLLs, &window.Exceptions})
        EXPECT_EQ(lines->Count(), 0);
    // The file and DLL lists wait for the post-processing to fill them.
    EXPECT_TRUE(window.Files.Held);
    EXPECT_TRUE(window.DLLs.Held);
    EXPECT_FALSE(window.Exceptions.Held);
    EXPECT_EQ(result.Full, 0);
    // The extensions met stay for the result's life.
    ASSERT_EQ(result.ExtensionList().GetItemsInContainer(), 1u);
    EXPECT_EQ(result.ExtensionList()[0], "drv");
}

TEST_F(ExecutableReader, TheHeadersDecideTheType)
{
    const Bytes ne = NeBuilder().AddModuleReference("KERNEL").Build();
    struct Case {
        const char* name;
        Bytes bytes;
        uint16_t type;
        size_t references;
        ReadRefusal why;
    };
    using enum ReadRefusal;
    const Case cases[] = {
        {"dos.exe", Mz(0x1C, 0, 128), ffDos, 0, None},
        {"ne.dll", ne, ffW16, 1, None},
        // A ".com" file is DOS whatever it holds: its header is not read.
        {"neprog.com", ne, ffDos, 0, None},
        {"small.com", Bytes(65, 0), ffDos, 0, None},
        {"zeros.exe", Bytes(128, 0), ffDos, 0, None},
        // The signature is tested only after the DOS rule.
        {"zmdos.exe", WithSignature(Mz(0x1C, 0, 128), "ZM"), ffDos, 0, None},
        {"zm.exe", WithSignature(ne, "ZM"), 0, 0, NotExecutable},
        // The new header's 64 bytes must lie inside the file.
        {"short.exe", Mz(0x40, 0x80, 0x80 + 63, "NE"), ffDos, 0, HeaderOutOfRange},
        {"exact.exe", Mz(0x40, 0x80, 0x80 + 64, "NE"), ffW16, 0, None},
        {"far.exe", Mz(0x40, 0xFFFFFFF0u, 0x200), ffDos, 0, HeaderOutOfRange},
        {"lowreloc.exe", Mz(0x3F, 0x80, 0x200, "NE"), ffDos, 0, None},
        {"lx.exe", Mz(0x40, 0x80, 0x200, "LX"), 0, 0, NotExecutable},
        {"vxd.386", fixtures::LeBuilder().Build(), ffVxD, 0, None},
        {"bare.dll", Mz(0x40, 0x80, 0x200, "PE"), ffW32, 0, None},
        {"pe.dll", PeBuilder().AddImport("KERNEL32.dll").Build(), ffW32, 1, None},
    };
    for (const Case& c : cases) {
        Read(c.name, c.bytes);
        const VexFileInformation& f = Recorded(c.name);
        EXPECT_EQ(f.Flags & (kTypeFlags | ffIrregular), c.type) << c.name;
        EXPECT_EQ(f.ReferenceCount, c.references) << c.name;
        EXPECT_EQ(refusal, c.why) << c.name;
    }
}

TEST_F(ExecutableReader, FilesOf64BytesOrLessAreNotRecorded)
{
    const Bytes ne = NeBuilder().Build();
    for (const char* name : {"tiny.exe", "tiny.com", "empty.dll"}) {
        Read(name, Cut(ne, std::string_view(name) == "empty.dll" ? 0 : 64));
        EXPECT_EQ(refusal, ReadRefusal::CutShort) << name;
    }
    EXPECT_EQ(FileCount(), 0u);
    Read("just.com", Cut(ne, 65));
    EXPECT_EQ(refusal, ReadRefusal::None);
    EXPECT_EQ(Recorded("just.com").FileLength, 65);
}

TEST_F(ExecutableReader, AnLeFileGetsNoReferencesEvenWhereAnNeTableWouldStand)
{
    Bytes le = fixtures::LeBuilder().Build();
    // Where an NE header keeps its module-reference fields, point at a name.
    fixtures::put16(le, 0x80 + offsetof(NeHeader, ModuleReferenceCount), 1);
    fixtures::put16(le, 0x80 + offsetof(NeHeader, ModuleReferences), 0x40);
    fixtures::put16(le, 0x80 + offsetof(NeHeader, ImportedNames), 0x40);
    Read("vdd.386", le);
    const VexFileInformation& f = Recorded("vdd.386");
    EXPECT_EQ(f.Flags & (kTypeFlags | ffIrregular), ffVxD);
    EXPECT_EQ(f.ReferenceCount, 0);
    EXPECT_EQ(ReferenceCount(), 0u);
}

TEST_F(ExecutableReader, NeModuleReferencesInTableOrder)
{
    Read("app.exe", NeBuilder().AddModuleReference("KERNEL").AddModuleReference("USER").AddModuleReference("GDI").Build());
    const VexFileInformation& app = Recorded("app.exe");
    EXPECT_EQ(app.FirstReference, 0);
    EXPECT_EQ(References(app), (Names{"kernel", "user", "gdi"}));
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ((*result.DLLInformation())[int32_t(i)].ExtensionIndex, 0xFF);
    EXPECT_EQ(app.Flags & ffIrregular, 0);

    NeBuilder second;
    second.AddModuleReference("MYLIB.DRV")
        .AddModuleReference("")               // length 0
        .AddModuleReference("THIRTEENCHARS")  // length 13
        .AddModuleReference("other.drv")
        .AddModuleReference("A.B.DRV")
        .AddModuleReference("twelve.chars");
    Read("second.exe", second.Build());
    const VexFileInformation& f = Recorded("second.exe");
    EXPECT_EQ(f.FirstReference, 3);
    EXPECT_EQ(f.Flags & (kTypeFlags | ffIrregular), ffW16 | ffIrregular);
    EXPECT_EQ(References(f), (Names{"mylib.drv", "other.drv", "a.b.drv", "twelve.chars"}));
    ASSERT_EQ(result.ExtensionList().GetItemsInContainer(), 3u);
    EXPECT_EQ(result.ExtensionList()[0], "drv");
    EXPECT_EQ(result.ExtensionList()[1], "b.drv");
    EXPECT_EQ(result.ExtensionList()[2], "chars");
    // References stay 0 where post-processing fills them in.
    for (uint32_t i = 0; i < ReferenceCount(); ++i) {
        const VexDLLsInFile& r = (*result.DLLInformation())[int32_t(i)];
        EXPECT_EQ(r.Flags, 0);
        EXPECT_EQ(r.FileIndex, 0);
        EXPECT_EQ(r.ConfigIndex, 0);
    }
}

TEST_F(ExecutableReader, SetDLLNameSplitsNameAndExtension)
{
    struct Case {
        std::string text;
        int length;
        const char* name;
        const char* extension;  // null: none
    };
    const Case cases[] = {
        {"KERNEL", 6, "kernel", nullptr},
        {"MyLib.DRV", 9, "mylib", "drv"},
        {"a.b.c", 5, "a", "b.c"},
        {"toolongname.dll", 15, "toolongn", "dll"},
        {"abc.", 4, "abc", nullptr},
        {".dll", 4, "", "dll"},
        {"user.exe", 4, "user", nullptr},
        {std::string("ab\0cd.x", 7), 7, "ab", nullptr},
        // Only 79 characters are looked at: the dot at 80 is not seen.
        {std::string(79, 'q') + ".dll", 83, "qqqqqqqq", nullptr},
        {std::string(77, 'q') + ".de", 80, "qqqqqqqq", "d"},
        {"\xC9" "CRAN.DLL", 9, "\xE9" "cran", "dll"},
    };
    for (const Case& c : cases) {
        VexDLLsInFile r;
        r.Flags = 0x1234;
        r.FileIndex = 77;
        r.ConfigIndex = -1;
        std::memset(r.Name, 'Z', sizeof r.Name);
        result.SetDLLName(r, c.text.data(), c.length);
        EXPECT_EQ(std::string(r.Name, strnlen(r.Name, sizeof r.Name)), c.name) << c.text;
        EXPECT_EQ(r.Name[8], '\0');
        EXPECT_EQ(std::count(r.Name + strnlen(r.Name, 9), r.Name + 9, '\0'), 9 - long(strnlen(r.Name, 9)))
            << "NUL padding of " << c.text;
        if (c.extension) {
            ASSERT_NE(r.ExtensionIndex, 0xFF) << c.text;
            EXPECT_EQ(result.ExtensionList()[r.ExtensionIndex], c.extension);
        } else {
            EXPECT_EQ(r.ExtensionIndex, 0xFF) << c.text;
        }
        EXPECT_EQ(r.Flags, 0x1234);
        EXPECT_EQ(r.FileIndex, 77);
        EXPECT_EQ(r.ConfigIndex, -1);
    }
    // Each extension is listed once, in the order first met.
    VexDLLsInFile again;
    result.SetDLLName(again, "other.DRV", 9);
    EXPECT_EQ(again.ExtensionIndex, 0);
    EXPECT_EQ(result.ExtensionList()[0], "drv");
}

TEST_F(ExecutableReader, TheExtensionListHoldsAt255AndOutlivesAReset)
{
    for (int i = 0; i < 254; ++i)
        result.ExtensionList().Add("e" + std::to_string(i));
    VexDLLsInFile r;
    result.SetDLLName(r, "a.last", 6);
    EXPECT_EQ(r.ExtensionIndex, 254);
    result.SetDLLName(r, "a.new", 5);
    EXPECT_EQ(r.ExtensionIndex, 0xFF);
    EXPECT_EQ(result.ExtensionList().GetItemsInContainer(), 255u);
    result.SetDLLName(r, "a.e7", 4);
    EXPECT_EQ(r.ExtensionIndex, 7);

    Engine().ResetSearchData();
    EXPECT_EQ(result.ExtensionList().GetItemsInContainer(), 255u);
    Read("full.exe", NeBuilder().AddModuleReference("X.LAST").AddModuleReference("X.OTHER").Build());
    const VexFileInformation& f = Recorded("full.exe");
    EXPECT_EQ(References(f), (Names{"x.last", "x"}));
}

TEST_F(ExecutableReader, PeImportsWhereverTheDescriptorsLie)
{
    struct Case {
        const char* name;
        PeKind kind;
        const char* section;
        bool directoryEntry;
        Names expected;
    };
    const Names all = {"kernel32", "advapi32", "verylong", "ntdll"};
    const Case cases[] = {
        {"idata32.dll", PeKind::Pe32, ".idata", true, all},
        {"rdata32.dll", PeKind::Pe32, ".rdata", true, all},
        {"idata64.dll", PeKind::Pe32Plus, ".idata", true, all},
        {"rdata64.dll", PeKind::Pe32Plus, ".rdata", true, all},
        {"upper.dll", PeKind::Pe32, ".IDATA", false, all},
        // Without a directory entry the descriptors are those at the start
        // of ".idata", as old linkers laid them out.
        {"nodir32.dll", PeKind::Pe32, ".idata", false, all},
        {"nodir64.dll", PeKind::Pe32Plus, ".idata", false, all},
        {"nowhere.dll", PeKind::Pe32, ".rdata", false, {}},
    };
    for (const Case& c : cases) {
        PeBuilder pe(c.kind);
        pe.AddImport("KERNEL32.dll").AddImport("advapi32.dll").AddImport("VeryLongName.DLL").AddImport("NTDLL");
        pe.SetImportSectionName(c.section).SetImportDirectoryEntry(c.directoryEntry);
        Read(c.name, pe.Build());
        const VexFileInformation& f = Recorded(c.name);
        EXPECT_EQ(f.Flags & (kTypeFlags | ffIrregular), ffW32) << c.name;
        EXPECT_EQ(References(f), c.expected) << c.name;
    }
    for (uint32_t i = 0; i < ReferenceCount(); ++i)
        EXPECT_EQ((*result.DLLInformation())[int32_t(i)].ExtensionIndex, 0xFF);
    EXPECT_EQ(result.ExtensionList().GetItemsInContainer(), 0u);
    Read("none.exe", PeBuilder().Build());
    EXPECT_EQ(Recorded("none.exe").ReferenceCount, 0);
}

TEST_F(ExecutableReader, PeNamesAreReadThroughTheSectionHoldingThem)
{
    Bytes names;
    fixtures::putText(names, 0, "OTHER.DLL");
    fixtures::put8(names, 9, 0);
    PeLayout where;
    Bytes file = PeBuilder().AddSection(".names", names).AddImport("KERNEL32.dll").AddImport("USER32.dll").Build(&where);
    const fixtures::PeSectionPlace* held = where.Section(".names");
    const fixtures::PeSectionPlace* idata = where.Section(".idata");
    ASSERT_TRUE(held && idata);
    // The two sections lie at different distances from their addresses.
    ASSERT_NE(held->rva - held->fileOffset, idata->rva - idata->fileOffset);
    fixtures::put32(file, where.importDescriptors + sizeof(PeImportDescriptor) + offsetof(PeImportDescriptor, Name),
                    held->rva);
    Read("mixed.dll", file);
    EXPECT_EQ(References("mixed.dll"), (Names{"kernel32", "other"}));
}

// A PE file whose ".idata" section (the first, at 0x1000) starts with
// `count` descriptors that all name "loop.dll", with no zero descriptor
// after them; the name follows them. Optionally the file ends there.
Bytes EndlessDescriptors(size_t count, bool fileEndsAfter)
{
    constexpr uint32_t kFirstSectionRva = 0x1000;
    Bytes data;
    const size_t nameAt = sizeof(PeImportDescriptor) * count;
    for (size_t i = 0; i < count; ++i)
        fixtures::put32(data, sizeof(PeImportDescriptor) * i + offsetof(PeImportDescriptor, Name),
                        kFirstSectionRva + static_cast<uint32_t>(nameAt));
    fixtures::putText(data, nameAt, "loop.dll");
    fixtures::put8(data, nameAt + 8, 0);
    PeLayout where;
    Bytes file = PeBuilder().SetImportDirectoryEntry(false).AddSection(".idata", data).Build(&where);
    const fixtures::PeSectionPlace* idata = where.Section(".idata");
    EXPECT_TRUE(idata && idata->rva == kFirstSectionRva);
    if (idata && fileEndsAfter)
        file.resize(idata->fileOffset + nameAt + 9);
    return file;
}

TEST_F(ExecutableReader, HostilePeHeaders)
{
    PeLayout where;
    const Bytes base = PeBuilder().AddImport("KERNEL32.dll").AddImport("USER32.dll").Build(&where);
    const fixtures::PeSectionPlace& idata = *where.Section(".idata");
    const size_t optionalSize = where.fileHeader + offsetof(PeFileHeader, OptionalHeaderSize);
    const size_t sectionCount = where.fileHeader + offsetof(PeFileHeader, SectionCount);
    const size_t importEntry = where.Directory(image::kImportDirectory);
    const size_t firstName = where.importDescriptors + offsetof(PeImportDescriptor, Name);
    const size_t secondName = firstName + sizeof(PeImportDescriptor);
    auto patched = [&](std::function<void(Bytes&)> change) {
        Bytes b = base;
        change(b);
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        Names expected;
        ReadRefusal why;
    };
    using enum ReadRefusal;
    const Case cases[] = {
        {"base.dll", base, {"kernel32", "user32"}, None},
        {"noopt.dll", patched([&](Bytes& b) { fixtures::put16(b, optionalSize, 0); }), {}, None},
        // The section table then lies past the end of the file.
        {"bigopt.dll", patched([&](Bytes& b) { fixtures::put16(b, optionalSize, 0xFFFF); }), {}, TableOutOfRange},
        // No import entry, and the "sections" after it are directory entries.
        {"shortopt.dll", patched([&](Bytes& b) { fixtures::put16(b, optionalSize, 0x60); }), {}, None},
        {"nosect.dll", patched([&](Bytes& b) { fixtures::put16(b, sectionCount, 0); }), {}, TableOutOfRange},
        // The table runs on into padding and section data; the real
        // sections still come first.
        {"manysect.dll", patched([&](Bytes& b) { fixtures::put16(b, sectionCount, 0xFFFF); }),
         {"kernel32", "user32"}, None},
        // No raw data: the section maps as zeros, so the first descriptor ends the table.
        {"nodata.dll", patched([&](Bytes& b) { fixtures::put32(b, idata.header + offsetof(PeSectionHeader, RawPointer), 0); }),
         {}, None},
        {"dirout.dll", patched([&](Bytes& b) { fixtures::put32(b, importEntry, 0x7FFFFFF0); }), {}, TableOutOfRange},
        {"dirlow.dll", patched([&](Bytes& b) { fixtures::put32(b, importEntry, 0x10); }), {}, None},
        {"name1out.dll", patched([&](Bytes& b) { fixtures::put32(b, firstName, 0xFFFFFFFF); }), {}, TableOutOfRange},
        {"name2out.dll", patched([&](Bytes& b) { fixtures::put32(b, secondName, 0x00F00000); }), {"kernel32"},
         TableOutOfRange},
        // A name running into the end of the file without its NUL.
        // Cut inside the optional header, before the import entry.
        {"optcut.dll", Cut(base, where.optionalHeader + 0x60), {}, CutShort},
        {"name2cut.dll", patched([&](Bytes& b) {
             const size_t end = idata.fileOffset + idata.rawSize;
             ASSERT_EQ(end, b.size());
             fixtures::putText(b, end - 3, "ABC");
             fixtures::put32(b, secondName, idata.rva + idata.rawSize - 3);
         }),
         {"kernel32"}, TableOutOfRange},
    };
    for (const Case& c : cases) {
        Read(c.name, c.bytes);
        const VexFileInformation& f = Recorded(c.name);
        EXPECT_EQ(f.Flags & (kTypeFlags | ffIrregular), ffW32) << c.name;
        EXPECT_EQ(References(f), c.expected) << c.name;
        EXPECT_EQ(refusal, c.why) << c.name;
    }
}

// An optional header cut short after the import entry's address: the
// section table is moved up to follow it. The descriptors lie in ".rdata",
// so only the directory entry finds them.
TEST_F(ExecutableReader, TheImportAddressIsReadWhenTheOptionalHeaderHoldsItsFourBytes)
{
    struct Case {
        const char* name;
        PeKind kind;
        uint16_t optionalSize;
        Names expected;
    };
    const Names both = {"kernel32", "user32"};
    const Case cases[] = {
        {"whole32.dll", PeKind::Pe32, 0x6C, both},
        {"short32.dll", PeKind::Pe32, 0x6B, {}},
        {"whole64.dll", PeKind::Pe32Plus, 0x7C, both},
        {"short64.dll", PeKind::Pe32Plus, 0x7B, {}},
    };
    for (const Case& c : cases) {
        PeLayout where;
        Bytes b = PeBuilder(c.kind).SetImportSectionName(".rdata").AddImport("KERNEL32.dll").AddImport("USER32.dll")
                      .Build(&where);
        const size_t table = sizeof(PeSectionHeader) * where.sections.size();
        const Bytes sections(b.begin() + static_cast<std::ptrdiff_t>(where.sectionTable),
                             b.begin() + static_cast<std::ptrdiff_t>(where.sectionTable + table));
        fixtures::putBytes(b, where.optionalHeader + c.optionalSize, sections);
        fixtures::put16(b, where.fileHeader + offsetof(PeFileHeader, OptionalHeaderSize), c.optionalSize);
        Read(c.name, b);
        EXPECT_EQ(References(c.name), c.expected) << c.name;
        EXPECT_EQ(refusal, ReadRefusal::None) << c.name;
    }
}

// Files the Windows loader reads as it maps them: each with what the search
// records of it.
TEST_F(ExecutableReader, AddressesAreReadAsTheLoaderMapsTheFile)
{
    const fixtures::VersionInfo version = fixtures::VersionInfo().SetFileVersion(3, 10, 0, 103)
                                              .AddString("040904E4", "CompanyName", "Example Software Company")
                                              .AddString("040904E4", "FileDescription", "An example library");
    PeLayout imports;
    const Bytes withImports = PeBuilder().AddImport("KERNEL32.dll").AddImport("USER32.dll").Build(&imports);
    const fixtures::PeSectionPlace& idata = *imports.Section(".idata");
    PeLayout bare;
    const Bytes noImports = PeBuilder().Build(&bare);
    PeLayout versioned;
    const Bytes withVersion = PeBuilder().AddVersion(version).Build(&versioned);
    const fixtures::PeSectionPlace& rsrc = *versioned.Section(".rsrc");
    const size_t block = versioned.Resource(16, 1, 0x0409)->data;
    auto patched = [](Bytes b, const std::function<void(Bytes&)>& change) {
        change(b);
        return b;
    };
    auto ne = [&](uint16_t shift) { return NeBuilder().SetAlignmentShift(shift).SetVersion(version).Build(); };

    struct Case {
        const char* name;
        Bytes bytes;
        Names references;
        uint32_t fileVersionMS;
    };
    const Case cases[] = {
        // The loader rounds a raw pointer down to 512 and finds the
        // descriptors where they were built.
        {"rawptr1.dll", patched(withImports, [&](Bytes& b) {
             fixtures::put32(b, idata.header + offsetof(PeSectionHeader, RawPointer), idata.fileOffset + 1);
         }),
         {"kernel32", "user32"}, 0},
        // No section table: the headers are mapped at address 0 and hold
        // the descriptors and the name.
        {"inheads.dll", patched(noImports, [&](Bytes& b) {
             const size_t at = bare.sectionTable;
             fixtures::put16(b, bare.fileHeader + offsetof(PeFileHeader, SectionCount), 0);
             fixtures::put32(b, bare.Directory(image::kImportDirectory), static_cast<uint32_t>(at));
             for (size_t i = at; i < at + 80; ++i)
                 b[i] = 0;
             fixtures::put32(b, at + offsetof(PeImportDescriptor, Name), static_cast<uint32_t>(at + 40));
             fixtures::putText(b, at + 40, "KERNEL32.dll");
         }),
         {"kernel32"}, 0},
        // The section's raw data ends after the fixed information; the
        // rest of the block is the zeros the loader maps there. A file
        // alignment of 1 keeps the raw size as it stands.
        {"shortrsrc.dll", patched(withVersion, [&](Bytes& b) {
             fixtures::put32(b, versioned.optionalHeader + offsetof(image::Pe32OptionalHeader, FileAlignment), 1);
             ASSERT_GT(version.Encode32().size(), 96u);
             fixtures::put32(b, rsrc.header + offsetof(PeSectionHeader, RawSize),
                             static_cast<uint32_t>(block - rsrc.fileOffset + 96));
         }),
         {}, 0x0003000A},
        // Raw data past the end of the file: nothing to read there.
        {"rawout.dll", patched(withImports, [&](Bytes& b) {
             fixtures::put32(b, idata.header + offsetof(PeSectionHeader, RawPointer), 0x100000);
         }),
         {}, 0},
        // An import directory in no section and past the headers.
        {"rvaout.dll", patched(withImports, [&](Bytes& b) {
             fixtures::put32(b, imports.Directory(image::kImportDirectory), 0x7FFF0000);
         }),
         {}, 0},
        // A name that runs to the end of the address space ends there; it
        // does not go on at address 0 in the headers.
        {"wrapname.dll", patched(noImports, [&](Bytes& b) {
             ASSERT_FALSE(bare.sections.empty());
             const fixtures::PeSectionPlace& last = bare.sections.front();
             const size_t at = bare.sectionTable + sizeof(PeSectionHeader) * bare.sections.size();
             for (size_t i = at; i < at + sizeof(PeImportDescriptor) * 2; ++i)
                 b[i] = 0;
             fixtures::put32(b, at + offsetof(PeImportDescriptor, Name), 0xFFFFFFFE);
             fixtures::put32(b, bare.Directory(image::kImportDirectory), static_cast<uint32_t>(at));
             fixtures::put32(b, last.header + offsetof(PeSectionHeader, VirtualSize), 0x10);
             fixtures::put32(b, last.header + offsetof(PeSectionHeader, VirtualAddress), 0xFFFFFFF0);
             fixtures::put32(b, last.header + offsetof(PeSectionHeader, RawSize), 0x10);
             fixtures::putText(b, last.fileOffset + 14, "ab");
         }),
         {}, 0},
        // NE resources: an alignment shift of 16 is read, one above is not.
        {"shift16.dll", ne(16), {}, 0x0003000A},
        {"shift17.dll", ne(17), {}, 0},
    };
    for (const Case& c : cases) {
        Read(c.name, c.bytes);
        const VexFileInformation& f = Recorded(c.name);
        EXPECT_EQ(References(f), c.references) << c.name;
        EXPECT_EQ(f.FileVersionMS, c.fileVersionMS) << c.name;
        EXPECT_EQ(f.Flags & ffIrregular, 0) << c.name;
    }
}

TEST_F(ExecutableReader, ADescriptorChainWithoutEndIsBounded)
{
    Read("endless.dll", EndlessDescriptors(3000, false));
    EXPECT_EQ(refusal, ReadRefusal::TooManyReferences);
    const VexFileInformation& endless = Recorded("endless.dll");
    EXPECT_EQ(endless.ReferenceCount, 1024);
    EXPECT_EQ(References(endless).back(), "loop");

    // Descriptors up to the end of the file: each whole one counts, then
    // the short read ends the chain.
    Engine().ResetSearchData();
    Read("tothe.dll", EndlessDescriptors(40, true));
    EXPECT_EQ(refusal, ReadRefusal::TableOutOfRange);
    EXPECT_EQ(Recorded("tothe.dll").ReferenceCount, 40);
}

TEST_F(ExecutableReader, HostileNeTables)
{
    fixtures::NeLayout where;
    const Bytes base = NeBuilder().AddModuleReference("KERNEL").AddModuleReference("USER").Build(&where);
    const size_t ne = where.newHeader;
    auto patched = [&](std::function<void(Bytes&)> change) {
        Bytes b = base;
        change(b);
        return b;
    };
    const size_t count = ne + offsetof(NeHeader, ModuleReferenceCount);
    const size_t table = ne + offsetof(NeHeader, ModuleReferences);
    const size_t names = ne + offsetof(NeHeader, ImportedNames);
    struct Case {
        const char* name;
        Bytes bytes;
        Names expected;
        uint16_t irregular;
        ReadRefusal why;
    };
    using enum ReadRefusal;
    const Case cases[] = {
        {"base.dll", base, {"kernel", "user"}, 0, None},
        // The count runs past the table: the entries after it are the
        // imported names' bytes read as offsets, until one lies past the
        // end of the file.
        {"count.dll", patched([&](Bytes& b) { fixtures::put16(b, count, 0xFFFF); }), {"kernel", "user"}, ffIrregular,
         TableOutOfRange},
        // An entry or a length byte past the end points nowhere; the
        // entries after a far length byte are still read.
        {"tablefar.dll", patched([&](Bytes& b) { fixtures::put16(b, table, 0xFFFF); }), {}, ffIrregular,
         TableOutOfRange},
        {"namesfar.dll", patched([&](Bytes& b) { fixtures::put16(b, names, 0xFFF0); }), {}, ffIrregular,
         TableOutOfRange},
        {"offsetfar.dll", patched([&](Bytes& b) { fixtures::put16(b, where.moduleReferences + 2, 0xFFFF); }),
         {"kernel"}, ffIrregular, TableOutOfRange},
        {"firstfar.dll", patched([&](Bytes& b) { fixtures::put16(b, where.moduleReferences, 0xFFFF); }),
         {"user"}, ffIrregular, TableOutOfRange},
        {"notable.dll", patched([&](Bytes& b) { fixtures::put16(b, table, 0); }), {}, 0, None},
        {"nonames.dll", patched([&](Bytes& b) { fixtures::put16(b, names, 0); }), {}, 0, None},
        // Cut inside the table, at the first and at the second name's
        // length byte, inside the second name's characters.
        {"cuttable.dll", Cut(base, where.moduleReferences + 3), {}, ffIrregular, TableOutOfRange},
        {"cutfirst.dll", Cut(base, where.importedNames + 1), {}, ffIrregular, TableOutOfRange},
        {"cutsecond.dll", Cut(base, where.importedNames + 1 + 7), {"kernel"}, ffIrregular, TableOutOfRange},
        {"cutname.dll", Cut(base, where.importedNames + 1 + 7 + 3), {"kernel"}, 0, TableOutOfRange},
    };
    for (const Case& c : cases) {
        Read(c.name, c.bytes);
        const VexFileInformation& f = Recorded(c.name);
        EXPECT_EQ(f.Flags & (kTypeFlags | ffIrregular), ffW16 | c.irregular) << c.name;
        EXPECT_EQ(References(f), c.expected) << c.name;
        EXPECT_LE(f.ReferenceCount, 1024) << c.name;
        EXPECT_EQ(refusal, c.why) << c.name;
    }
    // Every entry of a huge count that points at the same good name.
    Bytes many = base;
    fixtures::put16(many, count, 0xFFFF);
    fixtures::put16(many, table, 0x40);  // the offsets are the header's own bytes
    Read("many.dll", many);
    EXPECT_LE(Recorded("many.dll").ReferenceCount, 1024);
}

// An NE file cut before a name's length byte marks the file irregular
// (HostileNeTables); a PE file's imports have no such mark.
TEST_F(ExecutableReader, AFileCutAnywhereKeepsTheReferencesReadWhole)
{
    const Bytes files[] = {
        NeBuilder().AddModuleReference("KERNEL").AddModuleReference("MYLIB.DRV").AddModuleReference("GDI").Build(),
        PeBuilder().AddImport("KERNEL32.dll").AddImport("USER32.dll").AddImport("GDI32.dll").Build(),
        PeBuilder(PeKind::Pe32Plus).SetImportSectionName(".rdata").AddImport("KERNEL32.dll").AddImport("NTDLL.dll").Build(),
    };
    for (const Bytes& whole : files) {
        const bool ne = &whole == &files[0];
        Engine().ResetSearchData();
        Read("whole.dll", whole);
        const Names all = References("whole.dll");
        ASSERT_FALSE(all.empty());
        for (size_t length = 65; length < whole.size(); ++length) {
            // Inside long runs of padding one cut in 16 stands for the rest.
            const auto near = whole.begin() + static_cast<std::ptrdiff_t>(length);
            if (length % 16 != 0 && length + 8 < whole.size() && std::all_of(near - 8, near + 8, [](uint8_t b) { return b == 0; }))
                continue;
            Engine().ResetSearchData();
            Read("cut.dll", Cut(whole, length));
            ASSERT_EQ(FileCount(), 1u) << length;
            const VexFileInformation& f = Recorded("cut.dll");
            const Names got = References(f);
            ASSERT_LE(got.size(), all.size()) << length;
            EXPECT_TRUE(std::equal(got.begin(), got.end(), all.begin())) << "cut at " << length;
            if (!ne) {
                EXPECT_EQ(f.Flags & ffIrregular, 0) << length;
            }
            EXPECT_EQ(f.FileLength, static_cast<int32_t>(length));
        }
    }
}

TEST_F(ExecutableReader, TheRecordHoldsPathDateLengthAndVersion)
{
    std::tm when{};
    when.tm_year = 2001 - 1900;
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 6;
    when.tm_isdst = -1;
    fixtures::VersionInfo version;
    version.SetFileVersion(3, 10, 0, 103).SetProductVersion(3, 11, 2, 7);
    const Bytes bytes = NeBuilder().SetVersion(version).AddModuleReference("KERNEL").Build();
    const std::string path = Put("windows/system/zed.dll", bytes);
    fixtures::TempDrive::SetModificationTime(Host("windows/system/zed.dll"), std::mktime(&when));
    ReadPath(path);
    Read("apple.dll", Mz(0x1C, 0, 200));

    ASSERT_EQ(FileCount(), 2u);
    // Sorted by name: apple before zed.
    EXPECT_EQ((*result.FileInformation())[0].FileNameView(), "apple.dll");
    const VexFileInformation& zed = (*result.FileInformation())[1];
    EXPECT_EQ(zed.DirectoryView(), "c:\\windows\\system");
    EXPECT_EQ(zed.FileNameView(), "zed.dll");
    EXPECT_EQ(zed.PathText(), path);
    EXPECT_EQ(zed.FileLength, static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(zed.FileDate, ((2001 - 1980) << 9) | (2 << 5) | 3);
    EXPECT_EQ(zed.FileTime, (4 << 11) | (5 << 5) | 3);
    EXPECT_EQ(zed.FileVersionMS, 0x0003000Au);
    EXPECT_EQ(zed.FileVersionLS, 0x00000067u);
    EXPECT_EQ(zed.ProductVersionMS, 0x0003000Bu);
    EXPECT_EQ(zed.ProductVersionLS, 0x00020007u);
    EXPECT_EQ(zed.ConfigIndex, 0);
    EXPECT_EQ(zed.Flags & 0x00FF, 0);
    const VexFileInformation& apple = (*result.FileInformation())[0];
    EXPECT_EQ(apple.FileVersionMS, 0u);
    EXPECT_EQ(apple.FirstReference, 0);
    EXPECT_EQ(apple.ReferenceCount, 0);
    EXPECT_EQ(apple.DirectoryView(), "c:");
}

TEST_F(ExecutableReader, AFileThatCannotBeOpenedIsReportedAndPassedOver)
{
    boxes.Expect(IDOK, "Open input file");
    EXPECT_EQ(Engine().ReadExecutable("c:\\missing.dll", "dll"), ReadRefusal::CannotOpen);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].Text.find("File not found"), std::string::npos) << boxes.Shown()[0].Text;
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(ExecutableReader, APathLongerThanTheRecordIsTreatedAsUnopenable)
{
    const std::string directory = "abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/abcdefgh/";
    const Bytes bytes = Mz(0x1C, 0, 128);
    const std::string fits = Put(directory + "abcdefg.dll", bytes);
    const std::string tooLong = Put(directory + "abcdefgh.dll", bytes);
    ASSERT_EQ(fits.size(), 95u);
    ASSERT_EQ(tooLong.size(), 96u);

    ReadPath(fits);
    ASSERT_EQ(FileCount(), 1u);
    EXPECT_EQ((*result.FileInformation())[0].PathText(), fits);

    boxes.Expect(IDOK, "Open input file");
    ReadPath(tooLong);
    EXPECT_EQ(refusal, ReadRefusal::PathTooLong);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].Text.find(tooLong), std::string::npos);
    EXPECT_NE(boxes.Shown()[0].Text.find("Path not found"), std::string::npos);
    EXPECT_EQ(FileCount(), 1u);
    ReadPath(fits);  // the search goes on
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(ExecutableReader, TheVersionIsReadThroughTheReadersOwnOpen)
{
    fixtures::VersionInfo version;
    version.SetFileVersion(3, 10, 0, 103);
    const std::string path = Put("zed.dll", NeBuilder().SetVersion(version).AddModuleReference("KERNEL").Build());
    // Any second open of the file would fail.
    dos::FailNthCall(dos::Call::Open, 2, dos::ErrTooManyOpenFiles);
    ReadPath(path);
    dos::ClearInjectedFailures();
    ASSERT_EQ(FileCount(), 1u);
    EXPECT_EQ((*result.FileInformation())[0].FileVersionMS, 0x0003000Au);
    EXPECT_EQ((*result.FileInformation())[0].FileVersionLS, 0x00000067u);
}

TEST_F(ExecutableReader, ReadingLeavesAccessAndChangeTimesAlone)
{
    fixtures::VersionInfo version;
    version.SetFileVersion(1, 2, 3, 4);
    const Bytes files[] = {
        NeBuilder().SetVersion(version).AddModuleReference("KERNEL").Build(),
        PeBuilder().AddVersion(version).AddImport("KERNEL32.dll").Build(),
        Bytes(40, 'x'),
    };
    for (int16_t onWindows95 : {1, 0}) {
        settings.OnWindows95 = onWindows95;
        int n = 0;
        for (const Bytes& bytes : files) {
            const std::string name = "t" + std::to_string(onWindows95) + std::to_string(n++) + ".dll";
            Put(name, bytes);
            const std::string host = Host(name);
            // An access time of its own, apart from the write time.
            const timespec times[2] = {{978350400, 123456789}, {1000000000, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
            const enginetest::FileTimes before = enginetest::FileTimes::Of(host);
            ReadPath(DosPath(name));
            EXPECT_TRUE(enginetest::FileTimes::Of(host) == before) << name;
        }
    }
    EXPECT_EQ(FileCount(), 4u);
}

TEST_F(ExecutableReader, AFullResultTakesNoFurtherFileAndKeepsWhatItHolds)
{
    const Bytes three = NeBuilder().AddModuleReference("A").AddModuleReference("B").AddModuleReference("C").Build();
    const Bytes two = NeBuilder().AddModuleReference("D").AddModuleReference("E").Build();

    // References: 65533 there, so two more fit and three do not.
    VexDLLsInFile filler("filler");
    for (uint32_t i = 0; i < 65533; ++i)
        result.DLLInformation()->Add(filler);
    Read("three.exe", three);
    EXPECT_EQ(refusal, ReadRefusal::ResultFull);
    EXPECT_EQ(result.Full, 1);
    EXPECT_EQ(FileCount(), 0u);
    EXPECT_EQ(ReferenceCount(), 65533u);
    Read("two.exe", two);
    const VexFileInformation& f = Recorded("two.exe");
    EXPECT_EQ(f.FirstReference, 65533);
    EXPECT_EQ(References(f), (Names{"d", "e"}));
    EXPECT_EQ(ReferenceCount(), 65535u);

    // Files: 65535 at most.
    Engine().ResetSearchData();
    EXPECT_EQ(result.Full, 0);
    VexFileInformation file;
    text::CopyToField(file.Path, sizeof file.Path, "c:\\x\\held.dll");
    file.SplitPath();
    for (uint32_t i = 0; i < 65534; ++i)
        result.FileInformation()->Add(file);
    Read("last.exe", two);
    EXPECT_EQ(result.Full, 0);
    EXPECT_EQ(FileCount(), 65535u);
    Read("over.exe", two);
    EXPECT_EQ(refusal, ReadRefusal::ResultFull);
    EXPECT_EQ(result.Full, 1);
    EXPECT_EQ(FileCount(), 65535u);
    EXPECT_EQ(ReferenceCount(), 2u);
    EXPECT_NE(File("last.exe"), nullptr);
    EXPECT_EQ(File("over.exe"), nullptr);
}

// Seeded damage to real-looking files: fields set to extremes, bytes
// changed, files cut. Whatever the bytes, the record and its references
// stay sound (the sanitizer build checks every read).
TEST_F(ExecutableReader, SeededDamageNeverBreaksTheResult)
{
    fixtures::VersionInfo version;
    version.SetFileVersion(1, 2, 3, 4).AddString("040904E4", "CompanyName", "Acme").AddTranslation(0x0409, 0x04E4);
    fixtures::NeLayout ne;
    PeLayout pe32;
    PeLayout pe64;
    struct Base {
        Bytes bytes;
        std::vector<size_t> fields;  // offsets worth setting to extremes
    };
    std::vector<Base> bases;
    bases.push_back({NeBuilder().SetVersion(version).AddModuleReference("KERNEL").AddModuleReference("MY.DRV").Build(&ne), {}});
    for (size_t f : {offsetof(NeHeader, ModuleReferenceCount), offsetof(NeHeader, ModuleReferences),
                     offsetof(NeHeader, ImportedNames), offsetof(NeHeader, ResourceTable),
                     offsetof(NeHeader, SegmentAlignmentShift)})
        bases.back().fields.push_back(ne.newHeader + f);
    bases.back().fields.push_back(ne.moduleReferences);
    bases.back().fields.push_back(ne.importedNames);
    bases.push_back({PeBuilder().AddVersion(version).AddImport("KERNEL32.dll").AddImport("USER32.dll").Build(&pe32), {}});
    bases.push_back({PeBuilder(PeKind::Pe32Plus).SetImportSectionName(".rdata").AddImport("NTDLL.dll").Build(&pe64), {}});
    for (int i : {1, 2}) {
        const PeLayout& l = i == 1 ? pe32 : pe64;
        Base& b = bases[size_t(i)];
        const size_t name = l.importDescriptors + offsetof(PeImportDescriptor, Name);
        for (size_t f : {l.fileHeader + offsetof(PeFileHeader, SectionCount),
                         l.fileHeader + offsetof(PeFileHeader, OptionalHeaderSize), l.optionalHeader,
                         l.Directory(image::kImportDirectory), name, name + sizeof(PeImportDescriptor)})
            b.fields.push_back(f);
        for (const auto& s : l.sections)
            for (size_t f : {offsetof(PeSectionHeader, VirtualSize), offsetof(PeSectionHeader, VirtualAddress),
                             offsetof(PeSectionHeader, RawSize), offsetof(PeSectionHeader, RawPointer)})
                b.fields.push_back(s.header + f);
    }
    bases.push_back({fixtures::LeBuilder().Build(), {}});
    for (Base& b : bases)
        for (size_t f : {offsetof(MzHeader, RelocationTable), offsetof(MzHeader, NewHeader)})
            b.fields.push_back(f);

    std::mt19937 random(19960105);
    const uint32_t extremes[] = {0, 1, 0x3F, 0x40, 0x7F, 0xFF, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFF0u, 0xFFFFFFFFu};
    for (int round = 0; round < 600; ++round) {
        if (round % 100 == 0)
            Engine().ResetSearchData();
        const Base& base = bases[random() % bases.size()];
        Bytes b = base.bytes;
        const int changes = 1 + int(random() % 6);
        for (int k = 0; k < changes; ++k) {
            const size_t field = base.fields[random() % base.fields.size()];
            switch (random() % 4) {
            case 0: fixtures::put16(b, field, static_cast<uint16_t>(extremes[random() % std::size(extremes)])); break;
            case 1: fixtures::put32(b, field, extremes[random() % std::size(extremes)]); break;
            case 2: fixtures::put32(b, field, static_cast<uint32_t>(random() % (b.size() + 64))); break;
            default: b[random() % b.size()] = static_cast<uint8_t>(random()); break;
            }
        }
        b.resize(std::min(b.size(), base.bytes.size()));
        if (random() % 3 == 0)
            b.resize(random() % (b.size() + 1));

        const uint32_t filesBefore = FileCount();
        const uint32_t referencesBefore = ReferenceCount();
        Read("fuzz" + std::to_string(round % 10) + ".dll", b);
        ASSERT_EQ(FileCount(), filesBefore + (b.size() > 64 ? 1u : 0u)) << "round " << round;
        uint32_t sum = 0;
        for (uint32_t i = 0; i < FileCount(); ++i)
            sum += (*result.FileInformation())[int32_t(i)].ReferenceCount;
        ASSERT_EQ(sum, ReferenceCount()) << "round " << round;
        ASSERT_LE(ReferenceCount() - referencesBefore, 1024u);
        for (uint32_t i = referencesBefore; i < ReferenceCount(); ++i) {
            const VexDLLsInFile& r = (*result.DLLInformation())[int32_t(i)];
            ASSERT_EQ(r.Name[8], '\0');
            ASSERT_TRUE(r.ExtensionIndex == 0xFF || r.ExtensionIndex < result.ExtensionList().GetItemsInContainer());
        }
    }
}

TEST_F(ExecutableReader, RealNeFontFilesFromWine)
{
    const std::string fonts = "/usr/share/wine/fonts";
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(fonts, ignored))
        if (entry.path().extension() == ".fon")
            names.push_back(entry.path().filename().string());
    if (names.empty())
        GTEST_SKIP() << "no .fon files in " << fonts << " (package fonts-wine)";
    drive.Map('d', fonts);
    for (const std::string& name : names) {
        std::string dosPath;
        ASSERT_TRUE(dos::DosPathOf(fonts + "/" + name, dosPath)) << name;
        Engine().ReadExecutable(dosPath, "fon");
        const VexFileInformation& f = Recorded(dosPath.substr(dosPath.rfind('\\') + 1));
        EXPECT_EQ(f.Flags & (kTypeFlags | ffIrregular), ffW16) << name;
        EXPECT_EQ(f.ReferenceCount, 0) << name;
        EXPECT_EQ(f.FileLength, static_cast<int32_t>(std::filesystem::file_size(fonts + "/" + name))) << name;
        EXPECT_EQ(f.DirectoryView(), "d:") << name;
    }
    EXPECT_EQ(FileCount(), names.size());
    EXPECT_EQ(ReferenceCount(), 0u);
}

} // namespace
