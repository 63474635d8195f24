#include "led/powersupplies/PowerSupplyUpdate.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/TTDrawObj.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/StatsUpdate.h"
#include "led/stats/VariableText.h"
#include "services/settings/GlobalSettings.h"

namespace {

std::vector<CGraphic*> GraphicsOfEditor(const CEditorLink& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g);
  return out;
}

bool RunOfPowerSupply(const CLEDRun& run, const CLEDPowerSupply& supply) {
  return run.PowerSupply.IsSet() && supply.Link.IsSet() && run.PowerSupply.Link == supply.Link;
}

// The count and the watts of the letters' modules the supply feeds. By
// module records alone (the recount), or as the load is measured: a run
// attached to the supply brings all its modules at the first module's
// watts each, another run the modules whose own record names the supply.
void SumModulesOf(const std::vector<CGraphic*>& graphics, const CLEDPowerSupply& supply,
                  bool byRuns, LONG& count, float& watts) {
  count = 0;
  watts = 0;
  for (const CGraphic* letter : graphics) {
    if (IsPowerSupplyObject(letter) || !HasLEDModules(letter)) continue;
    const CLEDRuns* runs = letter->LEDParams.Runs;
    for (int i = 0; i < runs->GetCount(); ++i) {
      const CLEDRun* run = runs->GetAt(i);
      if (!run || run->GetModuleCount() == 0) continue;
      if (byRuns && RunOfPowerSupply(*run, supply)) {
        count += run->GetModuleCount();
        watts += static_cast<float>(run->GetModuleCount()) * run->GetFirstModule()->GetWatts();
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

constexpr float kLabelFontSize = 1.5f;
constexpr DWORD kLabelDevStroke = 2;
constexpr float kLabelMargin = 0.02f;
constexpr const char* kDefaultInfoText =
    "Load: $PCT_LOAD\r\nModules: $MOD_COUNT\r\nWatts: $MOD_WATTS of $MAX_PS_WATTS\r\nPS: "
    "$PS_NAME";

std::string CurrencySymbol() {
  const std::lconv* locale = std::localeconv();
  const char* symbol = locale ? locale->currency_symbol : nullptr;
  return symbol && *symbol ? symbol : "$";
}

// The label of the supply laid out anew, and the supply's outline made the
// label's rectangle.
void UpdatePowerSupplyLabel(CGraphic& supply) {
  if (!supply.TTDrawObj) supply.TTDrawObj = new CTTDrawObj;
  CTTDrawObj& label = *supply.TTDrawObj;
  label.Text = GetPowerSupplyInfoText(supply.LEDParams.PowerSupply);
  label.SetFontSize(kLabelFontSize);
  label.Values[2] = kLabelDevStroke;
  label.Present = 1;
  label.Measure(supply, 1.0f);

  const FRECT measured = label.GetBounds();
  const float width = std::fabs(measured.right - measured.left);
  const float height = std::fabs(measured.top - measured.bottom);
  // Nothing measured (no text could be laid out): the outline stays.
  if (width > 0 && height > 0) {
    const FRECT before = supply.GetRotatedBounds();
    supply.ClearVectors();
    supply.AddRectLoop(0, height, width, 0);
    supply.RecalcBoundsAndOrigin(0, 0, nullptr);
    supply.scale = 1;
    supply.MoveTopLeftTo(before.left, before.top);
  }
  label.PctMargin = kLabelMargin;
}

}  // namespace

std::string GetPowerSupplyInfoText(const CLEDPowerSupply& record) {
  const std::string& setting = Globals.PowerSupplyInfoText;
  const std::string templ = setting.empty() ? kDefaultInfoText : setting;
  const float percent = record.Watts != 0 ? record.Load / record.Watts * 100 : 0;
  VariableList values = {
      {"$PCT_LOAD", FormatTemp("%.1f", percent)},
      {"$MOD_COUNT", FormatTemp("%d", static_cast<int>(record.ModuleCount))},
      {"$MOD_WATTS", FormatTemp("%.1f", record.Load)},
      {"$SAFE_PS_WATTS", FormatTemp("%.1f", record.Watts - record.Margin)},
      {"$MAX_PS_WATTS", FormatTemp("%.1f", record.Watts)},
      {"$PS_NAME", std::string(record.Name, strnlen(record.Name, sizeof record.Name))},
  };
  // The price is looked up in the database only for a template that shows it.
  if (templ.find("$COST") != std::string::npos)
    values.emplace_back(
        "$COST", CurrencySymbol() + FormatTemp("%.2f", GetLEDPowerSupplyDB().GetPrice(record)));
  return SubstituteVariables(templ, values, std::string(), false);
}

int CollectPowerSupplyGraphics(const CEditorLink& editor, std::vector<CGraphic*>& list) {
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

void RecountPowerSupplyModules(const CEditorLink& editor) {
  const std::vector<CGraphic*> graphics = GraphicsOfEditor(editor);
  for (CGraphic* g : graphics) {
    if (!IsPowerSupplyObject(g)) continue;
    CLEDPowerSupply copy;
    copy.CopyPowerSupplyRecord(g->LEDParams.PowerSupply);
    float watts = 0;
    SumModulesOf(graphics, copy, false, g->LEDParams.PowerSupply.ModuleCount, watts);
  }
}

void UpdatePowerSupplyData(const CEditorLink& editor, CGraphic& supply) {
  if (!IsPowerSupplyObject(&supply)) return;
  CLEDPowerSupply& record = supply.LEDParams.PowerSupply;
  if (!record.HasFlags(PSF_FIXED_LOAD))
    SumModulesOf(GraphicsOfEditor(editor), record, true, record.ModuleCount, record.Load);
  if (CLEDPSList* list = GetLEDPSList(); list && record.IsSelected()) {
    // A placed supply has watts (IsPowerSupplyObject).
    const double percent = static_cast<double>(record.Load) / record.Watts * 100.0;
    char status[128];
    std::snprintf(status, sizeof status, "L: %.1f%%  W: %.1f / %.1f w  M: %d", percent,
                  static_cast<double>(record.Load), static_cast<double>(record.Watts),
                  static_cast<int>(record.ModuleCount));
    list->SetStatusText(status);
  }
  UpdatePowerSupplyLabel(supply);
}

void UpdateAllPowerSupplies(const CEditorLink& editor, bool updateStatistics) {
  TraceMsg("UpdateAllPowerSupplies");
  std::vector<CGraphic*> supplies;
  CollectPowerSupplyGraphics(editor, supplies);
  for (CGraphic* supply : supplies)
    if (supply) UpdatePowerSupplyData(editor, *supply);
  if (updateStatistics) RefreshLEDStatistics();
}
