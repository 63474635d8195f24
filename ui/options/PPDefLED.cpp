/*
 * Exchanges the LED preferences with Globals and, once they are saved, rebuilds the open layout
 * from them. The measurement mode takes a path of its own: a click writes it to Globals, and the
 * exchange merely shows it.
 */
#include "ui/options/PPDefLED.h"

#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/DialogControls.h"
#include "services/settings/GlobalSettings.h"

CPPDefLED::CPPDefLED() : COptionsPage("OPTIONS_LED", "LED", "OptionsLED") {
  ExclusiveRadios({kLEDEdgeToEdge, kLEDCenterToCenter});
}

bool CPPDefLED::OnCommand(int id, int code, HWND control) {
  // The base class sees every command first and its answer is dropped: true comes back for clicks
  // on the two radio buttons alone.
  COptionsPage::OnCommand(id, code, control);
  if (code == BN_CLICKED && (id == kLEDEdgeToEdge || id == kLEDCenterToCenter)) {
    // The measurement mode is stored at once.
    Globals.LEDCenterMeasureMode = id == kLEDCenterToCenter ? 1 : 0;
    return true;
  }
  return false;
}

void CPPDefLED::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kLEDAllowOverlaps, Globals.AllowLEDModuleOverlaps);
  DDX_Check(dx, kLEDAdvancedMode, Globals.AltLED);
  if (!dx->IsSaving()) {
    // Any nonzero mode selects position 1, center to center. Saving skips this, since the click
    // has already stored the mode.
    int mode = Globals.LEDCenterMeasureMode ? 1 : 0;
    DDX_Radio(dx, {kLEDEdgeToEdge, kLEDCenterToCenter}, mode);
  }
  DDX_Text(dx, kLEDClearanceRatio, Globals.DefaultLEDClearanceRunGapRatio);
  DDX_FractionPercent(dx, kLEDInfoGap, Globals.LEDInfoGapPct);
  DDX_FractionPercent(dx, kLEDInfoHeight, Globals.LEDInfoHeightPct);
  DDX_Check(dx, kLEDInfoAutoUpdate, Globals.LEDInfoAutoUpdate);
  DDX_Text(dx, kLEDPacking, Globals.LEDPackingFactor);
  DDX_Check(dx, kLEDMaxSpacing, Globals.UseLEDMaxSpacing);
  DDX_Check(dx, kLEDNoFillAtEnd, Globals.NoFillModuleAtEndOfStroke);
  DDX_Text(dx, kLEDWireWidth, Globals.WirePixelWidth);
}

void CPPDefLED::ApplyAfterSave() {
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor) return;
  // A null position starts the walk over the graphics. The marks have to be set before the
  // regeneration below, which comes last.
  void* position = nullptr;
  while (CGraphic* graphic = editor->GetNextGraphic(position))
    if (CGraphic::HasLEDModulesFlag(graphic) || graphic->LEDParams.Runs)
      graphic->Flags2 |= PF2_REGENDEPS;
  editor->UpdateContours(nullptr, 0, true);
  editor->RegenAllGraphics(true, false);
}
