/*
 * Turns a closed outline into a list of placed modules by way of a grid of cells. The outline is
 * cut into chords, the grid is sized from their bounds and analysed against them, then cells are
 * marked with row bands, traced into chains and filled with modules. Each stage reads what the one
 * before left in the grid, so their order is fixed.
 */
#include "led/channel/turbo/TurboFill.h"

#include <algorithm>
#include <cmath>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "led/modules/LEDModule.h"

namespace {

constexpr double kChordDegrees = 6.0;
constexpr int kMinRows = 20;
constexpr int kMaxRows = 400;

// The analysis's counts in millions, each but the first with its share of
// the tests.
void TraceAnalysisCounts(const TurboCounts& c) {
  const double tests = static_cast<double>(c.tests);
  // With no tests counted the share is 0, which avoids a division by zero.
  auto share = [&](std::uint64_t n) { return tests > 0 ? 100.0 * static_cast<double>(n) / tests : 0.0; };
  TraceMsg("Total tests      : %.4f m", tests / 1e6);
  TraceMsg("Total icheck     : %.4f m (%.2f %%)", static_cast<double>(c.icheck) / 1e6, share(c.icheck));
  TraceMsg("Total skip       : %.4f m (%.2f %%)", static_cast<double>(c.skip) / 1e6, share(c.skip));
  TraceMsg("Total inters     : %.4f m (%.2f %%)", static_cast<double>(c.inters) / 1e6, share(c.inters));
}

}  // namespace

bool HasTurboRowValues(const CLEDModule& m) {
  return m.Row_Step > 0 && m.Row_Tolerance > 0 && m.First_Row_Tolerance > 0;
}

// A cell is as high as the smaller tolerance in outline units, so that no band is thinner than a
// cell. Height 300, scale 0.5 and tolerances 2 and 3 give cells of 4 and 75 rows.
int TurboAnalysisRows(float height, float scale, const CLEDModule& m) {
  const double cell = std::min(m.Row_Tolerance, m.First_Row_Tolerance) / scale;
  const double rows = cell > 0 ? std::ceil(height / cell) : kMinRows;
  return static_cast<int>(std::clamp(rows, double{kMinRows}, double{kMaxRows}));
}

// False means only that progress stopped the analysis; an outline with nothing to analyse answers
// true with placed empty. A grid passed as kept does the work itself, so its cells outlast the
// call.
bool TurboFillModules(VECLIST& outline, const CLEDModule& module, float scale,
                      std::vector<TurboModule>& placed,
                      const std::function<bool(int, int)>& progress, CTurboGrid* kept) {
  placed.clear();
  // Chording changes the list, so it is done on a copy that is destroyed once its chords are
  // taken.
  VECLIST* copy = outline.Clone();
  if (!copy) return true;
  copy->ChordCurves(kChordDegrees, 0, 0, 0, false);
  const std::vector<ChannelChord> chords = ChordsOfList(*copy);
  VECLIST::Destroy(copy);
  TraceMsg("LEDChannel: %d chords", static_cast<int>(chords.size()));
  FRECT box = FRECT::Inverted();
  for (const ChannelChord& c : chords) box.Union(c.bounds);
  if (chords.empty() || !(box.Height() > 0) || !(box.Width() > 0)) return true;
  CTurboGrid local;
  CTurboGrid& grid = kept ? *kept : local;
  grid.Init(box, TurboAnalysisRows(box.Height(), scale, module));
  const int columns = grid.Columns();
  const bool done =
      grid.Analyze(chords, true, [&](int at) { return !progress || progress(at, columns); });
  if (!done) return false;
  TraceAnalysisCounts(grid.Counts());
  // The bands compare real-world gaps with distance x scale; footprints
  // and clearances are laid in the outline's own units.
  TurboModuleValues bands;
  bands.edgeGap = module.Edge_Gap;
  bands.rowStep = module.Row_Step;
  bands.rowTolerance = module.Row_Tolerance;
  bands.firstRowTolerance = module.First_Row_Tolerance;
  TurboModuleValues footprint;
  footprint.length = module.Length / scale;
  footprint.width = module.Width / scale;
  footprint.endGap = module.End_Gap / scale;
  footprint.rowStep = module.Row_Step / scale;
  grid.MarkBands(bands, scale);
  grid.TraceChains();
  // The second pass starts only when the first finds no further place.
  while (grid.PlaceModule(footprint, true)) {
  }
  while (grid.PlaceModule(footprint, false)) {
  }
  placed = grid.Modules();
  for (TurboModule& m : placed) m.band = CTurboGrid::LowestBand(grid.At(m.i, m.j));
  return true;
}
