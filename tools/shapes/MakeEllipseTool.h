// CMakeEllipseTool: the ellipse drawn from a corner (command 145): a
// circle of the box's height whose graphic carries the horizontal stretch
// width / height; Ctrl makes it a circle named "Circle". No corner
// snapping.
#pragma once

#include "tools/shapes/ShapeTool.h"

class CMakeEllipseTool : public CShapeTool {
 public:
  explicit CMakeEllipseTool(CPartEditor* editor);

  // The corner box collapsed onto the press point.
  void PrepareAt(const FPOINT& press);
  bool TrackCursor(WPARAM flags, const FPOINT& cursor) override;
  bool AllowsCornerSnap() const override { return false; }
  bool IsAspectFree() const override { return !m_CircleConstraint; }
  bool BuildShape(float x, float y, float width, float height) override;

 private:
  FRECT m_Box;
  int m_CircleConstraint = 0;
};

LRESULT MakeEllipseToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam);
