/*
 * Lets the user pick colours off the screen for the vectorize bar. The factory callback makes the
 * tool only when the current part is a bitmap graphic and no group; Start then gathers the
 * bitmap's border and distinct colours before it hands the tool to the bar. After that a click
 * reads the pixel under the mouse, offers it to the colour strip and refreshes the bar. OnDestroy
 * unties the tool from the bar and from the file-wide pointer.
 */
#include "editor/tools/VectorizePickTool.h"

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/vectorize/BitmapColors.h"
#include "bitmaps/vectorize/VectorizeSettings.h"
#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "ui/colour/VizColorPickCtrl.h"
#include "ui/propbars/bitmap/VectorizePropBar.h"

namespace {

constexpr unsigned kCursorVectorizePick = 23241;

CVectorizePickTool* g_pickTool = nullptr;

// Null for a null, invalid or blender-less graphic; a non-null result therefore also tells callers
// that the graphic's Blender may be used.
CLeadBitmap* BitmapOf(CGraphic* g) {
  return g && CGraphic::IsValidGraphic(g) && g->Blender ? g->Blender->GetLeadBitmap() : nullptr;
}

}  // namespace

CVectorizePickTool* GetVectorizePickTool() { return g_pickTool; }

CVectorizePickTool::~CVectorizePickTool() {
  // The comparison keeps a newer tool registered when an older one is deleted after it.
  if (g_pickTool == this) g_pickTool = nullptr;
}

void CVectorizePickTool::Start(CPartEditor* editor) {
  TraceMsg("CVectorizePickTool::Start");
  parts_ = editor;
  // Null when the editor is no layout editor; Cancel then ends the tool directly.
  layout_ = dynamic_cast<CLayoutEditor*>(editor);
  bitmapGraphic_ = editor ? editor->GetCurPart() : nullptr;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // The bitmap's selection marks, XOR drawings, are gone already: the edit
  // tool this tool takes over from drew them once more as it ended. Drawn
  // again here they would come back over the colours to pick.
  m_ToolId = static_cast<int>(kCmdVectorize);
  m_PropBarId = kVectorizePropBarShowId;
  m_HelpTopic = "c/IDH_COLORVECTORIZING";
  m_pPart = bitmapGraphic_;
  m_pGraphic = bitmapGraphic_;
  g_pickTool = this;
  ReadCVMerge();
  if (CLeadBitmap* bitmap = BitmapOf(bitmapGraphic_)) {
    // The flush has to precede PixelImageOf, which reads the bitmap; Cancel makes the LoadSurface
    // call.
    if (IsSurfaceMode()) bitmap->FlushSurface(false);
    bitmapGraphic_->Blender->Invalidate();
    const CPixelImage image = PixelImageOf(*bitmap);
    uniformBorder_ = ::GetUniformBorderColor(image);
    borderRatio_ = 0;
    dominantBorder_ = ::GetDominantBorderColor(image, &borderRatio_);
    distinctColors_ = CountDistinctColors(image);
    firstColors_ = FirstTwoColors(image);
  }
  m_hCursor = LoadResCursor(kCursorVectorizePick);
  if (editor) editor->ActivatePropBar(kVectorizePropBarShowId, 1, false);
  if (m_hCursor) SetCursor(m_hCursor);
  // Comes last, so the bar receives a tool whose colour figures are already set.
  if (CVectorizePropBar* bar = GetVectorizePropBar()) bar->SetTool(this, true);
}

// Reads what the window shows, not the bitmap's own pixels. GetPixel also answers CLR_INVALID
// outside the clipping region, so one value covers every failure.
COLORREF CVectorizePickTool::ScreenColorAt(int x, int y) const {
  if (!parts_) return CLR_INVALID;
  HDC dc = parts_->GetDeviceContext();
  return dc ? GetPixel(dc, x, y) : CLR_INVALID;
}

bool CVectorizePickTool::PickColor(COLORREF colour, bool beep) {
  // CLR_INVALID is 0xFFFFFFFF; cut to 24 bits it would pass for white, 0xFFFFFF.
  if (colour == CLR_INVALID || !strip_) return false;
  TraceMsg("CVectorizePickTool: picked 0x%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return strip_->AddColor(colour, beep);
}

LRESULT CVectorizePickTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  // The signed cast keeps points left of the client area negative: 0xFFFB becomes -5, not 65531.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  PickColor(ScreenColorAt(x, y), true);
  UpdatePropBar();
  return 0;
}

LRESULT CVectorizePickTool::OnMouseMove(WPARAM, LPARAM) {
  if (m_hCursor) SetCursor(m_hCursor);
  return 0;
}

void CVectorizePickTool::UpdatePropBar() {
  if (CVectorizePropBar* bar = GetVectorizePropBar(); bar && bar->GetTool() == this)
    bar->UpdateBar();
}

void CVectorizePickTool::Cancel() {
  if (CLeadBitmap* bitmap = BitmapOf(bitmapGraphic_); bitmap && IsSurfaceMode())
    bitmap->LoadSurface(false);
  if (layout_)
    layout_->PostLayoutToolCommand();
  else
    EndTool();
}

void CVectorizePickTool::OnDestroy() {
  if (BitmapOf(bitmapGraphic_)) bitmapGraphic_->Blender->InvalidateAndUpdate();
  // A bar that has meanwhile gone to another tool is left alone.
  if (CVectorizePropBar* bar = GetVectorizePropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_pickTool == this) g_pickTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT CVectorizePickTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
    // Answered without the base class, so a double click message picks no further colour.
    case WM_LBUTTONDBLCLK:
      return 1;
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

LRESULT VectorizeToolCallback(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                              LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    CGraphic* current = parts ? parts->GetCurPart() : nullptr;
    // BitmapOf also rejects a null part, so IsGroup is reached only with a valid graphic.
    if (!BitmapOf(current) || current->IsGroup()) return 0;
    auto* made = new CVectorizePickTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CVectorizePickTool>(tool, message, wParam, lParam);
}

void InstallVectorizeTool() { SetLayoutToolFactory(kCmdVectorize, &VectorizeToolCallback); }
