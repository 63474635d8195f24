/*
 * Cuts a bitmap graphic down to a box dragged over it, as one undoable step. Start ties box_ to
 * the editor's current part; the mouse handlers then pass their points to it, and the property bar
 * shows its pixel size or sets it from typed values. A double-click or Process leads to Crop,
 * which turns the box into pixels and has the graphic's Blender do the cutting. Both Crop and
 * Cancel finish through EndTool.
 */
#include "editor/tools/BitmapCropTool.h"

#include <optional>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/tools/BitmapRotateTool.h"
#include "editor/tools/BitmapToolProc.h"
#include "editor/tools/DropperTool.h"
#include "editor/tools/FDMarqueTool.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "ui/propbars/bitmap/BitmapPropBar.h"

namespace {

// The casts to short keep the sign: a mouse dragged left of the window can report 0xFFF6, which
// must read as -10 and not 65526.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

// A null editor is accepted and leaves the box without a graphic. box_.editor is set again at the
// end, so that it holds whatever Reset and Attach do to it.
void CBitmapCropTool::Start(CPartEditor* editor) {
  parts_ = editor;
  box_.editor = editor;
  CGraphic* graphic = editor ? editor->GetCurPart() : nullptr;
  SetGraphic(graphic);
  m_ToolId = static_cast<int>(kCmdCropTool);
  m_Type = kCropToolType;
  if (CBitmapPropBar* bar = GetBitmapPropBar()) bar->SetToolMode(BMPBAR_CROP, true);
  box_.Reset();
  box_.Attach(graphic);
  box_.editor = editor;
}

// The callers read right and bottom of the result as pixel width and height, not as edges. With no
// graphic or no Blender all four are zero.
RECT CBitmapCropTool::MeasureCrop() const {
  CGraphic* g = box_.graphic;
  if (!g || !g->Blender) return RECT{0, 0, 0, 0};
  return g->Blender->GetCropPixelRect(box_.crop);
}

LRESULT CBitmapCropTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  return box_.OnButtonDown(keys, PointOf(lParam));
}

LRESULT CBitmapCropTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  // The box takes the move first, so that the property bar shows the size after it; the bar is
  // only updated during a drag.
  const LRESULT answer = box_.OnMouseMove(keys, PointOf(lParam));
  if (box_.dragMode != CCropBox::kNone)
    if (CBitmapPropBar* bar = GetBitmapPropBar()) {
      const RECT pixels = MeasureCrop();
      bar->SetItemValue(kBmpPixelWidth, static_cast<DWORD>(pixels.right), 0);
      bar->SetItemValue(kBmpPixelHeight, static_cast<DWORD>(pixels.bottom), 0);
    }
  return answer;
}

LRESULT CBitmapCropTool::OnLButtonUp(WPARAM keys, LPARAM lParam) {
  // Read before the release is handled, so that it tells the state during the drag, whatever the
  // release changes.
  const bool extracting = parts_ && parts_->m_pDirEditOp;
  const LRESULT answer = box_.OnButtonUp(keys, PointOf(lParam));
  // The extracted copy is the editor's part now; the tool ends.
  if (extracting) box_.graphic = nullptr;
  return answer;
}

LRESULT CBitmapCropTool::OnLButtonDblClk(WPARAM, LPARAM) {
  Crop();
  return 0;
}

void CBitmapCropTool::OnPaint() {
  if (box_.graphic) box_.Draw();
}

void CBitmapCropTool::DrawHandles() {
  CBitmapPropBar* bar = GetBitmapPropBar();
  CGraphic* g = box_.graphic;
  if (bar && g && bar->TestToolMode(BMPBAR_PXSIZE)) {
    CImageProcessor* processor = GetImageProcessor();
    const float w = g->GetWidth();
    const float h = g->GetHeight();
    const int iw = processor->GetImageWidth(g);
    const int ih = processor->GetImageHeight(g);
    // iw / w is pixels per layout unit. An image 600 pixels wide on a graphic 3 units wide has
    // 200, so a typed width of 100 puts the right edge 0.5 after the left. Width keeps the left
    // edge and height keeps the top, with y growing upwards; the tests on size avoid dividing by
    // zero.
    if (bar->TestToolMode(BMPBAR_PXWIDTH) && iw > 0 && w != 0)
      box_.crop.right = box_.crop.left + bar->m_nTypedPixelWidth / (iw / w);
    else if (bar->TestToolMode(BMPBAR_PXHEIGHT) && ih > 0 && h != 0)
      box_.crop.bottom = box_.crop.top - bar->m_nTypedPixelHeight / (ih / h);
  }
  box_.Draw();
}

