// The progress meter of a long operation, shown in the strip that covers the
// info bar at the bottom of the editor. An operation makes one on its stack,
// advances it while it works and destroys it at the end. Code that may run
// without a display holds a meter pointer that may be null and tests it.
// The meter keeps its own count; the strip it shows itself in comes from the
// progress sink, and without one it counts unseen.
#pragma once

#include <functional>
#include <memory>

#include "core/ProgressStrip.h"

class CProgressSink;

class CBottomProgress {
 public:
  // Becomes the active meter and opens the strip of the program's progress
  // sink with the caption (the string-table caption "Progress" when null)
  // and the range 0..range.
  explicit CBottomProgress(const char* caption, int range = 100, bool twoBars = false);
  // The same with the strip of the sink given.
  CBottomProgress(CProgressSink& sink, const char* caption, int range, bool twoBars = false);
  ~CBottomProgress();
  CBottomProgress(const CBottomProgress&) = delete;
  CBottomProgress& operator=(const CBottomProgress&) = delete;

  // The meter last made and not yet destroyed; null when there is none.
  static CBottomProgress* GetActive();
  // SetRange2 and SetPos2 of the active meter; nothing without one.
  static void SetActiveRange2(int max);
  static void SetActivePos2(int pos);

  void OpenBar(const char* caption, int range, bool twoBars);
  void SetRange(int max);
  void SetPos(int pos);
  // Moves the control on by delta. After SetSubPercent inside the current
  // step, the part of delta the sub-percentages already showed is not
  // added again (the control never moves back), and a new step begins.
  void Advance(int delta);
  // The share done of the current step, in per cent (0 to 100), where a
  // step is 100 units of the range (the saves give each graphic 100): the
  // control moves on by the increase over the last share reported in
  // this step; a smaller share does not move it back. SetPos begins a new
  // step too.
  void SetSubPercent(double percent);
  void SetRange2(int max);
  void SetPos2(int pos);
  void SetText(const char* text);
  // The strip's Cancel button, calling onCancel when pressed (nothing
  // without a strip).
  void ShowCancel(std::function<void()> onCancel);
  // Spreads count steps over the range: each StepScaled advances the main
  // control to the truncated share of the steps taken so far.
  void SetScale(float count, float range);
  void StepScaled();
  // Sets the steps taken; a smaller value never moves the control back.
  void SetScaledPos(int steps);

  int GetPos() const { return position_; }
  int GetPos2() const { return position2_; }
  // The strip shown; null when the sink gives none.
  CProgressStrip* GetBar() const { return bar_.get(); }

 private:
  void ApplyScaledSteps();

  int position_ = 0;
  int position2_ = 0;
  int reserved_ = 0;
  int scaledCount_ = 0;
  int stepsTaken_ = 0;
  int scaledRange_ = 0;
  int reached_ = 0;
  int subShown_ = 0;  // units the sub-percentages showed in the current step
  double ratio_ = 0;
  CProgressSink& sink_;
  std::unique_ptr<CProgressStrip> bar_;
};
