// A group's frame from its members measured as each one joins it, while
// its record is still in the cache, instead of every member being read
// again when the group is finished: an import adds thousands of graphics to
// one group. The frame, member records and flags set are the ones
// CGroup::RecalcBounds(true, false, true, false, false) sets.
//
// A member is measured again at the end when what it is measured by may
// have changed since it was measured: it had a drawn node array or
// generated nodes then, or has them now (a repaint while the window
// messages ran).
// When the group's members are not the ones that joined, in that order,
// the whole frame is measured again.
#pragma once

#include <vector>

#include "geometry/frect.h"
#include "graphics/groups/GroupMemberRecord.h"

class CBaseGraphic;
class CGraphic;
class CGroup;

class CMeasuredGroupFrame {
 public:
  // The member the caller has just added to the group (CGroup::AddGraphic),
  // measured now, or with measureNow false when the next member joins or
  // the frame is set, for a member the caller still changes first (the
  // measurement sets a part's box from its vectors, and a shading's blend
  // is placed by the box it had before). A group is measured at the end,
  // once its own members have joined it.
  // With measureNow, the caller may give the box of the member's vectors
  // (as VECLIST::GetBounds measures it), when it knows that box bit for bit
  // (it measured the vectors, nothing has changed them since): the
  // measurement then takes it instead of solving every curve again.
  void Join(CBaseGraphic* member, bool measureNow, const FRECT* vectorBox = nullptr);
  // Sets the group's frame from the members.
  void Apply(CGroup& group);

 private:
  struct Joined {
    CBaseGraphic* member;
    CGraphic* part;  // the member as a part, or null
    FRECT bounds;
    bool measured;  // bounds holds the part's measurement from its vectors
  };
  void MeasureLast(const FRECT* vectorBox = nullptr);

  std::vector<Joined> joined_;
};

// The frame part of CGroup::RecalcBounds once the members' bounds `u` are
// known: `InitPart`, the transform reset (with reset), the frame (or, with
// charFrame, a character group's `Actual` within its base bounds `base`),
// the member records and the editor's clip-group flag.
// What GetDistortedRWBounds gives for a part measured from its vectors (no
// drawn node array, no generated nodes) whose vectors' box, as
// VECLIST::GetBounds measures it, is `vectorBox`: the part's box set from
// it, then the rotated box grown by half the stroke.
FRECT DistortedRWBoundsOfVectorBox(CGraphic& part, const FRECT& vectorBox);

void SetGroupFrameFromMembers(CGroup& group, const FRECT& u, const FRECT& base, bool reset,
                              bool charFrame, std::vector<GroupMemberRecord> records);
