// System and program cursors over Qt's override cursor.
#include "platform/win/cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <map>

// Keeps one table of system cursors and one of program cursors, and hands out pointers to their
// entries as handles. That relies on std::map, whose entries stay at their address when others are
// added. SetCursor records the current handle and passes a changed one to Show, which keeps at
// most one override cursor of its own on Qt's stack.
struct HCURSOR__ {
    UINT Id;
    bool System;
    QCursor Shape;
};

namespace {

std::map<UINT, HCURSOR__>& SystemCursors()
{
    static std::map<UINT, HCURSOR__> cursors = [] {
        std::map<UINT, HCURSOR__> made;
        const std::pair<UINT, Qt::CursorShape> shapes[] = {
            {IDC_ARROW, Qt::ArrowCursor},    {IDC_IBEAM, Qt::IBeamCursor},     {IDC_WAIT, Qt::WaitCursor},
            {IDC_CROSS, Qt::CrossCursor},    {IDC_UPARROW, Qt::UpArrowCursor}, {IDC_SIZEALL, Qt::SizeAllCursor},
            {IDC_NO, Qt::ForbiddenCursor},
        };
        for (const auto& [id, shape] : shapes)
            made.emplace(id, HCURSOR__{id, true, QCursor(shape)});
        return made;
    }();
    return cursors;
}

std::map<UINT, HCURSOR__>& ProgramCursors()
{
    static std::map<UINT, HCURSOR__> cursors;
    return cursors;
}

HCURSOR& Current()
{
    // Starting with the arrow means that setting the arrow first changes nothing and never reaches
    // Qt.
    static HCURSOR current = &SystemCursors().at(IDC_ARROW);
    return current;
}

bool& OverrideShown()
{
    static bool shown = false;
    return shown;
}

void Show(HCURSOR cursor)
{
    // Without an application nothing is shown, yet SetCursor still records the handle.
    if (!QGuiApplication::instance())
        return;
    // Both tests are needed: a program cursor registered as 32512 shares the arrow's number but
    // must still be shown as an override.
    const bool arrow = cursor && cursor->System && cursor->Id == IDC_ARROW;
    if (arrow) {
        if (OverrideShown())
            QGuiApplication::restoreOverrideCursor();
        OverrideShown() = false;
        return;
    }
    const QCursor shape = cursor ? cursor->Shape : QCursor(Qt::BlankCursor);
    // Qt stacks override cursors, so only the first is pushed and later ones replace it. Arrow,
    // wait, cross, arrow gives one set, one change and one restore.
    if (OverrideShown())
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
    OverrideShown() = true;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE instance, UINT id)
{
    auto& cursors = instance ? ProgramCursors() : SystemCursors();
    const auto found = cursors.find(id);
    return found == cursors.end() ? nullptr : &found->second;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = Current();
    if (cursor != previous)
        Show(cursor);
    Current() = cursor;
    return previous;
}

HCURSOR GetCursor()
{
    return Current();
}

BOOL DestroyCursor(HCURSOR cursor)
{
    return cursor ? TRUE : FALSE;
}

namespace win {

void RegisterCursor(UINT id, const QCursor& cursor)
{
    // Registering a number again overwrites the entry in place, so handles already loaded stay
    // valid and refer to the new shape.
    ProgramCursors().insert_or_assign(id, HCURSOR__{id, false, cursor});
}

UINT CursorId(HCURSOR cursor)
{
    return cursor ? cursor->Id : 0;
}

bool IsSystemCursor(HCURSOR cursor)
{
    return cursor && cursor->System;
}

const QCursor* CursorShape(HCURSOR cursor)
{
    return cursor ? &cursor->Shape : nullptr;
}

} // namespace win
