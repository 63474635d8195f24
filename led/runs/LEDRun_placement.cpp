// Placing the modules of one run along its path: the point walk and the
// default placement (a module near each end, the stretch between filled at
// the module's spacing and evened out).
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/DeveloperMode.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/freehand/AddModuleToRunAction.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

namespace {

constexpr double kQuarterTurn = 0.7853981635;
constexpr double kDegreesPerRadian = 57.29577950560105;
// Node flags of the walk: the segment ending here is a connector, and the
// marks that turn a module by a quarter turn either way.
constexpr DWORD kConnectorNode = 0x1000;
constexpr DWORD kRotateNodeAlt = 0x100000;
constexpr DWORD kRotateNodeBack = 0x800000;

// The two placement logs, written only in the diagnostic mode.
class PlacementLogs {
 public:
  explicit PlacementLogs(bool wanted) {
    if (!wanted || !IsDeveloperMode()) return;
    spacing_.Open("pop-spacing.log", "at");
    summary_.Open("create-module-run-summary.log", "at");
  }
  void Spacing(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (!spacing_.IsOpen()) return;
    va_list args;
    va_start(args, format);
    Write(spacing_, format, args);
    va_end(args);
  }
  void Summary(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (!summary_.IsOpen()) return;
    va_list args;
    va_start(args, format);
    Write(summary_, format, args);
    va_end(args);
  }

 private:
  static void Write(CLogFile& log, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    log.Write(text);
  }
  CLogFile spacing_;
  CLogFile summary_;
};

float GraphicScale(const CGraphic* graphic) {
  return graphic && graphic->scale != 0 ? graphic->scale : 1.0f;
}

// The module's place at a distance along the run: centre, heading,
// position, and the default rotation from the heading 0.
void PlaceAt(CLEDModule& m, const FPOINT& p, double direction, float pos, float scale) {
  m.SetPlacement(p, scale, direction, pos, nullptr);
  m.ApplyDefaultRotation(0.0);
}

}  // namespace

bool CLEDRun::GetPointAtDistance(FPOINT& point, double& direction, float d, float runLength,
                                 float endAllowance, RunWalkState* walk, double* rotation,
                                 DWORD* nodeFlags, bool checkEnd) const {
  if (walk) {
    walk->PreviousConnector = walk->Connector;
    walk->Connector = 0;
  }
  if (checkEnd && d > runLength - 0.7f * endAllowance + 0.05f) return false;
  float s = 0;
  float g = 0;
  std::size_t found = 0;
  for (std::size_t i = 1; i < RunPts.size(); ++i) {
    g = static_cast<float>(RunPts[i - 1].DistanceTo(RunPts[i]));
    if (walk && (GetPointFlags(static_cast<int>(i)) & kConnectorNode)) walk->Connector = 1;
    if (d < s + g + 0.001f) {
      found = i;
      break;
    }
    s += g;
  }
  if (!found) return false;
  const FPOINT& a = RunPts[found - 1];
  const FPOINT& b = RunPts[found];
  const DWORD flags = GetPointFlags(static_cast<int>(found));
  const double along = a.AngleTo(b);
  const float overshoot = s + g - d;
  if (walk) {
    if (flags & kConnectorNode) {
      walk->Connector = 1;
    } else {
      const CLEDModule* type = Graphic ? Graphic->LEDParams.Module : nullptr;
      walk->Point = a + FPOLAR(along, type ? type->Width : 0.0f);
      walk->Connector = 0;
    }
  }
  point = b + FPOLAR(along, -overshoot);
  if (nodeFlags) *nodeFlags = flags;
  if (rotation) {
    if (flags & (VT_LED_ROTATE | kRotateNodeAlt))
      *rotation = kQuarterTurn;
    else if (flags & kRotateNodeBack)
      *rotation = -kQuarterTurn;
  }
  direction = along;
  return true;
}

bool CLEDRun::NoFillModuleAtEndOfStroke(const CGraphic* graphic) {
  return graphic && (graphic->LEDParams.Flags & LEDF_OMIT_SINGLE_END_MODULE) != 0;
}

int CLEDRun::UpdateModules(const CGraphic* graphic) {
  const float scale = GraphicScale(graphic);
  for (auto& m : Modules) m->UpdateGeometry(scale);
  return GetModuleCount();
}

int CLEDRun::AppendModuleOutlines(VECLIST& list) {
  for (auto& m : Modules) m->AppendOutlineTo(list);
  return GetModuleCount();
}

