// The main window's owner-drawn lines through a recording context: the
// texts and their x, the opaque first text, the flag colours with
// "EnableColors" on and off, the selection, the focus rectangle and the
// colours set back; the column headings; and a search's file list rendered
// to an image, where a duplicate's line shows the duplicate colour.
#include "tests/app/main_window_test_support.h"

#include "platform/framework/gdi.h"
#include "platform/win/system.h"
#include "tests/fixtures/exe_builder.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends the main window hand-filled WM_DRAWITEM messages and compares the calls that reach a
// recording device context, so texts, positions and colours can be checked exactly. A test stores
// files or exception lines, builds a message with Item, sends it with Draw and reads the outcome
// from Texts or the raw call list. Draw empties the record first, so the outcome belongs to the
// last message alone. The headings take the same context but go through Paint directly. The last
// test runs a real search and samples pixels of the grabbed list instead.
constexpr COLORREF kListText = RGB(0, 0, 0);
constexpr COLORREF kListBack = RGB(255, 255, 255);

class MainWindowDrawing : public main_window_test::MainWindowTest {
protected:
    void SetUp() override
    {
        // Start comes first because the lines below already use the window and the application's
        // list font.
        Start("", false);
        // With the search data emptied, the first AddFile of a test gets index 0, which is the
        // index the items below name.
        window->ResetSearchData();
        // As a list's context holds it: the list font and the list's colours.
        dc.SelectObject(*app->ListFont);
        // Known colours, so a test can tell both that a line kept the list's own colours and that
        // they were put back afterwards.
        dc.SetTextColor(kListText);
        dc.SetBkColor(kListBack);
    }

    void AddFile(const std::string& path, uint16_t flags, int32_t length = 1234)
    {
        VexFileInformation file;
        file.Flags = flags;
        file.FileLength = length;
        text::CopyToField(file.Path, sizeof file.Path, path);
        file.SplitPath();
        window->Result.FileInformation()->Add(file);
    }

    // Describes one list line to draw. The defaults mean a full draw, unselected and without
    // focus; data is what the list stored with the line, which the referencing and exception lists
    // need to find their content.
    DRAWITEMSTRUCT Item(UINT id, int index, UINT action = ODA_DRAWENTIRE, UINT state = 0, DWORD data = 0)
    {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_LISTBOX;
        draw.CtlID = id;
        draw.itemID = index;
        draw.itemAction = action;
        draw.itemState = state;
        draw.hDC = dc;
        draw.rcItem = kLine;
        draw.itemData = data;
        return draw;
    }

    // The struct is taken by value and its address travels in the message. That works because
    // SendMessage returns only after the window has handled it; a posted message would find the
    // copy gone.
    void Draw(DRAWITEMSTRUCT draw)
    {
        dc.Clear();
        window->SendMessage(WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    }

    // Picks the text calls out of the record in drawing order, leaving out blits, bands and focus
    // rectangles. They are copies, so they outlast the next Draw.
    std::vector<DrawCall> Texts() const
    {
        std::vector<DrawCall> texts;
        for (const DrawCall& c : dc.Calls())
            if (c.Kind == DrawCall::Text)
                texts.push_back(c);
        return texts;
    }

    // Measures with the list font on a screen context of its own, so the recording context is not
    // touched between a Draw and its checks.
    int Width(const std::string& text)
    {
        TScreenDC screen;
        screen.SelectObject(*app->ListFont);
        return screen.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    }

    // The top is 32 and not 0, so a line drawn at the context's origin instead of at its item
    // rectangle fails the checks on Y.
    const TRect kLine = TRect(0, 32, 500, 48);
    TRecordingDC dc;
};

TEST_F(MainWindowDrawing, AFileLineStandsInItsColumnsWithTheFirstTextOpaque)
{
    AddFile("c:\\apps\\app.exe", ffReferenced | ffW16, 98765);
    Draw(Item(650, 0));
    const std::vector<DrawCall> texts = Texts();
    ASSERT_EQ(texts.size(), 8u);
    const VexFileInformation& file = (*window->Result.FileInformation())[0];
    const int16_t* x = window->ColumnX;
    struct Expect {
        std::string Text;
        int X;
    };
    const Expect expected[] = {
        {"app.exe", x[0]},
        {file.ProductVersionText(), x[1]},
        {file.FileVersionText(), x[2]},
        {file.DateText(), x[3]},
        {file.TimeText(), x[4]},
        {"98765", x[6] - Width("98765") - window->ColumnGap},
        {"W16", x[6]},
        {"c:\\apps", x[7]},
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].Str, expected[i].Text) << i;
        EXPECT_EQ(texts[i].X, expected[i].X) << i;
        EXPECT_EQ(texts[i].Y, kLine.top) << i;
        EXPECT_EQ(texts[i].Options, i == 0 ? ETO_OPAQUE : 0u) << i;
    }
    EXPECT_EQ(texts[0].Rect, kLine);
    // Referenced and nothing else: the list's own colours.
    EXPECT_EQ(texts[0].BkColor, kListBack);
    EXPECT_EQ(texts[0].TextColor, kListText);
}

