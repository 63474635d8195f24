// The 3D object settings of a graphic, present while `PF5_3D_OBJECT`
// (bit 0x10000 of `Flags5`) is set: the front face and the extruded sides
// as polygon lists, the material, the light, the camera and the bounds of
// the front face as last drawn (centred on the origin). The lists are
// copied with the record member by member, so a copy shares them with its
// source and they are not freed with the graphic. The width, depth, corner
// and profile values are kept and edited but the 3D object's geometry does
// not read them (its depth is fixed).
#pragma once

#include "geometry/Point3D.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "graphics/records/Light3D.h"
#include "platform/windows/WinTypes.h"

class C3DPolygonList;

struct Tool3DSettings {
  C3DPolygonList* Link1 = nullptr;  // the face list
  C3DPolygonList* Link2 = nullptr;  // the side list
  FRECT Rect1;                      // the bounds of the front face as last drawn
  FRECT Rect2;
  FPOINT Point1;
  FPOINT Point2;
  float Width = 0.05f;
  float Depth = 0.1f;
  float Specular = 0.4f;
  float Shininess = 50;
  BYTE Rebuild = 1;
  DPOINT3 Light{-5, 10, 5, 0};
  DPOINT3 Eye{0, 0, 100, 0};
  LONG NoMiter = 1;
  LONG NoProfile = 0;
  Profile3D Profile;
  BYTE Spare = 0;
};

// Every field to its default, with two new empty lists (the record owns
// its lists: those held before are freed).
void InitTool3DDefaults(Tool3DSettings& settings);
// Frees the two lists; the links become null.
void FreeTool3DLinks(Tool3DSettings& settings);
// The source's fields with copies of its lists; the target's lists are
// freed first.
void CopyTool3D(Tool3DSettings& target, const Tool3DSettings& source);
