// The main window's three bands for sizes worked out by hand and the
// invariants over many sizes, its lists on whole lines; the set-up with its start directories, the
// caption, the search-directory text, the current drive, and the colours
// the window gives its controls.
#include "tests/app/main_window_test_support.h"

#include "platform/dos/dos.h"
#include "platform/framework/gdi.h"
#include "platform/win/system.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPoint>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using main_window_test::Box;
using main_window_test::BoxOf;

class MainWindowLayout : public main_window_test::MainWindowTest {
protected:
    // Sets both switches before the layout that reads them and calls LayoutPanes directly, so no
    // real window size or size message is involved. h and countW are taken from the result and are
    // 0 until the first call.
    void Lay(int cx, int cy, bool information, bool trashcan)
    {
        app->ShowInformation = information ? 1 : 0;
        app->ShowTrashcan = trashcan ? 1 : 0;
        window->LayoutPanes(TSize(cx, cy));
        h = window->ScreenMetrics.tmHeight;
        countW = BoxOf(window->FileCount).W;
    }

    // A list asked for a height takes the tallest one of whole lines inside
    // its frame.
    static int Whole(const TListBox* list, int asked)
    {
        const int frame = 2 * qobject_cast<QAbstractScrollArea*>(list->GetHandle())->frameWidth();
        const int line = list->GetItemHeight();
        return frame + (asked - frame) / line * line;
    }

    int h = 0;
    int countW = 0;
};

TEST_F(MainWindowLayout, BandsWithoutInformationOrTrashcanAreThirdsOfTheHeight)
{
    Start();
    Lay(620, 400, false, false);
    // band = 400 / 3 = 133; W = 620; each list is asked for 133 - h - 2.
    const int listH = Whole(window->FileList, 133 - h - 2);
    EXPECT_EQ(BoxOf(window->FileCaption).Y, 0);
    EXPECT_EQ(BoxOf(window->FileList), (Box{5, h, 610, listH}));
    EXPECT_EQ(BoxOf(window->FileCount), (Box{620 - countW - 5, 0, countW, h}));
    // w1 = 620 * 3 / 10 - 10 = 176; w2 = 1240 / 10 - 5 = 119; w3 = 310 - 5 = 305.
    EXPECT_EQ(BoxOf(window->UsageCaption), (Box{5, 133, 176, h}));
    EXPECT_EQ(BoxOf(window->UsageTree), (Box{5, 133 + h, 176, listH}));
    EXPECT_EQ(BoxOf(window->DLLList), (Box{186, 133 + h, 119, Whole(window->DLLList, 133 - h - 2)}));
    EXPECT_EQ(BoxOf(window->DLLCaption), (Box{186, 133, 119 - countW, h}));
    EXPECT_EQ(BoxOf(window->DLLCount), (Box{305 - countW, 133, countW, h}));
    EXPECT_EQ(BoxOf(window->ReferencingList), (Box{310, 133 + h, 305, listH}));
    EXPECT_EQ(BoxOf(window->ExceptionCaption), (Box{5, 266, 610 - countW, h}));
    EXPECT_EQ(BoxOf(window->ExceptionList), (Box{5, 266 + h, 610, listH}));
    EXPECT_EQ(window->TrashcanButton->Attr.Style & WS_VISIBLE, 0u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(window->InfoCaption[i]->Attr.Style & WS_VISIBLE, 0u);
    // The headings start where the file list's lines do, inside its frame.
    const auto* list = qobject_cast<QAbstractScrollArea*>(window->FileList->GetHandle());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(window->HeaderX, list->viewport()->mapTo(window->GetHandle(), QPoint(0, 0)).x());
    EXPECT_EQ(window->HeaderX, 5 + list->frameWidth());
    EXPECT_EQ(window->HeaderY, 0);
}

TEST_F(MainWindowLayout, InformationTakesFiveRowsAndTheTrashcanItsWidth)
{
    Start();
    Lay(700, 500, true, true);
    const int band = (500 - 5 * h) / 3;
    const int listH = Whole(window->FileList, band - h - 2);
    EXPECT_EQ(BoxOf(window->FileList), (Box{5, h, 690, listH}));
    const int label = BoxOf(window->InfoCaption[0]).W;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(BoxOf(window->InfoCaption[i]), (Box{5, band + i * h, label, h})) << i;
        EXPECT_EQ(BoxOf(window->InfoValue[i]), (Box{5 + label, band + i * h, 690 - label, h})) << i;
        EXPECT_NE(window->InfoValue[i]->Attr.Style & WS_VISIBLE, 0u);
    }
    const int y = band + 5 * h;
    // The button is 34 wide: W = 700 - 39 = 661; w1 = 1983 / 10 - 10 = 188;
    // w2 = 1322 / 10 - 5 = 127; w3 = 330 - 5 = 325.
    EXPECT_EQ(BoxOf(window->UsageTree), (Box{5, y + h, 188, listH}));
    EXPECT_EQ(BoxOf(window->TrashcanButton), (Box{198, y + h + (band - h - 34) / 2, 34, 34}));
    EXPECT_NE(window->TrashcanButton->Attr.Style & WS_VISIBLE, 0u);
    EXPECT_EQ(BoxOf(window->DLLList), (Box{237, y + h, 127, Whole(window->DLLList, band - h - 2)}));
    EXPECT_EQ(BoxOf(window->ReferencingList), (Box{369, y + h, 325, listH}));
    EXPECT_EQ(BoxOf(window->ExceptionList), (Box{5, y + band + h, 690, listH}));
}

