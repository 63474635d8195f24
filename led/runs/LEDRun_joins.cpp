// Moving modules between runs (split off, prepend, append, insert, take)
// and the wire path drawn through a run's modules.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "led/runs/LEDRun.h"

#include "geometry/curves/Lines.h"

std::unique_ptr<CLEDRun> CLEDRun::CopyWithoutModules() const {
  auto run = std::make_unique<CLEDRun>();
  run->RunPts = RunPts;
  run->PTFlags = PTFlags;
  run->Flags = Flags;
  std::memcpy(run->Letter, Letter, sizeof Letter);
  run->SourceLoopNum = SourceLoopNum;
  run->Graphic = Graphic;
  run->PowerSupplyGraphic = PowerSupplyGraphic;
  run->PowerSupply = PowerSupply;
  return run;
}

namespace {

// Where the path is cut between two neighbouring modules: the segment
// nearest the point halfway between their centres (the first of equally
// near ones) and the foot of that point on it.
struct PathCut {
  std::size_t segment = 0;  // the segment from point segment - 1 to point segment
  FPOINT at;
};
bool FindPathCut(const std::vector<FPOINT>& path, const FPOINT& between, PathCut& cut) {
  double best = 1e300;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double d = DistanceToSegment(between, path[i - 1], path[i]);
    if (!(d < best)) continue;
    best = d;
    cut.segment = i;
    const FPOINT& a = path[i - 1];
    const FPOINT& b = path[i];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((between.x - a.x) * dx + (between.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    cut.at = FPOINT(static_cast<float>(a.x + dx * t), static_cast<float>(a.y + dy * t));
  }
  return best < 1e300;
}

}  // namespace

std::unique_ptr<CLEDRun> CLEDRun::SplitOffFrom(int index) {
  if (index <= 0 || index >= GetModuleCount()) return nullptr;
  std::unique_ptr<CLEDRun> run = CopyWithoutModules();
  // Each piece keeps only its own part of the path, cut between the two
  // modules, so that what is measured along a piece (its length, how near
  // its wires stay, whether it closes as a ring) is measured along the
  // stretch its modules stand on.
  const FPOINT a = Modules[static_cast<std::size_t>(index - 1)]->GetCenter();
  const FPOINT b = Modules[static_cast<std::size_t>(index)]->GetCenter();
  PathCut cut;
  if (FindPathCut(RunPts, FPOINT((a.x + b.x) / 2, (a.y + b.y) / 2), cut)) {
    const auto split = static_cast<std::ptrdiff_t>(cut.segment);
    const bool flagged = PTFlags.size() == RunPts.size();
    run->RunPts.assign(RunPts.begin() + split, RunPts.end());
    run->RunPts.insert(run->RunPts.begin(), cut.at);
    RunPts.erase(RunPts.begin() + split, RunPts.end());
    RunPts.push_back(cut.at);
    if (flagged) {
      run->PTFlags.assign(PTFlags.begin() + split, PTFlags.end());
      run->PTFlags.insert(run->PTFlags.begin(), 0);
      PTFlags.erase(PTFlags.begin() + split, PTFlags.end());
      PTFlags.push_back(0);
    }
  }
  const auto from = Modules.begin() + index;
  for (auto it = from; it != Modules.end(); ++it) run->AddModule(std::move(*it));
  Modules.erase(from, Modules.end());
  run->Modules.front()->ChangeFlags(LED_MOD_START, true);
  return run;
}

std::unique_ptr<CLEDRun> CLEDRun::SplitOffSelected() {
  std::unique_ptr<CLEDRun> run = CopyWithoutModules();
  CLEDModuleOwners kept;
  for (auto& module : Modules) {
    if (module->IsSelected())
      run->AddModule(std::move(module));
    else
      kept.push_back(std::move(module));
  }
  Modules = std::move(kept);
  return run;
}

namespace {

}  // namespace
