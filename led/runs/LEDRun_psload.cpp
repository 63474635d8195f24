/*
 * Links LED runs to a power supply and adds up the watts and modules on it. The link is a record
 * copied from the supply's graphic into the run and its modules, and the queries compare those
 * records, not graphic pointers. Totals go run by run: a run whose own record matches counts
 * whole, otherwise its modules are tested one by one.
 */
#include <memory>

#include "graphics/Graphic.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

namespace {

bool SameSupply(const CLEDPowerSupply& record, const CLEDPowerSupply& supply) {
  return record.IsSet() && supply.Link.IsSet() && record.Link == supply.Link;
}

}  // namespace

CLEDRun* CLEDRun::SetPowerSupply(CGraphic* supply, bool resetModules, bool force) {
  // Setting the same supply again changes no record unless force is set. A null supply clears the
  // run's record alone; the modules keep theirs.
  if (supply != PowerSupplyGraphic || !supply || force) {
    PowerSupplyGraphic = supply;
    if (supply) {
      PowerSupply.Clear();
      for (const auto& module : Modules)
        if (module) module->PowerSupply.Clear();
      const CLEDPowerSupply& record = supply->LEDParams.PowerSupply;
      PowerSupply.CopyPowerSupplyRecord(record);
      for (const auto& module : Modules)
        if (module) module->PowerSupply.CopyPowerSupplyRecord(record);
    } else {
      PowerSupply.Clear();
    }
  }
  if (!resetModules) return this;
  for (const auto& module : Modules)
    if (module) module->ClearWireCache();
  return nullptr;
}

bool CLEDRun::BelongsToPowerSupply(const CLEDPowerSupply& supply) const {
  return SameSupply(PowerSupply, supply);
}

// Adds to watts without zeroing it, so one total can span several runs; the result is this run's
// module count.
int CLEDRun::GetWattsForPowerSupply(const CLEDPowerSupply& supply, float& watts,
                                    bool includeSelected) const {
  if (Modules.empty()) return 0;
  if (BelongsToPowerSupply(supply)) {
    const int count = GetModuleCount();
    // The first module's rating stands for all: 10 modules with a first one of 0.5 W add 5 W.
    watts += static_cast<float>(count) * GetFirstModule()->GetWatts();
    return count;
  }
  const bool current = supply.IsSelected();
  int count = 0;
  for (const auto& module : Modules) {
    if (!module) continue;
    if (SameSupply(module->PowerSupply, supply) ||
        (includeSelected && current && module->IsSelected())) {
      watts += module->GetWatts();
      ++count;
    }
  }
  return count;
}

void CLEDRuns::MarkRunsOfPowerSupply(const CLEDPowerSupply& supply) {
  for (const auto& run : runs_) {
    if (!run) continue;
    // An unset link matches no run, so it takes the mark off all of them.
    if (run->PowerSupply.Link == supply.Link && supply.Link.IsSet())
      run->PowerSupply.Flags |= PSF_SELECTED;
    else
      run->PowerSupply.Flags &= ~PSF_SELECTED;
  }
}

float CLEDRuns::GetWattsForPowerSupply(const CLEDPowerSupply& supply, bool includeSelected) const {
  float watts = 0;
  for (const auto& run : runs_)
    if (run) run->GetWattsForPowerSupply(supply, watts, includeSelected);
  return watts;
}

float CLEDRuns::GetLoadForPowerSupply(const CLEDPowerSupply& supply, bool includeSelected) const {
  float watts = 0;
  for (const auto& run : runs_) {
    if (!run) continue;
    // A run of the supply gives its own total here, not the first module's watts times the count.
    if (run->BelongsToPowerSupply(supply))
      watts += run->GetTotalWatts();
    else
      run->GetWattsForPowerSupply(supply, watts, includeSelected);
  }
  return watts;
}

int CLEDRuns::CountModulesForPowerSupply(const CLEDPowerSupply& supply,
                                         bool includeSelected) const {
  int count = 0;
  for (const auto& run : runs_) {
    if (!run) continue;
    float ignored = 0;
    // Every module of a run of the supply counts once, selected or not.
    if (run->BelongsToPowerSupply(supply))
      count += run->GetModuleCount();
    else
      count += run->GetWattsForPowerSupply(supply, ignored, includeSelected);
  }
  return count;
}

int CLEDRuns::DetachPowerSupply(const CLEDPowerSupply& supply) {
  if (!supply.Link.IsSet()) return 0;
  int detached = 0;
  for (const auto& run : runs_) {
    if (!run) continue;
    if (run->PowerSupply.Link == supply.Link) {
      // This leaves the modules' records in place, so the loop below still finds them: a run with
      // 5 linked modules adds 6 to the result.
      run->SetPowerSupply(nullptr, true, false);
      run->PowerSupply.ClearAssignment();
      ++detached;
    }
    for (const auto& module : run->Modules)
      if (module && module->PowerSupply.Link == supply.Link) {
        module->PowerSupply.ClearAssignment();
        ++detached;
      }
  }
  return detached;
}
