// CSaveScreenRectToBitmapTool, the developers' capture of a piece of the
// rendered layout: the user drags a rectangle over the layout editor's work
// window (a white outline drawn in NOT-XOR mode follows the mouse) and on
// release the pixels inside the outline, as the window shows them, become a
// new bitmap part of the layout, placed just right of the captured area with
// its top edge level with it, and selected; then "Save Image As" (23277) is
// posted so that the user can save the picture to a file.
//
// The pixels come from the window's own picture (CopyWindowPixels), never
// from a grab of the screen. A click without movement captures nothing and
// the tool stays.
//
// Ownership: SaveScreenRectToolFactory makes the tool on message 1 and
// deletes it on WM_DESTROY. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"

class CPartEditor;

// The command that starts the tool.
constexpr UINT kCmdSaveScreenRectangleToBitmap = 25278;
// The layout view's "Save Image As" command, posted after a capture.
constexpr UINT kCmdSaveImageAs = 23277;

class CSaveScreenRectToBitmapTool : public CEditTool {
 public:
  // Takes the editor, its current object as the tool's graphic (and part
  // when it is a part), clears the rectangle, shows cursor 404 and takes
  // the current object's selection marks off the screen. Answers 0.
  int Init(CGraphicsEditor* editor) override;

  const char* GetClassName() const override { return "CSaveScreenRectToBitmapTool"; }
  void OnPaint() override {}
  // Both corners to the point; the mouse captured for the work window.
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  // The cursor; with the left button down the outline follows the point.
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  // The capture (see the file head); every path answers 0.
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  // Gives the mouse back when a drag was under way.
  void OnDestroy() override;

  // The capture rectangle in window pixels: (left, top) where the drag
  // began, (right, bottom) following the mouse.
  const RECT& GetCaptureRect() const { return rect_; }

 private:
  CPartEditor* Parts() const;
  // The outline of the rectangle in NOT-XOR mode: a second drawing erases it.
  void ToggleOutline();

  RECT rect_{0, 0, 0, 0};
  bool captured_ = false;  // the mouse is captured for the work window
};

// The tool's message procedure: request 1 makes and initialises the tool
// (the result), any other request goes to the tool's window procedure.
LRESULT SaveScreenRectToolFactory(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                  WPARAM wParam, LPARAM lParam);
