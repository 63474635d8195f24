// CTurboGrid: the distance analysis of the turbo LED fill over one letter.
// A grid of cells, one per raster pixel of the letter at N rows, takes for
// every cell inside the letter the distance to the nearest outline chord
// along 90 rays (4 degrees apart) from the cell's point; cells whose
// distance lies on one of eight offset lines parallel to the walls (the
// first at the module's edge gap, the others a row step further in each)
// are banded with their closeness to the line; chains follow banded cells
// of closeness above 0.4; modules are placed along the chains wherever their
// clearance rectangle stays clear of those placed before, band-1 cells
// first when asked.
//
// The analysis runs on the calling thread and one worker thread, each on
// its own half of the columns and its own copy of the ray table; the chords
// and the inside test are only read. The worker is always joined before
// Analyze returns. Everything else: one thread. Lengths in layout units.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CDIBRenderSurface;
class CGraphic;
class VECLIST;

// One straight outline segment (or a ray), with its bounds in float and in
// thousandths for the quick overlap test.
struct ChannelChord {
  FPOINT a;
  FPOINT b;
  FRECT bounds;
  int ib[4] = {0, 0, 0, 0};  // left, top, right, bottom x 1000, truncated

  ChannelChord() = default;
  ChannelChord(const FPOINT& from, const FPOINT& to);
  void Move(const FPOINT& by);
};

// Cell flags.
constexpr DWORD kTurboBandMask = 0xFF;  // bit k: on band k + 1
constexpr DWORD kTurboVisited = 0x100;
constexpr DWORD kTurboExamined = 0x200;
constexpr DWORD kTurboChain = 0x400;
constexpr DWORD kTurboCovered = 0x800;
constexpr DWORD kTurboChainStart = 0x2000;
// No edge met: the distance of a cell no ray reached.
constexpr float kTurboFar = 10000000.0f;

struct TurboCell {
  float distance = 0;  // 0 outside the letter
  double angle = 0;    // of the ray that gave the distance
  FPOINT point;        // lower-left corner of the cell's pixel
  int i = 0;
  int j = 0;
  DWORD flags = 0;
  float deviation = 1;  // from the matched band line, in tolerances
  bool inside = false;

  bool IsBanded() const { return (flags & kTurboBandMask) != 0; }
  // 1 on a band line, 0 at the edge of its tolerance.
  float Closeness() const { return deviation < 1 ? 1 - deviation : 0; }
};

struct TurboModule {
  FPOINT footprint[5];
  FPOINT clearance[5];
  double angle = 0;  // long-axis direction
  FPOINT centre;
  int i = 0;
  int j = 0;
  int band = 0;  // the lowest band (1 to 8) of its cell; 0 before it is known
};

// The module values the bands and footprints use (real-world gaps, which
// the band test compares with distance x scale).
struct TurboModuleValues {
  float length = 0;
  float width = 0;
  float endGap = 0;
  float edgeGap = 0;
  float rowStep = 0;
  float rowTolerance = 0;
  float firstRowTolerance = 0;
};

// What the analysis tested, for its trace: ray and chord pairs in all
// (tests), those whose boxes met and were intersected (icheck), those left
// out by the box test or because the chord lies beyond the nearest crossing
// found (skip), and the crossings found (inters).
struct TurboCounts {
  std::uint64_t tests = 0;
  std::uint64_t icheck = 0;
  std::uint64_t skip = 0;
  std::uint64_t inters = 0;
  void Add(const TurboCounts& other) {
    tests += other.tests, icheck += other.icheck, skip += other.skip, inters += other.inters;
  }
};

class CTurboGrid {
 public:
  // nx = (int)(rows / (H / W)) columns over the bounds, one cell a pixel;
  // each cell's point is the lower-left corner of its pixel.
  void Init(const FRECT& bounds, int rows);
  int Columns() const { return nx_; }
  int Rows() const { return ny_; }
  float CellSize() const { return cell_; }
  TurboCell& At(int i, int j) { return cells_[static_cast<std::size_t>(i + j * nx_)]; }
  const TurboCell& At(int i, int j) const { return cells_[static_cast<std::size_t>(i + j * nx_)]; }

  // Inside flags (the pixel centre inside the chords' loops, even-odd) and
  // distances. With worker the right half of the columns runs on
  // a second thread; progress (columns done, every 100 ms) may be empty and
  // answers false to cancel: both halves stop after their current column,
  // the worker is joined, and Analyze answers false with the distances
  // incomplete. True when every cell was analysed.
  bool Analyze(const std::vector<ChannelChord>& chords, bool worker,
               const std::function<bool(int)>& progress = {});
  // Band bits and deviations; scale multiplies the distances.
  void MarkBands(const TurboModuleValues& module, float scale);
  void TraceChains();
  // One module on the first chain cell where it fits; false when none.
  bool PlaceModule(const TurboModuleValues& module, bool firstBandOnly);
  // The closeness picture (TurboGrid_bitmap.cpp): the raster (the letter
  // drawn black, top row first; sampled when its size is not the grid's,
  // and without one the cells' inside flags stand for it) with every
  // pixel's red byte set to 255 x its cell's closeness on a band and to 0
  // elsewhere, made the target's bitmap, sized to the bounds and centred on
  // them (layout units). False for an empty grid or a target without blend.
  bool MakeCellBitmap(CDIBRenderSurface* raster, CGraphic& target, const FRECT& bounds) const;

  const std::vector<TurboCell*>& Chain() const { return chain_; }
  // The counts of the last analysis, both threads together.
  const TurboCounts& Counts() const { return counts_; }
  const std::vector<TurboModule>& Modules() const { return modules_; }
  // The lowest band (1 to 8) the cell lies on, 0 for none.
  static int LowestBand(const TurboCell& cell);

 private:
  void AnalyzeColumns(const std::vector<ChannelChord>& chords, int from, int to,
                      std::vector<ChannelChord> rays, std::atomic<int>* done,
                      const std::atomic<bool>& stop, TurboCounts& counts);

  FRECT bounds_;
  int nx_ = 0;
  int ny_ = 0;
  float cell_ = 0;
  float rayLength_ = 0;
  std::vector<TurboCell> cells_;
  std::vector<TurboCell*> chain_;
  std::vector<TurboModule> modules_;
  TurboCounts counts_;
};

// The outline's chords (layout units) from a vector list whose curves are
// already chords: one per line element.
std::vector<ChannelChord> ChordsOfList(VECLIST& list);
