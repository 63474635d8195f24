// Operations over a collection's runs: the selected modules split off into
// runs of their own, a new module type for every module, the database
// refresh of placed modules, power-supply graphics detached and outlined.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/database/LEDModules.h"
#include "led/runs/LEDRuns.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiTypes.h"
#include "render/TempGdiObjects.h"

namespace {

// The factor of the maximum spacing up to which a wire joins two modules
// of a split-off run.
constexpr float kSplitWireFactor = 1.5f;

// Marks every module that no wire reaches from the module before it as a
// run start.
void MarkUnwireableStarts(CGraphic* graphic, CLEDRun& run) {
  // Begins at 1 because the first module has none before it; its mark is the caller's task through
  // MarkStartModule. Marks are only set here, and a run of one module is left alone.
  for (int k = 1; k < run.GetModuleCount(); ++k)
    if (!CLEDRuns::ModulesWireable(graphic, run.GetModule(k - 1), run.GetModule(k),
                                   kSplitWireFactor))
      run.GetModule(k)->ChangeFlags(LED_MOD_START, true);
}

}  // namespace

void CLEDRuns::SplitOffSelectedModules(CGraphic* graphic, const CLEDPowerSupply* supply) {
  // The runs there are now: the runs appended below are not visited.
  std::vector<CLEDRun*> runs;
  // Raw pointers stay good while runs_ grows: a reallocation moves the owning pointers, not the
  // runs they own.
  for (const auto& run : runs_) runs.push_back(run.get());
  for (CLEDRun* run : runs) {
    if (!run || !run->HasModuleWithFlags(LED_MOD_SELECTED)) continue;
    std::unique_ptr<CLEDRun> split = run->SplitOffSelected();
    if (!split) continue;
    // Kept because AppendValidRun may take the ownership out of split. It is reset to null when
    // the run was not accepted, so that the supply is not written to a run that is gone.
    CLEDRun* added = split.get();
    split->MarkStartModule(false);
    MarkUnwireableStarts(graphic, *split);
    if (!AppendValidRun(split)) added = nullptr;
    // The run left keeps its first module as its start, so that the
    // renumbering splits it where no wire reaches as well.
    run->MarkStartModule(false);
    MarkUnwireableStarts(graphic, *run);
    if (supply && added) added->PowerSupply = *supply;
  }
  // Comes once, after the loop, because it may split runs at the start marks set above and the
  // collected pointers are no longer needed by then.
  RenumberRuns();
}

void CLEDRuns::TakeRunsFrom(CLEDRuns& other, float dx, float dy, CGraphic* graphic) {
  // Without this the loop would append to the very list it walks and then clear it.
  if (&other == this) return;
  for (auto& run : other.runs_) {
    if (!run) continue;
    if (dx != 0 || dy != 0) run->Offset(dx, dy);
    // Offset, start mark and graphic are set before the append, while the run is still reachable
    // through other's pointer.
    run->MarkStartModule(false);
    run->Graphic = graphic;
    AppendValidRun(run);
  }
  other.runs_.clear();
}

// Puts a new copy of type in place of each module and carries over only flags, position, angles
// and spacing settings. Answers the number of runs.
int CLEDRuns::ReplaceModuleType(const CLEDModule& type) {
  for (const auto& run : runs_) {
    if (!run) continue;
    for (auto& old : run->Modules) {
      auto module = std::make_unique<CLEDModule>(type);
      module->PowerSupply = type.PowerSupply;
      module->flags = old->flags;
      module->x = old->x;
      module->y = old->y;
      module->forward_angle = old->forward_angle;
      module->rotation_angle = old->rotation_angle;
      module->spacing_adjust = old->spacing_adjust;
      module->user_cc_spacing = old->user_cc_spacing;
      // The drawing and run pointers copied from type belong to type's own surroundings, so they
      // are not kept.
      module->ModuleDrawing = nullptr;
      module->Run = nullptr;
      module->InvalidateCaches();
      // Destroys the former module, so its values must be copied before this line, and pointers to
      // it held elsewhere end here. ReplaceAllModules keeps the objects instead.
      old = std::move(module);
    }
  }
  return GetCount();
}

