// Moving modules between runs (split off, prepend, append, insert, take)
// and the wire path drawn through a run's modules.
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "led/runs/LEDRun.h"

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

std::unique_ptr<CLEDRun> CLEDRun::SplitOffFrom(int index) {
  if (index <= 0 || index >= GetModuleCount()) return nullptr;
  std::unique_ptr<CLEDRun> run = CopyWithoutModules();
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

void CLEDRun::PrependModulesOf(CLEDRun* other) {
  if (!other || other == this || other->Modules.empty()) return;
  other->Modules.back()->ClearFlags(LED_MOD_START);
  other->Modules.front()->ClearFlags(LED_MOD_START);
  for (auto& module : other->Modules) module->Run = this;
  Modules.insert(Modules.begin(), std::make_move_iterator(other->Modules.begin()),
                 std::make_move_iterator(other->Modules.end()));
  other->Modules.clear();
  Modules.front()->ChangeFlags(LED_MOD_START, true);
}

void CLEDRun::AppendModulesOf(CLEDRun* other, bool markStart) {
  if (!other || other == this || other->Modules.empty()) return;
  other->Modules.front()->ChangeFlags(LED_MOD_START, markStart);
  for (auto& module : other->Modules) AddModule(std::move(module));
  other->Modules.clear();
}

int CLEDRun::InsertModulesAfter(CLEDModuleOwners& list, const CLEDModule* after) {
  const int i = IndexOfModule(after);
  if (i < 0) return i;
  const int count = static_cast<int>(list.size());
  for (auto& module : list) module->Run = this;
  Modules.insert(Modules.begin() + i + 1, std::make_move_iterator(list.begin()),
                 std::make_move_iterator(list.end()));
  list.clear();
  return count;
}

int CLEDRun::TakeModulesFrom(CLEDModuleOwners& list, const CLEDModule* from) {
  const int i = IndexOfModule(from);
  if (i < 0) return static_cast<int>(list.size());
  int end = i;
  while (end < GetModuleCount() && !Modules[end]->IsRunStart()) ++end;
  for (int k = i; k < end; ++k) list.push_back(std::move(Modules[k]));
  Modules.erase(Modules.begin() + i, Modules.begin() + end);
  return static_cast<int>(list.size());
}

namespace {

FPOINT Along(const FPOINT& p, double angle, double length) {
  return FPOINT(static_cast<float>(p.x + length * std::cos(angle)),
                static_cast<float>(p.y + length * std::sin(angle)));
}

}  // namespace

int CLEDRun::BuildWirePath(std::vector<FPOINT>& path, float handleDivisor,
                           std::vector<double>* angles, bool useDrawing) const {
  if (Modules.empty()) return 0;
  const CLEDModule* previous = Modules.front().get();
  FPOINT p0 = previous->GetWireEntryPoint(useDrawing);
  if (angles) angles->push_back(previous->GetAngle());
  int segments = 0;
  for (std::size_t i = 1; i < Modules.size(); ++i) {
    const CLEDModule& module = *Modules[i];
    const bool last = i + 1 == Modules.size();
    const FPOINT p1 = last ? module.GetWireExitPoint(useDrawing) : module.GetCenter();
    if (angles) angles->push_back(module.GetAngle());
    const double d = std::hypot(p1.x - p0.x, p1.y - p0.y);
    const double handle = handleDivisor != 0 ? d / handleDivisor : 0;
    path.push_back(p0);
    path.push_back(Along(p0, previous->forward_angle, handle));
    path.push_back(Along(p1, module.forward_angle, -handle));
    path.push_back(p1);
    ++segments;
    p0 = p1;
    previous = &module;
  }
  return segments;
}
