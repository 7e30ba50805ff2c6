// Message boxes laid out as the platform's, and the scripted responder of
// tests.
#include "platform/win/message_box.h"

#include "platform/win/system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyle>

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

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Breaks a word wider than a whole line: each line takes as many characters
// as fit, at least one. What is left of the word is given back.
std::string_view BreakWord(std::string_view word, int width, const std::function<int(std::string_view)>& widthOf,
                           std::vector<string>& lines)
{
    while (widthOf(word) > width && word.size() > 1) {
        std::size_t fit = 1;
        while (fit < word.size() && widthOf(word.substr(0, fit + 1)) <= width)
            ++fit;
        lines.emplace_back(word.substr(0, fit));
        word.remove_prefix(fit);
    }
    return word;
}

// One paragraph (no line ends in it) into lines.
void BreakParagraph(std::string_view paragraph, int width, const std::function<int(std::string_view)>& widthOf,
                    std::vector<string>& lines)
{
    string line;
    bool first = true;   // the paragraph's leading blanks stay
    std::size_t at = 0;
    while (at < paragraph.size()) {
        const std::size_t blanksStart = at;
        while (at < paragraph.size() && IsBlank(paragraph[at]))
            ++at;
        const std::string_view blanks = paragraph.substr(blanksStart, at - blanksStart);
        const std::size_t wordStart = at;
        while (at < paragraph.size() && !IsBlank(paragraph[at]))
            ++at;
        std::string_view word = paragraph.substr(wordStart, at - wordStart);
        if (word.empty())
            break;   // blanks at the end are not shown
        const string candidate = line.empty() && !first ? string(word) : line + string(blanks) + string(word);
        first = false;
        if (widthOf(candidate) <= width) {
            line = candidate;
            continue;
        }
        if (!line.empty())
            lines.push_back(std::move(line));
        line = string(BreakWord(word, width, widthOf, lines));
    }
    lines.push_back(std::move(line));
}

QString FromAnsi(std::string_view s)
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

// The letter after a button text's "&", upper case; none for no "&".
QChar Mnemonic(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
}

QStyle::StandardPixmap IconOf(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
    case MB_ICONEXCLAMATION: return QStyle::SP_MessageBoxWarning;
    case MB_ICONASTERISK: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_CustomBase;
    }
}

constexpr int kIconSize = 32;

// The box's measures in its font, as the platform took them from the System
// font: Cx the average character width (from the letters' advances), Cy the
// line height.
struct BoxMetrics {
    explicit BoxMetrics(const QFontMetrics& fm)
        : Cx(std::max(1, (fm.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) +
                          26) / 52))
        , Cy(std::max(1, fm.height()))
    {
    }
    int MarginX() const { return 2 * Cx; }
    int MarginY() const { return Cy * 3 / 4; }
    int ButtonHeight() const { return Cy * 3 / 2 + 2; }
    int ButtonGap() const { return 2 * Cx; }

    int Cx;
    int Cy;
};

// A dialog laid out as the platform's box, on which Escape and the close
// button do only what the platform's box lets them do.
class PlatformBox : public QDialog {
public:
    PlatformBox(const BoxCall& box, const QFont& font);

    int Answer = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The width the box needs for the buttons; the buttons, made.
    int MakeButtons(const BoxMetrics& m, UINT style);
    void PlaceButtons(const BoxMetrics& m, int top, int boxWidth);
    void Choose(int code)
    {
        Answer = code;
        done(code);
    }

    int EscapeAnswer;
    int ButtonWidth = 0;
    std::vector<std::pair<QPushButton*, int>> Buttons;
};