// What sets the end-to-end placement of the new flow apart from the
// default one: no logs, a tighter spacing, run-start marks, alternating
// turns of the fill modules and a respacing that always happens.
// Modules laid end to end stand this share of the distance they fit at
// apart, so that touching bodies are not taken for overlapping ones.
constexpr float kEndToEndMargin = 1.001f;
// A run whose ends lie this share of its length apart or more is straight.
constexpr double kStraightShare = 0.995;

struct CLEDRun::EndToEndScheme {
  bool newFlow = false;
  bool checkOverlaps = true;
  bool recordUndo = true;
  bool useGivenSpacing = false;
  float headGap = 0;
  float nearDistance = 0;
};

int CLEDRun::CreateModuleRun2(float& ideal, CGraphic* graphic, const CLEDModule& module,
                              int /*index*/, CLEDRuns* runs, BYTE& endsWithModule, float gap,
                              DWORD* nextRunFlags, bool /*isLast*/, bool pfMode, bool checkOverlaps,
                              bool recordUndo, bool useGivenSpacing, float headGap) {
  CActivityLog::Global().AddEntry(4, "CLEDRun::CreateModuleRun2", __LINE__, "");
  EndToEndScheme scheme;
  scheme.checkOverlaps = checkOverlaps;
  scheme.recordUndo = recordUndo;
  scheme.useGivenSpacing = useGivenSpacing;
  scheme.headGap = headGap;
  return PlaceEndToEnd(scheme, ideal, graphic, module, runs, endsWithModule, gap, nextRunFlags,
                       pfMode);
}

int CLEDRun::CreateModuleRun3(float& ideal, CGraphic* graphic, const CLEDModule& module,
                              CLEDRuns* runs, BYTE& endsWithModule, float gap, DWORD* nextRunFlags,
                              bool /*isLast*/, bool pfMode, float nearDistance) {
  EndToEndScheme scheme;
  scheme.newFlow = true;
  scheme.nearDistance = nearDistance;
  return PlaceEndToEnd(scheme, ideal, graphic, module, runs, endsWithModule, gap, nextRunFlags,
                       pfMode);
}

