/*
 * Maps the differently laid out bevel, convex and 3D object records onto one Effect3DValues, so
 * that callers can read, change and write any of them alike. Adding and removing an effect open
 * their own undo group. Writing values and moving the light do not, and they don't request a
 * rebuild either: the caller handles undo and calls FlagEffect3DRebuild where new lists are
 * needed.
 */
#include "tools/view3d/Effect3DRecord.h"

#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/actions/Effect3DAction.h"
#include "graphics/actions/FlagChangeAction.h"
#include "graphics/actions/PropActionScope.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/records/BevelSettings.h"

namespace {

const char* NameOf(Effect3DKind kind) {
  switch (kind) {
    case Effect3DKind::Bevel:
      return "3D Bevel";
    case Effect3DKind::Convex:
      return "Real Convex";
    case Effect3DKind::Object:
      break;
  }
  return "3D Object";
}

// The light's Value travels out as the fourth component, but FromPoint doesn't write it back, so a
// bevel or convex light keeps its stored Value whatever the caller passes.
DPOINT3 ToPoint(const Light3D& light) { return DPOINT3{light.x, light.y, light.z, light.Value}; }

void FromPoint(Light3D& light, const DPOINT3& p) {
  light.x = p.x;
  light.y = p.y;
  light.z = p.z;
}

}  // namespace

// Each kind has its bit in a different flag word. A null graphic counts as having no effect.
bool HasEffect3DFlag(const CGraphic* g, Effect3DKind kind) {
  if (!g) return false;
  switch (kind) {
    case Effect3DKind::Bevel:
      return (g->Flags4 & PF4_BEVEL) != 0;
    case Effect3DKind::Convex:
      return (g->Flags6 & PF6_3D_CONVEX) != 0;
    case Effect3DKind::Object:
      break;
  }
  return (g->Flags5 & PF5_3D_OBJECT) != 0;
}

void AddEffect3D(CGraphic* g, Effect3DKind kind) {
  if (!g) return;
  CActionGroupScope group(NameOf(kind), __LINE__, "Effect3DRecord");
  // The action is made before the record and the flag change. Scopes close in reverse order, so
  // the action ends inside its undo group.
  CPropActionScope scope(new CEffect3DAction(NameOf(kind), g, __LINE__, __FILE__));
  switch (kind) {
    case Effect3DKind::Bevel:
      g->Add3DBevel();
      break;
    case Effect3DKind::Convex:
      g->AddRealConvex();
      break;
    case Effect3DKind::Object:
      g->Add3DObject();
      break;
  }
}

// Expects Bevel or Convex, since every kind other than Bevel takes the convex branch.
void RemoveEffect3D(CBaseGraphic* graphic, Effect3DKind kind) {
  if (!graphic) return;
  const bool bevel = kind == Effect3DKind::Bevel;
  CActionGroupScope group(bevel ? "Remove 3D Bevel" : "Remove Real Convex", __LINE__,
                          bevel ? "3DBevelPropBar" : "3DConvexPropBar");
  graphic->RefreshGroup();
  // A null position starts the walk, and GetNextPart moves it on until it returns null.
  void* position = nullptr;
  while (CBaseGraphic* next = GetNextPart(graphic, position)) {
    CGraphic* part = next->GetAsPart();
    if (!part) continue;
    // Declared inside the loop, so each part's flag change is closed before the next part is
    // visited, while the outer group keeps them all as one undo step.
    CPropActionScope scope(new CFlagChangeAction(NameOf(kind), part, __LINE__, __FILE__));
    if (bevel)
      part->ClearPF4Flags(PF4_BEVEL);
    else
      part->ClearPF6Flags(PF6_3D_CONVEX);
  }
}

