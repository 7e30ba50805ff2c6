// Directory listings into list boxes: which entries each attribute value
// lists and in what form, LB_DIR into a sorted list, and DlgDirList moving
// into the directory it lists.
#include "platform/dos/dos.h"
#include "platform/framework/controls.h"
#include "platform/framework/dir_list.h"
#include "platform/framework/list_box.h"
#include "tests/fixtures/temp_drive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const TListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetString(i));
    return lines;
}

// c:\top with two subdirectories (one by its alias), a hidden one, three
// files and a hidden file; drive d: empty (z: is the host's root).
class Listing : public testing::Test {
protected:
    void SetUp() override
    {
        drive.AddDirectory('c', "top/Alpha");
        drive.AddDirectory('c', "top/Long Folder Name");
        drive.AddDirectory('c', "top/.cache");
        drive.AddFile('c', "top/one.exe");
        drive.AddFile('c', "top/two.txt");
        drive.AddFile('c', "top/.secret");
        drive.AddFile('c', "top/three.exe");
        longAlias = "[" + AliasOf("long folder name") + "]";
        hiddenAlias = "[" + AliasOf(".cache") + "]";
        secretAlias = AliasOf(".secret");
    }

    // The lower-cased short name the find gives a long name in c:\top.
    static std::string AliasOf(const std::string& longName)
    {
        dos::FindData data;
        std::string alias;
        for (int r = dos::FindFirst("c:\\top\\*.*", dos::AttrDirectory | dos::AttrHidden, data); r == 0;
             r = dos::FindNext(data))
            if (text::ToLower(data.LongName) == longName)
                alias = text::ToLower(data.Name);
        dos::FindClose(data);
        return alias;
    }

    fixtures::TempDrive drive{"cd"};
    std::string longAlias;
    std::string hiddenAlias;
    std::string secretAlias;
};

} // namespace

TEST_F(Listing, EachAttributeValueListsItsKindsOfEntry)
{
    ASSERT_FALSE(longAlias.empty());
    struct Case {
        const char* pattern;
        UINT attributes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Subdirectories alone: no ".", no hidden one unless asked for.
        {"c:\\top\\*.*", DDL_EXCLUSIVE | DDL_DIRECTORY, {"[..]", "[alpha]", longAlias}},
        {"c:\\top\\*.*", DDL_EXCLUSIVE | DDL_DIRECTORY | DDL_HIDDEN, {"[..]", hiddenAlias, secretAlias, "[alpha]", longAlias}},
        // Plain files come with every value that is not exclusive.
        {"c:\\top\\*.*", DDL_READWRITE, {"three.exe", "one.exe", "two.txt"}},
        {"c:\\top\\*.exe", DDL_READWRITE, {"three.exe", "one.exe"}},
        {"c:\\top\\*.*", DDL_DIRECTORY, {"[..]", "[alpha]", longAlias, "three.exe", "one.exe", "two.txt"}},
        {"c:\\top\\*.*", DDL_EXCLUSIVE | DDL_HIDDEN, {secretAlias}},
        // A root has no "..".
        {"c:\\*.*", DDL_EXCLUSIVE | DDL_DIRECTORY, {"[top]"}},
        {"d:\\*.*", DDL_EXCLUSIVE | DDL_DIRECTORY | DDL_DRIVES, {"[-c-]", "[-d-]", "[-z-]"}},
        {"c:\\top\\*.dll", DDL_READWRITE, {}},
    };
    for (const Case& c : cases) {
        std::vector<string> lines{"stale"};
        EXPECT_TRUE(framework::DirectoryListing(c.pattern, c.attributes, lines)) << c.pattern;
        std::sort(lines.begin(), lines.end());
        std::vector<std::string> expected = c.lines;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lines, expected) << c.pattern << " " << std::hex << c.attributes;
    }
}

