// Message boxes over QMessageBox, and the scripted responder of tests.
#include "platform/win/message_box.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace win {

namespace {

// Answers message boxes either through an installed responder or with a Qt dialog. MessageBox
// packs its arguments into a BoxCall and tries the responder first, then, given an application and
// a display, ShowPlatformBox. Both ways draw on the same style functions: BoxButtons decodes the
// button set, and the default, Escape and harmless answers are derived from it. ScriptedBoxes
// installs itself as the responder for its lifetime and checks each box against the next entry of
// its script.
BoxResponder& Responder()
{
    static BoxResponder responder;
    return responder;
}

bool Has(const std::vector<int>& buttons, int code)
{
    return std::find(buttons.begin(), buttons.end(), code) != buttons.end();
}

QString FromAnsi(const string& s)
{
    return QString::fromStdString(text::Utf8FromAnsi(s));
}

// Covers the codes BoxButtons can produce. The ampersand marks the letter Qt uses as the button's
// shortcut.
const char* ButtonText(int code)
{
    switch (code) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "";
    }
}

// A QMessageBox on which Escape and the close button do only what the
// platform's box lets them do.
class PlatformBox : public QMessageBox {
public:
    explicit PlatformBox(QWidget* owner, int escapeAnswer) : QMessageBox(owner), EscapeAnswer(escapeAnswer) {}

    // Stays 0 unless Escape or the close button ended the dialog; ShowPlatformBox reads it after
    // exec, whose own result it ignores.
    int Answer = 0;
    int EscapeAnswer;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            if (EscapeAnswer != 0) {
                Answer = EscapeAnswer;
                done(EscapeAnswer);
            }
            // Accepted even when Escape does nothing, and not passed on, so QMessageBox never
            // applies its own Escape handling.
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // A box without an Escape answer, such as Yes/No, refuses to close and stays open until a
        // button is chosen.
        if (EscapeAnswer == 0) {
            event->ignore();
            return;
        }
        Answer = EscapeAnswer;
        event->accept();
        done(EscapeAnswer);
    }
};

