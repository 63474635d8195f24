/*
 * Connects the quick vectorize bar to the current bitmap graphic for as long as the tool runs. The
 * window procedure tests the current part, then runs Init and Start before handing the tool back;
 * OnToolCreated ties the bar to the tool and passes it the source. A file-wide pointer names the
 * running tool, and the destructor undoes both ties.
 */
#include "tools/raster/QuickVectorizeTool.h"

#include "bitmaps/blends/Blender.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "ui/propbars/bitmap/QuickVectorizePropBar.h"

namespace {

CQuickVectorizeTool* g_quickVectorizeTool = nullptr;

}  // namespace

CQuickVectorizeTool* CQuickVectorizeTool::GetRunning() { return g_quickVectorizeTool; }

CQuickVectorizeTool::~CQuickVectorizeTool() {
  if (CQuickVectorizePropBar* bar = GetQuickVectorizePropBar()) {
    // Leaving the tool without Done: the preview goes.
    bar->RemovePreview();
    // The bar is released only if it still points here; a tool that has taken it over keeps it.
    if (bar->GetTool() == this) bar->SetTool(nullptr, false);
  }
  if (g_quickVectorizeTool == this) g_quickVectorizeTool = nullptr;
}

void CQuickVectorizeTool::Start(CLayoutEditor* editor) {
  editor_ = editor;
  m_ToolId = static_cast<int>(kCmdQuickVectorize);
  m_PropBarId = kQuickVectorizePropBarShowId;
  source_ = editor ? editor->GetCurPart() : nullptr;
  SetGraphic(source_);
  if (source_) DrawSelectionHandles(source_, editor, 0, true);
  g_quickVectorizeTool = this;
}

void CQuickVectorizeTool::OnToolCreated() {
  CEditTool::OnToolCreated();
  if (editor_) editor_->ActivatePropBar(kQuickVectorizePropBarShowId, 1, false);
  if (CQuickVectorizePropBar* bar = GetQuickVectorizePropBar()) {
    bar->SetTool(this, true);
    if (!bar->AreItemsBuilt()) bar->CreateItems();
    bar->Begin(source_);
  }
}

void CQuickVectorizeTool::Cancel() {
  if (editor_) editor_->PostLayoutToolCommand();
}

LRESULT QuickVectorizeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* layout = dynamic_cast<CLayoutEditor*>(editor);
    CGraphic* part = layout ? layout->GetCurPart() : nullptr;
    // All four tests must pass before anything is allocated. A failed cast leaves part null, so it
    // ends here too.
    if (!part || part->IsPhotoMask() || !part->NeedsTransparency(0) || !part->GetLeadBitmap())
      return 0;
    auto* made = new CQuickVectorizeTool();
    made->Init(editor);
    made->Start(layout);
    return reinterpret_cast<LRESULT>(made);
  }
  if (message == WM_DESTROY) {
    // The dispatch deletes the tool, so its editor is fetched first and can still be told to
    // redraw afterwards.
    CGraphicsEditor* owner = tool ? tool->GetEditor() : nullptr;
    const LRESULT answer = DispatchToTool<CQuickVectorizeTool>(tool, message, wParam, lParam);
    if (owner) owner->DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return answer;
  }
  return DispatchToTool<CQuickVectorizeTool>(tool, message, wParam, lParam);
}

void InstallQuickVectorizeTool() {
  SetLayoutToolFactory(kCmdQuickVectorize, &QuickVectorizeToolProc);
}
