// Building a graphic's runs from its outline (the source path cut at loop
// ends, connectors, sharp turns and letter starts) and filling them with
// modules.
#include <algorithm>
#include <memory>

#include "services/settings/GlobalSettings.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "led/runs/WireStrayCheck.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr DWORD kConnector = VT_BLACKOUT;

// The k-th (from 0) character of the text that is not a blank; 0 when the
// text has fewer.
char GetNthLetter(const char* text, int k) {
  if (!text) return 0;
  for (const char* c = text; *c; ++c) {
    if (*c == ' ') continue;
    if (k-- == 0) return *c;
  }
  return 0;
}

bool SharpTurnsBreak(const CGraphic* graphic) {
  return !(CBaseGraphic::HasPF4Flags(graphic, PF4_USE_NEW_FLOW) &&
           !CBaseGraphic::HasPF4Flags(graphic, PF4_PLACE_MODULES_AT_CORNERS));
}

}  // namespace

std::unique_ptr<CLEDRuns> CLEDRuns::CLEDRunsFor(CGraphic* graphic, VECLIST* lines,
                                                const char* letters, double threshold,
                                                LONG maxModulesPerRun) {
  auto runs = std::make_unique<CLEDRuns>();
  runs->MaxModulesPerRun = maxModulesPerRun;
  runs->MakeSrc(lines);
  runs->aSharpThreshold = threshold;
  runs->BreakIntoRuns(letters, graphic);
  return runs;
}

void CLEDRuns::Rebuild(CGraphic* graphic, VECLIST* lines, const char* letters, double threshold) {
  Clear();
  MakeSrc(lines);
  aSharpThreshold = threshold;
  BreakIntoRuns(letters, graphic);
}

void CLEDRuns::MakeSrc(VECLIST* lines) {
  SrcPts.clear();
  Flags.clear();
  SourceLoopNums.clear();
  if (!lines) return;
  LONG loop = 0;
  int index = 0;
  // A part marker is no point of the outline: its end is the letter's
  // origin, and a path through it would run from there to the letter's
  // first loop. It only says that a new letter begins, which the next
  // element then says unless it does already.
  bool newPart = false;
  for (VEC* v = lines->GetFirst(); v; v = lines->GetNext(v), ++index) {
    if (v->IsNewPart()) {
      newPart = true;
      continue;
    }
    if (v->flags & VT_START) ++loop;
    SrcPts.push_back(v->end);
    DWORD flags = v->flags;
    if (newPart && !(flags & (VT_NEWLETTER | VT_NEWPOLY))) flags |= VT_NEWPOLY;
    newPart = false;
    Flags.push_back(flags);
    SourceLoopNums.push_back(loop);
    if (v->flags & VT_LED_END_MODULE) TraceMsg("VT_LED_END_MODULE at node %d", index);
    if (v->flags & VT_LED_ROTATE) TraceMsg("VT_LED_ROTATE at node %d", index);
  }
}

void CLEDRuns::BreakIntoRuns(const char* letters, CGraphic* graphic) {
  CActivityLog::Global().AddEntry(4, "CLEDRuns::BreakIntoRuns", __LINE__, "");
  const int n = static_cast<int>(std::min({SrcPts.size(), Flags.size(), SourceLoopNums.size()}));
  // A path of one point or none holds no run.
  if (n < 2) return;
  const auto p = [this](int i) { return SrcPts[static_cast<std::size_t>(i)]; };
  const auto f = [this](int i) { return Flags[static_cast<std::size_t>(i)]; };
  const auto loopOf = [this](int i) { return SourceLoopNums[static_cast<std::size_t>(i)]; };
  const bool endModules = graphic && (graphic->LEDParams.Flags & LEDF_MOD_END_OF_RUN) != 0;
  const bool sharpBreaks = SharpTurnsBreak(graphic);
  // Turns are compared as floats: directions come out of the walk to float
  // precision, and a turn of exactly the threshold must not break.
  const float threshold = static_cast<float>(aSharpThreshold / kDegreesPerRadian);

  auto run = std::make_unique<CLEDRun>(p(0), graphic);
  int k = 0;
  char letter = 0;
  for (int i = 1; i <= n - 2; ++i) {
    const double turn = std::fabs(AngleDifference(p(i).AngleTo(p(i + 1)), p(i - 1).AngleTo(p(i))));
    run->SetNumber(loopOf(i));
    if ((f(i - 1) | f(i)) & VT_START) run->Flags |= LR_START_RUN;
    if (endModules || ((f(i) | f(i + 1)) & VT_LED_END_MODULE)) run->Flags |= LR_END_MODULE_NODE;
    if (f(i) & kConnector) run->Flags |= LR_CONNECTOR;
    bool newLetter = false;
    if (f(i - 1) & VT_NEWLETTER) {
      TraceMsg("run %p has VT_NEWLETTER", static_cast<void*>(run.get()));
      newLetter = true;
    } else if (f(i - 1) & VT_NEWPART) {
      TraceMsg("run %p has VT_NEWPART", static_cast<void*>(run.get()));
      newLetter = true;
    }
    if (newLetter) {
      letter = GetNthLetter(letters, k++);
      if (letter != 0) {
        run->SetLetter(letter);
        run->Flags |= LR_NEW_LETTER;
      }
    }
    run->AddPoint(p(i), f(i));

    const bool loopEnd = (f(i) & VT_END) != 0;
    const bool connectorEnds = (f(i - 1) & kConnector) && !(f(i) & kConnector);
    const bool connectorBegins = !(f(i) & kConnector) && (f(i + 1) & kConnector);
    const bool sharp = sharpBreaks && static_cast<float>(turn) > threshold;
    if (loopEnd || connectorEnds || connectorBegins || sharp) {
      if (loopEnd) run->Flags |= LR_END_RUN;
      run->SetLetter(letter);
      AppendValidRun(run);
      // Runs split at a corner share the corner point; after a loop end
      // the next run starts on the next loop.
      run = std::make_unique<CLEDRun>(loopEnd ? p(i + 1) : p(i), graphic);
    }
  }
  const int last = n - 1;
  run->SetNumber(loopOf(last));
  run->Flags |= LR_END_RUN;
  run->AddPoint(p(last), f(last));
  if (run->GetPointCount() == 2) run->Flags |= LR_START_RUN;
  run->SetLetter(letter);
  AppendValidRun(run);
}

