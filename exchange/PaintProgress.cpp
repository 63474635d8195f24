/*
 * Turns steps done in weighted stages into positions on a progress bar. Callers add the stages and
 * set the range, then call Step, which updates the current stage and sends what GetPosition works
 * out from the whole list.
 */
#include "exchange/PaintProgress.h"

#include "core/logs/Trace.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"

void PaintProgress::AddStages(int steps, float weight, int count) {
  for (int i = 0; i < count; ++i) stages_.push_back(Stage{steps < 0 ? 0 : steps, 0, 0, weight});
}

void PaintProgress::SetRange() {
  if (!bar_) return;
  TraceMsgUngated("[@PaintProgress] SetRange: %d", kTotal);
  SendMessage(bar_, PBM_SETRANGE, 0, MAKELPARAM(0, kTotal));
}

void PaintProgress::ClearStages() {
  TraceMsgUngated("[@PaintProgress] clear stages");
  stages_.clear();
  current_ = 0;
}

void PaintProgress::Step(int n) {
  if (!bar_ || stages_.empty()) return;
  // A full stage hands the steps on to the next one.
  while (current_ + 1 < static_cast<int>(stages_.size()) &&
         stages_[current_].done >= stages_[current_].steps)
    ++current_;
  Stage& stage = stages_[current_];
  if (stage.done < stage.steps) {
    // Surplus steps are dropped, not carried over: 5 steps on a stage with 3 left just fill it,
    // and the next call moves on.
    stage.done += n;
    if (stage.done > stage.steps) stage.done = stage.steps;
  }
  SendMessage(bar_, PBM_SETPOS, static_cast<WPARAM>(GetPosition()), 0);
}

int PaintProgress::GetPosition() const {
  double total = 0;
  double done = 0;
  for (const Stage& stage : stages_) {
    total += stage.weight;
    // Weights 1 and 3, with the first stage full and the second at 5 of 10 steps, give (1 + 1.5) /
    // 4, or position 625.
    if (stage.steps > 0) done += stage.weight * static_cast<double>(stage.done) / stage.steps;
  }
  if (total <= 0) return 0;
  return static_cast<int>(done / total * kTotal);
}
