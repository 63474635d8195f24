// CPPPrefsGeneral: the "General" page of the Options sheet (template
// OPTIONS_GENERAL, dialog 2332, help topic "OptionsGeneral"): snap angle,
// tangency, proximity, curve resolution, threads, the unit of measure and
// the welcome page. The unit is the page's own choice, from
// "Globals.Metric" (a negative value reads as millimetres); Apply hands it
// to the caller's working copy, which DoOptionsDialog stores only when the
// sheet ends with OK, and regenerates every graphic of the layout.
// User-interface thread only.
#pragma once

#include "ui/options/OptionsPage.h"

// Controls of the page.
enum : int {
  kGeneralSnapAngle = 228,
  kGeneralTangency = 410,
  kGeneralProximity = 110,
  kGeneralArcs = 246,
  kGeneralBeziers = 421,
  kGeneralThreads = 422,
  kGeneralInches = 232,
  kGeneralMillimeters = 233,
  kGeneralCentimeters = 234,
  kGeneralShowWelcome = 1586,
};

class CPPPrefsGeneral : public COptionsPage {
 public:
  // The working copy of the unit the page's Apply writes (may be null).
  explicit CPPPrefsGeneral(int* workingUnits);

  // The page's unit: 0 inches, 1 millimetres, 2 centimetres.
  int GetUnits() const { return units_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void ApplyAfterSave() override;

 private:
  int* workingUnits_;
  int units_;
};
