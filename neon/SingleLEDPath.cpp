/*
 * Finds single LED rows through a letter and trims short stray ends from such paths. The path
 * calculation prepares a working graphic from the letter, derives the inline distances from the
 * letter's size and the module rings, flattens the outline to chords and lets the single-tube
 * tracer produce the lines. Each line with vectors is then optionally placed in the layout,
 * grouped and regenerated, and handed to the caller. The spur filter is a separate step on vector
 * lists: it collects sharp corners from the inlines, then removes first and last path segments
 * that run close to them.
 */
#include "neon/SingleLEDPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/FormatText.h"
#include "core/LibSettings.h"
#include "core/ProgressSink.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/ActivityLogScope.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/frect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "neon/NeonCenterLines.h"
#include "neon/NeonTubeEnds.h"
#include "neon/SingleTubeNeon.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr double kCornerTurn = 1.7453292522222221;  // 100 degrees
constexpr double kSampleStep = 0.05;
constexpr double kSpurShare = 0.4;
// Lies far from real coordinates, so that the first corner in reach of a sample is not taken for a
// repeat.
constexpr float kFarAway = 10000000.0f;

float SettingFloat(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : static_cast<float>(std::atof(fallback));
}

bool SettingOn(const char* key, const char* fallback) {
  return (CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                               : std::atoi(fallback)) != 0;
}

}  // namespace

std::vector<FPOINT> FindInlineCorners(VECLIST& inlines) {
  std::vector<FPOINT> corners;
  VEC* start = nullptr;
  VEC* firstSegment = nullptr;
  VEC* prev = nullptr;
  for (VEC* v = inlines.GetFirst(); v; prev = v, v = inlines.GetNext(v)) {
    if (v->IsStart()) {
      start = v;
      firstSegment = nullptr;
      continue;
    }
    if (!start || !v->IsDrawable() || !prev) continue;
    if (!firstSegment) firstSegment = v;
    VEC* next = inlines.GetNext(v);
    // The joint after the loop's last segment is left to the closing test below, because the next
    // list element belongs to another loop.
    if (next && !next->IsStart() && next->IsDrawable() && !v->IsEnd()) {
      // The joint at this element's end is the next segment's start.
      if (std::fabs(v->JointAngle(prev, next, 0)) > kCornerTurn) corners.push_back(v->end);
    }
    if (v->IsEnd()) {
      // Every loop is treated as closed, so its last segment also meets its first at the start
      // point. A loop of one segment has no such joint. A turn from 0 to 120 degrees is reported;
      // a right angle, at 1.571 against 1.745, is not.
      if (firstSegment != v) {
        const double in = v->GetEndTangent(prev);
        const double out = start->GetStartTangentOfNext(firstSegment);
        if (std::fabs(AngleDifference(out, in)) > kCornerTurn) corners.push_back(start->end);
      }
      start = nullptr;
    }
  }
  return corners;
}

bool IsSpurNearCorners(const FPOINT& from, const FPOINT& to, const std::vector<FPOINT>& corners,
                       double distance) {
  // A segment of length 0 gets no steps and is judged by its end point alone. Otherwise the
  // samples lie at twentieths of the length, with the end point added last. For 21 samples, 9 hits
  // (0.43) pass the share of 0.4 and 8 (0.38) do not.
  const double length = from.DistanceTo(to);
  std::vector<FPOINT> samples;
  if (length > 0) {
    const double step = kSampleStep * length;
    const int steps = static_cast<int>(length / step);
    for (int k = 0; k < steps; ++k) {
      const double t = k * step / length;
      samples.emplace_back(static_cast<float>(from.x + t * (to.x - from.x)),
                           static_cast<float>(from.y + t * (to.y - from.y)));
    }
  }
  samples.push_back(to);
  const double reach = std::fabs(distance * 1.5);
  long counted = 0;
  for (const FPOINT& s : samples) {
    FPOINT last(kFarAway, kFarAway);
    for (const FPOINT& c : corners) {
      if (s.DistanceTo(c) > reach) continue;
      // Corners bunched within reach of the last one counted add nothing more for this sample,
      // while corners further apart each count, so one sample can score more than once.
      if (c.DistanceTo(last) <= reach) continue;
      ++counted;
      last = c;
    }
  }
  return static_cast<double>(counted) / static_cast<double>(samples.size()) > kSpurShare;
}

int FilterLEDSpurs(VECLIST& inlines, VECLIST& path, double distance) {
  if (!SettingOn("Globals.FilterLEDSpurs", "1") || path.GetCount() < 3) return 0;
  const std::vector<FPOINT> corners = FindInlineCorners(inlines);
  std::vector<VEC*> firsts;
  std::vector<VEC*> lasts;
  // Spurs are only collected here and removed afterwards, so the walk never stands on a removed
  // element and each segment is judged against the unchanged path. A segment that is both first
  // and last goes to the first list alone.
  for (VEC* v = path.GetFirst(); v; v = path.GetNext(v)) {
    VEC* prev = path.GetPrev(v);
    if (!prev || !v->IsLine() || v->IsStart()) continue;
    const bool afterStart = prev->IsStart();
    if (!afterStart && !v->IsEnd()) continue;
    if (!IsSpurNearCorners(prev->end, v->end, corners, distance)) continue;
    if (afterStart)
      firsts.push_back(v);
    else
      lasts.push_back(v);
  }
  int removed = 0;
  for (VEC* spur : firsts) {
    VEC* start = path.GetPrev(spur);
    if (spur->IsEnd()) {
      // The loop's only segment: nothing of the loop is left.
      path.Remove(spur);
      path.Remove(start);
      ++removed;
      continue;
    }
    // Moving the start to the spur's far end drops the spur without a gap: a start at (0,0), a
    // spur to (1,0) and a line to (5,0) become a start at (1,0) and that line. The following
    // segment is then told its new start point.
    start->end = spur->end;
    VEC* after = path.GetNext(spur);
    path.Remove(spur);
    if (after) after->SetStartPoint(start->end, start, nullptr, true);
    ++removed;
  }
  for (VEC* spur : lasts) {
    // Looked up now because the first pass may have shortened the loop. If both segments of a
    // two-segment loop are spurs, the first is already gone, the start precedes the last, and the
    // whole loop is removed.
    VEC* prev = path.GetPrev(spur);
    if (!prev) continue;
    if (prev->IsStart()) {
      path.Remove(spur);
      path.Remove(prev);
    } else {
      prev->flags |= VT_END;
      path.Remove(spur);
    }
    ++removed;
  }
  if (path.GetCount() == 1) path.RemoveAll();
  return removed;
}