PlatformBox::PlatformBox(const BoxCall& box, const QFont& font)
    : QDialog(box.Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint)
    , EscapeAnswer(BoxEscapeAnswer(box.Style))
{
    setWindowTitle(FromAnsi(box.Caption));
    setFont(font);
    const QFontMetrics fm(font);
    const BoxMetrics m(fm);

    // The text's lines: the box is at most 5/8 of the screen wide.
    const QStyle::StandardPixmap iconKind = IconOf(box.Style);
    const bool hasIcon = iconKind != QStyle::SP_CustomBase;
    const int iconColumn = hasIcon ? kIconSize + m.MarginX() : 0;
    const int textLimit = std::max(10 * m.Cx, GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - 2 * m.MarginX() - iconColumn);
    QStringList lines;
    int textWidth = 0;
    for (const string& line : BoxTextLines(box.Text, textLimit, [&fm](std::string_view piece) {
             return fm.horizontalAdvance(FromAnsi(piece));
         })) {
        lines.append(FromAnsi(line));
        textWidth = std::max(textWidth, fm.horizontalAdvance(lines.back()));
    }
    const int textHeight = static_cast<int>(lines.size()) * m.Cy;

    const int buttonsWidth = MakeButtons(m, box.Style);
    const int contentWidth = iconColumn + textWidth;
    const int captionWidth = fm.horizontalAdvance(windowTitle()) + 4 * m.Cy;
    const int boxWidth = std::max({contentWidth + 2 * m.MarginX(), buttonsWidth + 2 * m.MarginX(), captionWidth});

    // The icon and the text stand together in the middle; the shorter of
    // the two is centred on the other.
    const int left = (boxWidth - contentWidth) / 2;
    const int contentHeight = std::max(textHeight, hasIcon ? kIconSize : 0);
    if (hasIcon) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        icon->setPixmap(style()->standardIcon(iconKind, nullptr, this).pixmap(kIconSize, kIconSize));
        icon->setGeometry(left, m.MarginY() + (contentHeight - kIconSize) / 2, kIconSize, kIconSize);
    }
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("text"));
    label->setTextFormat(Qt::PlainText);
    label->setText(lines.join(QLatin1Char('\n')));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(left + iconColumn, m.MarginY() + (contentHeight - textHeight) / 2, textWidth, textHeight);

    const int buttonTop = m.MarginY() + contentHeight + m.MarginY();
    PlaceButtons(m, buttonTop, boxWidth);
    setFixedSize(boxWidth, buttonTop + m.ButtonHeight() + m.MarginY());
}

int PlatformBox::MakeButtons(const BoxMetrics& m, UINT style)
{
    const int defaultCode = BoxDefaultButton(style);
    int widest = 0;
    for (int code : BoxButtons(style)) {
        auto* button = new QPushButton(QString::fromLatin1(ButtonText(code)), this);
        button->setAutoDefault(true);
        QObject::connect(button, &QPushButton::clicked, this, [this, code] { Choose(code); });
        if (code == defaultCode) {
            button->setDefault(true);
            button->setFocus();
        }
        Buttons.emplace_back(button, code);
        widest = std::max(widest, button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&'))));
    }
    // All buttons as wide as the widest text needs, and never narrow.
    ButtonWidth = std::max(widest + 2 * m.Cx, 8 * m.Cx);
    const int count = static_cast<int>(Buttons.size());
    return count * ButtonWidth + (count - 1) * m.ButtonGap();
}

void PlatformBox::PlaceButtons(const BoxMetrics& m, int top, int boxWidth)
{
    const int count = static_cast<int>(Buttons.size());
    int x = (boxWidth - (count * ButtonWidth + (count - 1) * m.ButtonGap())) / 2;
    for (const auto& [button, code] : Buttons) {
        button->setGeometry(x, top, ButtonWidth, m.ButtonHeight());
        x += ButtonWidth + m.ButtonGap();
    }
}

void PlatformBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (EscapeAnswer != 0)
            Choose(EscapeAnswer);
        event->accept();
        return;
    }
    // A button's letter chooses it without Alt, as in the platform's boxes.
    const QString typed = event->text().toUpper();
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) && typed.size() == 1) {
        for (const auto& [button, code] : Buttons) {
            if (Mnemonic(button->text()) == typed[0]) {
                event->accept();
                Choose(code);
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void PlatformBox::closeEvent(QCloseEvent* event)
{
    if (EscapeAnswer == 0) {
        event->ignore();
        return;
    }
    event->accept();
    Choose(EscapeAnswer);
}

} // namespace

std::vector<string> BoxTextLines(std::string_view text, int width, const std::function<int(std::string_view)>& widthOf)
{
    std::vector<string> lines;
    std::size_t at = 0;
    for (;;) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        BreakParagraph(text.substr(at, end - at), width, widthOf, lines);
        if (end >= text.size())
            break;
        at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

int ShowPlatformBox(const BoxCall& box)
{
    // When the box goes, its owner (else the window active before it) takes
    // the keys back, as on the platform: a window manager that gives them
    // only to the window under the pointer (twm) leaves them to nobody.
    const QPointer<QWidget> back = box.Owner ? box.Owner->window() : QApplication::activeWindow();
    int answer = 0;
    {
        PlatformBox dialog(box, QApplication::font("QMessageBox"));
        dialog.exec();
        answer = dialog.Answer != 0 ? dialog.Answer : HarmlessAnswer(box.Style);
    }
    QWidget* active = QApplication::activeWindow();
    if (back && back->isVisible() && !back->isMinimized() && (!active || active == back))
        back->activateWindow();
    return answer;
}

std::unique_ptr<QDialog> MakePlatformBox(const BoxCall& box)
{
    return std::make_unique<PlatformBox>(box, QApplication::font("QMessageBox"));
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
