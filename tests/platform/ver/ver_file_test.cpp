// The file functions: GetFileVersionInfoSize and GetFileVersionInfo on DOS
// paths of a temporary drive.
#include "tests/fixtures/temp_drive.h"
#include "tests/platform/ver/ver_test_support.h"

#include <gtest/gtest.h>

#include <memory>

using fixtures::Bytes;
using fixtures::VersionInfo;
using vertest::Format;
using vertest::Query;

namespace {

// Puts files built in memory on a temporary c: drive and calls the two file functions with their
// DOS paths. Results are checked against the in-memory reader run on the same bytes, or against
// the encoded version data itself. Calls follow the order a program uses: ask for the size,
// allocate that much, copy the block, then query the copy. Other tests cut the buffer short, pass
// paths that give no block, and place the block megabytes into a file.
VersionInfo Info()
{
    VersionInfo v;
    v.SetFileVersion(4, 0, 950, 1);
    v.AddString("040904E4", "CompanyName", "Acme");
    v.AddString("040904E4", "ProductName", "Quelbin fixture");
    v.AddTranslation(0x0409, 0x04E4);
    return v;
}

class VersionFile : public ::testing::Test {
protected:
    // Puts `bytes` at c:\ver\<name> and gives its DOS path.
    std::string Put(const std::string& name, const Bytes& bytes)
    {
        OwnDrive.AddFile('c', "ver/" + name, std::string(bytes.begin(), bytes.end()));
        return "c:\\ver\\" + name;
    }

    fixtures::TempDrive OwnDrive{"c"};
};

} // namespace

TEST_F(VersionFile, SizeAndBlockOfEachFormat)
{
    const struct {
        Format format;
        const char* name;
    } files[] = {{Format::Ne, "app16.exe"}, {Format::Pe32, "app32.exe"}, {Format::Pe32Plus, "lib64.dll"}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const Bytes file = vertest::FileWithVersion(f.format, Info());
        const std::string path = Put(f.name, file);
        const auto expected = vertest::Extract(file);
        ASSERT_TRUE(expected);

        // Starts nonzero, so the zero expected below shows that the function wrote it.
        uint32_t handle = 0xDEAD;
        const uint32_t size = GetFileVersionInfoSize(path.c_str(), &handle);
        EXPECT_EQ(handle, 0u);
        ASSERT_EQ(size, expected->size());
        EXPECT_EQ(GetFileVersionInfoSize(path.c_str(), nullptr), size);

        std::unique_ptr<uint8_t[]> data(new uint8_t[size]);
        // The array is uninitialised, so a failed copy has to end the test before its bytes are
        // compared.
        ASSERT_NE(GetFileVersionInfo(path.c_str(), handle, size, data.get()), 0);
        EXPECT_EQ(std::vector<uint8_t>(data.get(), data.get() + size), *expected);
        EXPECT_EQ(Query(data.get(), size, "\\StringFileInfo\\040904e4\\ProductName").text, "Quelbin fixture");
        EXPECT_EQ(vertest::FixedOf(Query(data.get(), size, "\\")).dwFileVersionLS, (950u << 16) | 1);
    }
}

