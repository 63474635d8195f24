// The rectangle operations of the system's user interface over RECT, with
// its rules: a rectangle is empty when its right is not beyond its left or
// its bottom not below its top, and the unions and intersections ignore or
// answer empty rectangles accordingly.
#pragma once

#include "platform/windows/WinTypes.h"

BOOL IsRectEmpty(const RECT* rect);
// The smallest rectangle holding both; an empty source adds nothing. FALSE
// (and an all-zero result) when both are empty.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
// The overlap; FALSE (and an all-zero result) when there is none.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
// Grows by dx on the left and right, dy on the top and bottom (negative
// shrinks).
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL OffsetRect(RECT* rect, int dx, int dy);
