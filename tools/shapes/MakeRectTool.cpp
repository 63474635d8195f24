// CMakeRectTool: the rectangle from the press to the cursor.
#include "tools/shapes/MakeRectTool.h"

#include <cmath>
#include <string>

#include "core/Units.h"
#include "editor/PartEditor.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"
#include "tools/shapes/ShapeStrings.h"
#include "ui/controls/InfoBarCtrl.h"

// Draws a rectangle from the press to the cursor. Each move derives a signed size, applies the
// Ctrl and Shift constraints, lets the base class normalize and snap it, and then builds the
// outline.
CMakeRectTool::CMakeRectTool(CPartEditor* editor)
    : CShapeTool(kShapeCursorBox, kCmdMakeRect, "Rectangle", kHintRectangle, editor) {}

bool CMakeRectTool::TrackCursor(WPARAM flags, const FPOINT& cursor) {
  m_SquareConstraint = (flags & MK_CONTROL) ? 1 : 0;
  m_Size = FPOINT(cursor.x - m_Start.x, cursor.y - m_Start.y);
  // The width takes the height's length and keeps its own sign: a drag of (-3,2) becomes (-2,2).
  // This precedes the truncation, so a square stays square in whole inches.
  if (m_SquareConstraint) m_Size.x = std::copysign(std::fabs(m_Size.y), m_Size.x >= 0 ? 1.f : -1.f);
  // Whole inches toward zero; metric sizes stay as they are.
  if ((flags & MK_SHIFT) && !Globals.Metric) {
    // 3.7 becomes 3 and -3.7 becomes -3. A side under one inch becomes 0, and unless the snapping
    // changes that, nothing is built for this move.
    m_Size.x = std::trunc(m_Size.x);
    m_Size.y = std::trunc(m_Size.y);
  }
  FPOINT origin = m_Start;
  NormalizeAndSnap(origin, m_Size, cursor, flags);
  m_PrevCursor = cursor;
  if (m_Size.x == 0 || m_Size.y == 0) return false;
  return BuildShape(origin.x, origin.y, m_Size.x, m_Size.y);
}

void CMakeRectTool::ShowShapeInfo() {
  char text[200];
  std::snprintf(text, sizeof text, "Rectangle:   Width %s  Height %s", FormatLength(m_Size.x, 0, -1),
                FormatLength(m_Size.y, 1, -1));
  SetInfoBarField(nullptr, text);
}

bool CMakeRectTool::BuildShape(float x, float y, float width, float height) {
  return BuildRectangle(x, y, width, height);
}

LRESULT MakeRectToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  if (message == kToolMsgCreate)
    return reinterpret_cast<LRESULT>(new CMakeRectTool(dynamic_cast<CPartEditor*>(editor)));
  return ShapeToolMessages(tool, message, wParam, lParam);
}
