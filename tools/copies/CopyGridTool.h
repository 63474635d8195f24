// CCopyGridTool: what the quick copies and the step and repeat tools share:
// a grid of columns and rows with a total of items (the source included),
// steps between the items, the bar items that show them, and the mouse:
// the vertical line at the x step and the horizontal line at the y step
// (hit within 5 window pixels) move the steps, a drag elsewhere spans the
// grid. A typed total sets the columns (total / rows, rounded up); typed
// steps, columns or rows set the total (columns x rows) unless it is kept
// fixed. Every change previews at once.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"

class CLayoutEditor;
class CPartEditor;
class CPropBar;

// Bar items of both tools.
constexpr int kGridTotal = 20063;
constexpr int kGridStepX = 20065;
constexpr int kGridStepY = 20066;
constexpr int kGridColumns = 20069;
constexpr int kGridRows = 20070;
constexpr int kGridFixedTotal = 20075;
constexpr int kGridDone = 23366;

class CCopyGridTool : public CEditTool {
 public:
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // A letter focuses the bar control of that mnemonic.
  LRESULT OnChar(WPARAM key, LPARAM lParam) override;
  // Ends the tool (command 1117).
  void Cancel() override;

  // The mouse in layout units, as the handlers do it.
  void PressAt(const FPOINT& point, float tolerance);
  void DragTo(const FPOINT& point);
  void ReleaseAt();
  // Process 2 and an immediate repaint.
  void Preview();

  int GetDragMode() const { return dragMode_; }
  float StepX() const { return stepX_; }
  float StepY() const { return stepY_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int Total() const { return total_; }

 protected:
  // The bar of the tool, or null.
  virtual CPropBar* Bar() const = 0;
  // The distances between the items' origins (the steps unless a tool
  // reads them as gaps).
  virtual float OriginStepX() const { return stepX_; }
  virtual float OriginStepY() const { return stepY_; }
  // A step line dragged to the point.
  virtual void DragStepLine(bool xLine, const FPOINT& point);
  // After a change of the grid, before the preview.
  virtual void OnGridShown() {}

  void Bind(CPartEditor* editor);
  // The steps, columns, rows and total from the bar, and back.
  void ReadGrid();
  void ShowGrid();

  CPartEditor* parts_ = nullptr;
  CBaseGraphic* object_ = nullptr;
  FRECT start_;
  float stepX_ = 0, stepY_ = 0;
  int columns_ = 1, rows_ = 1, total_ = 1;
  bool fixedTotal_ = false;
  bool dragging_ = false;
  int dragMode_ = 0;  // 0 grid, 1 y-step line, 2 x-step line
  bool filling_ = false;
};

// The run of a copies tool's command hook (RunToolCommandHook's answer: 1
// when the tool took the command), the command coming as an edit box's
// change, as the bar's boxes send it. The tools pass every command on while
// their bar is missing, so their hooks' lists stand a bar in for the sweep
// when the program has none (HostPropBarUnseen).
int RunCopyGridToolCommand(CCopyGridTool& tool, CLayoutEditor& editor, UINT command);
