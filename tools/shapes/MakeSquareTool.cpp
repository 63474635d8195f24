// CMakeSquareTool: the square about the press point.
#include "tools/shapes/MakeSquareTool.h"

#include <cmath>
#include <cstdio>

#include "core/Units.h"
#include "editor/PartEditor.h"
#include "platform/windows/WinMessages.h"
#include "tools/shapes/ShapeStrings.h"
#include "ui/controls/InfoBarCtrl.h"

// Draws a square that grows evenly about the point where the button went down. The tool procedure
// stores the press as the centre before the base class starts the shape; each drag move then
// reaches TrackCursor, which derives the box and passes it to BuildShape. The centre has to last
// for the whole drag, so PrepareAt must run before OnLButtonDown.
CMakeSquareTool::CMakeSquareTool(CPartEditor* editor)
    : CShapeTool(kShapeCursorBox, kCmdMakeSquare, "Square", kHintSquare, editor) {}

void CMakeSquareTool::PrepareAt(const FPOINT& press) {
  m_Centre = press;
  m_Box = FRECT();
  m_HalfSide = 0;
}

bool CMakeSquareTool::TrackCursor(WPARAM, const FPOINT& cursor) {
  const float dx = std::fabs(cursor.x - m_Centre.x);
  const float dy = std::fabs(cursor.y - m_Centre.y);
  // The larger distance wins, so the cursor lies on an edge: centre (10, 10) and cursor (13, 15)
  // give a half side of 5 and a box from (5, 5) to (15, 15).
  m_HalfSide = dy > dx ? dy : dx;
  m_Box.InitLBRT(m_Centre.x - m_HalfSide, m_Centre.y - m_HalfSide, m_Centre.x + m_HalfSide,
                 m_Centre.y + m_HalfSide);
  m_Size = FPOINT(2 * m_HalfSide, 2 * m_HalfSide);
  // A zero size builds nothing; false tells the caller that the view was not zoomed.
  if (m_Size.x == 0 || m_Size.y == 0) return false;
  return BuildShape(m_Box.left, m_Box.bottom, m_Size.x, m_Size.y);
}

void CMakeSquareTool::ShowShapeInfo() {
  char text[200];
  std::snprintf(text, sizeof text, "Square:   Center %s,%s   Size %s",
                FormatLength(m_Centre.x, 0, -1), FormatLength(m_Centre.y, 1, -1),
                FormatLength(m_Size.x, 2, -1));
  SetInfoBarField(nullptr, text);
}

bool CMakeSquareTool::BuildShape(float x, float y, float width, float height) {
  return BuildRectangle(x, y, width, height);
}

LRESULT MakeSquareToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  if (message == kToolMsgCreate)
    return reinterpret_cast<LRESULT>(new CMakeSquareTool(dynamic_cast<CPartEditor*>(editor)));
  auto* self = dynamic_cast<CMakeSquareTool*>(tool);
  if (self && message == WM_LBUTTONDOWN && self->Parts()) {
    self->PrepareAt(self->ToLayout(lParam));
    return self->OnLButtonDown(wParam, lParam);
  }
  return ShapeToolMessages(tool, message, wParam, lParam);
}
