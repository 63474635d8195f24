// The 3D bevel settings of a graphic, in use while `PF4_BEVEL` is set: its
// face list and side list (the raised face and the sloping sides, built by
// the bevel loops and drawn by the 3D view), the width and depth of the
// bevel as fractions of the outline's height, the material, the light, the
// corner and profile choices. The two polygon lists are owned by the record
// that holds them: copies are made with CopyBevel, never by copying the
// record.
#pragma once

#include "graphics/records/Light3D.h"
#include "led/live/view3d/3DPolygonList.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;

struct BevelSettings {
  C3DPolygonList* List1 = nullptr;  // the face list
  C3DPolygonList* List2 = nullptr;  // the side list
  float DepthRatio = 0;             // the width: inset of the face
  float SecondRatio = 0;            // the depth: height of the face
  float ThirdRatio = 0;             // the specular level
  LONG Count = 0;                   // the shininess
  BYTE On = 0;                      // the lists must be rebuilt
  Light3D Light;
  LONG Mode = 1;    // no miter: 0 when mitred corners were chosen
  DWORD Flags = 0;  // no profile: 1 for straight sides
  Profile3D Profile;
  BYTE Closing = 0;
};

// The values of a bevel just switched on: two new empty lists, ratios 0.05,
// 0.1 and 0.4, count 50, on, light (-5, 10, 5) and 0, mode 1, flags 0, the
// default profile, closing 0. Lists held before are freed.
void InitBevelDefaults(BevelSettings& bevel);
// Links null (the lists are not freed: see FreeBevelLinks), light
// (-5, 5, 5), mode 1, flags 0, the default profile; the rest is kept.
void ResetBevel(BevelSettings& bevel);
// Deletes both lists and nulls the links.
void FreeBevelLinks(BevelSettings& bevel);
// New copies of both lists (null where the source has none), then every
// other field. The target's own lists are freed first.
void CopyBevel(BevelSettings& target, const BevelSettings& source);
// Store 0 when the option is on and 1 when it is off.
void SetBevelFlagsOff(BevelSettings& bevel, bool on);
void SetBevelModeOff(BevelSettings& bevel, bool on);
// Light x and y become the point minus the centre of the graphic's rotated
// bounds.
void SetLightFromPoint(Light3D& light, const CBaseGraphic* graphic, const FPOINT& point);
