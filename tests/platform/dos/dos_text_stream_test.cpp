#include "platform/dos/dos_text_stream.h"

#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LineList = std::vector<std::string>;

// Every line getline gives until the stream fails.
LineList Lines(TextInputStream& in, int size)
{
    LineList lines;
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, 'X');
    while (in.getline(buffer.data(), size))
        lines.emplace_back(buffer.data());
    return lines;
}

class DosTextStream : public testing::Test {
protected:
    fixtures::TempDrive drive{"c"};
};

TEST_F(DosTextStream, ReadsADosPathAndClosesWhatItOpened)
{
    drive.AddFile('c', "Config/Long Name.ini", "[boot]\r\nshell=progman.exe\r\n");
    DosTextInputStream in("C:\\Config\\Long Name.ini");
    ASSERT_TRUE(in.is_open());
    EXPECT_EQ(Lines(in, 256), (LineList{"[boot]", "shell=progman.exe"}));
    in.close();
    EXPECT_FALSE(in.is_open());

    DosTextInputStream missing("c:\\config\\absent.ini");
    EXPECT_FALSE(missing.is_open());
    EXPECT_TRUE(missing.fail());
    EXPECT_EQ(dos::LastError(), dos::ErrFileNotFound);
}

TEST_F(DosTextStream, ABorrowedHandleStaysOpen)
{
    drive.AddFile('c', "a.ini", "x=1\ny=2\n");
    const int handle = dos::Open("c:\\a.ini", dos::OpenRead);
    ASSERT_GE(handle, 0);
    {
        DosTextInputStream in(handle);
        EXPECT_EQ(Lines(in, 256), (LineList{"x=1", "y=2"}));
    }
    EXPECT_EQ(dos::Seek(handle, 0, dos::SeekSet), 0);
    char byte = 0;
    EXPECT_EQ(dos::Read(handle, &byte, 1), 1);
    EXPECT_EQ(dos::Close(handle), 0);

    DosTextInputStream invalid(-1);
    EXPECT_TRUE(invalid.fail());
}

TEST_F(DosTextStream, AFailingDosReadEndsTheStream)
{
    drive.AddFile('c', "a.ini", "x=1\ny=2\n");
    DosTextInputStream in("c:\\a.ini");
    ASSERT_TRUE(in.is_open());
    dos::FailNthCall(dos::Call::Read, 1, dos::ErrGeneralFailure);
    char line[256];
    EXPECT_FALSE(in.getline(line, sizeof line));
    EXPECT_TRUE(in.bad());
}

} // namespace
