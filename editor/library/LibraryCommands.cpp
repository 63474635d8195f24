#include "editor/library/LibraryCommands.h"

#include "core/logs/ActivityLog.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tools/MeasureTool.h"
#include "tools/outline/OutlineTool.h"

namespace {

// Ends the current tool when it may end and starts the factory's tool in
// its place with the argument; the tool type is given to a tool that set
// none.
void ReplaceTool(CPartEditor* editor, EDITTOOLPROC factory, WPARAM argument, int type) {
  CEditTool* old = editor->GetTool();
  if (old && !old->CanReplace()) return;
  if (old) {
    editor->SetEditTool(nullptr);
    DestroyEditTool(old, editor);
  }
  CEditTool* made = CreateEditTool(factory, editor, argument, 0);
  if (made && made->m_Type == 0 && made->GetMessageProc() == factory) made->m_Type = type;
  editor->SetEditTool(made);
}

}  // namespace

LRESULT HandleOutlineCommands(CPartEditor* editor, UINT command, CBaseGraphic*) {
  if (!editor) return 0;
  int kind = -1;
  switch (command) {
    case kCmdOffset:
    case kCmdOffsetAlt:
    case kCmdInOutline:
      CActivityLog::Global().LogCommand("IDM_OFFSET");
      CActivityLog::Global().LogCommand("IDM_INOUTLINE");
      kind = kOutlineKindOffset;
      break;
    case kCmdToolsOutline:
      CActivityLog::Global().LogCommand("IDM_TOOLS_OUTLINE");
      kind = kOutlineKindOutline;
      break;
    case kCmdInline:
      CActivityLog::Global().LogCommand("IDM_INLINE");
      kind = kOutlineKindInline;
      break;
    case kCmdToolsMeasure:
      CActivityLog::Global().LogCommand("IDM_TOOLS_MEASURE");
      if (!editor->IsCurrentTool(kMeasureToolId))
        ReplaceTool(editor, &MeasureToolProc, 0, kMeasureToolId);
      return 1;
    default:
      // The neon tube's regeneration belongs to the neon commands' step.
      return 0;
  }
  if (editor->GetCurrentObject() && !editor->IsCurrentTool(kOutlineToolId))
    ReplaceTool(editor, &OutlineToolProc, static_cast<WPARAM>(kind), kOutlineToolId);
  return 1;
}

void TranslateScaleGraphic(CGraphic* graphic, float dx, float dy, float factor) {
  if (!graphic || !graphic->Vecs) return;
  graphic->Vecs->Offset(dx, dy);
  graphic->Vecs->Scale(factor);
  CGraphic::RecalcBoundsKeepPlace(graphic);
  graphic->FlagRegen(0, 0, 0, 0);
}

void InstallLibraryCommands() {
  SetLayoutCommandHandler(LayoutCommandStep::OffsetOutline,
                          [](CLayoutEditor& editor, HWND, WPARAM wParam, LPARAM) -> LRESULT {
                            return HandleOutlineCommands(&editor, LOWORD(wParam),
                                                         editor.GetCurrentObject());
                          });
}