void CBitmapCropTool::Cancel() {
  if (box_.graphic && box_.graphic->Blender) box_.graphic->Blender->InvalidateAndUpdate();
  // Marks the box as gone, so that EraseOnEnd does not draw it once more.
  box_.shown = false;
  EndTool();
}

int CBitmapCropTool::Process(UINT flags) {
  // Bit 4 alone decides: flags of 4 or 5 cancel, 0 or 1 crop.
  if (flags & 4)
    Cancel();
  else
    Crop();
  return 0;
}

void CBitmapCropTool::Crop() {
  CGraphic* g = box_.graphic;
  if (!g || !g->Blender || !g->Blender->GetLeadBitmap()) {
    EndTool();
    return;
  }
  box_.Draw();
  CBlender* b = g->Blender;
  // An empty box crops nothing: a crop of no width or height is refused.
  const RECT pixels = b->GetCropPixelRect(box_.crop);
  // Refused before any action exists, so an empty box leaves no undo step.
  if (pixels.right <= 0 || pixels.bottom <= 0) {
    box_.Attach(g);
    EndTool();
    return;
  }
  const bool surfaceMode = IsSurfaceMode();
  // The optional opens an undo group in surface mode only; elsewhere the single action is the
  // whole step.
  std::optional<CActionGroupScope> group;
  if (surfaceMode) {
    b->InvalidateAndUpdate();
    group.emplace("Crop", __LINE__, __FILE__);
  }
  // Takes the graphic's state before rotation and slant are worked into the pixels, so that undo
  // brings these back along with the uncut bitmap.
  auto* action = new COVDeepAction("Crop", g, false, 0, __LINE__, __FILE__);
  if (!surfaceMode) b->InvalidateAndUpdate();
  if (g->Rotation != 0 || g->Italic != 0) {
    // The box lies over the turned bounds: the turn goes into the pixels
    // first, which keeps those bounds.
    g->CommitImageRotateSlant(false, true);
  }
  b->CropBitmap(box_.crop, false);
  g->Flags3 |= PF3_DONTREIMPORT;
  // The cached rendering of the uncut bitmap goes.
  g->FreeGraphicRasterCache();
  g->MarkRasterChanged(1);
  b->InvalidateAndUpdate();
  // Committed only when every change to the graphic is done, and before the group is stopped, so
  // that it belongs to that group.
  action->Commit();
  if (group) group->Stop(__LINE__, __FILE__);
  // The redraw took the box off the screen.
  box_.Attach(g);
  box_.shown = false;
  if (parts_)
    if (HWND work = parts_->GetWorkWindow()) SetFocus(work);
  EndTool();
}

LRESULT CBitmapCropTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return BitmapToolWindowProc(*this, message, wParam, lParam);
}

// Cancel and a finished crop have already cleared shown, so this acts only when the tool ends some
// other way with the box still on the screen.
void CBitmapCropTool::EraseOnEnd() {
  // The box erased as the tool goes, when it still shows.
  if (box_.graphic && box_.shown) box_.Draw();
}

LRESULT CropToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                     LPARAM lParam) {
  return BitmapToolProc<CBitmapCropTool>(tool, editor, message, wParam, lParam, BMPBAR_CROP);
}

// Ties each bitmap tool command to the procedure that serves it; CropToolProc is handed to the
// layout's command chain here.
void InstallBitmapTools() {
  SetLayoutToolFactory(kCmdCropTool, &CropToolProc);
  SetLayoutToolFactory(kCmdRotateBitmapTool, &RotateToolProc);
  SetLayoutToolFactory(kCmdDropperTool, &DropperToolProc);
  SetLayoutToolFactory(kCmdFontDivinor, &FDMarqueToolProc);
}
