#include "ui/options/PPPrefsGeneral.h"

#include "editor/LayoutEditor.h"
#include "services/settings/GlobalSettings.h"

CPPPrefsGeneral::CPPPrefsGeneral(int* workingUnits)
    : COptionsPage("OPTIONS_GENERAL", "General", "OptionsGeneral"),
      workingUnits_(workingUnits),
      units_(Globals.Metric < 0 ? 1 : Globals.Metric) {
  ExclusiveRadios({kGeneralInches, kGeneralMillimeters, kGeneralCentimeters});
}

void CPPPrefsGeneral::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kGeneralSnapAngle, Globals.aSnapAngle);
  DDX_Text(dx, kGeneralTangency, Globals.aTangency);
  DDX_Text(dx, kGeneralProximity, Globals.VecProx);
  DDX_Text(dx, kGeneralArcs, Globals.aChordAngleSpan);
  DDX_Text(dx, kGeneralBeziers, Globals.BezChords);
  DDX_Text(dx, kGeneralThreads, Globals.ThreadsToUse);
  // The radio buttons in the order of the unit's values.
  int units = units_;
  DDX_Radio(dx, {kGeneralInches, kGeneralMillimeters, kGeneralCentimeters}, units);
  if (units >= 0) units_ = units;
  DDX_Check(dx, kGeneralShowWelcome, Globals.ShowWelcomeDlg);
}

void CPPPrefsGeneral::ApplyAfterSave() {
  if (workingUnits_) *workingUnits_ = units_;
  if (g_LayoutEditor) g_LayoutEditor->RegenAllGraphics(true, false);
}
