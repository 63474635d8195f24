// CMakeEllipseTool: the stretched circle in the corner box.
#include "tools/shapes/MakeEllipseTool.h"

#include <cmath>

#include "editor/PartEditor.h"
#include "platform/windows/WinMessages.h"
#include "tools/shapes/ShapeStrings.h"

// Draws an ellipse between the press corner and the cursor. The press collapses the box, each move
// shifts its right and top edges, and BuildShape makes a circle of the box's height that a
// horizontal scale stretches to the width.
CMakeEllipseTool::CMakeEllipseTool(CPartEditor* editor)
    : CShapeTool(kShapeCursorRound, kCmdMakeEllipse, "Ellipse", kHintEllipse, editor) {}

void CMakeEllipseTool::PrepareAt(const FPOINT& press) {
  m_Box.InitLBRT(press.x, press.y, press.x, press.y);
}

bool CMakeEllipseTool::TrackCursor(WPARAM flags, const FPOINT& cursor) {
  m_CircleConstraint = (flags & MK_CONTROL) ? 1 : 0;
  m_Box.right = cursor.x;
  m_Box.top = cursor.y;
  if (m_CircleConstraint) {
    if (m_pCreated) m_pCreated->SetName("Circle");
    const float height = std::fabs(m_Box.top - m_Box.bottom);
    // The width takes the height's length but keeps the side the pointer is on: left 2, bottom 1
    // and cursor (7,4) give height 3 and right 5.
    m_Box.right = m_Box.left + (m_Box.right - m_Box.left >= 0 ? height : -height);
  }
  FPOINT origin(m_Box.left, m_Box.bottom);
  m_Size = FPOINT(m_Box.right - m_Box.left, m_Box.top - m_Box.bottom);
  NormalizeAndSnap(origin, m_Size, cursor, flags);
  if (!HasExtent()) return false;
  const bool zoomed = BuildShape(origin.x, origin.y, m_Size.x, m_Size.y);
  // BuildShape leaves the bounds alone, so they are recalculated here, after the scale is set.
  if (m_pCreated) m_pCreated->RecalcBoundsDefault();
  return zoomed;
}

bool CMakeEllipseTool::BuildShape(float x, float y, float width, float height) {
  if (!m_pCreated) return false;
  m_pCreated->ClearVectorsAndCaches();
  m_pCreated->AddCircleLoop(height / 2, height / 2, height / 2);
  m_pCreated->Size.cx = width;
  m_pCreated->Size.cy = height;
  // Width 6 and height 3 give a circle of radius 1.5 stretched by 2. A zero height would divide by
  // zero and takes 1 instead.
  m_pCreated->xScale = m_CircleConstraint ? 1.0f : (height != 0 ? width / height : 1.0f);
  m_pCreated->SetOrigin(x, y);
  // The view follows without redrawing at once: the stretch changes on
  // every move.
  return FollowShape(false);
}

LRESULT MakeEllipseToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  if (message == kToolMsgCreate)
    return reinterpret_cast<LRESULT>(new CMakeEllipseTool(dynamic_cast<CPartEditor*>(editor)));
  auto* self = dynamic_cast<CMakeEllipseTool*>(tool);
  if (self && message == WM_LBUTTONDOWN && self->Parts()) {
    self->PrepareAt(self->ToLayout(lParam));
    return self->OnLButtonDown(wParam, lParam);
  }
  return ShapeToolMessages(tool, message, wParam, lParam);
}
