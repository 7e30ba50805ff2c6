// Message boxes: the styles' buttons and keys, the scripted responder, and the Qt box itself.
#include "platform/win/message_box.h"

#include "tests/support/scripted_boxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A script whose failures are collected for the test to look at.
struct Collected {
    std::vector<string> failures;
    win::ScriptedBoxes::FailureSink Sink()
    {
        return [this](const string& message) { failures.push_back(message); };
    }
};

} // namespace

TEST(MessageBoxStyles, ButtonsDefaultEscapeAndHarmlessAnswerFollowTheStyle)
{
    struct Case {
        UINT style;
        std::vector<int> buttons;
        int defaultButton, escape, harmless;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, 0, IDABORT},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, {IDYES, IDNO}, IDNO, 0, IDNO},
        {MB_YESNO, {IDYES, IDNO}, IDYES, 0, IDNO},
        {MB_RETRYCANCEL | MB_ICONHAND, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL, IDCANCEL},
        {MB_OK | MB_DEFBUTTON2, {IDOK}, IDOK, IDOK, IDOK},   // a default past the buttons falls back to the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(win::BoxButtons(c.style), c.buttons);
        EXPECT_EQ(win::BoxDefaultButton(c.style), c.defaultButton);
        EXPECT_EQ(win::BoxEscapeAnswer(c.style), c.escape);
        EXPECT_EQ(win::HarmlessAnswer(c.style), c.harmless);
    }
}

TEST(ScriptedBoxes, AnswersInOrderAndRecordsEveryBox)
{
    TestBoxes boxes;
    boxes.Expect(IDNO, "really want to quit").Expect(IDOK);

    EXPECT_EQ(MessageBox(nullptr, "Do you really want to quit?", "Quelbin", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "No drives selected", nullptr, MB_OK), IDOK);

    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].Text, "Do you really want to quit?");
    EXPECT_EQ(boxes.Shown()[0].Caption, "Quelbin");
    EXPECT_EQ(boxes.Shown()[0].Style, MB_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(boxes.Shown()[1].Caption, "Error");   // the platform's caption for none
    EXPECT_EQ(boxes.Remaining(), 0u);
}

TEST(ScriptedBoxes, BoxesNobodyExpectedFailAndGetAHarmlessAnswer)
{
    Collected collected;
    {
        win::ScriptedBoxes boxes(collected.Sink());
        boxes.Expect(IDYES, "Delete it?").Expect(IDRETRY);

        // No expectation matches the text: a failure, answered No.
        EXPECT_EQ(MessageBox(nullptr, "Search information has changed.", "Quelbin", MB_YESNO), IDNO);
        // IDRETRY is no button of an OK box: a failure, answered OK.
        EXPECT_EQ(MessageBox(nullptr, "Open input file", "Quelbin", MB_OK), IDOK);
        // Nothing left to answer with: a failure, answered Cancel.
        EXPECT_EQ(MessageBox(nullptr, "Printer?", "Quelbin", MB_OKCANCEL), IDCANCEL);

        EXPECT_EQ(boxes.Shown().size(), 3u);
        EXPECT_EQ(boxes.Failures().size(), 3u);
    }
    ASSERT_EQ(collected.failures.size(), 3u);
    EXPECT_NE(collected.failures[0].find("Delete it?"), string::npos);
    EXPECT_NE(collected.failures[1].find("no button"), string::npos);
    EXPECT_NE(collected.failures[2].find("unexpected"), string::npos);
}

TEST(ScriptedBoxes, ExpectedBoxesNeverShownAreReportedAtTheEnd)
{
    Collected collected;
    {
        win::ScriptedBoxes boxes(collected.Sink());
        boxes.Expect(IDYES, "Would you like to start a new search?");
    }
    ASSERT_EQ(collected.failures.size(), 1u);
    EXPECT_NE(collected.failures[0].find("never shown"), string::npos);
    EXPECT_NE(collected.failures[0].find("start a new search"), string::npos);
}

