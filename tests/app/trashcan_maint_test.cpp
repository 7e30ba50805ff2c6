// Trashcan Maintenance as a person uses it: rows clicked, buttons pressed
// with the mouse, the boxes answered; its rows and statuses, Restore,
// Delete, Purge, Done with the log's rewrite, Escape and Close ignored,
// and the crafted log lines it never acts on.
#include "dialogs/info_on_executable.h"
#include "dialogs/trashcan_maint.h"
#include "platform/dos/dos.h"
#include "platform/text/date.h"
#include "resources/dialogs.h"
#include "tests/app/list_clicks.h"
#include "tests/app/main_window_test_support.h"
#include "tests/support/modal_dialog.h"
#include "tests/support/scripted_boxes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Maintenance : public main_window_test::MainWindowTest {
protected:
    void SetUp() override
    {
        win::FixToday({2027, 1, 5});
        Start("ShowTrashcan=1\r\n");
        window->Show(SW_SHOW);
    }
    void TearDown() override
    {
        win::UnfixToday();
        TDate::SetPrintOption(TDate::Normal);
        main_window_test::MainWindowTest::TearDown();
    }

    fixtures::TempDrive& Drive() { return home.Drive; }
    std::string Trash(const std::string& name) const { return home.Drive.Host('c', "quelbin/trashcan/" + name); }
    // An archived copy in the trashcan.
    void Copy(const std::string& name, const std::string& content = "copy")
    {
        home.Drive.AddFile('c', "quelbin/trashcan/" + name, content);
    }
    void WriteLog(const std::string& bytes) { home.Drive.AddFile('c', "quelbin/trashcan/trashcan.log", bytes); }
    std::string Log() const
    {
        return fs::exists(Trash("trashcan.log")) ? fixtures::TempDrive::ReadHostFile(Trash("trashcan.log")) : "";
    }

    static void Click(const TDialog& dialog, int id)
    {
        QWidget* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        const QPoint at = button->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(button, &release);
    }

    // The rows as "name status".
    static std::vector<std::string> Rows(const TrashcanMaint& dialog)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog.ArchiveList->GetCount(); ++i)
            rows.push_back(dialog.ArchiveList->GetString(i) + " " + TrashcanMaint::StatusWord(dialog.RowStatus(i)));
        return rows;
    }

    // Runs the dialog modally; the steps run inside its loop and end it.
    static int Run(TrashcanMaint& dialog, const std::function<void()>& steps)
    {
        QObject context;
        QTimer::singleShot(0, &context, steps);
        return dialog.Execute();
    }
};

TEST_F(Maintenance, RowsShowTheirStatusesAndDoneWritesTheAvailableOnesInListOrder)
{
    Copy("zed.exe");
    Copy("app.001");
    WriteLog("zed.exe,zed.exe,c:\\win, 5-Jan-27\r\n"
             "gone.dll,gone.dll,c:\\win, 4-Jan-27\r\n"
             "app.exe,app.001,c:\\old, 3-Jan-27\r\n");
    TrashcanMaint dialog(window.get(), kTrashcanMaintDialog);
    TestBoxes boxes;
    boxes.Expect(IDYES, "Do you wish to update the Archive Log file?");
    const int result = Run(dialog, [&] {
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"app.exe Ok", "gone.dll n/a", "zed.exe Ok"}));
        EXPECT_EQ(dialog.LogChanged, 1);   // the missing copy
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Log(), "app.exe,app.001,c:\\old, 3-Jan-27\r\nzed.exe,zed.exe,c:\\win, 5-Jan-27\r\n");
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(Trash("trashcan.bak")),
              "zed.exe,zed.exe,c:\\win, 5-Jan-27\r\ngone.dll,gone.dll,c:\\win, 4-Jan-27\r\napp.exe,app.001,c:\\old, 3-Jan-27\r\n");
}

