/*
 * Measures members one by one as they join and builds the group's frame from the kept boxes in
 * Apply. MeasureLast looks only at the newest entry, so a member joined without measuring waits
 * for the next Join or for Apply. Apply trusts the boxes only while the group's members match the
 * joined ones in number and order.
 */
#include "graphics/groups/MeasuredGroupFrame.h"

#include <utility>

#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Group.h"

namespace {

// Whether the part is measured from its vectors: no drawn node array and
// no generated nodes, which the measurement would take instead.
bool MeasuredFromVectors(const CGraphic& part) {
  const CNodeArray* nodes = part.Nodes.Made();
  const CGenNodeList* generated = part.PLNodes.Made();
  return (!nodes || nodes->Nodes.empty()) && (!generated || generated->GetCount() == 0);
}

bool IsZero(const FRECT& r) { return !FRECT::IsSet(r.left, r.top, r.right, r.bottom); }

}  // namespace

void CMeasuredGroupFrame::Join(CBaseGraphic* member, bool measureNow, const FRECT* vectorBox) {
  if (!member) return;
  MeasureLast();
  joined_.push_back({member, member->GetAsPart(), FRECT(), false});
  if (measureNow) MeasureLast(vectorBox);
}

void CMeasuredGroupFrame::MeasureLast(const FRECT* vectorBox) {
  if (joined_.empty()) return;
  Joined& last = joined_.back();
  if (last.measured || !last.part) return;
  // The flag stays false for a part with nodes, which makes Apply measure it afresh.
  last.measured = MeasuredFromVectors(*last.part);
  if (!last.measured) return;
  last.bounds = vectorBox ? DistortedRWBoundsOfVectorBox(*last.part, *vectorBox)
                          : last.part->GetDistortedRWBounds();
}

void CMeasuredGroupFrame::Apply(CGroup& group) {
  MeasureLast();
  const std::vector<CBaseGraphic*> members = group.GetMembers();
  // An empty group never counts as the same, so it takes the full recalculation too.
  bool same = !members.empty() && members.size() == joined_.size();
  for (std::size_t i = 0; same && i < members.size(); ++i) same = members[i] == joined_[i].member;
  if (!same) {
    group.RecalcBounds(true, false, true, false, false);
    return;
  }
  group.MemberRecords.clear();
  group.RewindMembers();
  std::vector<GroupMemberRecord> records;
  records.reserve(joined_.size());
  FRECT u;
  for (const Joined& j : joined_) {
    // The flag is tested first because it also guarantees a part: measured is never set on an
    // entry whose part is null.
    const FRECT r = j.measured && MeasuredFromVectors(*j.part) ? j.bounds
                                                           : j.member->GetDistortedRWBounds();
    records.emplace_back(j.member, r);
    // A zero box still gets its member record but is kept out of the union.
    if (!IsZero(r)) u.Union(r);
  }
  SetGroupFrameFromMembers(group, u, group.GetBaseBounds(), true, false, std::move(records));
}
