// One entry of a group's member records: the member and the four corners
// of its box, bottom-left, top-left, top-right, bottom-right.
#pragma once

#include "geometry/fpoint.h"
#include "geometry/frect.h"

class CBaseGraphic;

struct GroupMemberRecord {
  CBaseGraphic* Graphic = nullptr;
  FPOINT Corners[4] = {};

  GroupMemberRecord() = default;
  // The corners of the rectangle.
  GroupMemberRecord(CBaseGraphic* graphic, const FRECT& r) : Graphic(graphic) {
    Corners[0] = FPOINT(r.left, r.bottom);
    Corners[1] = FPOINT(r.left, r.top);
    Corners[2] = FPOINT(r.right, r.top);
    Corners[3] = FPOINT(r.right, r.bottom);
  }
  // The rectangle of the record: first corner to third corner.
  FRECT GetRect() const {
    FRECT r;
    r.InitLBRT(Corners[0].x, Corners[0].y, Corners[2].x, Corners[2].y);
    return r;
  }
};
