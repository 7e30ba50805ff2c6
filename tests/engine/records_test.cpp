// The result records: byte layout, construction, order and field texts.
#include "engine/records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

namespace {

// The bytes are placed by shifting, low byte first, so they do not depend on the byte order of the
// machine: 0x1234 is stored as 34 12. The caller keeps at + 1 below N, since the subscript of
// std::array is not checked.
template <std::size_t N>
void Put16(std::array<unsigned char, N>& bytes, std::size_t at, uint16_t v)
{
    bytes[at] = static_cast<unsigned char>(v);
    bytes[at + 1] = static_cast<unsigned char>(v >> 8);
}

template <std::size_t N>
void Put32(std::array<unsigned char, N>& bytes, std::size_t at, uint32_t v)
{
    for (std::size_t k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<unsigned char>(v >> (8 * k));
}

template <class Record, std::size_t N>
Record FromBytes(const std::array<unsigned char, N>& bytes)
{
    static_assert(sizeof(Record) == N);
    Record r;
    // Copying avoids a cast from the byte array to a record pointer, which would break the rules
    // on alignment and aliasing. The assertion above makes sure that the copy covers the record
    // exactly.
    std::memcpy(&r, bytes.data(), N);
    return r;
}

// The whole record as bytes, including those behind a text's NUL. Comparing these is stricter than
// operator==, which looks at a few fields only.
template <class Record>
std::array<unsigned char, sizeof(Record)> BytesOf(const Record& r)
{
    std::array<unsigned char, sizeof(Record)> bytes;
    std::memcpy(bytes.data(), &r, sizeof r);
    return bytes;
}

// Every byte a different value, none of them zero.
template <std::size_t N>
std::array<unsigned char, N> Pattern()
{
    std::array<unsigned char, N> bytes;
    // With N = 128 the values run from 0x80 to 0xFF. A larger N would wrap to zero and break the
    // rule above.
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<unsigned char>(0x80 + i);
    return bytes;
}

// A file record as the readers build it: full path, then split.
VexFileInformation File(const char* path)
{
    VexFileInformation f;
    text::CopyToField(f.Path, sizeof f.Path, path);
    // The split turns the last separator into a NUL, so directory and name share one field:
    // "c:\io.sys" becomes "c:", a NUL and "io.sys".
    f.SplitPath();
    return f;
}

VexDLLsInFile Reference(const char* name, uint16_t fileIndex)
{
    // The constructor keeps at most eight characters of the name and zeroes the other fields; only
    // the file index is set afterwards.
    VexDLLsInFile r(name);
    r.FileIndex = fileIndex;
    return r;
}

// Section stays empty unless a test fills it. kind matters more than the texts, since it decides
// which of them the comparisons use.
VexINIInformation Entry(uint16_t kind, const char* key, const char* dll, const char* config)
{
    VexINIInformation e(kind);
    text::CopyToField(e.Key, sizeof e.Key, key);
    text::CopyToField(e.DLLFile, sizeof e.DLLFile, dll);
    text::CopyToField(e.ConfigFile, sizeof e.ConfigFile, config);
    return e;
}

uint16_t DosDate(unsigned year, unsigned month, unsigned day)
{
    // Seven bits of years since 1980, four of the month and five of the day: 5 January 1996 is 16
    // << 9 | 1 << 5 | 5 = 0x2025. The year must not be below 1980. A month of 13 still fits its
    // bits, which the date test uses.
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

} // namespace

// Stored searches are read into these records byte for byte, so moving or resizing a field would
// change the meaning of existing data. The expected numbers are written out and not derived from
// the types.
TEST(RecordLayout, FieldsSitAtTheirFileOffsets)
{
    struct Field { std::size_t offset, size, expectedOffset, expectedSize; const char* name; };
    const Field fields[] = {
        {offsetof(VexFileInformation, Flags), sizeof(VexFileInformation::Flags), 0, 2, "file Flags"},
        {offsetof(VexFileInformation, FirstReference), sizeof(VexFileInformation::FirstReference), 2, 2, "FirstReference"},
        {offsetof(VexFileInformation, ConfigIndex), sizeof(VexFileInformation::ConfigIndex), 4, 2, "file ConfigIndex"},
        {offsetof(VexFileInformation, ReferenceCount), sizeof(VexFileInformation::ReferenceCount), 6, 2, "ReferenceCount"},
        {offsetof(VexFileInformation, FileTime), sizeof(VexFileInformation::FileTime), 8, 2, "FileTime"},
        {offsetof(VexFileInformation, FileDate), sizeof(VexFileInformation::FileDate), 10, 2, "FileDate"},
        {offsetof(VexFileInformation, FileLength), sizeof(VexFileInformation::FileLength), 12, 4, "FileLength"},
        {offsetof(VexFileInformation, FileVersionMS), sizeof(VexFileInformation::FileVersionMS), 16, 4, "FileVersionMS"},
        {offsetof(VexFileInformation, FileVersionLS), sizeof(VexFileInformation::FileVersionLS), 20, 4, "FileVersionLS"},
        {offsetof(VexFileInformation, ProductVersionMS), sizeof(VexFileInformation::ProductVersionMS), 24, 4, "ProductVersionMS"},
        {offsetof(VexFileInformation, ProductVersionLS), sizeof(VexFileInformation::ProductVersionLS), 28, 4, "ProductVersionLS"},
        {offsetof(VexFileInformation, Path), sizeof(VexFileInformation::Path), 32, 96, "Path"},
        {offsetof(VexDLLsInFile, Flags), sizeof(VexDLLsInFile::Flags), 0, 2, "reference Flags"},
        {offsetof(VexDLLsInFile, FileIndex), sizeof(VexDLLsInFile::FileIndex), 2, 2, "FileIndex"},
        {offsetof(VexDLLsInFile, ConfigIndex), sizeof(VexDLLsInFile::ConfigIndex), 4, 2, "reference ConfigIndex"},
        {offsetof(VexDLLsInFile, ExtensionIndex), sizeof(VexDLLsInFile::ExtensionIndex), 6, 1, "ExtensionIndex"},
        {offsetof(VexDLLsInFile, Name), sizeof(VexDLLsInFile::Name), 7, 9, "Name"},
        {offsetof(VexINIInformation, Kind), sizeof(VexINIInformation::Kind), 0, 2, "Kind"},
        {offsetof(VexINIInformation, Key), sizeof(VexINIInformation::Key), 2, 46, "Key"},
        {offsetof(VexINIInformation, DLLFile), sizeof(VexINIInformation::DLLFile), 48, 13, "DLLFile"},
        {offsetof(VexINIInformation, ConfigFile), sizeof(VexINIInformation::ConfigFile), 61, 13, "ConfigFile"},
        {offsetof(VexINIInformation, Section), sizeof(VexINIInformation::Section), 74, 46, "Section"},
        {offsetof(VexINIInformation, Reserved), sizeof(VexINIInformation::Reserved), 120, 8, "Reserved"},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(f.offset, f.expectedOffset) << f.name;
        EXPECT_EQ(f.size, f.expectedSize) << f.name;
    }
    // In each record a field begins where the one before it ends, and the last ones end at 32 + 96
    // = 128, 7 + 9 = 16 and 120 + 8 = 128. There is thus no padding inside or at the end.
    EXPECT_EQ(sizeof(VexFileInformation), 128u);
    EXPECT_EQ(sizeof(VexDLLsInFile), 16u);
    EXPECT_EQ(sizeof(VexINIInformation), 128u);
}

TEST(RecordLayout, StoredBytesReadAsLittleEndianFields)
{
    std::array<unsigned char, 128> file{};
    Put16(file, 0, ffW16 | ffDuplicate);
    Put16(file, 2, 0x1234);
    // All bits set must read as -1, the value for no configuration, so the field has to be signed.
    Put16(file, 4, 0xFFFF);
    Put16(file, 6, 7);
    Put16(file, 8, 0xBF7D);
    Put16(file, 10, DosDate(1996, 1, 5));
    // The length is signed as well: 0xFFFFFFFE reads as -2.
    Put32(file, 12, 0xFFFFFFFE);
    Put32(file, 16, 0x0003000A);
    Put32(file, 20, 0x00000067);
    Put32(file, 24, 0x00040000);
    Put32(file, 28, 0x00010002);
    // Ten bytes: "c:", the NUL left by the split, "io.sys" and its own NUL. This is the stored
    // form, so SplitPath must not be run on it again.
    std::memcpy(&file[32], "c:\0io.sys", 10);
    const auto f = FromBytes<VexFileInformation>(file);
    EXPECT_EQ(f.Flags, ffW16 | ffDuplicate);
    EXPECT_EQ(f.FirstReference, 0x1234);
    EXPECT_EQ(f.ConfigIndex, -1);
    EXPECT_EQ(f.ReferenceCount, 7);
    EXPECT_EQ(f.FileTime, 0xBF7D);
    EXPECT_EQ(f.FileLength, -2);
    EXPECT_EQ(f.FileVersionMS, 0x0003000Au);
    EXPECT_EQ(f.ProductVersionLS, 0x00010002u);
    EXPECT_STREQ(f.FileName(), "io.sys");
    // The high word of the first half is 3 and the low word 10; the low word of the second half is
    // 0x67 = 103.
    EXPECT_EQ(f.FileVersionText(), "03.10.0103");
    EXPECT_EQ(f.DateText(), "01/05/96");

    std::array<unsigned char, 16> ref{};
    Put16(ref, 0, rfFileFound | rfConfigDefined);
    Put16(ref, 2, 12);
    Put16(ref, 4, 0xFFFE);
    ref[6] = 0xFF;
    // The count includes the NUL. The name starts at the odd offset 7, right behind the one-byte
    // extension index.
    std::memcpy(&ref[7], "kernel", 7);
    const auto r = FromBytes<VexDLLsInFile>(ref);
    EXPECT_EQ(r.Flags, rfFileFound | rfConfigDefined);
    EXPECT_EQ(r.FileIndex, 12);
    EXPECT_EQ(r.ConfigIndex, -2);
    EXPECT_EQ(r.ExtensionIndex, 0xFF);
    EXPECT_EQ(r.NameView(), "kernel");

    std::array<unsigned char, 128> ini{};
    Put16(ini, 0, ikDLLOrder);
    std::memcpy(&ini[2], "mydrv", 6);
    std::memcpy(&ini[48], "mydrv.dll", 10);
    // The space in front is part of the stored text, and the view has to return it unchanged.
    std::memcpy(&ini[61], " system.ini", 12);
    std::memcpy(&ini[74], "386enh", 7);
    const auto e = FromBytes<VexINIInformation>(ini);
    EXPECT_EQ(e.Kind, ikDLLOrder);
    EXPECT_EQ(e.KeyView(), "mydrv");
    EXPECT_EQ(e.DLLFileView(), "mydrv.dll");
    EXPECT_EQ(e.ConfigFileView(), " system.ini");
    EXPECT_EQ(e.SectionView(), "386enh");
}

TEST(RecordLayout, CopyAndAssignmentKeepEveryStoredByte)
{
    // Bytes after a text's NUL and the reserved tail included.
    const auto fileBytes = Pattern<128>();
    // The 128-byte pattern serves the file record and the configuration entry alike; the reference
    // is shorter and needs one of its own.
    const auto refBytes = Pattern<16>();
    const auto f = FromBytes<VexFileInformation>(fileBytes);
    const auto r = FromBytes<VexDLLsInFile>(refBytes);
    const auto e = FromBytes<VexINIInformation>(fileBytes);

    const VexFileInformation fc(f);
    // The targets of the assignments start with other contents than the source, so a byte the
    // assignment skipped would show.
    VexFileInformation fa;
    fa = f;
    EXPECT_EQ(BytesOf(fc), fileBytes);
    EXPECT_EQ(BytesOf(fa), fileBytes);

    const VexDLLsInFile rc(r);
    VexDLLsInFile ra("x");
    ra = r;
    EXPECT_EQ(BytesOf(rc), refBytes);
    EXPECT_EQ(BytesOf(ra), refBytes);

    const VexINIInformation ec(e);
    VexINIInformation ea(ikKeyOrder);
    // Assignment has to return the object on its left, which is checked together with the copied
    // bytes.
    EXPECT_EQ(&(ea = e), &ea);
    EXPECT_EQ(BytesOf(ec), fileBytes);
    EXPECT_EQ(BytesOf(ea), fileBytes);
}

TEST(RecordConstruction, EveryConstructorZeroesTheWholeRecord)
{
    // Built over dirty memory, so zeroes cannot come from a fresh page.
    alignas(8) unsigned char buffer[128];
    // Tests the bytes from the first position up to, but not including, size.
    const auto allZeroFrom = [&](std::size_t from, std::size_t size) {
        for (std::size_t i = from; i < size; ++i)
            if (buffer[i] != 0)
                return false;
        return true;
    };

    std::memset(buffer, 0xAA, sizeof buffer);
    new (buffer) VexFileInformation();
    EXPECT_TRUE(allZeroFrom(0, 128));

    std::memset(buffer, 0xAA, sizeof buffer);
    new (buffer) VexINIInformation();
    EXPECT_TRUE(allZeroFrom(0, 128));

    std::memset(buffer, 0xAA, sizeof buffer);
    const auto* e = new (buffer) VexINIInformation(ikDLLOrder);
    EXPECT_EQ(e->Kind, ikDLLOrder);
    // The check starts at 2 because Kind takes the first two bytes.
    EXPECT_TRUE(allZeroFrom(2, 128));

    std::memset(buffer, 0xAA, sizeof buffer);
    new (buffer) VexDLLsInFile();
    EXPECT_TRUE(allZeroFrom(0, 16));

    struct Case { const char* name; const char* stored; };
    // Names are cut to eight characters, which leaves the ninth byte of the field for the NUL. A
    // null name is accepted and gives an empty one.
    const Case names[] = {
        {"kernel", "kernel"},
        {"kernel32", "kernel32"},
        {"kernel32extra", "kernel32"},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case& c : names) {
        std::memset(buffer, 0xAA, sizeof buffer);
        const auto* r = new (buffer) VexDLLsInFile(c.name);
        EXPECT_STREQ(r->Name, c.stored) << (c.name ? c.name : "(null)");
        // Bytes 0 to 6 hold the fields in front of the name, which the constructor with a name has
        // to clear as well.
        EXPECT_TRUE(allZeroFrom(0, 7));
        // From the end of the text to the end of the record: for kernel these are bytes 13 to 15,
        // for kernel32 only byte 15.
        EXPECT_TRUE(allZeroFrom(7 + std::strlen(c.stored), 16)) << c.stored;
    }
}

TEST(RecordConstruction, NameIsTakenFromAnUnterminatedBufferWithoutReadingPastEightBytes)
{
    // Exactly eight bytes on the heap, no NUL: a read of a ninth trips the sanitizer.
    auto raw = std::make_unique<char[]>(8);
    std::memcpy(raw.get(), "abcdefgh", 8);
    const VexDLLsInFile r(raw.get());
    // Comparing as a C string is possible because the record adds the NUL that the source buffer
    // lacks.
    EXPECT_STREQ(r.Name, "abcdefgh");
}

TEST(FileTexts, ZeroedRecord)
{
    const VexFileInformation f;
    EXPECT_STREQ(f.FileName(), "");
    EXPECT_EQ(f.FileVersionText(), "00.00.0000");
    EXPECT_EQ(f.ProductVersionText(), "00.00.0000");
    // Month and day are printed as the zeroes they are, and the year is 80 plus the zero stored.
    EXPECT_EQ(f.DateText(), "00/00/80");
    EXPECT_EQ(f.TimeText(), "00:00:00");
    EXPECT_EQ(f.TypeText(), "???");
    EXPECT_EQ(f.TypeDescription(), "Unknown Executable Type");
    EXPECT_EQ(f.LengthText(), "0");
    // Directory and name are always joined by a backslash, so two empty parts leave just that.
    EXPECT_EQ(f.PathText(), "\\");
}

TEST(FileTexts, SplitPathCutsAtTheLastSeparator)
{
    struct Case { const char* path; const char* directory; const char* name; const char* full; };
    const Case cases[] = {
        {"c:\\io.sys", "c:", "io.sys", "c:\\io.sys"},
        {"c:\\a/b\\x.dll", "c:\\a/b", "x.dll", "c:\\a/b\\x.dll"},
        {"c:\\windows\\system/user.exe", "c:\\windows\\system", "user.exe", "c:\\windows\\system\\user.exe"},
        {"c:\\windows\\", "c:\\windows", "", "c:\\windows\\"},
    };
    for (const Case& c : cases) {
        const VexFileInformation f = File(c.path);
        EXPECT_STREQ(f.Path, c.directory) << c.path;
        EXPECT_STREQ(f.FileName(), c.name) << c.path;
        EXPECT_EQ(f.DirectoryView(), c.directory) << c.path;
        EXPECT_EQ(f.FileNameView(), c.name) << c.path;
        EXPECT_EQ(f.PathText(), c.full) << c.path;
    }
}

TEST(FileTexts, PathWithoutSeparatorStaysWhole)
{
    VexFileInformation f;
    text::CopyToField(f.Path, sizeof f.Path, "io.sys");
    // Taken as bytes, so a change behind the NUL would be noticed too.
    const auto before = BytesOf(f);
    f.SplitPath();
    EXPECT_EQ(BytesOf(f), before);
    EXPECT_STREQ(f.FileName(), "");
    // Without a cut the whole text counts as the directory and the name is empty, hence the
    // backslash at the end.
    EXPECT_EQ(f.PathText(), "io.sys\\");
}

TEST(FileTexts, VersionsClampEachPartToItsWidth)
{
    struct Case { uint32_t ms, ls; const char* text; };
    // A part with too many digits shows as zero, not as its last digits nor as the largest value.
    // The other parts are unaffected: a major number of 100 becomes 00 while the minor 1 beside it
    // stays.
    const Case cases[] = {
        {0x0003000A, 0x00000067, "03.10.0103"},
        {0x00640001, 0x00002710, "00.01.0000"},   // 100, 1, 10000
        {0x00630063, 0x0000270F, "99.99.9999"},   // the largest shown
        {0x00010064, 0x00050006, "01.00.0006"},   // minor 100; the LS high word is not shown
        {0xFFFFFFFF, 0xFFFFFFFF, "00.00.0000"},
    };
    for (const Case& c : cases) {
        VexFileInformation f;
        f.FileVersionMS = c.ms;
        f.FileVersionLS = c.ls;
        f.ProductVersionMS = c.ms;
        f.ProductVersionLS = c.ls;
        EXPECT_EQ(f.FileVersionText(), c.text);
        EXPECT_EQ(f.ProductVersionText(), c.text);
    }
    // The loop gave both versions the same numbers. Different ones here show that each text reads
    // its own pair of fields.
    VexFileInformation f;
    f.FileVersionMS = 0x00040000;
    f.ProductVersionMS = 0x00030001;
    EXPECT_EQ(f.FileVersionText(), "04.00.0000");
    EXPECT_EQ(f.ProductVersionText(), "03.01.0000");
}

TEST(FileTexts, DateAndTimeFromDosWords)
{
    struct DateCase { uint16_t date; const char* text; };
    const DateCase dates[] = {
        {DosDate(2003, 7, 4), "07/04/03"},
        {DosDate(2027, 1, 2), "01/02/27"},
        {DosDate(2000, 2, 29), "02/29/00"},
        {DosDate(1999, 12, 31), "12/31/99"},
        {DosDate(1980, 1, 1), "01/01/80"},
        {0xFFFF, "15/31/07"},                               // month 15: printed as it is
        {static_cast<uint16_t>(DosDate(1995, 1, 9) & ~0x01E0), "00/09/95"},  // month 0
        {DosDate(1995, 13, 9), "13/09/95"},
    };
    for (const DateCase& c : dates) {
        VexFileInformation f;
        f.FileDate = c.date;
        EXPECT_EQ(f.DateText(), c.text);
    }

    struct TimeCase { unsigned h, m, s2; const char* text; };
    const TimeCase times[] = {
        {23, 59, 29, "23:59:58"},
        {9, 5, 1, "09:05:02"},
        {31, 63, 31, "31:63:62"},
    };
    for (const TimeCase& c : times) {
        VexFileInformation f;
        f.FileTime = static_cast<uint16_t>((c.h << 11) | (c.m << 5) | c.s2);
        EXPECT_EQ(f.TimeText(), c.text);
    }
}

TEST(FileTexts, TypeFollowsTheFirstFlagInEachOrder)
{
    struct Case { uint16_t flags; const char* type; const char* description; };
    // Only the four type flags count; reference marks and the like leave the type unknown. With
    // several types set the first one tested wins, so changing the order of the tests in either
    // method would change its text.
    const Case cases[] = {
        {ffW16, "W16", "Windows 3.x 16 Bit Executable"},
        {ffW32, "W32", "Windows 95/NT/OS2 32 Bit Executable"},
        {ffVxD, "VxD", "Virtual Device Driver"},
        {ffDos, "Dos", "DOS Based Executable"},
        {ffReferenced | ffArchived | ffIrregular, "???", "Unknown Executable Type"},
        // Never set together by the reader; the two orders differ here.
        {ffVxD | ffDos, "VxD", "DOS Based Executable"},
        {ffW16 | ffW32, "W16", "Windows 3.x 16 Bit Executable"},
    };
    for (const Case& c : cases) {
        VexFileInformation f;
        f.Flags = c.flags;
        EXPECT_EQ(f.TypeText(), c.type) << c.flags;
        EXPECT_EQ(f.TypeDescription(), c.description) << c.flags;
    }
}

TEST(FileTexts, LengthIsSigned)
{
    VexFileInformation f;
    f.FileLength = 123456;
    EXPECT_EQ(f.LengthText(), "123456");
    // All bits set show as a negative number, not as 4294967295.
    f.FileLength = -1;
    EXPECT_EQ(f.LengthText(), "-1");
    f.FileLength = 0x7FFFFFFF;
    EXPECT_EQ(f.LengthText(), "2147483647");
}

TEST(RecordOrder, FilesOrderByNameThenDirectoryByUnsignedBytes)
{
    // Ascending, each before every later one.
    const VexFileInformation ascending[] = {
        File("d:\\z\\a.dll"),
        File("c:\\abc.dll"),
        File("c:\\abc.dll2"),
        File("c:\\windows\\user.exe"),
        File("c:\\windows\\system\\user.exe"),
        File("c:\\zeta.exe"),
        File("c:\\\xE9tat.exe"),
    };
    const std::size_t n = std::size(ascending);
    // Every pair is compared in both directions, and each record with itself. The first file shows
    // that the name outweighs the directory, d:\z coming before c:. The two user.exe fall back on
    // the directory, where the shorter prefix is first, and the name starting with 0xE9 follows z
    // because bytes compare as unsigned.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
        }
    }
    // Only the path takes part.
    VexFileInformation a = File("c:\\dos\\edit.com");
    VexFileInformation b = a;
    b.Flags = ffW32 | ffDuplicate;
    b.FileLength = 99;
    b.ConfigIndex = -1;
    // Neither record is less than the other and both are equal, so order and equality agree even
    // though flags, length and index differ.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    // Bytes after the name's NUL take no part either.
    b.Path[sizeof b.Path - 1] = 'x';
    EXPECT_TRUE(a == b);
}

