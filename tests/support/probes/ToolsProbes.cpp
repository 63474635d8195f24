// Functions of the tools code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "graphics/Graphic.h"
#include "tools/CircleCursor.h"
#include "tools/CircleCursorInternals.h"
#include "tools/Scaler.h"
#include "tools/ScalerInternals.h"
#include "tools/distort/DistortionTool.h"
#include "tools/distort/DistortionToolInternals.h"
#include "tools/outline/OutlineTool.h"
#include "tools/outline/OutlineToolInternals.h"
#include "tools/view3d/Effect3DRecord.h"

float GetDefaultCircleSize() { return circle_cursor_internals::g_defaultCircleSize; }

bool SCALER::IsScalingInProgress() { return scaler_internals::g_scaling; }

COutlineTool* GetOutlineTool() { return outline_tool_internals::g_outlineTool; }

bool HasEffect3D(const CGraphic* g, Effect3DKind kind) {
  if (!g) return false;
  switch (kind) {
    case Effect3DKind::Bevel:
      return g->Has3DBevel();
    case Effect3DKind::Convex:
      return g->Has3DConvex();
    case Effect3DKind::Object:
      break;
  }
  return g->Has3DObject();
}

const char* DistortionKindName(int kind) {
  const distortion_tool_internals::KindRow* row = distortion_tool_internals::FindKind(kind);
  return row ? row->name : "Distort";
}
