// CMakeCircleTool: the circle drawn from its centre (command 193). The
// radius moves in whole window pixels, so the same drag gives another
// layout radius at another zoom; the circle's box snaps at its corners.
#pragma once

#include "tools/shapes/ShapeTool.h"

class CMakeCircleTool : public CShapeTool {
 public:
  explicit CMakeCircleTool(CPartEditor* editor);

  void PrepareAt(const FPOINT& press);
  bool TrackCursor(WPARAM flags, const FPOINT& cursor) override;
  bool IsAspectFree() const override { return false; }
  bool BuildShape(float x, float y, float width, float height) override;

 private:
  FPOINT m_Centre;
  int m_RadiusPixels = 0;
  RECT m_PixelBox{0, 0, 0, 0};
};

LRESULT MakeCircleToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam);
