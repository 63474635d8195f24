// CMakeRectTool: the rectangle tool (command 144). The box runs from the
// press to the cursor; Ctrl makes it a square whose side follows the
// vertical distance, Shift (in inches) truncates the sides to whole inches
// and turns corner snapping off.
#pragma once

#include "tools/shapes/ShapeTool.h"

class CMakeRectTool : public CShapeTool {
 public:
  explicit CMakeRectTool(CPartEditor* editor);
  CMakeRectTool(int cursorId, int toolId, const char* name, int hintId, CPartEditor* editor)
      : CShapeTool(cursorId, toolId, name, hintId, editor) {}

  bool TrackCursor(WPARAM flags, const FPOINT& cursor) override;
  void ShowShapeInfo() override;
  bool IsAspectFree() const override { return !m_SquareConstraint; }
  bool BuildShape(float x, float y, float width, float height) override;

 protected:
  int m_SquareConstraint = 0;
};

LRESULT MakeRectToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam);