TEST(ScriptedBoxes, AnInnerScriptHandsBackToTheOuterOne)
{
    TestBoxes outer;
    outer.Expect(IDCANCEL);
    {
        TestBoxes inner;
        inner.Expect(IDYES);
        EXPECT_EQ(MessageBox(nullptr, "inner", "Quelbin", MB_YESNOCANCEL), IDYES);
    }
    EXPECT_EQ(MessageBox(nullptr, "outer", "Quelbin", MB_YESNOCANCEL), IDCANCEL);
    ASSERT_EQ(outer.Shown().size(), 1u);
    EXPECT_EQ(outer.Shown()[0].Text, "outer");
}

TEST(MessageBoxWithoutResponder, NeverWaitsWhenNobodyCanAnswer)
{
    // Offscreen, with no script: answered as Escape would, or No.
    win::BoxResponder testDefault = win::SetBoxResponder({});
    EXPECT_EQ(MessageBox(nullptr, "unanswered", "Quelbin", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "unanswered", "Quelbin", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "unanswered", "Quelbin", MB_OK), IDOK);
    win::SetBoxResponder(std::move(testDefault));
}

namespace {

// Runs steps against the Qt box once it is up, one step per pass of its
// loop, and reports whether the box was still open before each step. A box
// still open after the last step is hidden, so the test never waits.
class BoxDriver {
public:
    explicit BoxDriver(std::vector<std::function<void(QWidget*)>> steps) : Steps(std::move(steps)) { Next(); }

    std::vector<bool> OpenBefore;

private:
    void Next()
    {
        QTimer::singleShot(0, &Context, [this] {
            QWidget* box = QApplication::activeModalWidget();
            OpenBefore.push_back(box && box->isVisible());
            if (!box)
                return;
            if (Step >= Steps.size()) {
                box->hide();
                return;
            }
            Steps[Step++](box);
            Next();
        });
    }

    std::vector<std::function<void(QWidget*)>> Steps;
    std::size_t Step = 0;
    QObject Context;   // a step still waiting when the driver goes is dropped
};

void Key(QWidget* box, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

void CloseButton(QWidget* box)
{
    QCloseEvent close;
    QApplication::sendEvent(box, &close);
}

void Press(QWidget* box, const char* text)
{
    for (QPushButton* button : box->findChildren<QPushButton*>())
        if (button->text() == QLatin1String(text))
            button->click();
}

win::BoxCall Box(UINT style)
{
    win::BoxCall box;
    box.Text = "Search information has changed.";
    box.Caption = "Quelbin";
    box.Style = style;
    return box;
}

} // namespace

TEST(PlatformBox, EscapeAndTheCloseButtonDoNothingWithoutCancel)
{
    BoxDriver driver({[](QWidget* b) { Key(b, Qt::Key_Escape); }, CloseButton, [](QWidget* b) { Press(b, "&No"); }});
    EXPECT_EQ(win::ShowPlatformBox(Box(MB_YESNO | MB_DEFBUTTON2)), IDNO);
    EXPECT_EQ(driver.OpenBefore, (std::vector<bool>{true, true, true}));
}

TEST(PlatformBox, EscapeAndTheCloseButtonAnswerCancelOrALoneOk)
{
    {
        BoxDriver driver({[](QWidget* b) { Key(b, Qt::Key_Escape); }});
        EXPECT_EQ(win::ShowPlatformBox(Box(MB_YESNOCANCEL)), IDCANCEL);
    }
    {
        BoxDriver driver({CloseButton});
        EXPECT_EQ(win::ShowPlatformBox(Box(MB_OK | MB_ICONHAND)), IDOK);
    }
}

TEST(PlatformBox, EnterChoosesTheDefaultButton)
{
    BoxDriver driver({[](QWidget* b) { Key(b, Qt::Key_Return); }});
    EXPECT_EQ(win::ShowPlatformBox(Box(MB_YESNO | MB_DEFBUTTON2)), IDNO);
}
