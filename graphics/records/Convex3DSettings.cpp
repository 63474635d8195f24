/*
 * Manages the convex values and the one list they own: defaults and copies delete the target's
 * list before replacing it, while a reset only forgets the pointer.
 */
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
  // Without this test a self-copy would delete the list and then find none to copy.
  if (&target == &source) return;
  FreeConvex3DLink(target);
  C3DPolygonList* list = source.List ? new C3DPolygonList(*source.List) : nullptr;
  target = source;
  target.List = list;
}

void InitConvex3DDefaults(Convex3DSettings& convex) {
  FreeConvex3DLink(convex);
  convex.List = new C3DPolygonList;
  convex.Values[0] = 0.05f;
  convex.Values[1] = 0.1f;
  convex.Values[2] = 0.4f;
  convex.Values[3] = 50;
  convex.Flag = 1;
  convex.Light = Light3D();
  convex.Light.y = 10.0;
  convex.Mode = 1;
  convex.Flags = 0;
  convex.Profile = Profile3D();
}
