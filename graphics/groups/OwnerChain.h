// Walks up the owner links of a graphic. Owner ids come from layout files,
// so a damaged file can make the links loop; every walk here is bounded and
// reports a loop instead of following it for ever.
#pragma once

class CBaseGraphic;
class CGroup;

// No layout nests groups deeper than this; a longer chain is a loop.
constexpr int kMaxOwnerDepth = 4096;

// Calls the visitor for each owner above the graphic, nearest first, until
// the chain ends or the visitor answers false. Answers false when the chain
// loops back on itself (after tracing it), true otherwise.
template <class Visitor>
bool WalkOwnerChain(const CBaseGraphic* graphic, Visitor&& visitor);

// The outermost owner of the graphic (null without owner). On a loop the
// walk stops at the last owner before the repeat and `looped` is set.
CBaseGraphic* FindTopOwner(const CBaseGraphic* graphic, bool* looped = nullptr);
// True when the group is the graphic's owner or any owner above it.
bool IsOwnedBy(const CBaseGraphic* graphic, const CBaseGraphic* group);
// The number of owners above the graphic (0 for null); a loop counts each
// owner once.
int CountOwners(const CBaseGraphic* graphic);
// Whether the owner links above the group run into a loop, of any length,
// through the group or above it; the graphic where the walk came back to a
// graphic already passed is written to `closedAt`. A graphic that is its
// own owner, or whose owner id is the group's, closes a loop too.
bool FindOwnerCycle(const CGroup* group, CBaseGraphic** closedAt);
// Reports a loop of owner links found above the graphic.
void ReportOwnerLoop(const CBaseGraphic* graphic);

#include <algorithm>
#include <vector>

#include "graphics/base/BaseGraphic.h"

template <class Visitor>
bool WalkOwnerChain(const CBaseGraphic* graphic, Visitor&& visitor) {
  if (!graphic) return true;
  // Chains are short; a linear look at the owners already seen costs less
  // than a set and finds a loop at its first repeat.
  std::vector<const CBaseGraphic*> seen{graphic};
  for (CBaseGraphic* owner = graphic->OwnerGroup; owner; owner = owner->OwnerGroup) {
    if (std::find(seen.begin(), seen.end(), owner) != seen.end() ||
        static_cast<int>(seen.size()) > kMaxOwnerDepth) {
      ReportOwnerLoop(graphic);
      return false;
    }
    seen.push_back(owner);
    if (!visitor(owner)) return true;
  }
  return true;
}
