#include "editor/tools/PartEditTool.h"

#include "platform/windows/WinMessages.h"

CPartEditTool::CPartEditTool() {
  m_Type = kLayoutToolType;
  m_ModeName = "LayoutTool";
}

LRESULT PartEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* made = new CPartEditTool();
    made->Init(editor);
    return reinterpret_cast<LRESULT>(made);
  }
  if (!tool) return 0;
  if (message == WM_DESTROY) {
    tool->OnDestroy();
    delete tool;
    return 0;
  }
  return tool->WindowProc(message, wParam, lParam);
}
