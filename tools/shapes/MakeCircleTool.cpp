// CMakeCircleTool: the circle about the press point, in whole pixels.
#include "tools/shapes/MakeCircleTool.h"

#include <cmath>

#include "editor/PartEditor.h"
#include "platform/windows/WinMessages.h"
#include "tools/shapes/ShapeStrings.h"

// Draws a circle about the press point. The message procedure stores the press as the centre
// before the base class handles the button; each move then measures a whole-pixel radius, turns
// its square into a layout box, snaps it and rebuilds the loop.
CMakeCircleTool::CMakeCircleTool(CPartEditor* editor)
    : CShapeTool(kShapeCursorRound, kCmdMakeCircle, "Circle", kHintCircle, editor) {}

void CMakeCircleTool::PrepareAt(const FPOINT& press) {
  m_Centre = press;
  m_RadiusPixels = 0;
}

bool CMakeCircleTool::TrackCursor(WPARAM flags, const FPOINT& cursor) {
  if (!m_pParts) return false;
  const POINT centre = m_pParts->RealToWindow(m_Centre);
  // The radius comes from the window cursor and not from the layout point: centre (100,100) and
  // cursor (103,104) give 5, and fractions are cut off.
  const double dx = static_cast<double>(m_LastCursor.x) - centre.x;
  const double dy = static_cast<double>(m_LastCursor.y) - centre.y;
  m_RadiusPixels = static_cast<int>(std::sqrt(dx * dx + dy * dy));
  m_PixelBox = RECT{centre.x - m_RadiusPixels, centre.y - m_RadiusPixels,
                    centre.x + m_RadiusPixels, centre.y + m_RadiusPixels};
  const FRECT box = m_pParts->WindowToRealRect(m_PixelBox);
  // Whichever way the vertical axis runs, the smaller edge becomes the origin and the size stays
  // positive.
  FPOINT origin(std::fmin(box.left, box.right), std::fmin(box.bottom, box.top));
  m_Size = FPOINT(std::fabs(box.right - box.left), std::fabs(box.top - box.bottom));
  NormalizeAndSnap(origin, m_Size, cursor, flags);
  if (!HasExtent()) return false;
  return BuildShape(origin.x, origin.y, m_Size.x, m_Size.y);
}

bool CMakeCircleTool::BuildShape(float x, float y, float width, float) {
  if (!m_pCreated) return false;
  m_pCreated->ClearVectorsAndCaches();
  // The centre lies one radius in from the own origin, so SetOrigin places the box's lower left
  // corner.
  m_pCreated->AddCircleLoop(width / 2, width / 2, width / 2);
  m_pCreated->SetOrigin(x, y);
  m_pCreated->RecalcBoundsDefault();
  return FollowShape(true);
}

LRESULT MakeCircleToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  if (message == kToolMsgCreate)
    return reinterpret_cast<LRESULT>(new CMakeCircleTool(dynamic_cast<CPartEditor*>(editor)));
  auto* self = dynamic_cast<CMakeCircleTool*>(tool);
  if (self && message == WM_LBUTTONDOWN && self->Parts()) {
    self->PrepareAt(self->ToLayout(lParam));
    return self->OnLButtonDown(wParam, lParam);
  }
  return ShapeToolMessages(tool, message, wParam, lParam);
}
