// The Choose Multiple Drives dialog on probed drives, driven as a person
// drives it: the drives split by the start directories between the two
// lists, with their volume texts after a tab; lines moved by the buttons,
// double-clicks and drags; OK refused without a drive and otherwise giving
// the chosen drives; Cancel leaving the list.
#include "dialogs/select_multi_drives.h"

#include "platform/framework/application.h"
#include "platform/framework/keyboard.h"
#include "platform/win/message_box.h"
#include "resources/dialogs.h"
#include "tests/app/list_clicks.h"
#include "tests/app/list_drag.h"
#include "tests/fixtures/probed_drives.h"
#include "tests/platform/framework/window_system_keys.h"
#include "tests/support/modal_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using window_system_keys::Type;

std::vector<std::string> Lines(const TListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetString(i));
    return lines;
}

// a: removable, c: fixed "SYSTEM", d: fixed, f: a network share.
class SelectMultiDrivesTest : public testing::Test {
protected:
    void SetUp() override
    {
        framework::InstallKeyboardFilter();
        framework::ResetKeyboard();
        RegisterDialogResources();
        drives.Add('a', fixtures::Kind("vfat", "/dev/sdb1", true));
        drives.Add('c', fixtures::Kind("ext4", "/dev/sda1", false, "SYSTEM"));
        drives.Add('d', fixtures::Kind("ext4", "/dev/sda2"));
        drives.Add('f', fixtures::Kind("nfs4", "server:/share"));
        ASSERT_TRUE(owner.Create());
        owner.MoveWindow(20, 20, 700, 500);
        owner.Show(SW_SHOW);
    }

    int Run(TStringArray& drivesList, const std::function<void(SelectMultiDrives&)>& step)
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            auto* chooser = dynamic_cast<SelectMultiDrives*>(&dialog);
            ASSERT_NE(chooser, nullptr);
            step(*chooser);
        });
        return SelectMultiDrives(&owner, &drivesList).Execute();
    }

    static TStringArray List(std::initializer_list<const char*> entries)
    {
        TStringArray list(5, 0, 1);
        for (const char* e : entries)
            list.Add(e);
        return list;
    }

    TApplication application{"SelectMultiDrivesTest"};
    fixtures::ProbedDrives drives;
    TWindow owner{nullptr, "Owner"};
};

} // namespace

TEST_F(SelectMultiDrivesTest, TheStartDirectoriesChooseTheirDrivesByTheFirstLetter)
{
    struct Case {
        std::vector<const char*> given;
        std::vector<std::string> left;
        std::vector<std::string> right;
    };
    const Case cases[] = {
        {{"c:\\windows", "d:\\"}, {"a:", "f:\tserver:/share"}, {"c:\tsystem", "d:"}},
        {{}, {"a:", "c:\tsystem", "d:", "f:\tserver:/share"}, {}},
        // Only a lower-case letter names a drive; a gone drive gives no line.
        {{"C:\\windows", "1:\\", "q:\\gone", "f:"}, {"a:", "c:\tsystem", "d:"}, {"f:\tserver:/share"}},
    };
    for (const Case& c : cases) {
        TStringArray given(5, 0, 1);
        for (const char* e : c.given)
            given.Add(e);
        Run(given, [&](SelectMultiDrives& d) {
            EXPECT_EQ(Lines(*d.DriveList), c.left);
            EXPECT_EQ(Lines(*d.SelectedList), c.right);
            Type(Qt::Key_Escape);
        });
        EXPECT_EQ(given.GetItemsInContainer(), c.given.size());   // Cancel leaves it
    }
}

TEST_F(SelectMultiDrivesTest, TheVolumeTextsStandAtOneTabStop)
{
    TStringArray given;
    Run(given, [](SelectMultiDrives& d) {
        const int stop = framework::DialogUnitsToPixelsX(12, d.GetBaseUnits());
        for (TListBox* list : {static_cast<TListBox*>(d.DriveList), static_cast<TListBox*>(d.SelectedList)}) {
            EXPECT_EQ(list->NextTabStop(0), stop);
            EXPECT_EQ(list->NextTabStop(stop), 2 * stop);   // then every multiple
        }
        Type(Qt::Key_Escape);
    });
}

TEST_F(SelectMultiDrivesTest, LinesMoveByButtonsDoubleClicksAndDragsAndKeepTheirText)
{
    TStringArray given = List({"d:\\"});
    const int result = Run(given, [](SelectMultiDrives& d) {
        list_clicks::Click(*d.DriveList, 1);   // c:
        Type(Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(Lines(*d.SelectedList), (std::vector<std::string>{"c:\tsystem", "d:"}));
        list_clicks::DoubleClick(*d.DriveList, 0);   // a:
        list_drag::Mouse(*d.DriveList).DragTo(0, list_drag::CentreOf(d.SelectedList));   // f:
        EXPECT_EQ(d.DriveList->GetCount(), 0);
        EXPECT_EQ(Lines(*d.SelectedList), (std::vector<std::string>{"a:", "c:\tsystem", "d:", "f:\tserver:/share"}));

        // And back: the button, a double-click, a drag.
        list_clicks::Click(*d.SelectedList, 3);
        Type(Qt::Key_D, Qt::AltModifier);
        list_clicks::DoubleClick(*d.SelectedList, 2);
        list_drag::Mouse(*d.SelectedList).DragTo(1, list_drag::CentreOf(d.DriveList));
        EXPECT_EQ(Lines(*d.DriveList), (std::vector<std::string>{"c:\tsystem", "d:", "f:\tserver:/share"}));
        EXPECT_EQ(Lines(*d.SelectedList), (std::vector<std::string>{"a:"}));
        // Without a selection the buttons do nothing.
        d.DriveList->SetSelIndex(-1);
        Type(Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(d.SelectedList->GetCount(), 1);
        list_clicks::Click(*d.DriveList, 0);
        Type(Qt::Key_A, Qt::AltModifier);
        Type(Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::vector<std::string>(given.begin(), given.end()), (std::vector<std::string>{"a:", "c:"}));
}

TEST_F(SelectMultiDrivesTest, OkWithoutADriveSaysSoWithTheSystemsCaptionAndStaysOpen)
{
    TStringArray given = List({"q:\\"});
    std::vector<win::BoxCall> boxes;
    const win::BoxResponder previous = win::SetBoxResponder([&](const win::BoxCall& box) {
        boxes.push_back(box);
        return IDOK;
    });
    const int result = Run(given, [&](SelectMultiDrives& d) {
        Type(Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(d.IsWindow());
        Type(Qt::Key_Escape);
    });
    win::SetBoxResponder(previous);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, "No drives selected");
    EXPECT_EQ(boxes[0].Caption, "Error");
    EXPECT_EQ(boxes[0].Style, static_cast<UINT>(MB_OK));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(std::vector<std::string>(given.begin(), given.end()), (std::vector<std::string>{"q:\\"}));
}