Effect3DValues ReadEffect3D(const CGraphic& g, Effect3DKind kind) {
  Effect3DValues v;
  switch (kind) {
    case Effect3DKind::Bevel:
      v.light = ToPoint(g.Bevel.Light);
      v.width = g.Bevel.DepthRatio;
      v.depth = g.Bevel.SecondRatio;
      v.specular = g.Bevel.ThirdRatio;
      // The bevel stores shininess as a whole number, unlike the other two records.
      v.shininess = static_cast<float>(g.Bevel.Count);
      // The record's sense is inverted: 0 means mitred corners and, for Flags, sides along the
      // profile. A zeroed record therefore reads as both switched on.
      v.miter = g.Bevel.Mode == 0;
      v.profile = g.Bevel.Flags == 0;
      break;
    case Effect3DKind::Convex:
      v.light = ToPoint(g.Convex3D.Light);
      v.width = g.Convex3D.Values[0];
      v.depth = g.Convex3D.Values[1];
      v.specular = g.Convex3D.Values[2];
      v.shininess = g.Convex3D.Values[3];
      v.miter = g.Convex3D.Mode == 0;
      v.profile = g.Convex3D.Flags == 0;
      break;
    case Effect3DKind::Object:
      v.light = g.Tool3D.Light;
      v.width = g.Tool3D.Width;
      v.depth = g.Tool3D.Depth;
      v.specular = g.Tool3D.Specular;
      v.shininess = g.Tool3D.Shininess;
      v.miter = g.Tool3D.NoMiter == 0;
      v.profile = g.Tool3D.NoProfile == 0;
      break;
  }
  return v;
}

void WriteEffect3D(CGraphic& g, Effect3DKind kind, const Effect3DValues& v) {
  switch (kind) {
    case Effect3DKind::Bevel:
      FromPoint(g.Bevel.Light, v.light);
      g.Bevel.DepthRatio = v.width;
      g.Bevel.SecondRatio = v.depth;
      g.Bevel.ThirdRatio = v.specular;
      // Adding a half before the cast rounds to the nearest whole: 31.6 becomes 32.1 and is stored
      // as 32, where the cast alone would give 31.
      g.Bevel.Count = static_cast<LONG>(v.shininess + 0.5f);
      SetBevelModeOff(g.Bevel, v.miter);
      SetBevelFlagsOff(g.Bevel, v.profile);
      break;
    case Effect3DKind::Convex:
      FromPoint(g.Convex3D.Light, v.light);
      g.Convex3D.Values[0] = v.width;
      g.Convex3D.Values[1] = v.depth;
      g.Convex3D.Values[2] = v.specular;
      g.Convex3D.Values[3] = v.shininess;
      g.Convex3D.Mode = v.miter ? 0 : 1;
      g.Convex3D.Flags = v.profile ? 0 : 1;
      break;
    case Effect3DKind::Object:
      // Copied whole, so here the fourth component is overwritten too, unlike in the other two
      // records.
      g.Tool3D.Light = v.light;
      g.Tool3D.Width = v.width;
      g.Tool3D.Depth = v.depth;
      g.Tool3D.Specular = v.specular;
      g.Tool3D.Shininess = v.shininess;
      g.Tool3D.NoMiter = v.miter ? 0 : 1;
      g.Tool3D.NoProfile = v.profile ? 0 : 1;
      break;
  }
}

void SetEffect3DLightFromPoint(CGraphic& g, Effect3DKind kind, const FPOINT& point) {
  switch (kind) {
    case Effect3DKind::Bevel:
      SetLightFromPoint(g.Bevel.Light, &g, point);
      break;
    case Effect3DKind::Convex:
      SetLightFromPoint(g.Convex3D.Light, &g, point);
      break;
    case Effect3DKind::Object: {
      // The 3D object's light is a point of its own record.
      Light3D light;
      // The shared helper works on a Light3D, so a temporary one receives the result. Only x and y
      // are copied from it, which leaves the height set with the wheel untouched.
      SetLightFromPoint(light, &g, point);
      g.Tool3D.Light.x = light.x;
      g.Tool3D.Light.y = light.y;
      break;
    }
  }
}

// Only raises the record's own request flag; nothing is rebuilt during this call.
void FlagEffect3DRebuild(CGraphic& g, Effect3DKind kind) {
  switch (kind) {
    case Effect3DKind::Bevel:
      g.Bevel.On = 1;
      break;
    case Effect3DKind::Convex:
      g.Convex3D.Flag = 1;
      break;
    case Effect3DKind::Object:
      g.Tool3D.Rebuild = 1;
      break;
  }
}
