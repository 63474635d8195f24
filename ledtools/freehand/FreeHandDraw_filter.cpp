// The final filtering of the freehand LED tool's guide paths: where two
// paths run close together facing each other (the two sides of a narrow
// stroke), modules placed on both would collide, so one of them goes.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "led/freehand/FreehandModuleHelpers.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr double kFacingTolerance = 0.3490658504;     // 20 degrees
constexpr double kRightAngleTolerance = 0.1745329252;  // 10 degrees
// The x buckets of the fast filtering: these shares of the sorted nodes.
constexpr double kBucketShares[] = {0, 0.2, 0.4, 0.6, 0.8};

bool SettingOn(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback) != 0
                              : std::atoi(fallback) != 0;
}

}  // namespace

void CRudevUvedTool::FilterFinalGuidePath(CMagNodeArray& list, float distance, DWORD mask) {
  if (list.empty()) return;
  SetStatusText(GetResString(kStrFilteringGuideNodes));
  const bool fast = SettingOn("Globals.PFOpt_FastGuidePathFiltering", "1");
  const bool rightAngles = SettingOn("Globals.PFOpt_RightAngleGuidePathFiltering", "0");
  const double tol2 = static_cast<double>(distance) * distance;
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) list[static_cast<std::size_t>(i)].index = i;
  std::vector<MagNode*> sorted;
  sorted.reserve(list.size());
  for (MagNode& node : list) sorted.push_back(&node);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const MagNode* a, const MagNode* b) { return a->x < b->x; });
  std::map<float, int> buckets;
  for (double share : kBucketShares) {
    const int k = std::min(count - 1, static_cast<int>(count * share));
    buckets.emplace(sorted[static_cast<std::size_t>(k)]->x, k);
  }

  CMagNodeArray kept;
  kept.reserve(list.size());
  for (int j = 0; j < count; ++j) {
    MagNode& node = list[static_cast<std::size_t>(j)];
    if (node.flags & NF_KEEP) {
      kept.push_back(node);
      continue;
    }
    int first = 0, last = count - 1;
    if (fast && !FindIndexRange(buckets, count - 1, node.x, first, last)) {
      first = 0;
      last = count - 1;
    }
    bool dropped = false;
    for (int k = first; k <= last && !dropped; ++k) {
      const MagNode& other = *sorted[static_cast<std::size_t>(k)];
      if (&other == &node || (other.flags & NF_REMOVED)) continue;
      const double dx = other.x - node.x, dy = other.y - node.y;
      if (!(dx * dx + dy * dy < tol2)) continue;
      if (mask != 0) {
        if (other.flags & mask) dropped = true;
        continue;
      }
      const double w = std::fabs(AngleDifference(other.GetFacing(), node.GetFacing()));
      if (AnglesNearlyEqual(w, kPi, kFacingTolerance) ||
          (rightAngles && AnglesNearlyEqual(w, kHalfPi, kRightAngleTolerance))) {
        // A node dropped for facing another removes no later node.
        node.flags |= NF_REMOVED;
        dropped = true;
      }
    }
    if (!dropped) kept.push_back(node);
  }
  std::stable_sort(kept.begin(), kept.end());
  list.swap(kept);
  SetStatusText("");
}