// One digit against seven: the starts differ, but start plus width has to give the same right edge
// for both.
TEST_F(MainWindowDrawing, ALengthEndsAGapBeforeTheTypeColumnWhateverItsDigits)
{
    AddFile("c:\\a\\a.exe", ffReferenced, 7);
    AddFile("c:\\a\\b.exe", ffReferenced, 1234567);
    for (int i = 0; i < 2; ++i) {
        Draw(Item(650, i));
        // Index 5 is the length, after the name, two versions, date and time.
        const DrawCall length = Texts()[5];
        EXPECT_EQ(length.X + Width(length.Str), window->ColumnX[6] - window->ColumnGap) << length.Str;
    }
}

TEST_F(MainWindowDrawing, FlagColoursTakeTheFirstMatchAndOnlyWhileColoursAreOn)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    struct Case {
        uint16_t Flags;
        int16_t Colors;
        UINT State;
        COLORREF Back;
        COLORREF Text;
        const char* Name;
    };
    // The rows fix the precedence: archived, then duplicate, then not referenced, then defined in
    // a configuration. Not referenced is the absence of ffReferenced, so ffConfigDefined alone
    // takes NotReferencedColor and needs ffReferenced beside it to get its own colour. The
    // parentheses around an archived name do not depend on the colours being on.
    const Case cases[] = {
        {ffArchived | ffDuplicate | ffReferenced, 1, 0, app->DeletedColor, kListText, "(f.dll)"},
        {ffDuplicate | ffReferenced | ffConfigDefined, 1, 0, app->DuplicateColor, kListText, "f.dll"},
        {ffConfigDefined, 1, 0, app->NotReferencedColor, kListText, "f.dll"},
        {ffReferenced | ffConfigDefined, 1, 0, app->ConfigDefineColor, kListText, "f.dll"},
        {ffReferenced, 1, 0, kListBack, kListText, "f.dll"},
        // A flagged line shows its selection only by the focus rectangle.
        {ffDuplicate | ffReferenced, 1, ODS_SELECTED, app->DuplicateColor, kListText, "f.dll"},
        {ffReferenced, 1, ODS_SELECTED, highlight, highlightText, "f.dll"},
        // Colours off: the list's colours, or the selection's.
        {ffDuplicate, 0, 0, kListBack, kListText, "f.dll"},
        {ffArchived, 0, ODS_SELECTED, highlight, highlightText, "(f.dll)"},
    };
    // Each case starts from emptied data, so its file is again index 0.
    for (const Case& c : cases) {
        window->ResetSearchData();
        AddFile("c:\\lib\\f.dll", c.Flags);
        app->EnableColors = c.Colors;
        Draw(Item(650, 0, ODA_DRAWENTIRE, c.State));
        const std::vector<DrawCall> texts = Texts();
        ASSERT_FALSE(texts.empty());
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.Flags << " colours " << c.Colors);
        EXPECT_EQ(texts[0].Str, c.Name);
        // Every text of the line is checked, not just the opaque one, since each would otherwise
        // show its own background patch.
        for (const DrawCall& t : texts) {
            EXPECT_EQ(t.BkColor, c.Back);
            EXPECT_EQ(t.TextColor, c.Text);
        }
        // The line's colours are set back.
        EXPECT_EQ(dc.GetBkColor(), kListBack);
        EXPECT_EQ(dc.GetTextColor(), kListText);
    }
}

