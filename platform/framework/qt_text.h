// Conversions between the program's ANSI texts and colours and Qt's.
#pragma once

#include "platform/text/text.h"
#include "platform/win/types.h"

#include <QColor>
#include <QString>

#include <string_view>

namespace framework {

inline QString QtText(std::string_view ansi)
{
    return QString::fromStdString(text::Utf8FromAnsi(ansi));
}

// A character with no ANSI form becomes "?".
inline string AnsiText(const QString& s)
{
    string ansi;
    text::AnsiFromUtf8(s.toStdString(), ansi, '?');
    return ansi;
}

inline QColor QtColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace framework
