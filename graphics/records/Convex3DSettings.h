// The 3D convex settings of a graphic, in use while `PF6_3D_CONVEX` is set:
// the polygon list of its curved surface, the width, depth, specular level
// and shininess (`Values`, in that order), the rebuild byte (`Flag`), the
// light, the corner and profile choices. The list is owned by the record
// that holds it: copies are made with CopyConvex3D.
#pragma once

#include "graphics/records/Light3D.h"
#include "led/live/view3d/3DPolygonList.h"
#include "platform/windows/WinTypes.h"

struct Convex3DSettings {
  C3DPolygonList* List = nullptr;
  float Values[4] = {0, 0, 0, 0};  // width, depth, specular level, shininess
  BYTE Flag = 0;                   // the list must be rebuilt
  Light3D Light;
  LONG Mode = 1;    // no miter
  DWORD Flags = 0;  // no profile
  Profile3D Profile;
};

// Link null (the list is not freed: see FreeConvex3DLink), light
// (-5, 5, 5), mode 1, flags 0, the default profile.
void ResetConvex3D(Convex3DSettings& convex);
// The values of a convex just switched on: a new empty list, width 0.05,
// depth 0.1, specular level 0.4, shininess 50, rebuild 1, light (-5, 10, 5),
// no miter 1, no profile 0, the default profile. A list held before is
// freed.
void InitConvex3DDefaults(Convex3DSettings& convex);
void FreeConvex3DLink(Convex3DSettings& convex);
// A new copy of the list when the source has one, then every other field.
// The target's own list is freed first.
void CopyConvex3D(Convex3DSettings& target, const Convex3DSettings& source);