TEST_F(MainWindowLayout, OverManySizesPanesKeepTheirGapsAndEndsAndNeverOverlap)
{
    Start();
    for (const bool information : {false, true})
        for (const bool trashcan : {false, true})
            for (int cx = 470; cx <= 1300; cx += 37)
                for (int cy = 300; cy <= 1000; cy += 53) {
                    Lay(cx, cy, information, trashcan);
                    SCOPED_TRACE(testing::Message() << cx << 'x' << cy << " info " << information << " trash "
                                                    << trashcan);
                    const Box file = BoxOf(window->FileList);
                    const Box tree = BoxOf(window->UsageTree);
                    const Box dlls = BoxOf(window->DLLList);
                    const Box refs = BoxOf(window->ReferencingList);
                    const Box exceptions = BoxOf(window->ExceptionList);
                    // The wide lists end 5 from the right edge, the second band
                    // within the few pixels the percentages drop.
                    EXPECT_EQ(file.Right(), cx - 5);
                    EXPECT_EQ(exceptions.Right(), cx - 5);
                    EXPECT_LE(refs.Right(), cx - 5);
                    EXPECT_GE(refs.Right(), cx - 5 - 3);
                    // Neighbours in the second band stand 5 apart (the button between
                    // the tree and the DLLs when shown).
                    if (trashcan) {
                        const Box button = BoxOf(window->TrashcanButton);
                        EXPECT_EQ(button.X, tree.Right() + 5);
                        EXPECT_EQ(dlls.X, button.Right() + 5);
                        EXPECT_GE(button.Y, tree.Y);
                    } else {
                        EXPECT_EQ(dlls.X, tree.Right() + 5);
                    }
                    EXPECT_EQ(refs.X, dlls.Right() + 5);
                    // Each list sits under its caption row and ends on a whole line,
                    // less than a line short of 2 above what comes next.
                    auto endsBefore = [](const TListBox* list, const Box& box, int next) {
                        EXPECT_LE(box.Bottom() + 2, next);
                        EXPECT_GT(box.Bottom() + 2 + list->GetItemHeight(), next);
                    };
                    EXPECT_EQ(tree.Y, BoxOf(window->UsageCaption).Bottom());
                    endsBefore(window->UsageTree, tree, exceptions.Y - h);
                    endsBefore(window->DLLList, dlls, exceptions.Y - h);
                    endsBefore(window->FileList, file, information ? BoxOf(window->InfoCaption[0]).Y : tree.Y - h);
                    if (information) {
                        EXPECT_EQ(tree.Y - h, BoxOf(window->InfoCaption[4]).Bottom());
                    }
                    EXPECT_EQ(refs.Y, tree.Y);
                    EXPECT_EQ(refs.H, tree.H);
                    EXPECT_EQ(exceptions.H, file.H);
                    EXPECT_LE(exceptions.Bottom(), cy);
                    // Counts stand at the right end of their captions.
                    EXPECT_EQ(BoxOf(window->DLLCount).Right(), dlls.Right());
                    EXPECT_EQ(BoxOf(window->ReferencingCount).Right(), refs.Right());
                    EXPECT_EQ(BoxOf(window->ExceptionCount).Right(), cx - 5);
                    EXPECT_EQ(BoxOf(window->DLLCaption).Right(), BoxOf(window->DLLCount).X);
                }
}

