// The 3D bevel settings of a graphic, in use while `PF4_BEVEL` is set. The
// two profile point lists are owned by the record that holds them: copies
// are made with CopyBevel, never by copying the record.
#pragma once

#include "graphics/records/Light3D.h"
#include "graphics/devicedata/PointList.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;

struct BevelSettings {
  CPointList* List1 = nullptr;
  CPointList* List2 = nullptr;
  float DepthRatio = 0;
  float SecondRatio = 0;
  float ThirdRatio = 0;
  LONG Count = 0;
  BYTE On = 0;
  Light3D Light;
  LONG Mode = 1;
  DWORD Flags = 0;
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