TEST(RecordOrder, ReferencesOrderByNameThenFileIndex)
{
    // The index compares as a number, 3 before 12, and only between equal names: every shell comes
    // before shell32, although that one has index 0.
    const VexDLLsInFile ascending[] = {
        Reference("gdi", 40),
        Reference("shell", 3),
        Reference("shell", 12),
        Reference("shell32", 0),
        Reference("\xE9tat", 0),
    };
    const std::size_t n = std::size(ascending);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
        }
    }
    VexDLLsInFile a = Reference("shell", 3);
    VexDLLsInFile b = a;
    // The extension takes no part, so references to the same name with different extensions from
    // one file count as equal and the order alone does not group them.
    a.ExtensionIndex = 0;
    b.ExtensionIndex = 2;
    b.Flags = rfFileFound;
    b.ConfigIndex = 5;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
}

TEST(RecordOrder, ConfigurationEntriesOrderByTheLeftOperandsKind)
{
    // Key order: Key, then DLLFile; ConfigFile and Section take no part.
    const VexINIInformation byKey[] = {
        Entry(ikKeyOrder, "alpha", "z.dll", "a.ini"),
        Entry(ikKeyOrder, "beta", "a.dll", "z.ini"),
        Entry(ikKeyOrder, "beta", "b.dll", "a.ini"),
    };
    // DLL order: DLLFile, then ConfigFile.
    const VexINIInformation byDLL[] = {
        Entry(ikDLLOrder, "z", "a.dll", " win.ini"),
        Entry(ikDLLOrder, "a", "a.dll", "prog.ini"),
        Entry(ikDLLOrder, "a", "b.dll", " system.ini"),
    };
    // The two beta entries tie on the key and are decided by the DLL, against their configuration
    // files. In the other array the keys run the wrong way without effect, and " win.ini" precedes
    // "prog.ini" because a space is smaller than a letter.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(byKey[i] < byKey[j], i < j) << i << " " << j;
            EXPECT_EQ(byDLL[i] < byDLL[j], i < j) << i << " " << j;
        }
    }

    VexINIInformation k1 = Entry(ikKeyOrder, "same", "x.dll", "a.ini");
    VexINIInformation k2 = Entry(ikKeyOrder, "same", "x.dll", "b.ini");
    text::CopyToField(k2.Section, sizeof k2.Section, "boot");
    // Equality uses the same fields as the order, so entries that differ only in configuration
    // file and section are the same here.
    EXPECT_TRUE(k1 == k2);

    // Kind 2 on the left compares DLLFile and ConfigFile even against kind 1.
    const VexINIInformation left = Entry(ikDLLOrder, "zzz", "a.dll", "b.ini");
    const VexINIInformation right = Entry(ikKeyOrder, "aaa", "a.dll", "c.ini");
    // With mixed kinds each entry can be less than the other, as this line and the next show.
    // Entries that are sorted or searched together must therefore agree in bit 0 of Kind.
    EXPECT_TRUE(left < right);
    EXPECT_TRUE(right < left);  // kind 1 on the left: by Key, aaa before zzz
    EXPECT_FALSE(left == right);
    // The DLL and the configuration file match, which is enough with kind 2 on the left. With the
    // operands exchanged the keys are compared, and they differ.
    EXPECT_TRUE(Entry(ikDLLOrder, "zzz", "a.dll", "c.ini") == right);
    EXPECT_FALSE(right == Entry(ikDLLOrder, "zzz", "a.dll", "c.ini"));

    // Only bit 0 of Kind chooses.
    EXPECT_TRUE(Entry(3, "a", "z.dll", "") < Entry(3, "b", "a.dll", ""));
    // Kind 4 has bit 0 clear, like kind 2, so a.dll decides although key b comes after a.
    EXPECT_TRUE(Entry(4, "b", "a.dll", "") < Entry(4, "a", "z.dll", ""));
}

