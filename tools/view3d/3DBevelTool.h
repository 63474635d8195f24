// C3DBevelTool, the 3D bevel tool (tool 62, class name "C3DBevelTool", bar 33074).
#pragma once

#include "tools/view3d/3DEffectTool.h"

constexpr UINT kCmd3DBevel = 24773;
// "IDM_3D" (Alt+Shift+3) acts as "IDM_3DBEVEL".
constexpr UINT kCmd3D = 24137;
constexpr int k3DBevelToolId = 62;
constexpr int k3DBevelBarId = 33074;

class C3DBevelTool : public C3DEffectTool {
 public:
  C3DBevelTool() : C3DEffectTool(Effect3DKind::Bevel) {}
  const char* GetClassName() const override { return "C3DBevelTool"; }
};

// The tool's message procedure: made and started on message 1 (refused
// without a current object), every other message to the tool.
LRESULT C3DBevelToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam);
