// A plain edit tool that gives the freehand LED tool's type (93), for the
// tests of the commands that wait for that tool to be closed: it becomes the
// editor's current tool; EndCurrentTool ends whichever tool is current.
#pragma once

#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "ledtools/commands/LEDCommands.h"

inline void StartStandInFreehandTool(CPartEditor& editor) {
  auto proc = [](CEditTool* tool, CGraphicsEditor* owner, UINT message, WPARAM,
                 LPARAM) -> LRESULT {
    if (message == kToolMsgCreate) {
      auto* made = new CEditTool();
      made->Init(owner);
      made->m_Type = kFreehandLEDToolType;
      return reinterpret_cast<LRESULT>(made);
    }
    if (message == WM_DESTROY) delete tool;
    return 0;
  };
  editor.SetEditTool(CreateEditTool(proc, &editor, 0, 0));
}

inline void EndCurrentTool(CPartEditor& editor) {
  if (CEditTool* tool = editor.GetTool()) {
    editor.SetTool(nullptr);
    DestroyEditTool(tool, &editor);
  }
}
