/*
 * Works out how many modules each placed power supply feeds and the watts they draw, from the
 * graphics of one editor. Everything goes through one summing pass over the runs of the lit
 * letters, which either trusts the runs' own supply or looks at each module's record. Results are
 * written straight into the supply graphic's record, and statistics are refreshed only after all
 * supplies are done.
 */
#include "led/PowerSupplyUpdate.h"

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "led/LEDModule.h"
#include "led/LEDRun.h"
#include "led/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/StatsUpdate.h"

namespace {

std::vector<CGraphic*> GraphicsOfEditor(const CPartEditor& editor) {
  std::vector<CGraphic*> out;
  // The walk's cursor: null starts it, and a null graphic ends it.
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g);
  return out;
}

// Both records must be in use before links are compared, so two unset records with equal links do
// not match.
bool RunOfPowerSupply(const CLEDRun& run, const CLEDPowerSupply& supply) {
  return run.PowerSupply.IsSet() && supply.Link.IsSet() && run.PowerSupply.Link == supply.Link;
}

// The count and the watts of the letters' modules the supply feeds. By
// module records alone (the recount), or as the load is measured: a run
// attached to the supply brings all its modules at the first module's
// watts each, another run the modules whose own record names the supply.
void SumModulesOf(const std::vector<CGraphic*>& graphics, const CLEDPowerSupply& supply,
                  bool byRuns, LONG& count, float& watts) {
  // Reset first, since callers pass fields of the live record and a repeated update must not add
  // to the old sums.
  count = 0;
  watts = 0;
  for (const CGraphic* letter : graphics) {
    // Supplies are skipped along with letters without modules, so a supply's own LED data adds no
    // load.
    if (IsPowerSupplyObject(letter) || !HasLEDModules(letter)) continue;
    const CLEDRuns* runs = letter->LEDParams.Runs;
    for (int i = 0; i < runs->GetCount(); ++i) {
      const CLEDRun* run = runs->GetAt(i);
      if (!run || run->GetModuleCount() == 0) continue;
      if (byRuns && RunOfPowerSupply(*run, supply)) {
        count += run->GetModuleCount();
        // A run of 10 modules whose first draws 0.5 W adds 10 and 5.0 W, whatever the other
        // modules' records say.
        watts += static_cast<float>(run->GetModuleCount()) * run->GetFirstModule()->GetWatts();
        // Going on to the module loop would count the same modules twice.
        continue;
      }
      for (int j = 0; j < run->GetModuleCount(); ++j) {
        const CLEDModule* module = run->GetModule(j);
        if (!module || !IsModuleOfPowerSupply(*module, supply)) continue;
        ++count;
        watts += module->GetWatts();
      }
    }
  }
}

}  // namespace

// Appends without clearing the list and returns only what this call added: 2 entries and 3
// supplies found leave 5 in the list and return 3.
int CollectPowerSupplyGraphics(const CPartEditor& editor, std::vector<CGraphic*>& list) {
  int count = 0;
  for (CGraphic* g : GraphicsOfEditor(editor)) {
    if (!IsPowerSupplyObject(g)) continue;
    list.push_back(g);
    ++count;
  }
  return count;
}

bool IsModuleOfPowerSupply(const CLEDModule& module, const CLEDPowerSupply& supply) {
  return module.PowerSupply.IsSet() && supply.Link.IsSet() &&
         module.PowerSupply.Link == supply.Link;
}

void RecountPowerSupplyModules(const CPartEditor& editor) {
  const std::vector<CGraphic*> graphics = GraphicsOfEditor(editor);
  for (CGraphic* g : graphics) {
    if (!IsPowerSupplyObject(g)) continue;
    CLEDPowerSupply copy;
    copy.CopyPowerSupplyRecord(g->LEDParams.PowerSupply);
    float watts = 0;
    // Only the count lands in the record; the watts go to a local and are dropped, so Load stays
    // as it was.
    SumModulesOf(graphics, copy, false, g->LEDParams.PowerSupply.ModuleCount, watts);
  }
}

void UpdatePowerSupplyData(const CPartEditor& editor, CGraphic& supply) {
  if (!IsPowerSupplyObject(&supply)) return;
  CLEDPowerSupply& record = supply.LEDParams.PowerSupply;
  // A fixed load keeps its module count too, as both are written by the same pass.
  if (record.HasFlags(PSF_FIXED_LOAD)) return;
  SumModulesOf(GraphicsOfEditor(editor), record, true, record.ModuleCount, record.Load);
}

void UpdateAllPowerSupplies(const CPartEditor& editor, bool updateStatistics) {
  TraceMsg("UpdateAllPowerSupplies");
  std::vector<CGraphic*> supplies;
  CollectPowerSupplyGraphics(editor, supplies);
  // Each supply walks all graphics again, so the cost grows with supplies times modules.
  for (CGraphic* supply : supplies)
    if (supply) UpdatePowerSupplyData(editor, *supply);
  if (updateStatistics) RefreshLEDStatistics();
}