TEST_F(Maintenance, DoneEndsWithNoUnchangedAndWithOkAfterAChangeWhateverTheAnswer)
{
    {
        TrashcanMaint dialog(window.get(), kTrashcanMaintDialog);   // no log at all
        EXPECT_EQ(Run(dialog, [&] { Click(dialog, IDOK); }), IDNO);
    }
    const std::string log = "gone.dll,gone.dll,c:\\win, 4-Jan-27\r\n";
    WriteLog(log);
    TrashcanMaint dialog(window.get(), kTrashcanMaintDialog);
    TestBoxes boxes;
    boxes.Expect(IDNO, "update the Archive Log");
    EXPECT_EQ(Run(dialog, [&] { Click(dialog, IDOK); }), IDOK);
    EXPECT_EQ(Log(), log);
    EXPECT_FALSE(fs::exists(Trash("trashcan.bak")));
}

TEST_F(Maintenance, EscapeAndTheCloseButtonDoNotCloseIt)
{
    TrashcanMaint dialog(window.get(), kTrashcanMaintDialog);
    std::vector<bool> open;
    const int result = Run(dialog, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.GetHandle(), &escape);
        open.push_back(dialog.GetHandle()->isVisible());
        dialog.GetHandle()->close();
        QCoreApplication::processEvents();
        open.push_back(dialog.GetHandle()->isVisible());
        Click(dialog, IDOK);
    });
    EXPECT_EQ(open, (std::vector<bool>{true, true}));
    EXPECT_EQ(result, IDNO);
}

class MaintenanceRows : public Maintenance {
protected:
    void TearDown() override
    {
        dialog.reset();
        Maintenance::TearDown();
    }
    void Open()
    {
        dialog = std::make_unique<TrashcanMaint>(window.get(), kTrashcanMaintDialog);
        ASSERT_TRUE(dialog->Create());
        dialog->Show(SW_SHOW);
        QCoreApplication::processEvents();
    }
    int Row(const std::string& name) const { return dialog->ArchiveList->FindExactString(name.c_str(), -1); }
    void Press(const std::string& row, int button)
    {
        list_clicks::Click(*dialog->ArchiveList, Row(row));
        Click(*dialog, button);
    }
    std::string Status(const std::string& row) const { return TrashcanMaint::StatusWord(dialog->RowStatus(Row(row))); }

    std::unique_ptr<TrashcanMaint> dialog;
};

TEST_F(MaintenanceRows, RestoreMovesTheCopyBackAndAsksForTheLongNameByHand)
{
    Drive().AddDirectory('c', "win");
    Copy("app.001", "app");
    Copy("setup~ab.exe", "setup");
    WriteLog("app.exe,app.001,c:\\win, 5-Jan-27\r\nsetup~ab.exe,setup~ab.exe,c:\\win, 5-Jan-27,Setup Program.exe\r\n");
    Open();
    {
        TestBoxes boxes;
        boxes.Expect(IDNO, "Do you really want to restore original archived file:\n\nc:\\win\\app.exe");
        Press("app.exe", kTrashcanRestore);
    }
    EXPECT_EQ(Status("app.exe"), "Ok");
    EXPECT_EQ(dialog->LogChanged, 0);
    {
        TestBoxes boxes;
        boxes.Expect(IDYES, "c:\\win\\app.exe");
        Press("app.exe", kTrashcanRestore);
        boxes.Expect(IDYES, "c:\\win\\setup~ab.exe")
            .Expect(IDOK, "You must manually rename:\n\"setup~ab.exe\"\nto:\n\"Setup Program.exe\"");
        Press("setup~ab.exe", kTrashcanRestore);
        // A row done with says so and is left alone.
        boxes.Expect(IDOK, "c:\\win\\app.exe\n\nis not available in the trashcan directory.");
        Press("app.exe", kTrashcanRestore);
    }
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(Drive().Host('c', "win/app.exe")), "app");
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(Drive().Host('c', "win/setup~ab.exe")), "setup");
    EXPECT_FALSE(fs::exists(Trash("app.001")));
    EXPECT_EQ(Status("app.exe"), "Rstr");
    EXPECT_EQ(Status("setup~ab.exe"), "Rstr");
    EXPECT_EQ(dialog->LogChanged, 1);
}

