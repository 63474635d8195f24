// A staged progress tracker over a progress-bar window that someone else
// owns. Work is divided into stages, each with a number of steps and a
// weight; the bar always runs over the fixed total of 1000 and shows the
// weighted share of the steps done so far. Without a bar window, or without
// stages, stepping does nothing. User-interface thread only.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class PaintProgress {
 public:
  // The bar's range, whatever the stages.
  static constexpr int kTotal = 1000;

  struct Stage {
    int steps = 0;
    int done = 0;
    int reserved = 0;
    float weight = 1.0f;
  };

  PaintProgress() = default;

  bool IsBarAttached() const { return bar_ != nullptr; }
  void SetBarWindow(HWND bar) { bar_ = bar; }
  HWND GetBarWindow() const { return bar_; }
  // The second window, which shows the stage names.
  void SetTextWindow(HWND text) { text_ = text; }
  HWND GetTextWindow() const { return text_; }

  // Appends count stages of the given steps and weight, none done yet.
  void AddStages(int steps, float weight, int count);
  void AddStage(int steps, float weight) { AddStages(steps, weight, 1); }
  // Sets the bar's range to 0..kTotal (traced on the ungated channel);
  // nothing without a bar.
  void SetRange();
  static int GetRangeMax() { return kTotal; }
  // Empties the stage list and goes back to stage 0 (traced).
  void ClearStages();
  // Raises the current stage's count by n (never beyond its steps), moving
  // on to the next stage when it is full, and sets the bar to the weighted
  // position. Nothing without a bar window or without stages.
  void Step(int n);
  // The weighted position, 0 to kTotal: the weighted share of the steps
  // done over all stages.
  int GetPosition() const;

  const std::vector<Stage>& GetStages() const { return stages_; }
  int GetCurrentStage() const { return current_; }

 private:
  HWND bar_ = nullptr;
  HWND text_ = nullptr;
  int current_ = 0;
  std::vector<Stage> stages_;
};

// The layout editor's weighted-stage progress under the name its callers
// know.
using CPaintProgress = PaintProgress;