QMessageBox::Icon IconOf(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int ShowPlatformBox(const BoxCall& box)
{
    const std::vector<int> buttons = BoxButtons(box.Style);
    PlatformBox dialog(box.Owner, BoxEscapeAnswer(box.Style));
    dialog.setWindowTitle(FromAnsi(box.Caption));
    dialog.setText(FromAnsi(box.Text));
    // Plain text keeps Qt from reading a message that contains tags as rich text.
    dialog.setTextFormat(Qt::PlainText);
    dialog.setIcon(IconOf(box.Style));
    const int defaultCode = BoxDefaultButton(box.Style);
    std::vector<std::pair<QAbstractButton*, int>> codes;
    for (int code : buttons) {
        // All the buttons get the same neutral role, so Qt treats none as accept or reject. What a
        // button means comes only from its pairing with a code in the list.
        QPushButton* button = dialog.addButton(QString::fromLatin1(ButtonText(code)), QMessageBox::ActionRole);
        codes.emplace_back(button, code);
        if (code == defaultCode)
            dialog.setDefaultButton(button);
    }
    dialog.exec();
    // After Escape or the close button no clicked button matches, and Answer decides. If that is 0
    // too, the dialog ended some other way and the harmless answer stands in.
    for (const auto& [button, code] : codes)
        if (button == dialog.clickedButton())
            return code;
    return dialog.Answer != 0 ? dialog.Answer : HarmlessAnswer(box.Style);
}

namespace {

bool NobodyToAsk()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

} // namespace

BoxResponder SetBoxResponder(BoxResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

std::vector<int> BoxButtons(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int BoxDefaultButton(UINT style)
{
    const std::vector<int> buttons = BoxButtons(style);
    std::size_t index = 0;
    switch (style & MB_DEFMASK) {
    case MB_DEFBUTTON2: index = 1; break;
    case MB_DEFBUTTON3: index = 2; break;
    default: break;
    }
    // A default beyond the last button falls back to the first. MB_YESNO with MB_DEFBUTTON2 gives
    // index 1, IDNO; with MB_DEFBUTTON3 it gives index 2 of two buttons, hence IDYES.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int BoxEscapeAnswer(UINT style)
{
    const std::vector<int> buttons = BoxButtons(style);
    if (Has(buttons, IDCANCEL))
        return IDCANCEL;
    if (buttons.size() == 1 && buttons.front() == IDOK)
        return IDOK;
    // Reached by Yes/No and Abort/Retry/Ignore, which have no Cancel. The 0 cannot be confused
    // with a button, since callers test for it as "no answer".
    return 0;
}

int HarmlessAnswer(UINT style)
{
    if (const int escape = BoxEscapeAnswer(style))
        return escape;
    const std::vector<int> buttons = BoxButtons(style);
    // Yes/No gives IDNO; Abort/Retry/Ignore has neither an Escape answer nor No and gives IDABORT.
    return Has(buttons, IDNO) ? IDNO : buttons.front();
}

// ---- ScriptedBoxes -----------------------------------------------------------

ScriptedBoxes::ScriptedBoxes(FailureSink onFailure) : Sink(std::move(onFailure))
{
    // The lambda holds this, so the object must stay at its address while installed; the deleted
    // copy operations ensure that.
    Previous = SetBoxResponder([this](const BoxCall& box) { return Answer(box); });
}

ScriptedBoxes::~ScriptedBoxes()
{
    // The earlier responder returns before anything is reported, so a box raised by the sink no
    // longer reaches this object. Nested scripts must be destroyed in reverse order of creation
    // for the right responder to come back.
    SetBoxResponder(std::move(Previous));
    if (Remaining() != 0) {
        string message = text::Format("%zu expected message box(es) never shown; the first expected answer %d",
                                      Remaining(), Script[Next].Answer);
        if (!Script[Next].TextPart.empty())
            message += " to a box showing \"" + Script[Next].TextPart + "\"";
        Fail(message);
    }
}

ScriptedBoxes& ScriptedBoxes::Expect(int answer, string textPart)
{
    Script.push_back({answer, std::move(textPart)});
    return *this;
}

int ScriptedBoxes::Answer(const BoxCall& box)
{
    // Recorded before any check, so Shown also includes boxes that turn out to be failures.
    Boxes.push_back(box);
    const string shown = "\"" + box.Text + "\" (caption \"" + box.Caption + "\", style " +
                         text::Format("0x%X", box.Style) + ")";
    if (Next >= Script.size()) {
        Fail("unexpected message box " + shown);
        return HarmlessAnswer(box.Style);
    }
    // The expectation is used up even if a check below fails, so one wrong box does not shift the
    // answers meant for those after it.
    const Expectation& expected = Script[Next++];
    if (!expected.TextPart.empty() && box.Text.find(expected.TextPart) == string::npos) {
        Fail("message box " + shown + " does not show the expected \"" + expected.TextPart + "\"");
        return HarmlessAnswer(box.Style);
    }
    // The code must be among the buttons of this style: expecting IDYES from an MB_OKCANCEL box
    // fails and yields IDCANCEL.
    if (!Has(BoxButtons(box.Style), expected.Answer)) {
        Fail(text::Format("answer %d is no button of message box ", expected.Answer) + shown);
        return HarmlessAnswer(box.Style);
    }
    return expected.Answer;
}

void ScriptedBoxes::Fail(const string& message)
{
    // Kept in the list even without a sink, so Failures can be read afterwards.
    Problems.push_back(message);
    if (Sink)
        Sink(message);
}

} // namespace win

int MessageBox(HWND owner, const char* text, const char* caption, UINT style)
{
    win::BoxCall box;
    box.Owner = owner;
    box.Text = text ? text : "";
    box.Caption = caption ? caption : "Error";
    box.Style = style;
    // A copy: a responder may replace itself while it answers.
    if (const win::BoxResponder responder = win::Responder())
        return responder(box);
    // Comes after the responder, so scripted boxes work without an application; a real Qt box
    // needs one.
    if (!QGuiApplication::instance())
        return 0;
    if (win::NobodyToAsk()) {
        const int answer = win::HarmlessAnswer(style);
        std::fprintf(stderr, "message box with nobody to answer it, answered %d: %s: %s\n", answer,
                     box.Caption.c_str(), box.Text.c_str());
        return answer;
    }
    return win::ShowPlatformBox(box);
}
