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
#include "core/undo/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "tools/cutting/CookieCut.h"

// Reads out tool state kept in the internals namespaces, answers questions about a graphic's 3D
// effects and a distortion kind's name, and builds a group from two graphics. GroupTwoGraphics is
// the one with an order to keep: members are recalculated, then handed to the group, then the
// group's bounds are updated and the action is recorded.
float GetDefaultCircleSize() { return circle_cursor_internals::g_defaultCircleSize; }

bool SCALER::IsScalingInProgress() { return scaler_internals::g_scaling; }

COutlineTool* GetOutlineTool() { return outline_tool_internals::g_outlineTool; }

// A null graphic has no effect. Object leaves the switch by break and is answered by the last
// line.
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
  // A kind without a row gets a general name instead of null.
  return row ? row->name : "Distort";
}

CGroup* GroupTwoGraphics(CPartEditor& editor, CBaseGraphic* first, CBaseGraphic* second,
                         bool undo) {
  CGroup* group = editor.AddNewGroup(false);
  if (!group) return nullptr;
  for (CBaseGraphic* g : {first, second}) {
    if (!g) continue;
    CGraphic* part = g->GetAsPart();
    if (undo && part) {
      // The deep action is created before the recalculation and committed after it, so it encloses
      // the change.
      auto* deep = new COVDeepAction("CalcBounds", part, false, 0, __LINE__, "CookieCut");
      g->RecalcGroup(false);
      deep->Commit();
    } else {
      g->RecalcGroup(false);
    }
  }
  for (CBaseGraphic* g : {first, second})
    if (g) CBaseGraphic::SetOwner(g, group, false, false);
  group->RecalcBounds(true, true, false, false, false);
  // Recorded last, when the group already has its members and bounds.
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  return group;
}
