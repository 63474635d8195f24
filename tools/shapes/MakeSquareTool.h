// CMakeSquareTool: the square drawn from its centre (command 192): the half
// side is the larger distance of the cursor from the centre on either
// axis; no snapping.
#pragma once

#include "tools/shapes/ShapeTool.h"

class CMakeSquareTool : public CShapeTool {
 public:
  explicit CMakeSquareTool(CPartEditor* editor);

  // The press point becomes the centre and the box is emptied.
  void PrepareAt(const FPOINT& press);
  bool TrackCursor(WPARAM flags, const FPOINT& cursor) override;
  void ShowShapeInfo() override;
  bool IsAspectFree() const override { return false; }
  bool BuildShape(float x, float y, float width, float height) override;

 private:
  FPOINT m_Centre;
  FRECT m_Box;
  float m_HalfSide = 0;
};

LRESULT MakeSquareToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam);