TEST_F(MainWindowDrawing, TheFocusRectangleFollowsTheFocusActionOrState)
{
    AddFile("c:\\a\\a.exe", ffReferenced);
    struct Case {
        UINT Action;
        UINT State;
        bool Texts;
        bool Focus;
    };
    // A focus action draws the rectangle even with state 0, as when the focus leaves.
    // DrawFocusRect inverts pixels, so drawing it a second time removes it, and the texts need no
    // redraw.
    const Case cases[] = {
        {ODA_DRAWENTIRE, 0, true, false},
        {ODA_DRAWENTIRE, ODS_FOCUS, true, true},
        {ODA_SELECT, ODS_SELECTED, true, false},
        {ODA_FOCUS, 0, false, true},
    };
    // The same four cases hold for the file, referencing and exception lists. Item data 0 makes
    // the referencing line name the one stored file.
    for (const UINT id : {650u, 655u, 657u}) {
        // The exception line reads its text from the list itself, so there has to be a string at
        // index 0.
        window->ExceptionList->ClearList();
        window->ExceptionList->AddString("a.exe");
        for (const Case& c : cases) {
            Draw(Item(id, 0, c.Action, c.State, 0));
            SCOPED_TRACE(testing::Message() << "list " << id << " action " << c.Action << " state " << c.State);
            EXPECT_EQ(!Texts().empty(), c.Texts);
            // The rectangle has to be the last call: the opaque first text fills the line and
            // would cover one drawn earlier.
            const bool focus = !dc.Calls().empty() && dc.Calls().back().Kind == DrawCall::FocusRect;
            EXPECT_EQ(focus, c.Focus);
            if (focus) {
                EXPECT_EQ(dc.Calls().back().Rect, kLine);
            }
        }
    }
    // The focus of an empty list draws nothing; nor does an unknown list.
    Draw(Item(650, -1, ODA_FOCUS, ODS_FOCUS));
    // A file is still stored at this point, so it is the index -1 that stops the drawing and not a
    // lack of data.
    EXPECT_TRUE(dc.Calls().empty());
    Draw(Item(653, 0, ODA_DRAWENTIRE, ODS_FOCUS));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(MainWindowDrawing, AReferencingLineShowsTheFileItsDataNames)
{
    AddFile("c:\\apps\\one.exe", ffDuplicate);
    AddFile("c:\\tools\\two.exe", ffDuplicate);
    Draw(Item(655, 0, ODA_DRAWENTIRE, 0, 1));
    std::vector<DrawCall> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Str, "two.exe");
    EXPECT_EQ(texts[0].Options, ETO_OPAQUE);
    EXPECT_EQ(texts[0].X, window->ColumnX[0]);
    EXPECT_EQ(texts[1].Str, "c:\\tools");
    EXPECT_EQ(texts[1].X, window->ColumnX[1]);
    // No flag colours here, even for a duplicate.
    EXPECT_EQ(texts[0].BkColor, kListBack);
    // With no flag colour in the way, the selection shows in the highlight colour even though this
    // file is a duplicate too.
    Draw(Item(655, 0, ODA_DRAWENTIRE, ODS_SELECTED, 0));
    EXPECT_EQ(Texts()[0].BkColor, GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(MainWindowDrawing, ExceptionLinesTakeTheirKindsColourAndDescription)
{
    struct Case {
        const char* Line;
        uint16_t Kind;
        COLORREF Back;
        std::vector<std::string> Texts;
    };
    // The kind in the item data picks colour and description. For ekDefinedIn the description is
    // the part of the line after the tab, and ekUsedFor shows the name alone. An irregular file
    // keeps the list's background even with colours on.
    const Case cases[] = {
        {"shared.dll", ekDuplicate, app->DuplicateColor, {"shared.dll", "Duplicate Filename"}},
        {"missing.dll", ekNotFound, app->NotFoundColor,
         {"missing.dll", "DLL Referenced But Executable Can Not Be Found"}},
        {"unused.dll", ekNotReferenced, app->NotReferencedColor,
         {"unused.dll", "DLL Found But Does Not Appear To Be Referenced"}},
        {"broken.exe", ekIrregular, kListBack, {"broken.exe", "Pointer Irregularities found in Executable"}},
        {"cfgonly.dll\tdefined in system.ini", ekDefinedIn, app->ConfigDefineColor,
         {"cfgonly.dll", "defined in system.ini"}},
        {"tool.exe", ekUsedFor, app->ConfigDefineColor, {"tool.exe"}},
    };
    // With colours off every kind falls back to the list's background, while the texts have to
    // stay the same.
    for (const int16_t colors : {1, 0}) {
        app->EnableColors = colors;
        for (const Case& c : cases) {
            window->ExceptionList->ClearList();
            window->ExceptionList->AddString(c.Line);
            // The kind is packed into the item data, so the drawing learns it from the message and
            // only the text from the list.
            Draw(Item(657, 0, ODA_DRAWENTIRE, 0, ExceptionItemData{c.Kind, 0xFFFF}.Value()));
            SCOPED_TRACE(testing::Message() << c.Line << " colours " << colors);
            std::vector<std::string> shown;
            for (const DrawCall& t : Texts()) {
                shown.push_back(t.Str);
                EXPECT_EQ(t.BkColor, colors ? c.Back : kListBack);
            }
            EXPECT_EQ(shown, c.Texts);
            ASSERT_FALSE(Texts().empty());
            EXPECT_EQ(Texts()[0].Options, ETO_OPAQUE);
            EXPECT_EQ(Texts()[0].X, window->ColumnX[0]);
            // A line of the ekUsedFor kind has one text and no second position to check.
            if (Texts().size() > 1) {
                EXPECT_EQ(Texts()[1].X, window->ColumnX[1]);
            }
        }
    }
}

// The pressed state comes from ODS_SELECTED in the draw message, so the button has to be drawn
// before Pressed reports a change.
TEST_F(MainWindowDrawing, TheTrashcanButtonDrawsItselfWhenThePressChanges)
{
    DRAWITEMSTRUCT draw = Item(291, 0, ODA_SELECT, ODS_SELECTED);
    draw.CtlType = ODT_BUTTON;
    Draw(draw);
    EXPECT_TRUE(window->TrashcanButton->Pressed());
    ASSERT_GE(dc.Calls().size(), 3u);
    EXPECT_EQ(dc.Calls()[0].Kind, DrawCall::Blit);
    // The face goes to the origin at 34 by 34, although the item rectangle starts at 32 and is 500
    // wide: the button goes by its own size.
    EXPECT_EQ(dc.Calls()[0].Rect, TRect(0, 0, 34, 34));
    // Pressed: the top band is shadow, two borders deep.
    const int bx = GetSystemMetrics(SM_CXBORDER);
    const int by = GetSystemMetrics(SM_CYBORDER);
    // With borders of one pixel this is (1, 1, 33, 3) when pressed; released, the band is one
    // border deep, (1, 1, 33, 2).
    EXPECT_EQ(dc.Calls()[1].Rect, TRect(bx, by, 34 - bx, 3 * by));
    EXPECT_EQ(dc.Calls()[1].Color, GetSysColor(COLOR_BTNSHADOW));
    for (const DrawCall& c : dc.Calls())
        EXPECT_NE(c.Kind, DrawCall::Text);
    // The action stays ODA_SELECT, so the released look follows from the state alone.
    draw.itemState = 0;
    Draw(draw);
    EXPECT_FALSE(window->TrashcanButton->Pressed());
    EXPECT_EQ(dc.Calls()[1].Color, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(dc.Calls()[1].Rect, TRect(bx, by, 34 - bx, 2 * by));
}

TEST_F(MainWindowDrawing, AnExceptionLineIsCutAt207Characters)
{
    // Well over the limit and without a tab. With kind 0 no description follows, so exactly one
    // text is expected.
    const std::string line(300, 'x');
    window->ExceptionList->AddString(line.c_str());
    Draw(Item(657, 0, ODA_DRAWENTIRE, 0, ExceptionItemData{0, 0xFFFF}.Value()));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].Str, std::string(207, 'x'));
}

TEST_F(MainWindowDrawing, HeadingsStandOverTheirColumnsWithoutTheirColons)
{
    // Fixed offsets replace those of the layout, so the expected positions depend only on the
    // columns; the 6 in the sums below is this HeaderX.
    window->HeaderX = 6;
    window->HeaderY = 0;
    TRect area(0, 0, 600, 400);
    dc.Clear();
    window->Paint(dc, true, area);
    const int16_t* x = window->ColumnX;
    const int gap = window->ColumnGap;
    // A column's width includes the gap to its right neighbour, so the gap is taken off before
    // halving. In a column 100 wide with a gap of 10, a heading 40 wide starts 25 in.
    auto centred = [&](int c, const std::string& t) { return 6 + x[c] + (x[c + 1] - x[c] - Width(t) - gap) / 2; };
    struct Expect {
        std::string Text;
        int X;
    };
    // The name column has no heading here. Length ends a gap before the type column, as the
    // numbers below it do, and the last two start flush with their texts.
    const std::vector<Expect> expected = {
        {"Prod Ver", centred(1, "Prod Ver")}, {"File Ver", centred(2, "File Ver")}, {"Date", centred(3, "Date")},
        {"Time", centred(4, "Time")},         {"Length", 6 + x[6] - Width("Length") - gap},
        {"Type", 6 + x[6]},                   {"File Path", 6 + x[7]},
    };
    const std::vector<DrawCall> texts = Texts();
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].Str, expected[i].Text);
        EXPECT_EQ(texts[i].X, expected[i].X) << texts[i].Str;
        EXPECT_EQ(texts[i].Y, 0);
        EXPECT_EQ(texts[i].TextColor, GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(texts[i].BkColor, window->FaceColor);
    }
    EXPECT_EQ(dc.GetBkColor(), kListBack);
}

