#pragma once
// A freehand LED bar for tests of the freehand tool: every value is a plain
// field that the test sets and reads; each setter stores into its field and
// each getter answers it.

#include <string>

#include "led/freehand/FreehandLEDBarValues.h"
#include "led/modules/LEDModule.h"

class CFakeFreehandBar : public CFreehandLEDBarValues {
 public:
  void DropDownModuleList() override { ++dropDowns; }
  void RefreshModuleLists() override { ++moduleListRefills; }
  float GetSpacingAdjustFactor() override { return spacingFactor; }
  float GetClearance() override { return clearance; }
  void SetClearance(float v) override { clearance = v; }
  float GetRunGap() override { return runGap; }
  void SetRunGap(float v) override { runGap = v; }
  int GetRuns() override { return runs; }
  void SetRuns(int v) override { runs = v; }
  float GetCanDepth() override { return canDepth; }
  double GetRotation() override { return rotation; }
  void SetRotation(double r) override { rotation = r; }
  std::string GetFaceMaterial() override { return ""; }
  void OnModuleChanged(const CLEDModule& m) override { module = m.Part_Number; }
  void UpdateBar() override { ++updates; }
  void SetStroke(float v) override { stroke = v; }
  float GetStroke() override { return stroke; }
  void SetActualRunGap(float v) override { actualRunGap = v; }
  float GetActualRunGap() override { return actualRunGap; }
  void SetLetterBounds(const FRECT& r) override { letterBounds = r; }
  void SetLocked(bool on) override { locked = on ? 1 : 0; }
  bool IsLocked() override { return locked == 1; }
  void SetSpacing(float v) override { spacing = v; }
  float GetSpacing() override { return spacing; }
  void StopPendingNotifyTimer() override { ++timerStops; }
  void SetCanDepthLimits(float lower, float upper) override {
    depthLower = lower;
    depthUpper = upper;
  }

  float spacingFactor = 1;
  float clearance = 0;
  int dropDowns = 0;
  int moduleListRefills = 0;
  float runGap = 0;
  int runs = 0;
  float canDepth = 5;
  double rotation = 0;
  std::string module;  // the part number of the last module changed to
  int updates = 0;
  float stroke = 0;
  float actualRunGap = 0;
  FRECT letterBounds;
  int locked = -1;  // -1 until the tool sets it
  float spacing = 0;
  int timerStops = 0;
  float depthLower = 0;
  float depthUpper = 0;
};