TEST_F(Listing, LbDirAddsToTheListInItsOrderAndRefusesAMissingDirectory)
{
    TWindow parent(nullptr, "Parent");
    auto* sorted = new TListBox(&parent, 101, 0, 0, 100, 100);
    sorted->AddString("[zzz]");
    const auto pattern = reinterpret_cast<LPARAM>("c:\\top\\*.*");
    const LRESULT last = sorted->SendMessage(LB_DIR, DDL_EXCLUSIVE | DDL_DIRECTORY, pattern);
    // Added to what was there, each in its sorted place.
    EXPECT_EQ(Lines(*sorted), (std::vector<std::string>{"[..]", "[alpha]", longAlias, "[zzz]"}));
    EXPECT_EQ(last, 2);   // the index of the last line added

    EXPECT_EQ(sorted->SendMessage(LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>("c:\\nowhere\\*.*")), LB_ERR);
    EXPECT_EQ(sorted->SendMessage(LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>("q:\\*.*")), LB_ERR);
    EXPECT_EQ(sorted->GetCount(), 4);
}

TEST_F(Listing, DlgDirListMovesIntoTheDirectoryAndDlgDirSelectNamesTheLine)
{
    TWindow parent(nullptr, "Parent");
    auto* list = new TListBox(&parent, 101, 0, 0, 100, 100);
    auto* label = new TStatic(&parent, 102, "", 0, 0, 100, 10);
    ASSERT_TRUE(dos::SetCurrentDrive(3));

    // Subdirectories are listed when they match the pattern too.
    string given = "C:\\Top\\*.exe";
    ASSERT_TRUE(DlgDirList(&parent, given, 101, 102, DDL_DIRECTORY | DDL_DRIVES));
    EXPECT_EQ(given, "*.exe");
    EXPECT_EQ(dos::GetCurrentDrive(), 2);
    EXPECT_EQ(dos::GetCurrentDirectory(2), "\\top");
    EXPECT_EQ(label->GetWindowText(), "c:\\top");
    EXPECT_EQ(Lines(*list), (std::vector<std::string>{"[-c-]", "[-d-]", "[-z-]", "one.exe", "three.exe"}));

    // A directory alone lists everything in it; a relative one goes from here.
    given = "alpha";
    ASSERT_TRUE(DlgDirList(&parent, given, 101, 102, DDL_DIRECTORY));
    EXPECT_EQ(given, "*.*");
    EXPECT_EQ(label->GetWindowText(), "c:\\top\\alpha");
    EXPECT_EQ(Lines(*list), (std::vector<std::string>{"[..]"}));

    // A directory that does not exist changes nothing.
    given = "c:\\nowhere\\*.*";
    EXPECT_FALSE(DlgDirList(&parent, given, 101, 102, DDL_DIRECTORY));
    EXPECT_EQ(given, "c:\\nowhere\\*.*");
    EXPECT_EQ(dos::GetCurrentDirectory(2), "\\top\\alpha");
    EXPECT_EQ(Lines(*list), (std::vector<std::string>{"[..]"}));

    given = "..\\*.*";
    ASSERT_TRUE(DlgDirList(&parent, given, 101, 0, DDL_DIRECTORY | DDL_DRIVES));
    struct Pick {
        std::string line;
        std::string name;
        bool directory;
    };
    const Pick picks[] = {{"[-d-]", "d:", true}, {"[alpha]", "alpha\\", true}, {"[..]", "..\\", true},
                          {"one.exe", "one.exe", false}};
    for (const Pick& p : picks) {
        list->SetSelIndex(list->FindExactString(p.line.c_str(), -1));
        string name;
        EXPECT_EQ(DlgDirSelect(&parent, name, 101), p.directory) << p.line;
        EXPECT_EQ(name, p.name);
    }
    list->SetSelIndex(-1);
    string name = "x";
    EXPECT_FALSE(DlgDirSelect(&parent, name, 101));
    EXPECT_EQ(name, "");
}
