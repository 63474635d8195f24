// The values the 3D effect tools and their bars edit, read from and written
// to the record of one of a graphic's three 3D effects (the 3D bevel, the
// real convex, the 3D object), and the effect added or removed as one undo
// step.
#pragma once

#include "geometry/Point3D.h"
#include "geometry/fpoint.h"

class CBaseGraphic;
class CGraphic;

enum class Effect3DKind { Bevel, Convex, Object };

struct Effect3DValues {
  DPOINT3 light;
  float width = 0;
  float depth = 0;
  float specular = 0;
  float shininess = 0;
  bool miter = false;    // mitred corners (the record keeps "no miter")
  bool profile = false;  // sides along the profile curve (the record keeps "no profile")
};

// The effect's flag is set and its lists exist.
// Only the tests call it; defined in tests/support/probes.
bool HasEffect3D(const CGraphic* graphic, Effect3DKind kind);
// The effect's flag alone.
bool HasEffect3DFlag(const CGraphic* graphic, Effect3DKind kind);
// The record initialised and the flag set, as one undo step "3D Bevel",
// "Real Convex" or "3D Object".
void AddEffect3D(CGraphic* graphic, Effect3DKind kind);
// The flag of each part cleared, the record kept: one undo step "Remove 3D
// Bevel" or "Remove Real Convex" (of one flag change per part).
void RemoveEffect3D(CBaseGraphic* graphic, Effect3DKind kind);

Effect3DValues ReadEffect3D(const CGraphic& graphic, Effect3DKind kind);
void WriteEffect3D(CGraphic& graphic, Effect3DKind kind, const Effect3DValues& values);
// The record's light x and y: the point minus the centre of the graphic's
// rotated bounds (z stays).
void SetEffect3DLightFromPoint(CGraphic& graphic, Effect3DKind kind, const FPOINT& point);
// The record asks for its lists to be rebuilt before the next drawing.
void FlagEffect3DRebuild(CGraphic& graphic, Effect3DKind kind);