int CLEDRun::PlaceEndToEnd(const EndToEndScheme& scheme, float& ideal, CGraphic* graphic,
                           const CLEDModule& module, CLEDRuns* runs, BYTE& endsWithModule,
                           float gap, DWORD* nextRunFlags, bool pfMode) {
  const bool v3 = scheme.newFlow;
  PlacementLogs log(!v3);
  log.Spacing("\nCreateModuleRun2(): %d nodes", GetPointCount());
  if (!pfMode) DeleteModules();
  // The new flow has no such test in its steps, but a path of one point
  // or none gives no place to stand on, so it holds no module either.
  if (GetPointCount() < 2) return 0;
  if (TestFlag(LR_CONNECTOR)) {
    endsWithModule = 0;
    return 0;
  }

  const float scale = GraphicScale(graphic);
  const float Lm = module.Length;
  const float Wm = module.Width;
  const float hl = Lm / 2;
  const float hw = Wm / 2;
  const float Lr = GetLength();
  const bool noStart = TestFlag(LR_NO_MOD_START) && !TestFlag(LR_START_RUN);
  const bool noEnd = TestFlag(LR_NO_MOD_END) && !TestFlag(LR_END_RUN);

  float S;
  bool allowOverlap;
  if (v3) {
    S = CLEDModule::GetMaxSpacing(&module) * 0.98f;
    allowOverlap = Globals.AllowLEDModuleOverlaps != 0;
  } else {
    S = scheme.useGivenSpacing ? gap : CLEDModule::GetMaxSpacing(&module);
    allowOverlap = !(scheme.checkOverlaps && Globals.AllowLEDModuleOverlaps == 0);
  }
  log.Spacing("starting module_spacing = %.4f", S);
  if (module.user_cc_spacing != 0) {
    S = module.user_cc_spacing;
    log.Spacing("UserCCSpacing = %.4f, changing module_spacing to match", S);
  }
  const float idealGap = noStart ? gap : ideal;
  bool startAtStart = endsWithModule == 0 || TestFlag(LR_START_RUN);

  float H = startAtStart ? hl - hw : S - hl - hw;
  float T = noEnd ? idealGap - hl - hw : hl - hw;
  if (TestFlag(LR_START_RUN)) H = hl - hw;
  if (TestFlag(LR_END_RUN)) T = hl - hw;
  if (T < 0) T = 0;
  if (v3) {
    if (H < 0) H = 0;
  } else if (H < 0.001f) {
    H = 0.001f;
  }

  if (!startAtStart && !TestFlag(LR_END_RUN) && (Lr * 0.5f < Lm || Lr < 0.9f * S)) {
    log.Spacing("no modules needed");
    endsWithModule = 0;
    return 0;
  }
  if (GetPointCount() == 2 && RunPts[0] == RunPts[1]) {
    endsWithModule = 0;
    return 0;
  }
  if (scheme.useGivenSpacing && scheme.headGap != 0) H = scheme.headGap;
  log.Spacing("run_length %f  head_gap %f  tail_gap %f", Lr, H, T);
  log.Summary("\nCreateModuleRun2(): run_length %f  head_gap %f  tail_gap %f", Lr, H, T);

  // The candidate is a copy of the type record that the run owns while it
  // is tested; adding copies it into the run. The new flow records every
  // freehand addition.
  const bool recordUndo = v3 || scheme.recordUndo;
  CLEDModulePtrList placed;
  const auto addModule = [&](const CLEDModule& candidate, const char* plain,
                             const char* freehand) -> CLEDModule* {
    CLEDModule* added;
    if (pfMode) {
      added = &AppendModule(std::make_unique<CLEDModule>(candidate));
      log.Spacing(freehand, added->x, added->y);
      // Freehand additions are undone one by one.
      if (recordUndo && graphic) (new CAddModuleToRunAction(graphic, this, *added))->Commit();
    } else {
      added = &AddModuleCopy(candidate);
      log.Spacing(plain, added->x, added->y);
    }
    return added;
  };
  const auto overlapsPlaced = [&](const CLEDModule& candidate) {
    return runs && runs->AnyModuleOverlaps(candidate, nullptr, nullptr);
  };

  // First module: up to six tries, moving on by half a spacing past
  // modules placed already.
  float pos = H;
  float firstPos = H;
  bool found = false;
  CLEDModule* first = nullptr;
  CLEDModule candidate(module);
  candidate.Run = this;
  FPOINT firstPoint;
  for (int attempt = 0; attempt < 6; ++attempt) {
    FPOINT p;
    double direction = 0;
    const bool ok = GetPointAtDistance(p, direction, pos, Lr, T, nullptr, nullptr, nullptr, true);
    PlaceAt(candidate, p, direction, pos, scale);
    firstPoint = p;
    const bool ov = allowOverlap ? false : overlapsPlaced(candidate);
    if (ok && !ov) {
      found = true;
      CLEDModule start(candidate);
      if (v3 && TestFlag(LR_START_RUN)) start.flags |= LED_MOD_START;
      first = addModule(start, "Adding module at %f,%f", "PF mode: Adding module at %f,%f");
      placed.push_back(first);
      break;
    }
    if (ok && ov) {
      pos += S / 2;
      firstPos = pos;
      startAtStart = false;
    }
  }

  // End module.
  const float secondPos = Lr - T;
  CLEDModule endCandidate(module);
  endCandidate.Run = this;
  FPOINT secondPoint;
  {
    double direction = 0;
    GetPointAtDistance(secondPoint, direction, secondPos, Lr, T, nullptr, nullptr, nullptr, true);
    PlaceAt(endCandidate, secondPoint, direction, secondPos, scale);
  }
  TraceMsg(
      "CreateModuleRun2: first pos: %8.4f  second: pos %8.4f  ideal %7.3f  head %7.3f  "
      "tail %7.3f  %s",
      firstPos, secondPos, idealGap, H, T, GetFlagText().c_str());
  if (!first) TraceMsg("-- not adding first");

  bool ov2;
  if (allowOverlap && !v3) {
    ov2 = first && endCandidate.Overlaps(*first, 1.0f, 1.0f);
  } else {
    ov2 = overlapsPlaced(endCandidate);
    if (ov2 && first) ov2 = endCandidate.Overlaps(*first, 1.0f, 1.0f);
  }
  log.Spacing("overlaps %d", ov2 ? 1 : 0);

  const float gapBetween = secondPos - firstPos;
  const bool farEnough =
      ov2 && 3 * static_cast<float>(firstPoint.DistanceTo(secondPoint)) < gapBetween;
  CLEDModule* endModule = nullptr;
  if (!ov2 || farEnough) {
    endModule = addModule(endCandidate, "2 PF mode: Adding module at %f,%f",
                          "2 PF mode: Adding module at %f,%f");
    placed.push_back(endModule);
  } else {
    log.Spacing("very short run");
    if (nextRunFlags) *nextRunFlags &= ~LR_NO_MOD_START;
    TraceMsg("-- not adding second");
    T = hw;
  }

  if (placed.empty()) return 0;

  // Moves a placed module to a distance along the run, keeping the turn
  // it was given on top of the path's direction.
  const auto moveTo = [&](CLEDModule& m, float d, double turn) {
    FPOINT p;
    double direction = 0;
    GetPointAtDistance(p, direction, d, Lr, T, nullptr, nullptr, nullptr, true);
    m.x = p.x;
    m.y = p.y;
    m.pos_on_run = d;
    m.forward_angle = turn != 0 ? AddAngles(direction, turn) : direction;
    m.ApplyDefaultRotation(0.0);
    m.UpdateGeometry(scale);
  };
  const auto deleteModule = [&](CLEDModule* m) {
    const int at = IndexOfModule(m);
    if (at >= 0) (void)RemoveModuleAt(at);
    placed.erase(std::remove(placed.begin(), placed.end(), m), placed.end());
  };

  // Modules that overlap a module of any run go, the first one only in
  // the new flow. The end module is kept when it clears this run's first
  // module, so a run that ends with one or two modules is tested too: its
  // end module may lie on another run's first module across a corner.
  const auto dropOverlapping = [&] {
    if (allowOverlap || !runs) return;
    for (std::size_t j = v3 ? 0 : 1; j < placed.size();) {
      CLEDModule* m = placed[j];
      if (runs->AnyModuleOverlaps(*m, m, nullptr)) {
        placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(j));
        if (m == endModule) endModule = nullptr;
        if (const int at = IndexOfModule(m); at >= 0) (void)RemoveModuleAt(at);
        continue;
      }
      ++j;
    }
  };

  if (placed.size() == 1 && !farEnough) {
    log.Spacing("one module, centering");
    const bool centre =
        v3 ? !startAtStart && found && !TestFlag(LR_END_RUN)
           : (pfMode || !startAtStart) && found && (pfMode || !TestFlag(LR_END_RUN));
    if (centre) {
      if (NoFillModuleAtEndOfStroke(graphic)) {
        log.Spacing("deleting single module fill at end of stroke");
        deleteModule(GetLastModule());
      } else {
        moveTo(*placed.front(), Lr / 2, 0);
        log.Spacing("centering single module");
      }
    }
    dropOverlapping();
    endsWithModule = found ? 0 : 1;
    return 1;
  }

  const bool roomy = Lm + 0.25f * S < gapBetween - Lm;
  if (placed.size() > 1 && !farEnough && (!roomy || S > gapBetween)) {
    log.Spacing("two modules not fresh");
    if (!startAtStart) {
      if (NoFillModuleAtEndOfStroke(graphic) && gapBetween / S < 0.6f) {
        deleteModule(GetFirstModule());
        endsWithModule = 1;
        return 1;
      }
      const float d = secondPos - Lr / 2;
      moveTo(*placed.front(), d, 0);
      endsWithModule = 1;
      TraceMsg("-- Force first of two modules to midway: dist = %.4f", d);
    } else if (S < gapBetween) {
      const float d = firstPos + Lr / 2;
      moveTo(*placed[1], d, 0);
      endsWithModule = 0;
      log.Spacing("-- Force first of two modules to midway: dist = %.4f", d);
      TraceMsg("-- Force first of two modules to midway: dist = %.4f", d);
    } else {
      endsWithModule = 1;
    }
    dropOverlapping();
    return 2;
  }

  // Fill between the two at the spacing. A spacing of nothing would never
  // reach the end module. In the new flow each fill module takes the turn
  // its node asks for, every second one the other way.
  const float increment = S;
  log.Spacing("CreateModuleRun2(): increment = %.4f", increment);
  log.Summary("CreateModuleRun2(): increment = %.4f", increment);
  log.Spacing("add fill modules");
  if (endModule) placed.erase(std::remove(placed.begin(), placed.end(), endModule), placed.end());
  std::vector<double> turns(placed.size(), 0.0);
  const bool nearTest = pfMode && scheme.nearDistance != 0;
  if (increment <= 0) {
    TraceMsg("CreateModuleRun2: spacing %.4f is not above 0, no fill modules", increment);
  } else {
    int fillIndex = 0;
    const CLEDModule* lastAdded = placed.empty() ? nullptr : placed.back();
    for (pos = firstPos + increment; pos < secondPos; pos += increment, ++fillIndex) {
      FPOINT p;
      double direction = 0;
      double turn = 0;
      GetPointAtDistance(p, direction, pos, Lr, T, nullptr, v3 ? &turn : nullptr, nullptr, true);
      if (fillIndex % 2 == 1) turn = -turn;
      if (v3 && turn != 0) {
        candidate.SetPlacement(p, scale, direction, pos, &turn);
        candidate.ApplyDefaultRotation(0.0);
      } else {
        PlaceAt(candidate, p, direction, pos, scale);
      }
      if (fillIndex == 0)
        log.Spacing("CreateModuleRun2(): forward_angle %.3f", direction * kDegreesPerRadian);
      if (v3 && pfMode) {
        const bool blocked =
            runs &&
            (nearTest ? runs->AnyModuleNearer(candidate, scheme.nearDistance, lastAdded, nullptr)
                      : runs->AnyModuleOverlaps(candidate, nullptr, nullptr));
        if (blocked) continue;
      }
      CLEDModule* added = addModule(candidate, "Fill modules: Adding module at %f,%f",
                                    "Fill modules PF mode: Adding module at %f,%f");
      placed.push_back(added);
      turns.push_back(v3 ? turn : 0.0);
      lastAdded = added;
    }
  }
  if (endModule) {
    placed.push_back(endModule);
    turns.push_back(0.0);
  }

  // Even out the gaps, one module fewer while they come out too tight and
  // the graphic does without a lone end module.
  float avg = 0;
  const bool canAverage = placed.size() >= 2;
  const float fitsEndToEnd = std::max(module.Min_Center_To_Center, Lm);
  bool spreadToEnds = false;
  while (canAverage) {
    const int n = static_cast<int>(placed.size());
    log.Spacing("%d modules added", n);
    if (startAtStart) {
      float total = 0;
      for (int k = 1; k < n; ++k) {
        const float diff = placed[k]->pos_on_run - placed[k - 1]->pos_on_run;
        if (diff > 0) total += diff;
      }
      avg = total / static_cast<float>(n - 1);
      log.Spacing(
          "CreateModuleRun2(): (start_at_start) total_gaps %.3f / total_modules-1 %d = "
          "new_average_gap: %.4f",
          total, n - 1, avg);
    } else {
      avg = Lr / static_cast<float>(n);
      log.Spacing("CreateModuleRun2(): new_average_gap: %.4f", avg);
    }
    // Modules respaced closer than they fit end to end would overlap,
    // and the overlap test would then take out more than one of them:
    // one fill module fewer instead.
    const bool overlapping = !allowOverlap && avg < fitsEndToEnd;
    if ((S > 0 && avg / S < 0.6f) || overlapping) {
      log.Spacing("too tight! - use one fewer module");
      if (v3) TraceMsg("too tight! - use one fewer module");
      // The last fill module is the one before the end module, and the
      // run's last module (the end module went in before the fill).
      const int fillCount = n - (first ? 1 : 0) - (endModule ? 1 : 0);
      // Where moving the first and the end module out towards the run's
      // ends by half a module's width at most makes room, the modules stand
      // end to end instead, so that the run keeps its module.
      if (overlapping && startAtStart && first && endModule && fillCount > 0 &&
          placed.front() == first && placed.back() == endModule) {
        // End to end along a straight run; on a curve at the run's
        // spacing, which keeps neighbours clear of each other there.
        const float span = endModule->pos_on_run - first->pos_on_run;
        const bool straight =
            span > 0 && first->GetCenter().DistanceTo(endModule->GetCenter()) >= kStraightShare * span;
        const float target =
            straight ? fitsEndToEnd * kEndToEndMargin : std::max(fitsEndToEnd * kEndToEndMargin, S);
        const float need = target * static_cast<float>(n - 1) - span;
        const float firstAt = first->pos_on_run - need / 2;
        const float endAt = endModule->pos_on_run + need / 2;
        if (need > 0 && need <= 2 * hw && firstAt >= 0 && endAt <= Lr) {
          // Moved, the two may not come onto a module of another run (at a
          // junction of strokes); then they stay.
          struct Place {
            float x, y, along;
            double forward, rotation;
          };
          const auto placeOf = [](const CLEDModule& m) {
            return Place{m.x, m.y, m.pos_on_run, m.forward_angle, m.rotation_angle};
          };
          const auto putBack = [&](CLEDModule& m, const Place& p) {
            m.x = p.x;
            m.y = p.y;
            m.pos_on_run = p.along;
            m.forward_angle = p.forward;
            m.rotation_angle = p.rotation;
            m.UpdateGeometry(scale);
          };
          const Place firstWas = placeOf(*first), endWas = placeOf(*endModule);
          moveTo(*first, firstAt, turns.front());
          moveTo(*endModule, endAt, 0);
          const auto onOtherRun = [&](const CLEDModule& m) {
            for (int r = 0; runs && r < runs->GetCount(); ++r) {
              const CLEDRun* other = runs->GetAt(r);
              if (other == this) continue;
              for (int i = 0; i < other->GetModuleCount(); ++i)
                if (other->GetModule(i)->Overlaps(m, 1.0f, 1.0f)) return true;
            }
            return false;
          };
          // The fill modules where the respacing below puts them, each
          // clear of the one before it and of the other runs' modules.
          const auto fillClear = [&] {
            CLEDModule before(*first), at(module);
            at.Run = this;
            for (int k = 1; k <= n - 1; ++k) {
              if (k == n - 1) {
                at.Assign(*endModule);
              } else {
                const float d = firstAt + static_cast<float>(k) * target;
                FPOINT p;
                double direction = 0;
                if (!GetPointAtDistance(p, direction, d, Lr, 0, nullptr, nullptr, nullptr, true))
                  return false;
                PlaceAt(at, p, direction, d, scale);
              }
              if (at.Overlaps(before, 1.0f, 1.0f) || onOtherRun(at)) return false;
              before.Assign(at);
            }
            return true;
          };
          const bool clear = allowOverlap || (!onOtherRun(*first) && fillClear());
          if (clear) {
            H = firstAt;
            avg = target;
            spreadToEnds = true;
            break;
          }
          putBack(*first, firstWas);
          putBack(*endModule, endWas);
        }
      }
      if ((overlapping || NoFillModuleAtEndOfStroke(graphic)) && fillCount > 0) {
        const std::size_t at = static_cast<std::size_t>(n - (endModule ? 2 : 1));
        turns.erase(turns.begin() + static_cast<std::ptrdiff_t>(at));
        deleteModule(placed[at]);
        log.Spacing("CreateModuleRun2(): too tight - using one fewer module");
        continue;
      }
    }
    break;
  }
  log.Spacing("avg gap %.3f", avg);
  if (v3) TraceMsg("avg gap %.3f", avg);

  // Respace every module but the end module precisely at the average; the
  // new flow always does.
  const int n = static_cast<int>(placed.size());
  const bool respaced = !canAverage || v3 || spreadToEnds || Lm + 0.25f < avg;
  if (canAverage && respaced) {
    log.Spacing("space each module precisely - %d modules", n);
    float start = startAtStart ? H : hw - hl;
    for (int k = startAtStart ? 1 : 0; k <= n - 2; ++k) {
      start += avg;
      FPOINT p;
      double direction = 0;
      if (!GetPointAtDistance(p, direction, start, Lr, 0, nullptr, nullptr, nullptr, true))
        continue;
      CLEDModule& m = *placed[static_cast<std::size_t>(k)];
      const double turn = turns[static_cast<std::size_t>(k)];
      m.x = p.x;
      m.y = p.y;
      m.pos_on_run = start;
      m.forward_angle = turn != 0 ? AddAngles(direction, turn) : direction;
      m.ApplyDefaultRotation(0.0);
      m.UpdateGeometry(scale);
    }
  }

  // Without the respacing the end module goes. It goes before the overlap
  // test: a fill module it overlaps stays, rather than going with it and
  // leaving the end of the run dark for up to two spacings.
  if (endModule && !respaced) {
    placed.erase(std::remove(placed.begin(), placed.end(), endModule), placed.end());
    if (const int at = IndexOfModule(endModule); at >= 0) (void)RemoveModuleAt(at);
    endModule = nullptr;
  }
  // Modules that came to overlap modules placed before go; a removed end
  // module does not come back.
  dropOverlapping();

  // The end module becomes the run's last module.
  if (endModule) {
    const int at = IndexOfModule(endModule);
    std::unique_ptr<CLEDModule> end = at >= 0 ? RemoveModuleAt(at) : nullptr;
    if (end) {
      CLEDModule& again = AppendModule(std::move(end));
      log.Spacing("adding final module at %f,%f", again.x, again.y);
    }
  }
  log.Summary("CreateModuleRun2(): %d modules created", GetModuleCount());
  endsWithModule = 1;
  return 0;
}