// Here the layout has to come from the window's own handling of the size. MoveWindow sets the
// outer size, so the expected widths are built from the client area.
TEST_F(MainWindowLayout, ASizeMessageLaysThePanesOut)
{
    Start();
    window->Show(SW_SHOW);
    window->MoveWindow(0, 0, 640, 480);
    QCoreApplication::processEvents();
    // Guards the sums below, which would mean little for a window that had not yet received its
    // size.
    ASSERT_GT(window->GetClientRect().Width(), 100);
    EXPECT_EQ(BoxOf(window->FileList).W, window->GetClientRect().Width() - 10);
    EXPECT_EQ(BoxOf(window->ExceptionList).Right(), window->GetClientRect().Width() - 5);
}

TEST_F(MainWindowLayout, MetricsFollowTheListFont)
{
    Start();
    TScreenDC dc;
    dc.SelectObject(*app->ListFont);
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    EXPECT_EQ(window->ScreenMetrics.tmHeight, tm.tmHeight);
    // Halfway between an average and the widest character: 7 and 15 would give a gap of 11.
    EXPECT_EQ(window->ColumnGap, (tm.tmAveCharWidth + tm.tmMaxCharWidth) / 2);
    // A length of -1 measures up to the terminating null.
    auto w = [&dc](const char* t) { return dc.GetTextExtent(t, -1).cx; };
    EXPECT_EQ(window->ColumnX[0], 2);
    // The name column is sized for a wide name of eight letters and an extension, and adds a
    // single pixel where the others add the column gap.
    EXPECT_EQ(window->ColumnX[1], 2 + w("wwwwwwww.com") + 1);
    EXPECT_EQ(window->ColumnX[3] - window->ColumnX[2], w("00.00.0000") + window->ColumnGap);
    EXPECT_EQ(window->ColumnX[6] - window->ColumnX[5], w("0000000") + window->ColumnGap);
    EXPECT_EQ(window->ColumnX[7] - window->ColumnX[6], w("Type:") + window->ColumnGap);
    // Every owner-drawn line is one list-font line high.
    EXPECT_EQ(window->FileList->GetItemHeight(), tm.tmHeight);
    EXPECT_EQ(window->ExceptionList->GetItemHeight(), tm.tmHeight);
}

// ---- set-up, caption and search-directory text ---------------------------------------------

class MainWindowSetup : public main_window_test::MainWindowTest {
protected:
    // Drive d: with a directory "tools".
    void MapToolsDrive()
    {
        // The drive is mapped first, because the directory is created inside it. Both have to
        // exist before Start, which looks at the start directories.
        home.Drive.Map('d', home.Drive.MakeHostDir("d"));
        home.Drive.AddDirectory('d', "tools");
    }
};