// Stored records may lack the NUL of any text field. Records on the heap,
// so a read past the end of the record trips the sanitizer.
TEST(DamagedRecords, UnterminatedPathStaysInsideItsField)
{
    auto whole = std::make_unique<VexFileInformation>();
    // All 96 bytes are filled, so a search for the NUL has to stop at the end of the field by
    // itself.
    std::memset(whole->Path, 'p', sizeof whole->Path);
    EXPECT_STREQ(whole->FileName(), "");
    EXPECT_EQ(whole->DirectoryView().size(), 96u);
    EXPECT_EQ(whole->PathText(), string(96, 'p') + "\\");
    auto other = std::make_unique<VexFileInformation>(*whole);
    EXPECT_TRUE(*whole == *other);
    EXPECT_FALSE(*whole < *other);
    // The last byte of the field still counts in a comparison.
    other->Path[95] = 'q';
    EXPECT_TRUE(*whole < *other);
    EXPECT_FALSE(*whole == *other);

    // A separator in it: the split leaves a name without its NUL.
    whole->Path[2] = '\\';
    whole->SplitPath();
    EXPECT_EQ(whole->DirectoryView(), "pp");
    // FileName returns a C string and has no NUL to end this one with, so it gives an empty text.
    // FileNameView carries its length and can still show all 93 characters.
    EXPECT_STREQ(whole->FileName(), "");
    EXPECT_EQ(whole->FileNameView(), string(93, 'p'));
    EXPECT_EQ(whole->PathText(), "pp\\" + string(93, 'p'));

    // Names that differ only past where a NUL should have been still order.
    auto longer = std::make_unique<VexFileInformation>(*whole);
    longer->Path[95] = 'z';
    EXPECT_TRUE(*whole < *longer);
    auto shorter = std::make_unique<VexFileInformation>(*whole);
    // A NUL in the last byte leaves a proper name of 92 characters, which FileName can return. It
    // is the beginning of the longer name and so comes first.
    shorter->Path[95] = '\0';
    EXPECT_STREQ(shorter->FileName(), string(92, 'p').c_str());
    EXPECT_TRUE(*shorter < *whole);
    EXPECT_FALSE(*whole < *shorter);

    // The directory's NUL in the last byte: no name at all.
    auto lastByte = std::make_unique<VexFileInformation>();
    std::memset(lastByte->Path, 'd', sizeof lastByte->Path);
    // The name would begin at byte 96, which is already outside the field, so both ways of reading
    // it must give an empty text.
    lastByte->Path[95] = '\0';
    EXPECT_STREQ(lastByte->FileName(), "");
    EXPECT_EQ(lastByte->FileNameView(), "");
}

