// A graphic's LED data rebuilt from its outline: the runs and their modules.
#include <cstring>
#include <memory>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "bitmaps/vectorize/VectorizeSettings.h"
#include "core/undo/UndoGroups.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "led/channel/ChannelBounds.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/StatsUpdate.h"
#include "neon/NeonTubeEnds.h"

namespace {

// The sharp turn (degrees) above which a letter's path splits into runs.
constexpr double kLetterSharpTurn = 30.0;
// Chords of arcs (radians) and of curves (count) for the source path.
constexpr float kArcChordAngle = 0.017453292f;
constexpr int kCurveChords = 32;
// Corner rounding limits (radians): turns of 30 to 120 degrees.
constexpr double kRoundMinTurn = 0.5235987756666667;
constexpr double kRoundMaxTurn = 2.0943951026666667;
// Bits the module outlines carry in the caller's list: a neon-tube mark
// and the top bit set, the part-marker bit cleared.
constexpr DWORD kOutlineMarks = 0x80000200;

// The text whose letters the runs take: the graphic's name, but none from
// the vectorizer's name for a traced shape that Detect Letters has not
// named (its "V" would stand for a shape that is no V).
const char* LetterTextOf(const CGraphic* graphic) {
  const char* name = CBaseGraphic::GetNameSafe(graphic);
  if (!CBaseGraphic::HasPF4Flags(graphic, PF4_LETTERFOUND) &&
      std::strcmp(name, kVectorizedShapeName) == 0)
    return "";
  return name;
}

void TraceNewLetters(VECLIST* list, VEC* start, const char* label) {
  if (!list) return;
  for (VEC* v = start ? start : list->GetFirst(); v; v = list->GetNext(v))
    if (v->flags & VT_NEWLETTER) TraceMsg("%s: VT_NEWLETTER", label);
}

}  // namespace

VECLIST* CGraphic::LEDSourceLines(VECLIST*& source) {
  const CLEDModule* module = LEDParams.Module;
  source = Vecs;
  if (Vecs && module && HasPF4Flags(this, PF4_LED_RADIUS_CORNERS) &&
      !HasPF4Flags(this, PF4_PLACE_MODULES_AT_CORNERS))
    source = Vecs->RoundCornersWithBeziers(module->Length * 0.5, kRoundMinTurn, kRoundMaxTurn);
  return source ? source->ConvertToLines(kArcChordAngle, kCurveChords, nullptr, true, false)
                : nullptr;
}

std::unique_ptr<CLEDRuns> CGraphic::MakeOutlineRuns() {
  VECLIST* source = nullptr;
  VECLIST* lines = LEDSourceLines(source);
  std::unique_ptr<CLEDRuns> runs;
  if (lines)
    runs = CLEDRuns::CLEDRunsFor(this, lines, LetterTextOf(this), kLetterSharpTurn,
                                 LEDParams.MaxModulesPerRun);
  if (lines) VECLIST::Destroy(lines);
  if (source && source != Vecs) VECLIST::Destroy(source);
  return runs;
}

int CGraphic::CreateLED(VEC* start, VECLIST* outlines) {
  CActivityLog::Global().AddEntry(4, "CGraphic::CreateLED", __LINE__, "");
  BeginBatchUpdate();
  TraceNewLetters(Vecs, start, "Pre");
  CLEDModule* module = LEDParams.Module;
  VECLIST* source = nullptr;
  VECLIST* lines = LEDSourceLines(source);
  TraceNewLetters(lines, nullptr, "Pre 2");
  const auto release = [&] {
    if (lines) VECLIST::Destroy(lines);
    if (source && source != Vecs) VECLIST::Destroy(source);
    EndBatchUpdate();
  };
  // Without a module, or one of no length, there is nothing to place.
  if (!module || module->Length == 0 || !lines) {
    release();
    return 0;
  }

  const bool regenerate = (LEDParams.Flags & LEDF_FULLAUTO) && !(LEDParams.Flags & LEDF_NO_REGEN);
  const char* name = LetterTextOf(this);
  if (!LEDParams.Runs || LEDParams.Runs->GetCount() == 0) {
    std::unique_ptr<CLEDRuns> runs =
        CLEDRuns::CLEDRunsFor(this, lines, name, kLetterSharpTurn, LEDParams.MaxModulesPerRun);
    delete LEDParams.Runs;
    LEDParams.Runs = runs.release();
  } else if (regenerate) {
    LEDParams.Runs->Rebuild(this, lines, name, kLetterSharpTurn);
  }
  if (regenerate) {
    float gap = xScale != 0 ? module->Gap / xScale : module->Gap;
    LEDParams.Runs->CreateModules(gap, this, *module);
    // A letter made from a channel keeps only the modules that fit inside
    // the channel's walls, no two of them in one place.
    LeaveOutModulesThatDoNotFit(this);
    // A module string is cut where its wire would leave the letter.
    LEDParams.Runs->SplitWhereWiresStray(this);
  } else {
    LEDParams.Runs->RecreateModules(this);
  }
  if (outlines && !Globals.DrawLEDModulesOnDemand) LEDParams.Runs->AppendModuleOutlines(*outlines);
  LEDParams.Flags &= ~LEDF_NO_REGEN;
  if (outlines) {
    for (VEC* v = outlines->GetFirst(); v; v = outlines->GetNext(v)) {
      if (v->flags & VT_NEWLETTER) TraceMsg("Post: VT_NEWLETTER");
      v->flags = (v->flags | kOutlineMarks) & ~VT_NEWPART;
    }
  }
  release();
  return 0;
}

int CGraphic::RegenNeonTube(int option1, int option2) {
  const bool led = HasPF3Flags(this, PF3_LED);
  if (!led && !IsNeonGraphic(this) && !HasPF2Flags(this, PF2_NEWNEON))
    return CBaseGraphic::RegenNeonTube(option1, option2);
  TraceMsg("RegenNeonTube(%s)", GetNameSafe(this));
  if (option2) Update(0, 0);
  Stroke.Color = CColor6();
  Flags2 |= PF2_REGENNEON;
  // The editor that holds the graphic shows the modules in its LED data
  // graphic; a graphic outside an editor only rebuilds its runs.
  CGraphicHost* host = Editor ? Editor : CGraphicHost::GetCurrent();
  int result = host ? host->CreateNeonData(this, true, option1 != 0) : -1;
  if (result < 0) {
    if (led) {
      VECLIST* outlines = VECLIST::NewResultList();
      CreateLED(nullptr, outlines);
      VECLIST::Destroy(outlines);
    }
    // A neon graphic outside an editor has no data graphics to fill.
    Flags2 &= ~PF2_REGENNEON;
    result = 0;
  }
  if (option2) Update(0, 0);
  return result;
}

int CGraphic::RegenLEDOrNeon() {
  if (!HasPF3Flags(this, PF3_LED) && !IsNeonGraphic(this)) return 0;
  return RegenNeonTubeAndInvalidate(this, 0);
}

void CGraphic::NotifyLEDChange() {
  if (HasEmptyLEDRuns(this)) RefreshLEDStatistics();
}

void CGraphic::ReleaseLEDData(bool releaseRuns) {
  // The runs are the LED data this graphic owns apart from its stored
  // settings; module outlines are drawn on demand and cached nowhere here.
  if (releaseRuns) LEDParams.SetRuns(nullptr);
}
