// Archiving a file: the trashcan's names, the log line's bytes with and
// without the long name, the refusals, and the failures of the log and of
// the trashcan directory.
#include "engine/records.h"
#include "ids/string_ids.h"
#include "platform/dos/dos.h"
#include "tests/trashcan/trashcan_fixture.h"

#include <algorithm>
#include <filesystem>

namespace {

using trashcantest::TrashcanTest;
namespace fs = std::filesystem;

class Archive : public TrashcanTest {};

TEST_F(Archive, AFileGoesIntoANewTrashcanWithItsLineAndItsMark)
{
    const uint16_t app = AddFile("c:\\win\\app.exe", "win/app.exe", "program");
    ASSERT_FALSE(fs::exists(Trash()));
    EXPECT_TRUE(ArchiveWithYes(app));
    EXPECT_FALSE(fs::exists(drive.Host('c', "win/app.exe")));
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(Trash("app.exe")), "program");
    EXPECT_EQ(Log(), "app.exe,app.exe,c:\\win, 5-Jan-27\r\n");
    EXPECT_TRUE(result.FileAt(app)->Flags & ffArchived);
    // Archiving chose the short form for every later date text.
    EXPECT_EQ(TDate::GetPrintOption(), TDate::Short);
}

TEST_F(Archive, FilesOfOneNameGetNumberedNamesAndTheLogGrowsInOrder)
{
    const char* const paths[] = {"c:\\a\\app.exe", "c:\\b\\app.exe", "c:\\app.exe", "c:\\a\\readme", "c:\\b\\readme"};
    for (const std::string path : paths) {
        std::string host = path.substr(3);
        std::replace(host.begin(), host.end(), '\\', '/');
        AddFile(path, host);
    }
    for (const char* path : paths)
        ASSERT_TRUE(ArchiveWithYes(IndexOf(path))) << path;
    EXPECT_EQ(Log(), "app.exe,app.exe,c:\\a, 5-Jan-27\r\n"
                     "app.exe,app.001,c:\\b, 5-Jan-27\r\n"
                     "app.exe,app.002,c:, 5-Jan-27\r\n"
                     "readme,readme,c:\\a, 5-Jan-27\r\n"
                     "readme,readme.001,c:\\b, 5-Jan-27\r\n");
    for (const char* name : {"app.exe", "app.001", "app.002", "readme", "readme.001"})
        EXPECT_TRUE(fs::exists(Trash(name))) << name;
}

TEST_F(Archive, TheLongNameIsRecordedAsTheHostHasItOnlyWhereItDiffers)
{
    struct Case {
        std::string host;
        int16_t recordLongNames;
        std::string fifthField;   // with its comma
    };
    const Case cases[] = {
        {"Long Setup.exe", 1, ",Long Setup.exe"},
        {"Long Setup.exe", 0, ""},
        {"APP.EXE", 1, ""},                    // the 8.3 name in other case
        {"My,Tool.exe", 1, ",\"My,Tool.exe\""},  // a comma: quoted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        fs::remove_all(Trash());
        drive.AddFile('c', "win/" + c.host, "x");
        std::string dos;
        ASSERT_TRUE(dos::DosPathOf(drive.Host('c', "win/" + c.host), dos));
        result.Renew();
        ASSERT_TRUE(support::AddFileRecord(result, dos));
        settings.RecordLongNames = c.recordLongNames;
        ASSERT_TRUE(ArchiveWithYes(0));
        const std::string name = result.FileAt(0)->FileName();
        EXPECT_EQ(Log(), name + "," + name + ",c:\\win, 5-Jan-27" + c.fifthField + "\r\n");
        // The reader gives the long name back as one field.
        const TrashcanLogFields fields = TrashcanLogFields::Split(Log().substr(0, Log().size() - 2));
        EXPECT_EQ(fields.LongName, c.fifthField.empty() ? "" : c.host);
    }
}

TEST_F(Archive, AMarkedOrMissingFileIsAlreadyDeletedWithoutAQuestion)
{
    const uint16_t marked = AddFile("c:\\win\\app.exe", "win/app.exe");
    (*result.FileInformation())[marked].Flags |= ffArchived;
    ASSERT_TRUE(support::AddFileRecord(result, "c:\\win\\gone.dll"));
    for (uint32_t i = 0; i < 2; ++i) {
        TestBoxes boxes;
        boxes.Expect(IDOK, "is already deleted.");
        EXPECT_FALSE(ArchiveFile(result, static_cast<uint16_t>(i), settings));
    }
    EXPECT_TRUE(fs::exists(drive.Host('c', "win/app.exe")));
    EXPECT_FALSE(fs::exists(Trash()));
}

TEST_F(Archive, NoToTheQuestionOrATrashcanThatCannotBeMadeLeavesEverything)
{
    const uint16_t app = AddFile("c:\\win\\app.exe", "win/app.exe");
    {
        TestBoxes boxes;
        boxes.Expect(IDNO, "archive");
        EXPECT_FALSE(ArchiveFile(result, app, settings));
    }
    drive.AddFile('c', "quelbin/trashcan", "a file where the directory would be");
    {
        TestBoxes boxes;
        boxes.Expect(IDYES, "archive").Expect(IDOK, "Can not create the trashcan directory");
        EXPECT_FALSE(ArchiveFile(result, app, settings));
    }
    EXPECT_TRUE(fs::exists(drive.Host('c', "win/app.exe")));
    EXPECT_FALSE(result.FileAt(app)->Flags & ffArchived);
}

TEST_F(Archive, ALogThatCannotBeWrittenLeavesTheFileInItsDirectoryUnmarked)
{
    const uint16_t app = AddFile("c:\\win\\app.exe", "win/app.exe", "program");
    WriteLog("old.exe,old.exe,c:\\x, 1-Jan-27\r\n");
    struct Case {
        const char* what;
        dos::Call call;
    };
    // The log's open comes before the move; its write after it.
    for (const Case c : {Case{"open", dos::Call::Open}, Case{"write", dos::Call::Write}}) {
        SCOPED_TRACE(c.what);
        dos::FailNthCall(c.call, 1, dos::ErrDiskFull);
        TestBoxes boxes;
        boxes.Expect(IDYES, "archive").Expect(IDOK, "Write trashcan log; the file was not archived");
        EXPECT_FALSE(ArchiveFile(result, app, settings));
        dos::ClearInjectedFailures();
        EXPECT_EQ(fixtures::TempDrive::ReadHostFile(drive.Host('c', "win/app.exe")), "program");
        EXPECT_FALSE(fs::exists(Trash("app.exe")));
        EXPECT_FALSE(result.FileAt(app)->Flags & ffArchived);
        EXPECT_EQ(Log(), "old.exe,old.exe,c:\\x, 1-Jan-27\r\n");
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_NE(boxes.Shown()[1].Text.find("Error: 39\nc:\\quelbin\\trashcan\\trashcan.log"), std::string::npos);
    }
}

} // namespace
