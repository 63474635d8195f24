#pragma once

// The tool procedure of a tool that starts on a part editor.

#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "platform/windows/FocusCapture.h"

// Every message after the making: the destroy message releases the mouse,
// ends the tool and deletes it (answer 1); every other message goes to the
// tool's window procedure.
template <class Tool>
LRESULT RunPartEditorTool(CEditTool* tool, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = dynamic_cast<Tool*>(tool);
  if (!self) return 0;
  if (message == WM_DESTROY) {
    ReleaseCapture();
    self->OnDestroy();
    delete self;
    return 1;
  }
  return self->WindowProc(message, wParam, lParam);
}

// Message 1 makes the tool and starts it on the editor (no tool when the
// start refuses); the rest as RunPartEditorTool.
template <class Tool>
LRESULT PartEditorToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* made = new Tool();
    made->Init(editor);
    if (!made->Start(dynamic_cast<CPartEditor*>(editor))) {
      delete made;
      return 0;
    }
    return reinterpret_cast<LRESULT>(made);
  }
  return RunPartEditorTool<Tool>(tool, message, wParam, lParam);
}