// The entry "C:" comes back in lower case and with its backslash, and this completed form is what
// the caption and the status text show. The drive number counts from 0 for a:, so c: is 2.
TEST_F(MainWindowSetup, StartDirectoriesShowInTheCaptionAndTheStatusBar)
{
    MapToolsDrive();
    Start("StartDir=C:,d:\\tools\r\n");
    EXPECT_EQ(window->StartDirectories->GetItemsInContainer(), 2u);
    EXPECT_EQ((*window->StartDirectories)[0], "c:\\");
    EXPECT_EQ(window->GetWindowText(), "Quelbin [c:\\,d:\\tools]");
    // The last text is read next, and back() on an empty vector is undefined.
    ASSERT_FALSE(bar.Texts.empty());
    EXPECT_EQ(bar.Texts.back(), "Initial search pattern:  c:\\,d:\\tools");
    EXPECT_EQ(window->SearchDirectoryText, "Initial search pattern:  c:\\,d:\\tools");
    // The first entry's drive became current.
    EXPECT_EQ(dos::GetCurrentDrive(), 2);
}

// With no directory at all the caption is not built, so not even the program's name appears in it.
TEST_F(MainWindowSetup, AnEmptyStartDirLeavesCaptionStatusAndTextAlone)
{
    Start("StartDir=\r\n");
    EXPECT_EQ(window->StartDirectories->GetItemsInContainer(), 0u);
    EXPECT_EQ(window->SearchDirectoryText, "");
    EXPECT_EQ(window->GetWindowText(), "");
    EXPECT_TRUE(bar.Texts.empty());
}

TEST_F(MainWindowSetup, TheFirstDirectoryChangesTheDriveOnlyWhenItNamesOne)
{
    MapToolsDrive();
    struct Case {
        const char* StartDir;
        int Drive;
    };
    // c: is current at the start; a directory without a drive letter, or one
    // that does not exist, leaves it so.
    const Case cases[] = {{"d:\\tools", 3}, {"\\quelbin", 2}, {"d:\\nothere", 2}};
    // The three cases share one test, so each has to undo what the one before it left behind.
    for (const Case& c : cases) {
        // The first case leaves d: current, which would make the later ones fail without this
        // reset.
        dos::SetCurrentDrive(2);
        Start(std::string("StartDir=") + c.StartDir + "\r\n");
        EXPECT_EQ(dos::GetCurrentDrive(), c.Drive) << c.StartDir;
        // Called by hand so the next Start begins afresh. The test framework calls it once more
        // after the test, so it has to bear a second call.
        TearDown();
    }
}

// The function completes the entries in the caller's array as well as in the text it returns. A
// directory given twice stays in twice, as the two forms of c: show.
TEST_F(MainWindowSetup, SearchDirectoryTextJoinsAndCompletesBareDrives)
{
    Start();
    TStringArray dirs(5, 0, 1);
    dirs.Add("c:");
    dirs.Add("c:\\");
    dirs.Add("c:\\windows");
    dirs.Add("d:");
    EXPECT_EQ(window->SetSearchDirectoryText(dirs), "c:\\,c:\\,c:\\windows,d:\\");
    EXPECT_EQ(dirs[0], "c:\\");
    EXPECT_EQ(dirs[3], "d:\\");
    EXPECT_EQ(window->GetWindowText(), "Quelbin [c:\\,c:\\,c:\\windows,d:\\]");

    // The star follows SearchChanged when the caption is made, and only then.
    app->SearchChanged = 1;
    // Setting the flag does not touch the caption already shown; the star appears with the next
    // call that makes one.
    EXPECT_EQ(window->GetWindowText(), "Quelbin [c:\\,c:\\,c:\\windows,d:\\]");
    TStringArray two(5, 0, 1);
    two.Add("c:\\windows");
    two.Add("d:\\");
    window->SetSearchDirectoryText(two);
    EXPECT_EQ(window->GetWindowText(), "Quelbin *[c:\\windows,d:\\]");
    // An empty list gives an empty text and keeps the caption.
    TStringArray none(5, 0, 1);
    // The caption still shows the two directories of the previous call, star included.
    EXPECT_EQ(window->SetSearchDirectoryText(none), "");
    EXPECT_EQ(window->GetWindowText(), "Quelbin *[c:\\windows,d:\\]");
}

