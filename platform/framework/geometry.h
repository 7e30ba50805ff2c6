// The framework's point, size and rectangle: the Windows records with
// constructors and the few operations the program uses.
#pragma once

#include "platform/win/types.h"

// Three value types add constructors, comparison and simple arithmetic to the plain Windows
// records, with no fields of their own. A TPoint and a TSize combine into a TRect, which stores
// edges, so its size is worked out on each call.
class TPoint : public POINT {
public:
    constexpr TPoint() = default;
    constexpr TPoint(int px, int py) { x = px; y = py; }
    bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
};

class TSize : public SIZE {
public:
    constexpr TSize() = default;
    constexpr TSize(int w, int h) { cx = w; cy = h; }
    bool operator==(const TSize& o) const { return cx == o.cx && cy == o.cy; }
};

class TRect : public RECT {
public:
    constexpr TRect() = default;
    constexpr TRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    constexpr TRect(const TPoint& origin, const TSize& extent)
    {
        left = origin.x;
        top = origin.y;
        right = origin.x + extent.cx;
        bottom = origin.y + extent.cy;
    }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    TSize Size() const { return TSize(Width(), Height()); }
    TPoint TopLeft() const { return TPoint(left, top); }
    bool IsEmpty() const { return left >= right || top >= bottom; }
    // The right and bottom edges lie outside: TRect(0, 0, 10, 10) contains (9, 9) but not (10, 9),
    // so rectangles that share an edge never both claim a point.
    bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    TRect OffsetBy(int dx, int dy) const { return TRect(left + dx, top + dy, right + dx, bottom + dy); }
    bool operator==(const TRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
