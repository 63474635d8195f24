// CPartEditTool, the layout tool: the default edit tool of the layout
// editor (tool type 1, mode name "LayoutTool"), current whenever no other
// tool runs. Its factory is the one CreateEditTool falls back to.
//
// Ownership: made and deleted by its factory procedure (PartEditToolProc)
// on messages 1 and WM_DESTROY, as every tool. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"

// The layout tool's type.
constexpr int kLayoutToolType = 1;

class CPartEditTool : public CEditTool {
 public:
  CPartEditTool();
  const char* GetClassName() const override { return "CPartEditTool"; }
};

// The layout tool's factory procedure.
LRESULT PartEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam);
