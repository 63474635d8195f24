#include "graphics/records/Convex3DSettings.h"

void ResetConvex3D(Convex3DSettings& convex) {
  convex.List = nullptr;
  convex.Light = Light3D();
  convex.Mode = 1;
  convex.Flags = 0;
  convex.Profile = Profile3D();
}

void FreeConvex3DLink(Convex3DSettings& convex) {
  delete convex.List;
  convex.List = nullptr;
}

void CopyConvex3D(Convex3DSettings& target, const Convex3DSettings& source) {
  if (&target == &source) return;
  FreeConvex3DLink(target);
  CPointList* list = source.List ? new CPointList(*source.List) : nullptr;
  target = source;
  target.List = list;
}
