// The Choose Directories dialog on a temporary drive tree, driven as a
// person drives it (clicks, double-clicks, keys, drags): the tree rows of
// the root, of a nested directory and of its subdirectories with their
// levels, kinds and bitmaps; moving down and up; switching drives and a
// drive that cannot be read; Add, Delete and drops both ways; what OK and
// Cancel leave in the directory list.
#include "dialogs/choose_directories.h"

#include "platform/dos/dos.h"
#include "platform/framework/application.h"
#include "platform/framework/keyboard.h"
#include "platform/framework/resource_data.h"
#include "platform/win/help.h"
#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "tests/app/list_clicks.h"
#include "tests/app/list_drag.h"
#include "tests/fixtures/probed_drives.h"
#include "tests/platform/framework/window_system_keys.h"
#include "tests/support/modal_dialog.h"
#include "tests/support/scripted_boxes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using window_system_keys::Type;

struct Row {
    std::string Text;
    int Level;
    int Kind;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << '{' << r.Text << ' ' << r.Level << ' ' << r.Kind << '}';
}

std::vector<Row> Rows(const TListBox& tree)
{
    std::vector<Row> rows;
    for (int i = 0; i < tree.GetCount(); ++i) {
        const DirectoryRowData data = DirectoryRowData::Of(tree.GetItemData(i));
        rows.push_back({tree.GetString(i), data.RowLevel, data.RowKind});
    }
    return rows;
}

std::vector<std::string> Lines(const TListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetString(i));
    return lines;
}

std::vector<std::string> Entries(const TStringArray& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

int LineOf(const TListBox& list, const std::string& text)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetString(i) == text)
            return i;
    ADD_FAILURE() << "no line " << text;
    return 0;
}

// Drives a: (removable, no label), c: (fixed, "SYSTEM"), d: and e:
// (fixed), with c:\windows\{fonts,system}, c:\apps and d:\data.
class ChooseDirectoriesTest : public testing::Test {
protected:
    void SetUp() override
    {
        framework::InstallKeyboardFilter();
        framework::ResetKeyboard();
        RegisterDialogResources();
        for (std::size_t i = 0; i < kImageCount; ++i)
            framework::RegisterImage(kImages[i]);
        drives.Add('a', fixtures::Kind("vfat", "/dev/sdb1", true));
        drives.Add('c', fixtures::Kind("ext4", "/dev/sda1", false, "SYSTEM"));
        drives.Add('d', fixtures::Kind("ext4", "/dev/sda2"));
        drives.Add('e', fixtures::Kind("ext4", "/dev/sda3"));
        drives.Drive().AddDirectory('c', "windows/system");
        drives.Drive().AddDirectory('c', "windows/fonts");
        drives.Drive().AddDirectory('c', "apps");
        drives.Drive().AddDirectory('d', "data");
        ASSERT_TRUE(owner.Create());
        owner.MoveWindow(20, 20, 700, 500);
        owner.Show(SW_SHOW);
    }

    // Runs the dialog on the list; the step acts inside it and closes it.
    int Run(TStringArray& directories, const std::function<void(ChooseDirectories&)>& step)
    {
        modal_dialog::WhenShown shown([&](TDialog& dialog) {
            auto* chooser = dynamic_cast<ChooseDirectories*>(&dialog);
            ASSERT_NE(chooser, nullptr);
            step(*chooser);
        });
        return ChooseDirectories(&owner, &directories).Execute();
    }

    static TStringArray List(std::initializer_list<const char*> entries)
    {
        TStringArray list(5, 0, 1);
        for (const char* e : entries)
            list.Add(e);
        return list;
    }

    // The keys pass its pre-filter on their way to the dialog keys.
    TApplication application{"ChooseDirectoriesTest"};
    fixtures::ProbedDrives drives;
    TWindow owner{nullptr, "Owner"};
};

// What a tree row or combo line is drawn as: where its text and bitmap go.
struct Drawn {
    int TextX = -1;
    std::string Text;
    int BitmapX = -1;
    HBITMAP Bitmap = nullptr;
};

