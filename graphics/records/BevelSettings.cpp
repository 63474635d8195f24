/*
 * Sets up, resets and copies bevel values around one ownership rule: filling in the defaults and
 * copying delete the target's lists first, so its links must be null or its own on entry, while a
 * reset drops them without deleting.
 */
#include "graphics/records/BevelSettings.h"

#include "graphics/base/BaseGraphic.h"

void InitBevelDefaults(BevelSettings& bevel) {
  FreeBevelLinks(bevel);
  bevel.List1 = new C3DPolygonList;
  bevel.List2 = new C3DPolygonList;
  bevel.DepthRatio = 0.05f;
  bevel.SecondRatio = 0.1f;
  bevel.ThirdRatio = 0.4f;
  bevel.Count = 50;
  bevel.On = 1;
  bevel.Light = Light3D();
  bevel.Light.y = 10.0;
  bevel.Mode = 1;
  bevel.Flags = 0;
  bevel.Profile = Profile3D();
  bevel.Closing = 0;
}

void ResetBevel(BevelSettings& bevel) {
  bevel.List1 = bevel.List2 = nullptr;
  bevel.Light = Light3D();
  bevel.Mode = 1;
  bevel.Flags = 0;
  bevel.Profile = Profile3D();
}

void FreeBevelLinks(BevelSettings& bevel) {
  delete bevel.List1;
  delete bevel.List2;
  bevel.List1 = bevel.List2 = nullptr;
}

void CopyBevel(BevelSettings& target, const BevelSettings& source) {
  if (&target == &source) return;
  FreeBevelLinks(target);
  C3DPolygonList* list1 = source.List1 ? new C3DPolygonList(*source.List1) : nullptr;
  C3DPolygonList* list2 = source.List2 ? new C3DPolygonList(*source.List2) : nullptr;
  // The assignment copies the source's pointers too, so the new lists must be put back after it,
  // or both records would delete the same ones.
  target = source;
  target.List1 = list1;
  target.List2 = list2;
}

void SetBevelFlagsOff(BevelSettings& bevel, bool on) { bevel.Flags = on ? 0 : 1; }
void SetBevelModeOff(BevelSettings& bevel, bool on) { bevel.Mode = on ? 0 : 1; }

void SetLightFromPoint(Light3D& light, const CBaseGraphic* graphic, const FPOINT& point) {
  const FRECT r = CBaseGraphic::GetRotatedBounds(graphic);
  // With bounds from 2 to 6 and a point at 7, x becomes 7 - 4 = 3.
  light.x = point.x - (r.left + r.right) / 2;
  light.y = point.y - (r.top + r.bottom) / 2;
}
