/*
 * Makes, feeds and ends an editor's mouse mode through its procedure, which alone allocates and
 * frees the object. Deleting answers null, so that the caller's assignment clears the editor's
 * pointer in the same step.
 */
#include "editor/modes/EditorMode.h"

#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"

namespace {

MODEPROC g_zoomBoxProc = nullptr;

const char* ModeName(MODEPROC proc, CGraphicsEditor* editor, CEditorMode* mode) {
  std::intptr_t name = proc(mode, editor, kModeName, 0, 0);
  return name == 0 || name == 1 ? "Mode" : reinterpret_cast<const char*>(name);
}

}  // namespace

CEditorMode* CreateMode(MODEPROC proc, CGraphicsEditor* editor, int kind, LPARAM data) {
  if (!proc) return nullptr;
  // The name is asked with a null mode, before the object exists, so a procedure must answer 1041
  // without touching its mode.
  const char* name = ModeName(proc, editor, nullptr);
  auto* mode = reinterpret_cast<CEditorMode*>(
      proc(nullptr, editor, kModeCreate, static_cast<WPARAM>(kind), data));
  TraceMsg("CreateMode(): %s at 0x%p", name, static_cast<void*>(mode));
  if (mode) mode->proc = proc;
  return mode;
}

CEditorMode* DeleteMode(CEditorMode* mode, CGraphicsEditor* editor) {
  if (!mode) return nullptr;
  MODEPROC proc = mode->proc;
  TraceMsg("DeleteMode(): %s at 0x%p", ModeName(proc, editor, mode), static_cast<void*>(mode));
  proc(mode, editor, kModeDestroy, 0, 0);
  return nullptr;
}

bool OfferMessageToMode(CGraphicsEditor* editor, UINT message, WPARAM wParam, LPARAM lParam) {
  CEditorMode* mode = editor ? editor->m_pMode : nullptr;
  if (!mode || !mode->proc) return false;
  // The mode is read from the editor again after the call, so the one it holds by then is deleted.
  if (mode->proc(mode, editor, message, wParam, lParam))
    editor->m_pMode = DeleteMode(editor->m_pMode, editor);
  return true;
}

void SetZoomBoxModeProc(MODEPROC proc) { g_zoomBoxProc = proc; }
MODEPROC GetZoomBoxModeProc() { return g_zoomBoxProc; }
