// CBitmapRotateTool, the tool that straightens a bitmap (command 24165,
// tool type 63): the user drags a reference line along something that
// should be level or upright, and a double-click, Enter or Apply turns the
// image so that the line becomes exactly horizontal (when it lies closer to
// horizontal) or vertical. The turn grows the image to hold the turned
// picture and is one undo step "Bitmap Rotate"; the graphic keeps its
// centre. While it runs the bar's BMPBAR_ROTATE bit is set.
//
// Ownership: RotateToolProc makes the tool on message 1 and deletes it on
// WM_DESTROY. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"

class CPartEditor;

constexpr UINT kCmdRotateBitmapTool = 24165;
constexpr int kRotateBitmapToolType = 63;

class CBitmapRotateTool : public CEditTool {
 public:
  void Start(CPartEditor* editor);

  const char* GetClassName() const override { return "CBitmapRotateTool"; }
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonDblClk(WPARAM keys, LPARAM lParam) override;
  void OnPaint() override { DrawLine(); }
  void Cancel() override;
  int Process(UINT flags) override;
  // The 10-pixel squares at both ends of the line, inverted.
  void DrawHandles() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The line in not-xor mode and its end squares; nothing without a line.
  void DrawLine();
  // The angle in degrees that the line makes with the nearer of the
  // horizontal and the vertical: for a line closer to horizontal the
  // direction from its left end to its right end, else the direction from
  // its upper end to its lower end plus a quarter turn, in [0, 360].
  static double ReferenceAngle(FPOINT a, FPOINT b);
  // Turns the image so that the line lies level or upright; ends the tool.
  void Rotate();
  void Apply() { Rotate(); }
  // Nothing to erase as the tool goes.
  void EraseOnEnd() {}

  void SetLine(const FPOINT& a, const FPOINT& b) {
    a_ = a;
    b_ = b;
  }
  const FPOINT& GetA() const { return a_; }
  const FPOINT& GetB() const { return b_; }

 private:
  bool HasLine() const { return a_.x != b_.x || a_.y != b_.y; }

  CPartEditor* parts_ = nullptr;
  FPOINT a_{0, 0};
  FPOINT b_{0, 0};
  FPOINT* dragged_ = nullptr;
};

LRESULT RotateToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                       LPARAM lParam);