Drawn DrawLine(ChooseDirectories& dialog, int ctrlId, int index, DWORD itemData)
{
    TRecordingDC dc;
    DRAWITEMSTRUCT draw;
    draw.CtlType = ctrlId == kDriveCombo ? ODT_COMBOBOX : ODT_LISTBOX;
    draw.CtlID = static_cast<UINT>(ctrlId);
    draw.itemID = index;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hDC = dc.GetHDC();
    draw.rcItem = {0, 0, 150, 16};
    draw.itemData = itemData;
    dialog.SendMessage(WM_DRAWITEM, static_cast<WPARAM>(ctrlId), reinterpret_cast<LPARAM>(&draw));
    Drawn drawn;
    for (const DrawCall& call : dc.Calls()) {
        if (call.Kind == DrawCall::Text) {
            drawn.TextX = call.X;
            drawn.Text = call.Str;
            EXPECT_EQ(call.Options & ETO_OPAQUE, ETO_OPAQUE);
        } else if (call.Kind == DrawCall::TransparentBlit) {
            drawn.BitmapX = call.X;
            drawn.Bitmap = call.Source;
            EXPECT_EQ(call.Color, RGB(0, 0, 255));
        }
    }
    return drawn;
}

} // namespace

TEST_F(ChooseDirectoriesTest, TheTreeShowsTheAncestorsTheCurrentDirectoryAndItsSubdirectories)
{
    TStringArray directories = List({"c:\\windows"});
    Run(directories, [](ChooseDirectories& d) {
        EXPECT_EQ(Rows(*d.DirectoryTree), (std::vector<Row>{{"c:\\", 0, 11}, {"windows", 1, 12}, {"fonts", 2, 10},
                                                            {"system", 2, 10}}));
        EXPECT_EQ(d.DirectoryTree->GetWindowText(), "c:\\windows");
        EXPECT_EQ(d.DirectoryTree->GetSelIndex(), 1);
        // One entry is only where the tree starts.
        EXPECT_EQ(d.SearchList->GetCount(), 0);

        // Each row indented 4 pixels a level past the first, its kind's bitmap.
        for (int i = 0; i < d.DirectoryTree->GetCount(); ++i) {
            const DWORD data = d.DirectoryTree->GetItemData(i);
            const DirectoryRowData row = DirectoryRowData::Of(data);
            const Drawn drawn = DrawLine(d, kDirectoryTree, i, data);
            const int indent = 4 * (row.RowLevel + 1);
            EXPECT_EQ(drawn.BitmapX, indent) << i;
            EXPECT_EQ(drawn.Bitmap, d.RowBitmaps[row.RowKind - 10]->GetHandle()) << i;
            EXPECT_EQ(drawn.TextX, indent + 16 + 4) << i;
            EXPECT_EQ(drawn.Text, d.DirectoryTree->GetString(i));
        }

        // The combo: every drive of a known type with its label, the
        // current one chosen, each drawn with its type's bitmap.
        std::vector<std::string> lines;
        for (int i = 0; i < d.DriveCombo->GetCount(); ++i) {
            lines.push_back(d.DriveCombo->GetString(i));
            const DriveItemData data = DriveItemData::Of(d.DriveCombo->GetItemData(i));
            const Drawn drawn = DrawLine(d, kDriveCombo, i, 0);
            EXPECT_EQ(drawn.Bitmap, d.DriveBitmaps[data.Type - 2]->GetHandle()) << i;
            EXPECT_EQ(drawn.BitmapX, 0);
            EXPECT_EQ(drawn.TextX, 20);
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"a:  ", "c:  system", "d:  ", "e:  "}));
        EXPECT_EQ(DriveItemData::Of(d.DriveCombo->GetItemData(0)).Type, 2);
        EXPECT_EQ(DriveItemData::Of(d.DriveCombo->GetItemData(1)).Drive, 2);
        EXPECT_EQ(DriveItemData::Of(d.DriveCombo->GetItemData(1)).Type, 3);
        EXPECT_EQ(d.DriveCombo->GetSelIndex(), 1);
        // No row is drawn for no line.
        EXPECT_EQ(DrawLine(d, kDirectoryTree, -1, 0).Bitmap, nullptr);
        Type(Qt::Key_Escape);
    });
    EXPECT_EQ(Entries(directories), (std::vector<std::string>{"c:\\windows"}));
    EXPECT_EQ(dos::GetCurrentDirectory(2), "\\windows");   // nothing moves back
}