TEST_F(MaintenanceRows, DeleteCountsOnlyACopyThatIsGone)
{
    Copy("a.exe");
    Copy("b.exe");
    Copy("c.exe");
    WriteLog("a.exe,a.exe,c:\\win, 5-Jan-27\r\nb.exe,b.exe,c:\\win, 5-Jan-27\r\nc.exe,c.exe,c:\\win, 5-Jan-27\r\n");
    Open();
    TestBoxes boxes;
    boxes.Expect(IDYES, "Do you really want to delete original file archived on 5-Jan-27\n\nc:\\win\\a.exe");
    Press("a.exe", kTrashcanDelete);
    EXPECT_FALSE(fs::exists(Trash("a.exe")));
    EXPECT_EQ(Status("a.exe"), "Del");

    // The copy went meanwhile: deleted all the same.
    fs::remove(Trash("b.exe"));
    boxes.Expect(IDYES, "c:\\win\\b.exe");
    Press("b.exe", kTrashcanDelete);
    EXPECT_EQ(Status("b.exe"), "Del");

    // A delete that fails keeps the row, and says why.
    dos::FailNthCall(dos::Call::Delete, 1, dos::ErrAccessDenied);
    boxes.Expect(IDYES, "c:\\win\\c.exe").Expect(IDOK, "Error: 5\nc:\\quelbin\\trashcan\\c.exe\nDelete archived file");
    Press("c.exe", kTrashcanDelete);
    EXPECT_TRUE(fs::exists(Trash("c.exe")));
    EXPECT_EQ(Status("c.exe"), "Ok");
}

TEST_F(MaintenanceRows, PurgeOffersTheRowsOlderThanTheSettingInListOrder)
{
    // Today is 5 January 2027; the setting is 120 days, so the cutoff is
    // 7 September 2026.
    for (const char* name : {"a.exe", "b.exe", "c.exe", "d.exe", "e.exe"})
        Copy(name);
    WriteLog("e.exe,e.exe,c:\\win, 7-Sep-26\r\n"    // 120 days: kept
             "b.exe,b.exe,c:\\win, 6-Sep-26\r\n"    // 121 days
             "a.exe,a.exe,c:\\win, 5-Jan-01\r\n"    // 2001, not 1901
             "c.exe,c.exe,c:\\win,someday\r\n"      // unreadable: the oldest of all
             "d.exe,d.exe,c:\\win, 4-Jan-27\r\n");
    Open();
    TDate::SetPrintOption(TDate::Short);
    const long unreadable = TDate(5, 1, 2027).DayNumber();
    TestBoxes boxes;
    boxes.Expect(IDNO, "All files archived over 120 days ago ( 7-Sep-26) will be purged?");
    Click(*dialog, kTrashcanPurge);
    EXPECT_EQ(boxes.Shown().back().Style, MB_YESNO | MB_DEFBUTTON2);
    boxes.Expect(IDYES, "All files archived")
        .Expect(IDNO, "c:\\win\\a.exe\n\nwas archived 9496 days ago ( 5-Jan-01).")
        .Expect(IDYES, "c:\\win\\b.exe\n\nwas archived 121 days ago ( 6-Sep-26).\n\nDo you want it purged?")
        .Expect(IDYES, "c:\\win\\c.exe\n\nwas archived " + std::to_string(unreadable) + " days ago");
    dos::FailNthCall(dos::Call::Delete, 2, dos::ErrAccessDenied);
    boxes.Expect(IDOK, "Error: 5\nc:\\quelbin\\trashcan\\c.exe\nDelete archived file");
    Click(*dialog, kTrashcanPurge);
    EXPECT_EQ(Rows(*dialog), (std::vector<std::string>{"a.exe Ok", "b.exe Purg", "c.exe Ok", "d.exe Ok", "e.exe Ok"}));
    EXPECT_FALSE(fs::exists(Trash("b.exe")));
    EXPECT_TRUE(fs::exists(Trash("c.exe")));
}

