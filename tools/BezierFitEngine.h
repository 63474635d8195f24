// The Bezier fit: a graphic's outline (lines, arcs and Beziers in any mix)
// turned into a chain of cubic Beziers and straight lines that stays within
// a tolerance given as a share of the graphic's height. The outline is
// resampled densely (every 2 % of the height), cut into runs at corners and
// loop ends, and each run is covered greedily from its start by Beziers that
// grow point by point while their largest deviation from the points stays
// within the tolerance; nearly straight or very short runs become lines.
//
// The engine is a plain record owned by value by its user, who runs it over
// a graphic and copies the results back (ApplyBezierFitResults,
// tools/BezierFitResults.h). It owns only its vectors; a work copy it makes
// (copy mode) is a part of the editor until the next Init deletes it or its
// user removes it. User-interface thread only; the two arm searches of a fit
// run side by side on worker threads.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/curves/bez.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "platform/windows/WinTypes.h"

class CBottomProgress;
class CGraphic;
class CRealWnd;

// Bits of a fit point.
constexpr std::uint32_t FP_LOOPSTART = 0x1;
constexpr std::uint32_t FP_POINT = 0x2;
constexpr std::uint32_t FP_LOOPEND = 0x10;
constexpr std::uint32_t FP_HASDIR = 0x100;
constexpr std::uint32_t FP_HASTURN = 0x200;
constexpr std::uint32_t FP_VISITED = 0x400;
constexpr std::uint32_t FP_CORNER = 0x800;

// One point of the resampled outline.
struct FITPT {
  FPOINT pt;
  std::uint32_t flags = 0;
  double dir = 0;   // from the previous point, 0..2pi (FP_HASDIR)
  double turn = 0;  // direction on less direction in, -pi..pi (FP_HASTURN)
};

class CBezierFitEngine {
 public:
  explicit CBezierFitEngine(CGraphic* source);
  ~CBezierFitEngine() = default;
  CBezierFitEngine(const CBezierFitEngine&) = delete;
  CBezierFitEngine& operator=(const CBezierFitEngine&) = delete;

  // Prepares the points from the source: with copy a duplicate of the source
  // moved right by its width times offsetFactor is the work graphic, else
  // the source itself; with hide the work graphic is not drawn. The work
  // graphic is normalised and its curves made chords. Nothing without a
  // source.
  void Init(bool copy, bool hide, float offsetFactor);
  // Fits the whole outline: the tolerance when it is not 0, Init, then
  // FitNextBezier until the outline is covered; progress on the meter, else
  // on the progress control (range and position messages of the meter
  // window). Answers the number of result elements.
  int Run(float tolerance, CBottomProgress* meter, bool copy, bool hide, float offsetFactor,
          HWND progressControl);
  // Appends the next line or Bezier (and the loop start before it) to the
  // results; true while points remain after the last one.
  bool FitNextBezier(float tolerance);

  int FindRunEnd(int from, int* loopStart);
  double TurnSum(int from, int to) const;
  // Sets bez for the points segStart..segEnd: bit 1 the first control point
  // on the start tangent, 2 the second on the end tangent, 4 and 8 the arm
  // lengths (a third of the path length each); then OptimiseArms.
  void FitTangents(int parts);
  static float PathLength(const FITPT* a, const FITPT* b);
  void OptimiseArms();
  double GrowArms(BEZ* curve, float startScore);
  double ShrinkArms(BEZ* curve, float startScore);
  float ScaleArms(BEZ* curve, float factor);
  float UnscaleArms(BEZ* curve, float factor);
  // The largest distance of the points first..last-1 (-1: segStart, segEnd)
  // from the curve, over the height; also kept in maxDist and score.
  float CalcScore(const BEZ* curve, int first, int last);
  int LastSegmentEnd() const { return segEnds.empty() ? 0 : segEnds.back(); }
  bool HasMore() const { return LastSegmentEnd() < static_cast<int>(points.size()) - 1; }
  void ClearMarks();

  // The resampled outline and its turns (Init runs both).
  void Resample(const FRECT& bounds, float factor);
  void MeasureTurns();

  CGraphic* GetSource() const { return source; }
  CGraphic* GetWork() const { return work; }

  std::vector<FITPT> points;
  CGraphic* work = nullptr;
  CGraphic* source = nullptr;
  std::int32_t segStart = -1;
  std::int32_t segEnd = -1;
  std::int32_t curIndex = 0;
  BEZ bez;
  CRealWnd* debugWnd = nullptr;
  float tolerance = 0.001f;
  double cornerAngle = 0.5235987756666667;
  float maxDist = 0;
  float score = 0;
  std::int32_t nodeSkip = 1;
  bool debugDraw = false;
  std::int32_t distanceCount = 0;
  std::int32_t scoreCount = 0;
  bool parallel = true;
  bool showPoints = false;
  float height = 0;
  std::int32_t cornerWindow = 5;
  bool showCorners = true;
  std::vector<VEC> results;
  std::vector<std::int32_t> segEnds;

 private:
  // The score of the curve against points first..last-1 with its largest
  // distance, touching no field: the arm searches call it side by side.
  float Score(const BEZ& curve, int first, int last, float* largest, int* distances) const;
  float SearchArms(BEZ* curve, float startScore, float factor, int* scores, int* distances) const;
  void DrawTrial(const BEZ& curve) const;
  void AppendStart(int index);
};
