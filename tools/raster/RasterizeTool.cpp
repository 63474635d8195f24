/*
 * Keeps a source graphic, its rasterized preview and the rasterize bar in step. Start takes the
 * editor's current part, OnToolCreated hands it to the bar, and a later selection message replaces
 * it in both places. The bar does the work when Process calls its OnApply, and gives bitmaps back
 * through SetPreview, which OnPaint draws. The destructor clears the bar's link and the file-wide
 * pointer only where they still name this tool.
 */
#include "tools/raster/RasterizeTool.h"

#include "bitmaps/Color6.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "ui/propbars/bitmap/RasterizePropBar.h"

namespace {

constexpr UINT kMsgSelected = 2083;  // a graphic became current
constexpr UINT kMsgQuery = 7;

CRasterizeTool* g_rasterizeTool = nullptr;

}  // namespace

CRasterizeTool* CRasterizeTool::GetRunning() { return g_rasterizeTool; }

CRasterizeTool::~CRasterizeTool() {
  if (CRasterizePropBar* bar = GetRasterizePropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_rasterizeTool == this) g_rasterizeTool = nullptr;
}

void CRasterizeTool::Start(CLayoutEditor* editor) {
  editor_ = editor;
  m_ToolId = static_cast<int>(kCmdRasterizeTool);
  m_PropBarId = kRasterizePropBarShowId;
  source_ = editor ? editor->GetCurPart() : nullptr;
  SetGraphic(source_);
  if (source_) DrawSelectionHandles(source_, editor, 0, true);
  g_rasterizeTool = this;
}

void CRasterizeTool::OnToolCreated() {
  CEditTool::OnToolCreated();
  if (editor_) editor_->ActivatePropBar(kRasterizePropBarShowId, 1, false);
  if (CRasterizePropBar* bar = GetRasterizePropBar()) {
    bar->SetTool(this, true);
    if (!bar->AreItemsBuilt()) bar->CreateItems();
    bar->SetObject(source_, true);
  }
}

void CRasterizeTool::OnPaint() {
  // Nothing is drawn until a preview has been set, or after TakePreview has emptied the pointer.
  if (source_ && preview_) preview_->Refresh(0);
}

int CRasterizeTool::Process(UINT) {
  // Only a bar still tied to this tool is asked to apply; the answer is 1 either way.
  if (CRasterizePropBar* bar = GetRasterizePropBar(); bar && bar->GetTool() == this)
    bar->OnApply();
  return 1;
}

void CRasterizeTool::SetPreview(CGraphic* preview) {
  // The old preview gets its Delete call before reset frees it. The tool owns the new pointer from
  // here on, so it must not be the one already held.
  if (preview_) preview_->Delete();
  preview_.reset(preview);
  if (editor_) editor_->DBUpdate(DE_DRAWSCROLLBARS, nullptr);
}

LRESULT CRasterizeTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMsgSelected: {
      auto* graphic = reinterpret_cast<CBaseGraphic*>(lParam);
      // The editor has made the graphic current already: selecting it
      // again would send this message back.
      m_pGraphic = graphic;
      m_pPart = source_ = CBaseGraphic::GetAsPartSafe(graphic);
      if (editor_ && editor_->GetCurrentObject() != graphic) editor_->SwapCurrentObject(graphic);
      if (CRasterizePropBar* bar = GetRasterizePropBar(); bar && bar->GetTool() == this)
        bar->SetObject(graphic, true);
      return 1;
    }
    case kToolMsgColorPicked:
      // A picked colour is the bar's background colour, not the
      // selection's (0: the tool took it).
      if (CRasterizePropBar* bar = GetRasterizePropBar(); bar && lParam)
        bar->SetBackground(*reinterpret_cast<const CColor6*>(lParam));
      return 0;
    case kMsgQuery:
      return 1;
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

LRESULT RasterizeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* layout = dynamic_cast<CLayoutEditor*>(editor);
    // A layout without a current part is accepted: Start then leaves source_ null and draws no
    // handles, and a selection message can supply the graphic later.
    if (!layout) return 0;
    auto* made = new CRasterizeTool();
    made->Init(editor);
    made->Start(layout);
    return reinterpret_cast<LRESULT>(made);
  }
  if (message == WM_DESTROY) {
    // Read before the dispatch, because the tool no longer exists when the redraw is requested.
    CGraphicsEditor* owner = tool ? tool->GetEditor() : nullptr;
    const LRESULT answer = DispatchToTool<CRasterizeTool>(tool, message, wParam, lParam);
    if (owner) owner->DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return answer;
  }
  return DispatchToTool<CRasterizeTool>(tool, message, wParam, lParam);
}

void InstallRasterizeTool() { SetLayoutToolFactory(kCmdRasterizeTool, &RasterizeToolProc); }