TEST_F(MaintenanceRows, CraftedLinesAreNeverActedOn)
{
    // Bait outside the trashcan, and the trashcan's own log, that a name
    // from the log must not reach.
    Drive().AddFile('c', "quelbin/x", "bait");
    Drive().AddFile('c', "quelbin/trashcan/a/b", "bait");
    Copy("ok.exe");
    const char* const lines[] = {
        "up.exe,..\\x,c:\\win, 5-Jan-27",
        "sub.exe,a\\b,c:\\win, 5-Jan-27",
        "slash.exe,a/b,c:\\win, 5-Jan-27",
        "empty.exe,,c:\\win, 5-Jan-27",
        "dot.exe,.,c:\\win, 5-Jan-27",
        "drive.exe,c:x,c:\\win, 5-Jan-27",
        "short.exe",
    };
    std::string log;
    for (const char* line : lines)
        log += std::string(line) + "\r\n";
    WriteLog(log + "ok.exe,ok.exe,q:\\nowhere, 1-Jan-20\r\nok2.exe,ok.exe,c:\\a\\..\\.., 1-Jan-20\r\n");
    Open();
    for (const char* name : {"up.exe", "sub.exe", "slash.exe", "empty.exe", "dot.exe", "drive.exe", "short.exe"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Status(name), "n/a");
        TestBoxes boxes;
        boxes.Expect(IDOK, "is not available in the trashcan directory.");
        Press(name, kTrashcanRestore);
        boxes.Expect(IDOK, "is not available in the trashcan directory.");
        Press(name, kTrashcanDelete);
    }
    {
        TestBoxes boxes;
        boxes.Expect(IDYES, "All files archived").Expect(IDNO, "ok.exe").Expect(IDNO, "ok2.exe");
        Click(*dialog, kTrashcanPurge);   // only the two rows whose copy is there
    }
    // A former directory that is no place on a known drive: the copy stays.
    for (const char* name : {"ok.exe", "ok2.exe"}) {
        TestBoxes boxes;
        boxes.Expect(IDOK, "is not on a drive Quelbin knows");
        Press(name, kTrashcanRestore);
        EXPECT_EQ(Status(name), "Ok");
    }
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(Drive().Host('c', "quelbin/x")), "bait");
    EXPECT_EQ(fixtures::TempDrive::ReadHostFile(Drive().Host('c', "quelbin/trashcan/a/b")), "bait");
    EXPECT_TRUE(fs::exists(Trash("ok.exe")));
    EXPECT_TRUE(fs::is_directory(Drive().Host('c', "quelbin/trashcan")));
}

TEST_F(MaintenanceRows, ADoubleClickShowsTheCopysInformationWhateverItsStatus)
{
    Copy("app.001");
    WriteLog("app.exe,app.001,c:\\win, 5-Jan-27\r\ngone.dll,gone.dll,c:\\win, 5-Jan-27\r\nbad.exe,..\\x,c:, 5-Jan-27\r\n");
    Open();
    for (const char* row : {"app.exe", "gone.dll"}) {
        std::string shown;
        const modal_dialog::WhenShown info([&](TDialog& d) {
            if (auto* infoDialog = dynamic_cast<InfoOnExecutable*>(&d)) {
                char text[128] = {};
                infoDialog->PathText->GetWindowText(text, sizeof text);
                shown = text;
            }
            d.EndDialog(IDOK);
        });
        list_clicks::DoubleClick(*dialog->ArchiveList, Row(row));
        EXPECT_EQ(shown, std::string("c:\\quelbin\\trashcan\\") + (row == std::string("app.exe") ? "app.001" : "gone.dll"));
    }
    // A name that would lead out of the trashcan shows nothing.
    list_clicks::DoubleClick(*dialog->ArchiveList, Row("bad.exe"));
    EXPECT_EQ(modal_dialog::ActiveDialog(), nullptr);
}

TEST_F(Maintenance, ARewriteThatFailsKeepsTheLogAndSaysSo)
{
    const std::string log = "gone.dll,gone.dll,c:\\win, 4-Jan-27\r\n";
    WriteLog(log);
    TrashcanMaint dialog(window.get(), kTrashcanMaintDialog);
    TestBoxes boxes;
    boxes.Expect(IDYES, "update the Archive Log")
        .Expect(IDOK, "Error: 5\nc:\\quelbin\\trashcan\\trashcan.log\nUpdate the Archive Log file; the log stays as it was");
    dos::FailNthCall(dos::Call::Rename, 1, dos::ErrAccessDenied);
    EXPECT_EQ(Run(dialog, [&] { Click(dialog, IDOK); }), IDOK);
    EXPECT_EQ(Log(), log);
}

} // namespace