void CLEDRuns::RefreshModulesFromDatabase() {
  CLEDModules& database = GetLEDModules();
  for (CLEDModule* module : GetModuleList()) {
    const CLEDModule* row = database.FindModule(*module);
    // A module with no matching database row keeps its present values.
    if (!row) continue;
    module->Length = row->Length;
    module->Width = row->Width;
    module->Max_Center_To_Center = row->Max_Center_To_Center;
    module->Watts = row->Watts;
    module->Gap = row->Gap;
    module->LEDs = row->LEDs;
    module->InvalidateCaches();
  }
}

int CLEDRuns::DetachPowerSupply(const CGraphic* supplyGraphic) {
  // Needed because a null argument would otherwise match every run that has no power-supply
  // graphic.
  if (!supplyGraphic) return GetCount();
  for (const auto& run : runs_)
    if (run && run->PowerSupplyGraphic == supplyGraphic) run->SetPowerSupply(nullptr, true, false);
  return GetCount();
}

namespace {

struct LoopEnd {
  FPOINT point;
  int loop = 0;
};

}  // namespace

// Counts, and with a window also draws, the lines between near ends of different loops. The
// graphic's vectors are not changed, and a null window gives the count alone.
int CLEDRuns::AutoJoinRuns(CGraphic* graphic, CRealWnd* window) {
  if (!graphic || !graphic->Vecs) return 0;
  // The distance must be strictly below this: with a RunGapUsed of 10, ends 11.9 apart are joined
  // and ends 12 apart are not.
  const double limit = 1.2 * graphic->LEDParams.RunGapUsed;
  std::vector<LoopEnd> ends;
  int loop = 0;
  for (VEC* v = graphic->NextVector(nullptr); v; v = graphic->NextVector(v)) {
    // A loop's first point is the end of its VT_START vector. The number rises there, so the
    // VT_END vector that follows gets the same one and the two ends are not joined to each other.
    if (v->flags & VT_START)
      ends.push_back({v->end, ++loop});
    else if (v->flags & VT_END)
      ends.push_back({v->end, loop});
  }
  int lines = 0;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const LoopEnd* nearest = nullptr;
    double best = limit;
    // Only later ends are looked at, so a pair is met once. A later end may still be the nearest
    // of several earlier ones and be counted for each.
    for (std::size_t j = i + 1; j < ends.size(); ++j) {
      if (ends[j].loop == ends[i].loop) continue;
      const double d = ends[i].point.DistanceTo(ends[j].point);
      if (d < best) {
        best = d;
        nearest = &ends[j];
      }
    }
    if (!nearest) continue;
    ++lines;
    if (window)
      window->DrawLine(graphic->LocalToLayoutPoint(ends[i].point.x, ends[i].point.y),
                       graphic->LocalToLayoutPoint(nearest->point.x, nearest->point.y));
  }
  return lines;
}

int CLEDRuns::ReplaceAllModules(const CLEDModule& record, float scale) {
  int replaced = 0;
  for (auto& run : runs_) {
    for (int i = 0; i < run->GetModuleCount(); ++i) {
      CLEDModule* m = run->GetModule(i);
      // Assign overwrites the module in place, so its placement and its numbering within the run
      // are saved first and put back afterwards.
      const DWORD flags = m->flags;
      const float x = m->x;
      const float y = m->y;
      const double forward = m->forward_angle;
      const double rotation = m->rotation_angle;
      const float posOnRun = m->pos_on_run;
      const float sizeFactor = m->spacing_adjust;
      const LONG ordinal = m->inline_ordinal;
      const LONG group = m->SOrdinal;
      m->Assign(record);
      m->flags = flags;
      m->x = x;
      m->y = y;
      m->forward_angle = forward;
      m->rotation_angle = rotation;
      m->pos_on_run = posOnRun;
      m->spacing_adjust = sizeFactor;
      m->inline_ordinal = ordinal;
      m->SOrdinal = group;
      m->Run = run.get();
      m->InvalidateCaches();
      // Must follow the restored position and angles, as the geometry is to be built for the
      // module's own place and not for record's.
      m->UpdateGeometry(scale);
      ++replaced;
    }
  }
  return replaced;
}
