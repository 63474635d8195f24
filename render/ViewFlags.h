// The view flags of a part editor: what its view shows and how. The editor
// keeps them; drawing reads them through the editor link or the graphic
// host (`GetViewFlags`).
#pragma once

#include "platform/windows/WinTypes.h"

constexpr WORD kViewShowLoopDir = 0x1;
constexpr WORD kViewShowColors = 0x2;  // filled drawing
constexpr WORD kViewStopPaint = 0x8;   // set to break a paint pass
constexpr WORD kViewAutoSquare = 0x10;
constexpr WORD kViewShowGuides = 0x20;
constexpr WORD kViewShowNodeMarkers = 0x40;
constexpr WORD kViewLayoutShown = 0x80;  // cleared by DeleteAllData
constexpr WORD kViewShowStrokes = 0x100;