TEST_F(VersionFile, ShortBufferGetsACutBlockThatStaysInside)
{
    const Bytes file = vertest::FileWithVersion(Format::Pe32, Info());
    const std::string path = Put("short.exe", file);
    const auto whole = vertest::Extract(file);
    ASSERT_TRUE(whole);

    // `copied` is the expected success of the call, `fixedInfo` that of a root query on the copy.
    // At 71 bytes the copy succeeds but the fixed information lacks its last byte, so the query
    // must fail.
    struct Case {
        uint32_t length;
        bool copied;
        bool fixedInfo;
    };
    // The 16-bit root holds its key up to byte 20 and the fixed
    // information in bytes 20 to 72.
    const Case cases[] = {{3, false, false}, {4, true, false}, {40, true, false}, {71, true, false},
                          {72, true, true}, {static_cast<uint32_t>(whole->size()), true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The 16 extra bytes are a guard: a write past `length` changes the 0xAB pattern.
        std::vector<uint8_t> buffer(c.length + 16, 0xAB);
        EXPECT_EQ(GetFileVersionInfo(path.c_str(), 0, c.length, buffer.data()) != 0, c.copied);
        for (size_t i = c.length; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 0xAB) << "byte " << i << " written";
        if (!c.copied)
            continue;
        // The first word is the block's own length and is lowered to the cut, 40 for a 40-byte
        // buffer. The comparison with the whole block therefore starts at byte 2.
        EXPECT_EQ(fixtures::get16(buffer, 0), std::min<size_t>(c.length, whole->size()));
        EXPECT_TRUE(std::equal(buffer.begin() + 2, buffer.begin() + c.length, whole->begin() + 2));
        // Queries stay inside the copy, which ends at `length`.
        const auto exact = std::make_unique<uint8_t[]>(c.length);
        // An allocation of exactly `length` bytes leaves no guard behind it, so a memory checker
        // can catch a query that reads too far.
        std::copy(buffer.begin(), buffer.begin() + c.length, exact.get());
        EXPECT_EQ(Query(exact.get(), c.length, "\\").found, c.fixedInfo);
        EXPECT_EQ(Query(exact.get(), c.length, "\\StringFileInfo\\040904E4\\CompanyName").found,
                  c.length == whole->size());
    }
}

TEST_F(VersionFile, FilesWithoutABlock)
{
    OwnDrive.AddDirectory('c', "ver/folder");
    fixtures::PeLayout layout;
    Bytes cut = fixtures::PeBuilder().AddVersion(Info()).Build(&layout);
    cut.resize(layout.Section(".rsrc")->fileOffset);
    const std::string paths[] = {
        "c:\\ver\\missing.exe",
        "c:\\nowhere\\app.exe",
        "c:\\ver\\folder",
        Put("empty.exe", {}),
        Put("dos.exe", fixtures::MzBuilder().SetLength(4000).Build()),
        Put("driver.386", fixtures::LeBuilder().Build()),
        Put("plain.dll", fixtures::NeBuilder().AddModuleReference("KERNEL").Build()),
        Put("cut.exe", cut),
        "q:\\app.exe",
        "",
    };
    for (const std::string& path : paths) {
        uint32_t handle = 5;
        EXPECT_EQ(GetFileVersionInfoSize(path.c_str(), &handle), 0u) << path;
        EXPECT_EQ(handle, 0u);
        uint8_t buffer[64] = {};
        EXPECT_EQ(GetFileVersionInfo(path.c_str(), 0, sizeof buffer, buffer), 0) << path;
    }
    EXPECT_EQ(GetFileVersionInfoSize(nullptr, nullptr), 0u);
    uint8_t buffer[64] = {};
    EXPECT_EQ(GetFileVersionInfo(nullptr, 0, sizeof buffer, buffer), 0);
    const std::string good = Put("good.exe", vertest::FileWithVersion(Format::Ne, Info()));
    EXPECT_EQ(GetFileVersionInfo(good.c_str(), 0, sizeof buffer, nullptr), 0);
}

// Only the parts of a file the reader needs are read: a block far into a
// large file is found all the same.
TEST_F(VersionFile, BlockFarIntoALargeFile)
{
    const VersionInfo info = Info();
    fixtures::PeLayout pe;
    const Bytes peFile = fixtures::PeBuilder().AddSection(".data", Bytes(3 << 20, 0x5A)).AddVersion(info).Build(&pe);
    // Confirms that the builder really placed the block behind the 3 MiB of filler; otherwise the
    // test would prove nothing about distance.
    ASSERT_GT(pe.Resource(16, 1, 0x0409)->data, size_t(3) << 20);
    fixtures::NeLayout ne;
    const Bytes neFile = fixtures::NeBuilder().AddResource(10, 1, Bytes(300000, 0x5A)).SetVersion(info).Build(&ne);
    ASSERT_GT(ne.versionData, 300000u);

    for (const auto& [name, file] : {std::pair{"big32.exe", &peFile}, std::pair{"big16.exe", &neFile}}) {
        SCOPED_TRACE(name);
        const std::string path = Put(name, *file);
        const uint32_t size = GetFileVersionInfoSize(path.c_str(), nullptr);
        // The 16-bit size is right for the PE file too, since its block is handed out rewritten in
        // that layout.
        ASSERT_EQ(size, info.Encode16().size());
        std::vector<uint8_t> block(size);
        ASSERT_NE(GetFileVersionInfo(path.c_str(), 0, size, block.data()), 0);
        EXPECT_EQ(block, info.Encode16());
    }
}
