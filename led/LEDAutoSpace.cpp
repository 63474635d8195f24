// The automatic spacing and the small LED operations.
#include "led/LEDAutoSpace.h"

#include <memory>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/LogFile.h"
#include "effects/StrokeWidth.h"
#include "effects/extrude/CurveSettingsScope.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/host/EditorLink.h"
#include "led/database/ModulePrices.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ShellOpen.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr const char* kSource = "LEDCommands";
constexpr DWORD kNormalizeForSpacing = 0x8000;
constexpr float kSpacingPointyThreshold = 30.0f;
// Curves become chords of at most this many degrees, none shorter than the
// chord tolerance.
constexpr double kSpacingChordDegrees = 5.0;
constexpr double kSpacingChordTolerance = 0.01;
constexpr float kCopyGap = 1.0f;
constexpr double kJitterChordDegrees = 0.3;
constexpr int kJitterChordLimit = 100;
constexpr double kJitterPiece = 0.1;
constexpr float kJitter = 0.003f;
constexpr unsigned kTextPricingUpdated = 50225;

// A copy of the graphic in place, right after it, its insertion recorded.
CGraphic* CopyInPlace(CEditorLink& editor, CGraphic* graphic) {
  CGraphic clone;
  if (!graphic->CloneTo(clone, 0) || !CGraphic::IsValidGraphic(&clone)) return nullptr;
  return editor.InsertGraphicAfter(graphic, clone, true);
}

// The copy's left edge right of the graphic's right edge by the gap.
void PlaceRightOf(CGraphic* copy, const CGraphic* graphic) {
  copy->SetLeft(graphic->GetRotatedBounds().right + kCopyGap);
}

}  // namespace

int CalcAutoSpace(CGraphic* source, CGraphic* target, bool withUndo) {
  CLogFile log("led-auto-space.log", "at", false, true);
  std::unique_ptr<COVDeepAction> action;
  if (withUndo)
    action = std::make_unique<COVDeepAction>("LED Auto Space", source, false, 0, __LINE__, kSource);
  const float width = FindStrokeWidth3(source, false, nullptr);
  const float clearance = width / 2;
  {
    // The threshold, and the chord span, are put back on every way out.
    CCurveSettingsScope curves;
    curves.SetCornerThreshold(kSpacingPointyThreshold);
    source->NormalizePart(kNormalizeForSpacing, false);
    if (source->Vecs) source->Vecs->RemoveZeroLengthLines();
    log.Write(FormatTemp("\nCalcAutoSpace(): stroke width %.4f   clearance %.4f",
                         static_cast<double>(width), static_cast<double>(clearance)));
    source->ToChords(kSpacingChordDegrees, 0, kSpacingChordTolerance, 0);
    target->AddOutlines(-clearance, 0, false, 0);
    target->FlagRegen(0, 0, 0, 0);
  }
  // The history owns the action once it is committed.
  if (action) action.release()->Commit();
  return 1;
}

CGraphic* SplitIntoSegments(CEditorLink& editor, CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return nullptr;
  CGraphic* copy = CopyInPlace(editor, graphic);
  if (!copy || !copy->Vecs) return copy;
  VECLIST segments("VEC");
  const VEC* before = nullptr;
  for (VEC* e = copy->Vecs->GetFirst(); e; e = copy->Vecs->GetNext(e)) {
    if (before && !e->IsStart()) {
      segments.AddVec(VEC(VT_START, before->end.x, before->end.y));
      VEC piece = *e;
      piece.flags |= VT_END;
      segments.AddVec(piece);
    }
    before = e;
  }
  copy->ClearFill();
  copy->SetVectors(&segments, true, true, true);
  PlaceRightOf(copy, graphic);
  copy->Update(0, 0);
  return copy;
}

CGraphic* JitterNodes(CEditorLink& editor, CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return nullptr;
  CGraphic* copy = CopyInPlace(editor, graphic);
  if (!copy || !copy->Vecs) return copy;
  VECLIST& list = *copy->Vecs;
  list.ChordCurves(kJitterChordDegrees, kJitterChordLimit, 0, 0, false);
  list.SubdivideLines(kJitterPiece, true, 0);
  int count = 0;
  for (VEC* e = list.GetFirst(); e; e = list.GetNext(e)) {
    ++count;
    if (count % 4 != 0 || e->IsStart() || e->IsEnd()) continue;
    e->end.x += kJitter;
    e->end.y += kJitter;
  }
  copy->RecalcBoundsDefault();
  PlaceRightOf(copy, graphic);
  copy->FlagRegen(0, 0, 0, 0);
  copy->Update(0, 0);
  return copy;
}

void RefreshConnectingWires(CEditorLink& editor) {
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    if (!graphic->LEDParams.Runs) continue;
    for (CLEDModule* module : graphic->LEDParams.Runs->GetModuleList()) module->InvalidateCaches();
  }
}

bool LoadReferencePrices() {
  const bool modules = GetModulePrices().LoadPricesFromWeb(kReferencePriceBrandKey);
  const bool supplies =
      modules && GetLEDPowerSupplyDB().LoadPricingFromWeb(kReferencePriceBrandKey);
  if (modules && supplies) {
    AppMessageBox(TranslateText(GetResString(kTextPricingUpdated)), nullptr, MB_ICONEXCLAMATION);
    return true;
  }
  // Each download has told why it failed; this says what is still missing.
  AppMessageBox(TranslateText(modules ? "The power-supply prices could not be loaded; the "
                                        "prices held before are kept."
                                      : "The module and power-supply prices could not be "
                                        "loaded; the prices held before are kept."),
                nullptr, MB_ICONEXCLAMATION);
  return false;
}

void OpenLogsFolder() { PlatformShellOpen(GetDataFilePath("logs")); }