// The list, its text and the StartDir setting change together; only a
// store writes the settings file.
TEST_F(MainWindowSetup, TheStartDirectoriesChangeInTheirThreeFormsTogether)
{
    MapToolsDrive();
    Start("StartDir=C:,d:\\tools\r\n");
    EXPECT_EQ(app->StartDir, "c:\\,d:\\tools");   // as the list holds it
    const std::string stored = home.ReadIni();

    const auto list = [&] {
        std::vector<std::string> entries;
        for (const string& entry : *window->StartDirectories)
            entries.push_back(entry);
        return entries;
    };
    EXPECT_EQ(window->SetStartDirectories("E:\\Apps, f:"), "e:\\apps,f:\\");
    EXPECT_EQ(list(), (std::vector<std::string>{"e:\\apps", "f:\\"}));
    EXPECT_EQ(window->SearchDirectoryText, "e:\\apps,f:\\");
    EXPECT_EQ(app->StartDir, "e:\\apps,f:\\");
    EXPECT_EQ(window->GetWindowText(), "Quelbin [e:\\apps,f:\\]");

    // A list is taken as it is given, case kept, bare drives completed in
    // the window's copy only.
    TStringArray given(5, 0, 1);
    given.Add("G:");
    given.Add("g:\\Old Name");
    EXPECT_EQ(window->SetStartDirectories(given), "G:\\,g:\\Old Name");
    EXPECT_EQ(list(), (std::vector<std::string>{"G:\\", "g:\\Old Name"}));
    EXPECT_EQ(given[0], "G:");
    EXPECT_EQ(app->StartDir, "G:\\,g:\\Old Name");
    EXPECT_EQ(home.ReadIni(), stored);

    // None: all three empty, the caption kept.
    EXPECT_EQ(window->SetStartDirectories(""), "");
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(window->SearchDirectoryText, "");
    EXPECT_EQ(app->StartDir, "");
    EXPECT_EQ(window->GetWindowText(), "Quelbin [G:\\,g:\\Old Name]");
    EXPECT_EQ(home.ReadIni(), stored);

    window->StartDirectories->Add("d:");
    window->StoreStartDirectories();
    EXPECT_EQ(app->StartDir, "d:\\");
    EXPECT_NE(home.ReadIni().find("StartDir=d:\\\r\n"), std::string::npos);
}

// The colours are asked of the controls first, then the handler is called directly for a control
// type that is neither a static nor a list.
TEST_F(MainWindowSetup, StaticsAndButtonsStandOnTheFaceColourListsOnTheWindowColour)
{
    Start();
    EXPECT_EQ(window->GetBkgndColor(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(window->FileCaption->GetCtlColors().Background, window->FaceColor);
    EXPECT_EQ(window->FileCaption->GetCtlColors().TextBackground, window->FaceColor);
    EXPECT_EQ(window->FileList->GetCtlColors().Background, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(window->FileList->GetCtlColors().TextBackground, GetSysColor(COLOR_WINDOW));
    // A context on the stack is enough, as the handler only needs somewhere to set colours. The
    // odd colour put in it shows that nothing was written.
    HDC__ context;
    context.BkColor = RGB(1, 2, 3);
    // A dialog type gets the face brush back, while the context's background colour stays as it
    // was.
    EXPECT_EQ(window->EvCtlColor(&context, nullptr, CTLCOLOR_DLG), window->FaceBrush->GetHandle());
    EXPECT_EQ(context.BkColor, RGB(1, 2, 3));
    // The list font reaches the window and every pane.
    for (TWindow* child : window->GetChildren())
        EXPECT_EQ(child->GetWindowFont(), app->ListFont->GetHandle());
}

} // namespace