void CLEDRuns::ClearRunEndFlags() {
  if (GetCount() < 2) return;
  GetAt(0)->ClearFlag(LR_NO_MOD_START);
  GetLastRun()->ClearFlag(LR_NO_MOD_END);
}

int CLEDRuns::CreateModules(float& gap, CGraphic* graphic, const CLEDModule& module) {
  CActivityLog::Global().AddEntry(4, "CLEDRuns::CreateModules", __LINE__, "");
  TraceMsg("\nCreateModules ()\n");
  ClearRunEndFlags();
  BYTE endsWithModule = 0;
  TraceMsg("\nCreate runs()\n");
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(),
                             [](const std::unique_ptr<CLEDRun>& r) {
                               return r->GetPointCount() == 2 && r->RunPts[0] == r->RunPts[1];
                             }),
              runs_.end());

  // The placement scheme: the new flow, with or without modules at the
  // corners, else the default placement or, with "Globals.AltLED" off, the
  // unit-count placement.
  const bool newFlow = CBaseGraphic::HasPF4Flags(graphic, PF4_USE_NEW_FLOW);
  const bool corners = CBaseGraphic::HasPF4Flags(graphic, PF4_PLACE_MODULES_AT_CORNERS);
  float carried = gap;
  int total = 0;
  const int n = GetCount();
  for (int i = 0; i < n; ++i) {
    CLEDRun* run = GetAt(i);
    DWORD* nextFlags = i + 1 < n ? &GetAt(i + 1)->Flags : nullptr;
    const bool isLast = i == n - 1;
    if (newFlow && corners)
      total += run->CreateModuleRun3(gap, graphic, module, this, endsWithModule, gap, nextFlags,
                                     isLast, false, 0.0f);
    else if (newFlow)
      total += run->CreateModuleRun3_NoCorners(gap, graphic, module, i, this, endsWithModule, gap,
                                               nextFlags, isLast);
    else if (Globals.AltLED != 0)
      total += run->CreateModuleRun2(gap, graphic, module, i, this, endsWithModule, gap, nextFlags,
                                     isLast, false, true, true, false, 0.0f);
    else
      total += run->CreateModuleRun(gap, graphic, module, i, this, carried, gap);
  }
  TraceMsg("\n");
  return total;
}

int CLEDRuns::SplitWhereWiresStray(CGraphic* graphic) {
  // The new flow without corner modules strings its modules round the
  // corners on purpose.
  if (!SharpTurnsBreak(graphic)) return 0;
  int cuts = 0;
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    CLEDRun& run = *runs_[r];
    CWireStrayCheck check(graphic, run.RunPts, aSharpThreshold);
    for (int k = 1; k < run.GetModuleCount(); ++k) {
      if (!check.Cuts(run.GetModule(k - 1), run.GetModule(k))) continue;
      std::unique_ptr<CLEDRun> rest = run.SplitOffFrom(k);
      if (!rest) break;
      // The rest is met next and split again where it needs to be.
      rest->Flags &= ~(LR_START_RUN | LR_NEW_LETTER);
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(r + 1), std::move(rest));
      ++cuts;
      break;
    }
  }
  return cuts;
}

int CLEDRuns::RecreateModules(CGraphic* graphic) {
  int count = 0;
  for (auto& run : runs_) count += run->UpdateModules(graphic);
  return count;
}

int CLEDRuns::AppendModuleOutlines(VECLIST& list) {
  int count = 0;
  for (auto& run : runs_) count += run->AppendModuleOutlines(list);
  return count;
}

int CLEDRuns::RenumberRuns() {
  LONG number = 0;
  for (std::size_t i = 0; i < runs_.size();) {
    CLEDRun* run = runs_[i].get();
    if (run->GetModuleCount() == 0 || !run->IsUsable()) {
      runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    run->SetNumber(++number);
    if (run->CountModulesWithFlags(LED_MOD_START) > 1) run->SplitAtStartModules(*this);
    run = runs_[i].get();
    run->MarkStartModule(false);
    run->ResetModuleCaches();
    ++i;
  }
  return GetCount();
}
