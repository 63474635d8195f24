// CRealConvexTool, the real convex tool (tool 92, class name "CRealConvexTool", bar 33088).
#pragma once

#include "tools/view3d/3DEffectTool.h"

constexpr UINT kCmdRealConvex = 25492;

constexpr int kRealConvexToolId = 92;
constexpr int kRealConvexBarId = 33088;

class CRealConvexTool : public C3DEffectTool {
 public:
  CRealConvexTool() : C3DEffectTool(Effect3DKind::Convex) {}
  const char* GetClassName() const override { return "CRealConvexTool"; }
};

// The tool's message procedure: made and started on message 1 (refused
// without a current object), every other message to the tool.
LRESULT CRealConvexToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                            LPARAM lParam);