TEST(DamagedRecords, UnterminatedNameAndKeysStayInsideTheirFields)
{
    auto a = std::make_unique<VexDLLsInFile>();
    // Nine letters fill the field where a constructed name has at most eight and a NUL.
    std::memset(a->Name, 'n', sizeof a->Name);
    auto b = std::make_unique<VexDLLsInFile>(*a);
    EXPECT_EQ(a->NameView(), string(9, 'n'));
    EXPECT_TRUE(*a == *b);
    b->FileIndex = 1;
    EXPECT_TRUE(*a < *b);
    // Eight letters are the beginning of the nine, so this name is the smaller one although both
    // file indexes are zero.
    const VexDLLsInFile eight("nnnnnnnn");
    EXPECT_TRUE(eight < *a);
    EXPECT_FALSE(*a < eight);

    // A full Key must not run on into DLLFile, nor a full DLLFile into
    // ConfigFile, nor a full ConfigFile into Section.
    VexINIInformation k1(ikKeyOrder);
    std::memset(k1.Key, 'k', sizeof k1.Key);
    std::memset(k1.DLLFile, 'd', sizeof k1.DLLFile);
    // Copied before the configuration files are set, so the two entries differ only there. A
    // comparison that ran on past a full DLLFile would meet that difference and report the entries
    // as unequal.
    VexINIInformation k2 = k1;
    text::CopyToField(k1.ConfigFile, sizeof k1.ConfigFile, "a.ini");
    text::CopyToField(k2.ConfigFile, sizeof k2.ConfigFile, "b.ini");
    EXPECT_TRUE(k1 == k2);
    EXPECT_FALSE(k1 < k2);
    EXPECT_FALSE(k2 < k1);
    // Byte 12 is the last of the field and has to be compared, even without a NUL behind it.
    k2.DLLFile[12] = 'e';
    EXPECT_TRUE(k1 < k2);

    VexINIInformation d1(ikDLLOrder);
    std::memset(d1.DLLFile, 'd', sizeof d1.DLLFile);
    std::memset(d1.ConfigFile, 'c', sizeof d1.ConfigFile);
    // The same arrangement for the DLL order: both compared fields are full and only Section,
    // which lies right behind them, differs.
    VexINIInformation d2 = d1;
    text::CopyToField(d1.Section, sizeof d1.Section, "a");
    text::CopyToField(d2.Section, sizeof d2.Section, "b");
    EXPECT_TRUE(d1 == d2);
    EXPECT_FALSE(d1 < d2);
    EXPECT_FALSE(d2 < d1);

    // Every text full, on the heap: nothing reads past the record.
    std::array<unsigned char, 128> xs;
    xs.fill('x');
    auto full = std::make_unique<VexINIInformation>(FromBytes<VexINIInformation>(xs));
    // Kind was filled with letters like the rest, so it is set here to choose the key order for
    // the first comparison.
    full->Kind = ikKeyOrder;
    auto copy = std::make_unique<VexINIInformation>(*full);
    EXPECT_TRUE(*full == *copy);
    // Comparing with the copy on the left now takes the other branch, over DLLFile and ConfigFile,
    // with the same full texts.
    copy->Kind = ikDLLOrder;
    EXPECT_TRUE(*copy == *full);
    // The view ends with the field, after 46 characters, and does not run on into the reserved
    // bytes.
    EXPECT_EQ(full->SectionView().size(), 46u);
}
