// Message boxes. Every box of the program goes through MessageBox, which
// shows a box laid out as the platform's, with its buttons and keys, or,
// while a responder is installed, asks the responder instead. ScriptedBoxes is the
// responder tests use: it answers from a list of expected boxes and records
// every box it sees.
#pragma once

#include "platform/text/text.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QDialog;

// ---- box styles -------------------------------------------------------------
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_TYPEMASK = 0x000F;

inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x00F0;

inline constexpr UINT MB_DEFBUTTON1 = 0x0000;
inline constexpr UINT MB_DEFBUTTON2 = 0x0100;
inline constexpr UINT MB_DEFBUTTON3 = 0x0200;
inline constexpr UINT MB_DEFMASK = 0x0F00;

inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;
inline constexpr UINT MB_NOFOCUS = 0x8000;

// Shows a box and returns the button chosen (IDOK ... IDNO), 0 on failure.
// Texts are ANSI; a null caption gives "Error", as on the platform. Without
// a responder and without a display that someone could answer (the
// offscreen platform), the box is written to standard error and answered as
// Escape would answer it, or with its first button.
int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

namespace win {

// One box as shown.
struct BoxCall {
    HWND Owner = nullptr;
    string Text;
    string Caption;
    UINT Style = 0;
};

// Answers boxes in place of a person; returns the button code.
using BoxResponder = std::function<int(const BoxCall&)>;

// Installs a responder (an empty one brings the real boxes back) and returns
// the one it replaces.
BoxResponder SetBoxResponder(BoxResponder responder);

// The Qt box itself, whatever the platform: what MessageBox shows when no
// responder is installed and someone can answer. Its font is the
// application's font for message boxes (QApplication::font("QMessageBox"),
// the System font once the look is set); its text is broken into lines by
// BoxTextLines, no wider than the box may be (5/8 of the screen), with the
// icon left of the text and the buttons centred below it. Escape and the
// close button do only what BoxEscapeAnswer says; Enter chooses the default
// button, a button's underlined letter chooses that button.
int ShowPlatformBox(const BoxCall& box);
// That box made and laid out but not shown, for a look at it.
std::unique_ptr<QDialog> MakePlatformBox(const BoxCall& box);

// The lines a box shows an ANSI text in, none wider than width as widthOf
// measures it. "\r\n", "\n" and "\r" end a line; otherwise a line ends at
// the blanks before the word that would pass the width (the blanks are not
// shown). Only a word wider than a whole line is broken inside, each of its
// lines filled before the next begins.
std::vector<string> BoxTextLines(std::string_view text, int width,
                                 const std::function<int(std::string_view)>& widthOf);

// The buttons of a box style, left to right.
std::vector<int> BoxButtons(UINT style);
// The button that has the focus when the box opens.
int BoxDefaultButton(UINT style);
// What Escape and the close button answer: IDCANCEL where the box has
// Cancel, IDOK for a lone OK button, 0 where they do nothing.
int BoxEscapeAnswer(UINT style);
// The answer that starts nothing: Escape's answer, else No, else the first
// button. Given to boxes nobody expected.
int HarmlessAnswer(UINT style);

// A responder with a script. Each box takes the next expected answer; an
// expectation may also name a part of the text the box must show. A box with
// no expectation left, a text that does not match, or an answer that is not
// one of the box's buttons is a failure: it is recorded, reported to the
// failure sink and answered with HarmlessAnswer, so nothing waits. The
// destructor reports expectations that no box took and restores the
// responder it replaced.
class ScriptedBoxes {
public:
    using FailureSink = std::function<void(const string& message)>;

    explicit ScriptedBoxes(FailureSink onFailure = {});
    ~ScriptedBoxes();
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    ScriptedBoxes& Expect(int answer, string textPart = {});

    const std::vector<BoxCall>& Shown() const { return Boxes; }
    const std::vector<string>& Failures() const { return Problems; }
    std::size_t Remaining() const { return Script.size() - Next; }

private:
    struct Expectation {
        int Answer;
        string TextPart;
    };

    int Answer(const BoxCall& box);
    void Fail(const string& message);

    FailureSink Sink;
    BoxResponder Previous;
    std::vector<Expectation> Script;
    std::size_t Next = 0;
    std::vector<BoxCall> Boxes;
    std::vector<string> Problems;
};

} // namespace win
