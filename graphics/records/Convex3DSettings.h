// The 3D convex settings of a graphic, in use while `PF6_3D_CONVEX` is set.
// The point list is owned by the record that holds it: copies are made with
// CopyConvex3D.
#pragma once

#include "graphics/records/Light3D.h"
#include "graphics/devicedata/PointList.h"
#include "platform/windows/WinTypes.h"

struct Convex3DSettings {
  CPointList* List = nullptr;
  float Values[4] = {0, 0, 0, 0};
  BYTE Flag = 0;
  Light3D Light;
  LONG Mode = 1;
  DWORD Flags = 0;
  Profile3D Profile;
};

// Link null (the list is not freed: see FreeConvex3DLink), light
// (-5, 5, 5), mode 1, flags 0, the default profile.
void ResetConvex3D(Convex3DSettings& convex);
void FreeConvex3DLink(Convex3DSettings& convex);
// A new copy of the list when the source has one, then every other field.
// The target's own list is freed first.
void CopyConvex3D(Convex3DSettings& target, const Convex3DSettings& source);
