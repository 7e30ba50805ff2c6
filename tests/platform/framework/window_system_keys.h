// Keys as a person types them and the window system gives them to Qt: the
// modifiers' own key-downs first, then the key, then the releases, each
// press and release entering at the window with the focus (the shortcut map
// first, then the window, then its focus widget), each a fresh event built
// where the last one was, with the text an X keyboard gives.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Qt's entry for a key event of the window system, the one its test library
// drives windows with (declared as it does, without its default arguments).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autorepeat, ushort count);

namespace window_system_keys {

// The window of the focus widget, else the active window.
inline QWindow* FocusWindow()
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* top = focus ? focus->window() : QApplication::activeWindow();
    return top ? top->windowHandle() : nullptr;
}

// The text of a key with the modifiers held: a letter in its case, the
// control character with Ctrl, nothing for keys that type nothing.
inline QString TextOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const int letter = key - Qt::Key_A;
        if (modifiers & Qt::ControlModifier)
            return QString(QChar(static_cast<char16_t>(1 + letter)));
        const char16_t base = (modifiers & Qt::ShiftModifier) ? u'A' : u'a';
        return QString(QChar(static_cast<char16_t>(base + letter)));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(modifiers & Qt::ControlModifier))
        return QString(QChar(static_cast<char16_t>(u'0' + (key - Qt::Key_0))));
    if (key == Qt::Key_Space)
        return QStringLiteral(" ");
    if (key == Qt::Key_Delete)
        return QString(QChar(char16_t{0x7F}));
    if (key == Qt::Key_Backspace)
        return QString(QChar(char16_t{0x08}));
    return QString();
}

struct KeyStep {
    QEvent::Type Type;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
};

// The presses and releases of a key typed with modifiers held: Shift, Ctrl
// and Alt go down in that order, each reporting itself and those before it,
// and come up in the other order after the key, each reporting those still
// held.
inline std::vector<KeyStep> Chord(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const std::pair<Qt::KeyboardModifier, Qt::Key> kModifierKeys[] = {
        {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}};
    std::vector<KeyStep> steps;
    std::vector<std::pair<Qt::KeyboardModifier, Qt::Key>> held;
    Qt::KeyboardModifiers down;
    for (const auto& m : kModifierKeys) {
        if (!(modifiers & m.first))
            continue;
        down |= m.first;
        steps.push_back({QEvent::KeyPress, m.second, down, QString()});
        held.push_back(m);
    }
    const QString text = TextOf(key, modifiers);
    steps.push_back({QEvent::KeyPress, key, modifiers, text});
    steps.push_back({QEvent::KeyRelease, key, modifiers, text});
    for (auto m = held.rbegin(); m != held.rend(); ++m) {
        down &= ~Qt::KeyboardModifiers(m->first);
        steps.push_back({QEvent::KeyRelease, m->second, down, QString()});
    }
    return steps;
}

// Types a key through the window system into the window with the focus.
// A window that the key closes leaves the rest of its steps to none.
inline void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ASSERT_NE(FocusWindow(), nullptr) << "no window has the focus";
    for (const KeyStep& step : Chord(key, modifiers))
        if (QWindow* window = FocusWindow())
            qt_handleKeyEvent(window, step.Type, step.Key, step.Modifiers, step.Text, false, 1);
}

// A modifier's key pressed and released alone.
inline void TapModifier(Qt::Key key, Qt::KeyboardModifier flag)
{
    for (const bool press : {true, false})
        if (QWindow* window = FocusWindow())
            qt_handleKeyEvent(window, press ? QEvent::KeyPress : QEvent::KeyRelease, key,
                              press ? Qt::KeyboardModifiers(flag) : Qt::KeyboardModifiers(), QString(), false, 1);
}

} // namespace window_system_keys