TEST_F(ChooseDirectoriesTest, DoubleClicksMoveDownAndUpAndAFolderThatWentChangesNothing)
{
    TStringArray directories = List({"c:\\windows"});
    Run(directories, [this](ChooseDirectories& d) {
        TListBox& tree = *d.DirectoryTree;
        list_clicks::DoubleClick(tree, LineOf(tree, "system"));
        EXPECT_EQ(Rows(tree), (std::vector<Row>{{"c:\\", 0, 11}, {"windows", 1, 11}, {"system", 2, 12}}));
        EXPECT_EQ(tree.GetWindowText(), "c:\\windows\\system");
        EXPECT_EQ(dos::GetCurrentDirectory(2), "\\windows\\system");

        list_clicks::DoubleClick(tree, 2);   // the current row
        EXPECT_EQ(tree.GetCount(), 3);
        list_clicks::DoubleClick(tree, 1);   // an ancestor: its whole path
        EXPECT_EQ(tree.GetWindowText(), "c:\\windows");
        list_clicks::DoubleClick(tree, 0);   // the root
        EXPECT_EQ(Rows(tree), (std::vector<Row>{{"c:\\", 0, 12}, {"apps", 1, 10}, {"windows", 1, 10}}));
        EXPECT_EQ(tree.GetWindowText(), "c:");

        std::filesystem::remove_all(drives.Drive().Host('c', "apps"));
        list_clicks::DoubleClick(tree, 1);
        EXPECT_EQ(Rows(tree), (std::vector<Row>{{"c:\\", 0, 12}, {"apps", 1, 10}, {"windows", 1, 10}}));
        EXPECT_EQ(dos::GetCurrentDirectory(2), "\\");
        Type(Qt::Key_Escape);
    });
}

TEST_F(ChooseDirectoriesTest, AnotherDriveRebuildsTheTreeAndOneThatCannotBeReadPutsTheComboBack)
{
    TStringArray directories;
    Run(directories, [this](ChooseDirectories& d) {
        EXPECT_EQ(d.DirectoryTree->GetWindowText(), "c:");
        d.DriveCombo->SetFocus();
        Type(Qt::Key_Down);
        EXPECT_EQ(d.DriveCombo->GetSelIndex(), 2);
        EXPECT_EQ(dos::GetCurrentDrive(), 3);
        EXPECT_EQ(Rows(*d.DirectoryTree), (std::vector<Row>{{"d:\\", 0, 12}, {"data", 1, 10}}));
        EXPECT_EQ(d.DirectoryTree->GetTopIndex(), 0);

        // e: goes away under its line: back to d:, without a word.
        std::filesystem::remove_all(drives.Drive().HostDir('e'));
        Type(Qt::Key_Down);
        EXPECT_EQ(d.DriveCombo->GetSelIndex(), 2);
        EXPECT_EQ(dos::GetCurrentDrive(), 3);
        EXPECT_EQ(d.DirectoryTree->GetWindowText(), "d:");

        // A line that names no drive changes nothing either.
        d.DriveCombo->AddString("network");
        Type(Qt::Key_End);
        EXPECT_EQ(d.DriveCombo->GetSelIndex(), 2);
        EXPECT_EQ(dos::GetCurrentDrive(), 3);
        Type(Qt::Key_Escape);
    });
}

