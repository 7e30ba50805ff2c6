// Message boxes: the styles' buttons and keys, the scripted responder, the Qt box itself and
// the lines it breaks its text into.
#include "platform/win/message_box.h"
#include "platform/win/system.h"

#include "tests/support/scripted_boxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QStringList>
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

TEST(PlatformBox, ALetterOfAButtonChoosesIt)
{
    BoxDriver driver({[](QWidget* b) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
        QApplication::sendEvent(b, &press);
    }});
    EXPECT_EQ(win::ShowPlatformBox(Box(MB_YESNOCANCEL)), IDNO);
}

TEST(BoxText, BreaksAtBlanksAndInsideAWordOnlyWhereItMust)
{
    // Every character one unit wide.
    const auto width = [](std::string_view s) { return static_cast<int>(s.size()); };
    struct Case {
        const char* text;
        int width;
        std::vector<string> lines;
    };
    const Case cases[] = {
        {"Nothing to search for yet.", 40, {"Nothing to search for yet."}},
        {"Nothing to search for yet.", 12, {"Nothing to", "search for", "yet."}},
        {"Nothing to search", 10, {"Nothing to", "search"}},             // a line exactly full
        {"one  two   three", 8, {"one  two", "three"}},                  // blanks inside a line stay
        {"trailing   ", 8, {"trailing"}},
        {"  indented text", 11, {"  indented", "text"}},                 // a paragraph's leading blanks stay
        // A path longer than a line starts on a line of its own and fills each line.
        {"Cannot open e:\\windows\\system\\gdi.exe now", 12,
         {"Cannot open", "e:\\windows\\s", "ystem\\gdi.ex", "e now"}},
        {"e:\\a\\b", 12, {"e:\\a\\b"}},
        {"abcdefghij", 3, {"abc", "def", "ghi", "j"}},
        {"ab cdefgh", 3, {"ab", "cde", "fgh"}},
        {"first\nsecond\r\nthird\rfourth", 40, {"first", "second", "third", "fourth"}},
        {"Search information has changed.\n\nSave it?", 40, {"Search information has changed.", "", "Save it?"}},
        {"", 10, {""}},
        {"end\n", 10, {"end", ""}},
        {"wide", 0, {"w", "i", "d", "e"}},                                  // no room at all: a character a line
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::BoxTextLines(c.text, c.width, width), c.lines) << c.text << " in " << c.width;
}

TEST(PlatformBox, ALongPathFillsItsLinesAndTheBoxKeepsToFiveEighthsOfTheScreen)
{
    const string path = "e:\\windows\\system\\some\\very\\deep\\directory\\structure\\that\\goes\\on\\and\\on\\"
                        "forever\\and\\ever\\still\\further\\down\\library.dll";
    const string text = "Cannot open file " + path + " for reading.";
    QStringList lines;
    int labelWidth = 0, boxWidth = 0;
    std::function<int(const QString&)> advance;
    BoxDriver driver({[&](QWidget* box) {
        boxWidth = box->width();
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            lines = label->text().split(QLatin1Char('\n'));
            labelWidth = label->width();
            const QFontMetrics metrics(label->font());
            advance = [metrics](const QString& s) { return metrics.horizontalAdvance(s); };
        }
        box->hide();
    }});
    win::BoxCall box = Box(MB_OK | MB_ICONEXCLAMATION);
    box.Text = text;
    win::ShowPlatformBox(box);

    ASSERT_GE(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_LE(boxWidth, GetSystemMetrics(SM_CXSCREEN) * 5 / 8);
    // The words before the path stay together, the path starts a line, and
    // each of its lines but the last is full: one character more would not fit.
    EXPECT_EQ(lines[0].toStdString(), "Cannot open file");
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("e:\\windows\\system\\")));
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_LE(advance(lines[i]), labelWidth) << lines[i].toStdString();
    QString joined;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_GT(advance(lines[i] + lines[i + 1].left(1)), labelWidth) << lines[i].toStdString();
        joined += lines[i];
    }
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral(" for reading.")));
    joined += lines.back();
    EXPECT_EQ(joined.toStdString(), path + " for reading.");
}