// ---- on screen ----------------------------------------------------------------------------------

class MainWindowOnScreen : public main_window_test::MainWindowTest {};

TEST_F(MainWindowOnScreen, ADuplicatesLineCarriesTheDuplicateColour)
{
    auto ne = [](const std::vector<std::string>& refs, bool library) {
        fixtures::NeBuilder b;
        b.SetLibrary(library);
        for (const std::string& r : refs)
            b.AddModuleReference(r);
        const fixtures::Bytes bytes = b.Build();
        return std::string(bytes.begin(), bytes.end());
    };
    home.Drive.AddFile('c', "work/apps/app.exe", ne({"KERNEL", "SHARED"}, false));
    home.Drive.AddFile('c', "work/apps/shared.dll", ne({"KERNEL"}, true));
    home.Drive.AddFile('c', "work/lib/shared.dll", ne({"KERNEL"}, true));
    Start("EnableCancel=0\r\nEnableColors=1\r\nStartDir=c:\\work\r\n");
    window->Show(SW_SHOW);
    window->MoveWindow(0, 0, 800, 600);
    window->SendMessage(WM_COMMAND, 24341);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->FileList->GetCount(), 3);

    auto* view = static_cast<QAbstractItemView*>(window->FileList->GetHandle());
    const QImage image = view->viewport()->grab().toImage();
    auto lineColour = [&](int row) {
        const QRect r = view->visualRect(view->model()->index(row, 0));
        // The far right of the line holds no text, only its background.
        const QColor c = image.pixelColor(r.right() - 2, r.center().y());
        return RGB(c.red(), c.green(), c.blue());
    };
    int duplicates = 0;
    for (int row = 0; row < 3; ++row) {
        const VexFileInformation& file = (*window->Result.FileInformation())[row];
        if (file.Flags & ffDuplicate) {
            ++duplicates;
            EXPECT_EQ(lineColour(row), app->DuplicateColor) << row;
        } else {
            EXPECT_NE(lineColour(row), app->DuplicateColor) << row;
        }
    }
    EXPECT_EQ(duplicates, 2);
}

} // namespace
