// CBitmapCropTool, the crop tool (command 23077, tool type 29) on the bitmap
// graphic that is the layout editor's current part: the user drags, moves
// or resizes a crop box (CCropBox) over the bitmap, or types its pixel size
// in the bitmap bar; a double-click, Enter or Apply crops to the box, as
// one undo step "Crop", and the tool ends. While it runs the bar's
// BMPBAR_CROP bit is set.
//
// Ownership: CropToolProc makes the tool on message 1 and deletes it on
// WM_DESTROY. User-interface thread only.
#pragma once

#include "editor/tools/CropBox.h"
#include "editor/tools/EditTool.h"

class CPartEditor;

constexpr UINT kCmdCropTool = 23077;
constexpr int kCropToolType = 29;

class CBitmapCropTool : public CEditTool {
 public:
  // The editor's current part becomes the tool's graphic; the bar hears
  // that the crop tool runs and the box covers the bitmap.
  void Start(CPartEditor* editor);

  const char* GetClassName() const override { return "CBitmapCropTool"; }
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonDblClk(WPARAM keys, LPARAM lParam) override;
  void OnPaint() override;
  // The graphic's blend redrawn, then the tool ends.
  void Cancel() override;
  // Bit 4 cancels, anything else crops; 0.
  int Process(UINT flags) override;
  // With a typed pixel size pending in the bar the box takes it (its right
  // edge from a width, its bottom edge from a height), then the box.
  void DrawHandles() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Crops the bitmap to the box as one undo step and ends the tool.
  void Crop();
  void Apply() { Crop(); }
  // Erases the box as the tool goes (its window's destruction).
  void EraseOnEnd();
  // The box's pixel size as the crop would make it.
  RECT MeasureCrop() const;

  CCropBox& GetBox() { return box_; }
  CGraphic* GetCropped() const { return box_.graphic; }

 private:
  CPartEditor* parts_ = nullptr;
  CCropBox box_;
};

LRESULT CropToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                     LPARAM lParam);

// Registers the crop, rotate and colour-picker tools with the layout
// editor's tool commands.
void InstallBitmapTools();
