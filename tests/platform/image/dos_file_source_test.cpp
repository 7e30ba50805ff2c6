#include "platform/image/dos_file_source.h"

#include "platform/dos/dos.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A file whose byte at offset i is i % 251, so any piece tells where it came from.
std::string Counting(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

bool HoldsItsOffsets(const uint8_t* piece, uint64_t offset, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (piece[i] != (offset + i) % 251)
            return false;
    return true;
}

TEST(DosFileSource, GoingBackToTheHeadersBetweenOtherPlacesReadsEachPartOfTheFileOnce)
{
    fixtures::TempDrive drive{"c"};
    drive.AddFile('c', "app.exe", Counting(40000));
    const int handle = dos::Open("c:\\app.exe", dos::OpenRead);
    ASSERT_GE(handle, 0);
    {
        image::DosFileSource file(handle, 40000, 4096);
        // The header block and the resource area, and a third read armed to
        // fail: going back and forth between the two never reaches it.
        dos::FailNthCall(dos::Call::Read, 3, dos::ErrGeneralFailure);
        const uint64_t places[] = {0, 0x3C, 33000, 64, 33100, 0, 33000, 4000};
        for (uint64_t at : places) {
            uint8_t piece[64];
            ASSERT_TRUE(file.ReadAt(at, piece, sizeof piece)) << at;
            EXPECT_TRUE(HoldsItsOffsets(piece, at, sizeof piece)) << at;
        }
        // A piece across the head's end is read from the file: the armed failure.
        uint8_t piece[64];
        EXPECT_FALSE(file.ReadAt(4090, piece, sizeof piece));
        // The failure leaves the source usable.
        ASSERT_TRUE(file.ReadAt(4090, piece, sizeof piece));
        EXPECT_TRUE(HoldsItsOffsets(piece, 4090, sizeof piece));
        ASSERT_TRUE(file.ReadAt(10, piece, sizeof piece));
        EXPECT_TRUE(HoldsItsOffsets(piece, 10, sizeof piece));
    }
    dos::ClearInjectedFailures();
    dos::Close(handle);
}

} // namespace
