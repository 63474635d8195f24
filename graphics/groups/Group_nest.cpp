// Packing a group's members into columns of a given height, tallest first,
// so that the groups made from a layout's colours lie side by side.
#include <algorithm>
#include <set>
#include <vector>

#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChangeAction.h"

namespace {

float HeightOf(const CBaseGraphic* g) {
  const FRECT b = g->GetBaseBounds();
  return b.top - b.bottom;
}

LONG FormerGroupOf(CBaseGraphic* g) {
  CGraphic* part = g->GetAsPart();
  return part ? part->FormerGroupID : 0;
}

}  // namespace

bool CGroup::NestGroup(float x0, float height) {
  CGroupChangeAction::Record("NestGroup Touch", this);
  RewindMembers();
  const std::vector<CBaseGraphic*> members = GetMembers();
  // The members placed so far. They are kept aside rather than marked in
  // their type word, so that a member's own drawing flags are never
  // touched.
  std::set<CBaseGraphic*> placed;
  auto fits = [&](CBaseGraphic* m, float limit) {
    const float h = HeightOf(m);
    return !placed.count(m) && h > 0 && h < limit;
  };
  // Moves the members by the offset that takes the box's lower-left corner
  // to (x, y), each with an undo step, and marks them placed.
  auto place = [&](const std::vector<CBaseGraphic*>& block, const FRECT& box, float x, float y) {
    const float dx = x - box.left, dy = y - box.bottom;
    for (CBaseGraphic* m : block) {
      CVGAction* action = new CVGAction("Nest", m, false, false, __LINE__, __FILE__);
      m->Org.x += dx;
      m->Org.y += dy;
      if (CGraphic* part = m->GetAsPart()) part->FormerGroupID = 0;
      m->FlagRegen(0, 0, 0, 0);
      action->Commit();
      placed.insert(m);
    }
    FRECT moved = box;
    moved.left += dx;
    moved.right += dx;
    moved.bottom += dy;
    moved.top += dy;
    return moved;
  };

  float x = x0;
  while (std::any_of(members.begin(), members.end(),
                     [&](CBaseGraphic* m) { return fits(m, height); })) {
    float y = 0, right = x, remaining = height;
    bool any = false;
    for (;;) {
      CBaseGraphic* pick = nullptr;
      for (CBaseGraphic* m : members)
        if (fits(m, remaining) && (!pick || HeightOf(m) > HeightOf(pick))) pick = m;
      if (!pick) break;
      std::vector<CBaseGraphic*> block{pick};
      FRECT box = pick->GetRotatedBounds();
      if (const LONG former = FormerGroupOf(pick)) {
        // Graphics that came from one group travel together.
        block.clear();
        box = FRECT::Inverted();
        for (CBaseGraphic* m : members) {
          if (placed.count(m) || FormerGroupOf(m) != former) continue;
          block.push_back(m);
          const FRECT r = m->GetRotatedBounds();
          box.left = std::min(box.left, r.left);
          box.bottom = std::min(box.bottom, r.bottom);
          box.right = std::max(box.right, r.right);
          box.top = std::max(box.top, r.top);
        }
      }
      const FRECT moved = place(block, box, x, y);
      any = true;
      right = std::max(right, moved.right);
      if (moved.top > y) y = moved.top + 0.5f;
      remaining = height - y;
    }
    if (!any) break;
    x = right + 0.5f;
  }
  Type &= ~EO_CHARGROUP;
  return RecalcBounds(true, true, false, true, false);
}
