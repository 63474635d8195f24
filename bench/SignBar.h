// The freehand LED bar of the LED benchmarks: fixed clearance, run gap and
// run count, spacing factor 1 and a can depth of 5; every setter is
// ignored, so a tool run in a benchmark always reads the same values.
#pragma once

#include <string>

#include "led/freehand/FreehandLEDBarValues.h"

namespace bench_led {

class SignBar : public CFreehandLEDBarValues {
 public:
  SignBar(float clearance, float runGap, int runs)
      : clearance_(clearance), runGap_(runGap), runs_(runs) {}
  float GetSpacingAdjustFactor() override { return 1; }
  float GetClearance() override { return clearance_; }
  void SetClearance(float) override {}
  float GetRunGap() override { return runGap_; }
  void SetRunGap(float) override {}
  int GetRuns() override { return runs_; }
  void SetRuns(int) override {}
  float GetCanDepth() override { return 5; }
  double GetRotation() override { return 0; }
  void SetRotation(double) override {}
  std::string GetFaceMaterial() override { return ""; }
  void SetStroke(float) override {}
  void SetActualRunGap(float) override {}
  void SetLetterBounds(const FRECT&) override {}
  void SetLocked(bool) override {}
  void SetSpacing(float) override {}
  void OnModuleChanged(const CLEDModule&) override {}
  void UpdateBar() override {}
  float GetActualRunGap() override { return runGap_; }

 private:
  float clearance_;
  float runGap_;
  int runs_;
};

}  // namespace bench_led
