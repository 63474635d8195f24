/*
 * Keeps one grid of steps, columns, rows and total in agreement between the bar's boxes and the
 * mouse. A box edit enters through OnCommand, which reads the whole grid from the bar, recomputes
 * the count that depends on the edit, writes the bar back and previews. A drag runs from PressAt
 * through DragTo to ReleaseAt and uses the same write-back and preview. Bind has to come first,
 * because a press is ignored without an editor and an object, and drags are measured from the
 * start_ it stores.
 */
#include "tools/copies/CopyGridTool.h"

#include <algorithm>
#include <cmath>

#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "ui/propbars/PropBar.h"

namespace {

constexpr UINT kEditChange = 0x300;
constexpr float kHandlePixels = 5;

// The casts keep the sign: with the mouse captured, a point left of or above the window is
// negative, and an x of -1 would otherwise read as 65535.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// Rounds up for a >= 0: 10 items in 4 rows give (10 + 3) / 4 = 3 columns. With no rows it returns
// a itself instead of dividing by zero.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

}  // namespace

void CCopyGridTool::Bind(CPartEditor* editor) {
  parts_ = editor;
  object_ = editor ? editor->GetCurrentObject() : nullptr;
  start_ = object_ ? object_->GetRotatedBounds() : FRECT();
}

void CCopyGridTool::ReadGrid() {
  CPropBar* bar = Bar();
  if (!bar || !bar->AreItemsBuilt()) return;
  stepX_ = bar->GetItemValue(kGridStepX, 0, 0);
  stepY_ = bar->GetItemValue(kGridStepY, 0, 0);
  columns_ = std::max(0, bar->GetItemInt(kGridColumns));
  rows_ = std::max(0, bar->GetItemInt(kGridRows));
  total_ = std::max(0, bar->GetItemInt(kGridTotal));
}

void CCopyGridTool::ShowGrid() {
  CPropBar* bar = Bar();
  if (!bar || !bar->AreItemsBuilt()) return;
  // Changes the boxes report while they are being filled must not recompute a half-written grid;
  // OnCommand passes them on while filling_ or the bar's counter is set.
  filling_ = true;
  ++bar->m_nUpdating;
  bar->SetItemCheck(kGridFixedTotal, fixedTotal_);
  bar->ShowItemValue(kGridTotal, static_cast<float>(total_), 1, 0, 0, 0);
  bar->ShowItemValue(kGridStepX, stepX_, 1, 0, 0, 0);
  bar->ShowItemValue(kGridStepY, stepY_, 1, 0, 0, 0);
  bar->ShowItemValue(kGridColumns, static_cast<float>(columns_), 1, 0, 0, 0);
  bar->ShowItemValue(kGridRows, static_cast<float>(rows_), 1, 0, 0, 0);
  --bar->m_nUpdating;
  filling_ = false;
  OnGridShown();
}

void CCopyGridTool::Preview() {
  Process(2);
  if (parts_) parts_->DBUpdate(kRedrawAll, nullptr);
}

int RunCopyGridToolCommand(CCopyGridTool& tool, CLayoutEditor& editor, UINT command) {
  tool.Init(&editor);
  return tool.OnCommand(MAKEWPARAM(command, kEditChange), 0) == 0 ? 1 : 0;
}

LRESULT CCopyGridTool::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  CPropBar* bar = Bar();
  // Stands before the guards below, so it takes any notification code. The check only decides
  // which count follows later edits; the grid itself stays as it is.
  if (id == kGridFixedTotal && bar) {
    fixedTotal_ = bar->IsItemChecked(kGridFixedTotal) != 0;
    return 0;
  }
  if (code != kEditChange || filling_ || !bar || !bar->AreItemsBuilt() || bar->m_nUpdating)
    return CEditTool::OnCommand(wParam, lParam);
  switch (id) {
    case kGridTotal:
      ReadGrid();
      columns_ = CeilDiv(total_, rows_);
      break;
    case kGridStepX:
    case kGridStepY:
    case kGridColumns:
    case kGridRows:
      ReadGrid();
      if (!fixedTotal_) total_ = columns_ * rows_;
      break;
    default:
      return CEditTool::OnCommand(wParam, lParam);
  }
  ShowGrid();
  Preview();
  return 0;
}

void CCopyGridTool::PressAt(const FPOINT& point, float tolerance) {
  dragging_ = true;
  // The x line is tested first, so it wins where the two lines cross.
  if (std::fabs(point.x - (start_.left + OriginStepX())) < tolerance)
    dragMode_ = 2;
  else if (std::fabs(point.y - (start_.bottom + OriginStepY())) < tolerance)
    dragMode_ = 1;
  else
    dragMode_ = 0;
}

void CCopyGridTool::DragStepLine(bool xLine, const FPOINT& point) {
  if (xLine)
    stepX_ = point.x - start_.left;
  else
    stepY_ = point.y - start_.bottom;
}

void CCopyGridTool::DragTo(const FPOINT& point) {
  if (!dragging_) return;
  if (dragMode_ != 0) {
    DragStepLine(dragMode_ == 2, point);
  } else {
    const float dx = OriginStepX(), dy = OriginStepY();
    const auto cells = [](float along, float step) {
      // A distance of 25 with a step of 10 gives floor(3.5) = 3 cells. A drag to the side away
      // from the step gives 1, as does a zero step.
      return step != 0 ? std::max(1, static_cast<int>(std::floor(along / step + 1))) : 1;
    };
    const int columns = cells(point.x - start_.left, dx);
    const int rows = cells(point.y - start_.bottom, dy);
    if (columns == columns_ && rows == rows_) return;
    TraceMsg("Drawing S/R (%d/%d, %d/%d)", columns_, rows_, columns, rows);
    rows_ = rows;
    if (fixedTotal_) {
      columns_ = CeilDiv(total_, rows_);
    } else {
      columns_ = columns;
      total_ = columns_ * rows_;
    }
  }
  // The order matters: Process reads the grid back from the bar, so boxes still holding the old
  // values would undo the drag.
  ShowGrid();
  Preview();
}

void CCopyGridTool::ReleaseAt() { dragging_ = false; }

LRESULT CCopyGridTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  if (!parts_ || !object_) return 0;
  const POINT at = PointOf(lParam);
  PressAt(parts_->WindowToReal(at.x, at.y), parts_->WindowToRealLength(kHandlePixels));
  if (HWND work = parts_->GetWorkWindow()) SetCapture(work);
  return 0;
}

LRESULT CCopyGridTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (!parts_ || !dragging_ || !(keys & MK_LBUTTON)) return 0;
  const POINT at = PointOf(lParam);
  DragTo(parts_->WindowToReal(at.x, at.y));
  return 0;
}

LRESULT CCopyGridTool::OnLButtonUp(WPARAM, LPARAM) {
  if (parts_ && parts_->GetWorkWindow() && GetCapture() == parts_->GetWorkWindow())
    ReleaseCapture();
  ReleaseAt();
  return 0;
}

LRESULT CCopyGridTool::OnChar(WPARAM key, LPARAM lParam) {
  if (CPropBar* bar = Bar(); bar && bar->FocusMnemonicControl(key)) return 0;
  return CEditTool::OnChar(key, lParam);
}

void CCopyGridTool::Cancel() {
  if (parts_) parts_->PostCommand(kCmdLayoutTool);
}
