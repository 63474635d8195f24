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
constexpr unsigned kTextPricingUpdated = 50225;
}  // namespace

// The stroke width is measured first, on the source as it stands, because the steps below rewrite
// its vectors. The source is cleaned and flattened before the target gets its outline, so when
// both are the same graphic the inset is built from the chords and not from the curves.
int CalcAutoSpace(CGraphic* source, CGraphic* target, bool withUndo) {
  CLogFile log("led-auto-space.log", "at", false, true);
  // Made ahead of the first change to the source, the state the step has to return to. If a later
  // call throws, the unique_ptr destroys the uncommitted action.
  std::unique_ptr<COVDeepAction> action;
  if (withUndo)
    action = std::make_unique<COVDeepAction>("LED Auto Space", source, false, 0, __LINE__, kSource);
  const float width = FindStrokeWidth3(source, false, nullptr);
  // A stroke width of 3.0 gives a clearance of 1.5, handed to AddOutlines as -1.5 because a
  // negative distance insets.
  const float clearance = width / 2;
  {
    // The threshold, and the chord span, are put back on every way out.
    CCurveSettingsScope curves;
    curves.SetCornerThreshold(kSpacingPointyThreshold);
    source->NormalizePart(kNormalizeForSpacing, false);
    if (source->Vecs) source->Vecs->RemoveZeroLengthLines();
    log.Write(FormatTemp("\nCalcAutoSpace(): stroke width %.4f   clearance %.4f",
                         static_cast<double>(width), static_cast<double>(clearance)));
    // At 5 degrees a chord, a full circle needs at least 72 chords, unless the tolerance makes
    // them longer.
    source->ToChords(kSpacingChordDegrees, 0, kSpacingChordTolerance, 0);
    target->AddOutlines(-clearance, 0, false, 0);
    target->FlagRegen(0, 0, 0, 0);
  }
  // The history owns the action once it is committed.
  if (action) action.release()->Commit();
  return 1;
}

void RefreshConnectingWires(CEditorLink& editor) {
  // A null position starts the walk, GetNextGraphic moves it on, and a null graphic ends it.
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    if (!graphic->LEDParams.Runs) continue;
    for (CLEDModule* module : graphic->LEDParams.Runs->GetModuleList()) module->InvalidateCaches();
  }
}

bool LoadReferencePrices() {
  // The supplies are requested only after the modules have loaded, since && stops at the first
  // failure. A failed module download is therefore reported as both price lists missing.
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
