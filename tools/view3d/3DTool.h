// C3DTool, the 3D object tool (tool 80, class name "C3DTool", bar 33080).
#pragma once

#include "tools/view3d/3DEffectTool.h"

constexpr UINT kCmd3DTool = 24873;

constexpr int k3DObjectToolId = 80;
constexpr int k3DObjectBarId = 33080;

class C3DTool : public C3DEffectTool {
 public:
  C3DTool() : C3DEffectTool(Effect3DKind::Object) {}
  const char* GetClassName() const override { return "C3DTool"; }
};

// The tool's message procedure: made and started on message 1 (refused
// without a current object), every other message to the tool.
LRESULT C3DToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                    LPARAM lParam);