int CalcSingleLEDPath(const SingleLEDPathParams& params,
                      std::vector<std::unique_ptr<CGraphic>>& out) {
  CGraphic* letter = params.letter;
  if (!letter) return 0;
  CActivityLogScope scope("CalcSingleLEDPath", nullptr);
  CActivityLog& log = CActivityLog::Global();
  SetDefaultSingleTubeFlags();
  CBusyScope busy;
  letter->Update(0, 0);

  // Declared at function level so that a graphic placed in it outlives every use of the working
  // pointer.
  std::unique_ptr<CGraphic> made;
  CGraphic* working = PrepareSingleTubePart(*letter, NZ_ORIGINZERO | NZ_KEEPBEZIERS, made);
  log.AddText("CalcSingleLEDPath: Normalized");
  if (!working) return 0;

  const double size = GetSingleTubeLetterSize(*working);
  // The setting is a percentage of the letter size: size 10 at .7 gives 0.07, which is turned to
  // -0.07. The spacing further down therefore takes the absolute value.
  double step = size * SettingFloat("nPct", ".7") / 100;
  if (step > 0) step = -step;
  double first = size * SettingFloat("initial_inline_pct", "0") / 100;
  const double tiny = std::max(params.moduleLength, params.moduleWidth);
  // The first inline must clear the module rings. A base of 2 with three rings, spacing 1 and
  // module width 0.5 gives 2 + 4.5 - 0.5 = 6; a single ring gives 2.5, as the width comes off
  // twice. The result can only raise the distance from the setting.
  if (params.ringBase > 0) {
    double r = params.ringBase;
    for (int k = 0; k < params.ringCount; ++k) r += params.ringSpacing + params.moduleWidth;
    r -= params.moduleWidth;
    if (params.ringCount == 1) r -= params.moduleWidth;
    if (first < r) first = r;
  }

  // Measured before the outline is flattened and its loops reordered, and used below as the run's
  // height.
  const FRECT box = working->Vecs->GetBounds();
  working->ToChords(0, 0, 0, 0);
  working->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
  CSingleTubeCornerScope corners;

  SingleTubeRun run;
  run.source = letter;
  run.step = step;
  run.firstInline = first;
  run.spacing = std::fabs(step) * params.spacingFactor;
  run.diameter = 0;
  run.clearance = 0;
  run.tinyLoop = tiny;
  run.height = box.top - box.bottom;
  run.smooth = !params.noSmoothing;
  run.adjustEnds = false;
  run.removeSpurs = params.removeSpurs;
  log.AddText("CalcSingleLEDPath: top loop list created");
  std::vector<std::unique_ptr<CGraphic>> lines;
  TraceSingleTubeLines(*working, run, lines);
  CEditorLink* editor = CEditorLink::GetCurrent();
  int count = 0;
  for (std::unique_ptr<CGraphic>& line : lines) {
    if (params.interactive) AutoCreateDoublebacks(line.get());
    // A skipped line stays in the local list and is destroyed with it, so it is not counted.
    if (!line->Vecs || line->Vecs->GetCount() == 0) continue;
    log.AddText("CalcSingleLEDPath: vectors created");
    CGraphic* shown = line.get();
    // From here on, shown is either the part placed in the layout or the line itself. The group
    // and the regeneration work on shown, while the caller always receives the line.
    if (params.addToLayout && editor) shown = editor->AddPartOnLayer(*line, true, false, 0);
    if (!shown) shown = line.get();
    if (params.group) params.group->Add(shown);
    if (params.centreLine && params.interactive) shown->RegenNeonTube(0, 0);
    if (params.recalculateBounds) CGraphic::RecalcBoundsKeepPlace(shown);
    // The tube is built again because the bounds may have been recalculated since the first
    // regeneration.
    if (params.centreLine && params.interactive) RegenNeonTubeAndInvalidate(shown, 0);
    if (params.newNeon && params.interactive) shown->Flags2 |= PF2_NEWNEON;
    out.push_back(std::move(line));
    ++count;
  }
  // Reaching the limit is not a failure: the lines found so far have been delivered and are
  // counted.
  if (run.limitReached) TraceMsg("CalcSingleLEDPath: a router pass stopped at its limit");
  working->FlagRegen(0, 0, 0, 0);
  if (params.recalculateBounds) CGraphic::RecalcBoundsKeepPlace(working);
  return count;
}
