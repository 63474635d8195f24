// The message handling the bitmap crop and rotate tools share: their tool
// procedure (made on message 1 over the editor's current part, the bar's
// tool-mode bit cleared and the tool deleted on WM_DESTROY) and the
// commands they take before the base (175 applies the tool; what they
// leave goes on to the editor, the end of the tool among it).
#pragma once

#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawFlags.h"
#include "ui/propbars/bitmap/BitmapPropBar.h"

// Message 2083: a graphic became current; the bitmap tools keep theirs.
constexpr UINT kBitmapToolSelectedMessage = 2083;
constexpr WORD kBitmapToolApplyCommand = 175;

// Tool has Start (CPartEditor*), Apply () and EraseOnEnd (), called before it
// is deleted.
template <class Tool>
LRESULT BitmapToolWindowProc(Tool& tool, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == kBitmapToolApplyCommand) {
        tool.Apply();
        return 0;
      }
      return tool.CEditTool::OnCommand(wParam, lParam);
    case kBitmapToolSelectedMessage:
      return 0;
    default:
      return tool.CEditTool::WindowProc(message, wParam, lParam);
  }
}

template <class Tool>
LRESULT BitmapToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                       LPARAM lParam, int modeBit) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts || !parts->GetCurPart()) return 0;
    auto* made = new Tool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  auto* self = dynamic_cast<Tool*>(tool);
  if (!self) return 0;
  if (message == WM_DESTROY) {
    if (CBitmapPropBar* bar = GetBitmapPropBar()) bar->SetToolMode(modeBit, false);
    self->EraseOnEnd();
    CGraphicsEditor* owner = self->GetEditor();
    self->OnDestroy();
    delete self;
    // A whole redraw leaves no trace of the rubber bands.
    if (owner) owner->DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return 1;
  }
  return self->WindowProc(message, wParam, lParam);
}
