// CPPDefLED: the "LED" page of the Options sheet (template OPTIONS_LED,
// dialog 30750, help topic "OptionsLED"): module overlaps, the advanced
// layout mode, the measurement mode (stored at once when a radio button
// is clicked, so it stays when the sheet is cancelled), the clearance to
// run-gap ratio, the information notes (fractions shown as percents:
// 12.5% is stored as 0.125), module spacing and the wire pixel width,
// which every reading and saving of the settings sets back to 2. Apply
// stores the page, marks every graphic with LED modules for regeneration,
// updates the layout's dynamic contours and regenerates every graphic.
// User-interface thread only.
#pragma once

#include "ui/options/OptionsPage.h"

// Controls of the page.
enum : int {
  kLEDAllowOverlaps = 1744,
  kLEDAdvancedMode = 1818,
  kLEDEdgeToEdge = 1580,
  kLEDCenterToCenter = 1581,
  kLEDClearanceRatio = 1748,
  kLEDInfoGap = 1745,
  kLEDInfoHeight = 1746,
  kLEDInfoAutoUpdate = 1747,
  kLEDPacking = 1352,
  kLEDMaxSpacing = 1817,
  kLEDNoFillAtEnd = 1819,
  kLEDWireWidth = 1749,
};

class CPPDefLED : public COptionsPage {
 public:
  CPPDefLED();
  bool OnCommand(int id, int code, HWND control) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void ApplyAfterSave() override;
};