TEST_F(ChooseDirectoriesTest, AddAndDeleteEditTheSearchListAndOkGivesIt)
{
    TStringArray directories = List({"c:\\windows"});
    const int result = Run(directories, [](ChooseDirectories& d) {
        TListBox& tree = *d.DirectoryTree;
        list_clicks::Click(tree, LineOf(tree, "system"));
        Type(Qt::Key_A, Qt::AltModifier);
        Type(Qt::Key_A, Qt::AltModifier);   // already listed: once
        list_clicks::Click(tree, 1);
        Type(Qt::Key_A, Qt::AltModifier);
        list_clicks::Click(tree, 0);
        Type(Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(Lines(*d.SearchList), (std::vector<std::string>{"c:\\", "c:\\windows", "c:\\windows\\system"}));

        list_clicks::Click(*d.SearchList, 1);
        Type(Qt::Key_I, Qt::AltModifier);
        list_clicks::DoubleClick(*d.SearchList, 0);
        EXPECT_EQ(Lines(*d.SearchList), (std::vector<std::string>{"c:\\windows\\system"}));
        d.SearchList->SetSelIndex(-1);
        Type(Qt::Key_I, Qt::AltModifier);   // no selection: nothing
        EXPECT_EQ(d.SearchList->GetCount(), 1);
        Type(Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Entries(directories), (std::vector<std::string>{"c:\\windows\\system"}));
}

TEST_F(ChooseDirectoriesTest, RowsDragToTheSearchListAndLinesDragBackOffIt)
{
    TStringArray directories = List({"c:\\windows"});
    Run(directories, [](ChooseDirectories& d) {
        TListBox& tree = *d.DirectoryTree;
        list_drag::Mouse(tree).DragTo(LineOf(tree, "fonts"), list_drag::CentreOf(d.SearchList));
        EXPECT_EQ(Lines(*d.SearchList), (std::vector<std::string>{"c:\\windows\\fonts"}));
        EXPECT_EQ(tree.GetCount(), 4);
        list_drag::Mouse(*d.SearchList).DragTo(0, list_drag::CentreOf(&tree));
        EXPECT_EQ(d.SearchList->GetCount(), 0);
        EXPECT_EQ(tree.GetCount(), 4);
        Type(Qt::Key_Escape);
    });
}

TEST_F(ChooseDirectoriesTest, OkAndCancelWithoutChanges)
{
    const std::string deep = "c:\\" + std::string("aaaaaaaa\\bbbbbbbb\\cccccccc\\dddddddd\\eeeeeeee\\ffffffff\\gggggggg\\hhhhhhhh\\iiiiiiii");
    drives.Drive().AddDirectory('c', "aaaaaaaa/bbbbbbbb/cccccccc/dddddddd/eeeeeeee/ffffffff/gggggggg/hhhhhhhh/iiiiiiii");
    struct Case {
        std::vector<std::string> given;
        Qt::Key key;
        std::string tree;                  // the directory the tree shows
        std::vector<std::string> after;
    };
    const Case cases[] = {
        // An empty list: the current directory alone; a root gets its backslash.
        {{}, Qt::Key_O, "c:", {"c:\\"}},
        {{"c:\\windows"}, Qt::Key_O, "c:\\windows", {"c:\\windows"}},
        // Two or more: all listed (sorted), the tree in the first.
        {{"d:\\data", "c:\\windows", "c:\\apps"}, Qt::Key_O, "d:\\data", {"c:\\apps", "c:\\windows", "d:\\data"}},
        {{"d:\\data", "c:\\windows", "c:\\apps"}, Qt::Key_C, "d:\\data", {"d:\\data", "c:\\windows", "c:\\apps"}},
        // A first entry that cannot be entered leaves the drive as it was.
        {{"c:\\nowhere"}, Qt::Key_O, "c:", {"c:\\"}},
        // A path longer than 79 characters, whole.
        {{deep}, Qt::Key_O, deep, {deep}},
    };
    for (const Case& c : cases) {
        dos::SetCurrentDrive(2);
        dos::SetCurrentDirectory("c:\\");
        TStringArray directories(5, 0, 1);
        for (const std::string& e : c.given)
            directories.Add(e);
        std::string shown;
        const int result = Run(directories, [&](ChooseDirectories& d) {
            shown = d.DirectoryTree->GetWindowText();
            Type(c.key, Qt::AltModifier);
        });
        EXPECT_EQ(result, c.key == Qt::Key_O ? IDOK : IDCANCEL);
        EXPECT_EQ(shown, c.tree);
        EXPECT_EQ(Entries(directories), c.after) << c.tree;
    }
}

TEST_F(ChooseDirectoriesTest, HelpOpensContext24342AndTheDialogStays)
{
    TStringArray directories;
    win::ClearHelpCalls();
    TestBoxes boxes;
    boxes.Expect(IDOK, "quelbin.hlp");
    Run(directories, [](ChooseDirectories& d) {
        Type(Qt::Key_H, Qt::AltModifier);
        EXPECT_TRUE(d.IsWindow());
        Type(Qt::Key_Escape);
    });
    ASSERT_EQ(win::HelpCalls().size(), 1u);
    EXPECT_EQ(win::HelpCalls()[0].Command, HELP_CONTEXT);
    EXPECT_EQ(win::HelpCalls()[0].Data, 24342u);
}
