/*
 * Keeps the counts of a progress meter and passes changes on to a strip obtained from a sink; the
 * counts move even without a strip. Positions, steps, per cent within a step and scaled steps all
 * feed the same main count. Construction puts the meter into the one active slot that the static
 * calls use, and destruction empties it.
 */
#include "core/BottomProgress.h"

#include <utility>

#include <cmath>

#include "core/ProgressSink.h"

namespace {

CBottomProgress*& Active() {
  static CBottomProgress* active = nullptr;
  return active;
}

}  // namespace

CBottomProgress* CBottomProgress::GetActive() { return Active(); }

void CBottomProgress::SetActiveRange2(int max) {
  if (CBottomProgress* p = GetActive()) p->SetRange2(max);
}

void CBottomProgress::SetActivePos2(int pos) {
  if (CBottomProgress* p = GetActive()) p->SetPos2(pos);
}

CBottomProgress::CBottomProgress(const char* caption, int range, bool twoBars)
    : CBottomProgress(ProgramProgress(), caption, range, twoBars) {}

CBottomProgress::CBottomProgress(CProgressSink& sink, const char* caption, int range, bool twoBars)
    : sink_(sink) {
  // Registered before the strip opens, so code run by the sink already finds the meter; bar_ is
  // still null then.
  Active() = this;
  OpenBar(caption, range, twoBars);
}

CBottomProgress::~CBottomProgress() {
  bar_.reset();
  Active() = nullptr;
}

void CBottomProgress::OpenBar(const char* caption, int range, bool twoBars) {
  // Closes the old strip first; the assignment alone would open the new one while the old still
  // existed.
  bar_.reset();
  bar_ = sink_.OpenStrip(caption, range, twoBars);
}

void CBottomProgress::SetRange(int max) {
  if (bar_) bar_->SetRange(max);
}

void CBottomProgress::SetPos(int pos) {
  subShown_ = 0;
  position_ = pos;
  if (bar_) bar_->SetPos(pos);
}

void CBottomProgress::Advance(int delta) {
  if (subShown_ > 0) {
    // With 60 units shown, a delta of 100 adds the remaining 40 and a delta of 50 adds nothing.
    delta = delta > subShown_ ? delta - subShown_ : 0;
    subShown_ = 0;
  }
  if (delta == 0) return;
  position_ += delta;
  if (bar_) bar_->Advance(delta);
}

void CBottomProgress::SetSubPercent(double percent) {
  // The negated test also turns away NaN, which must not reach the conversion to int.
  if (!(percent > 0)) return;
  const int shown = percent >= 100 ? 100 : static_cast<int>(percent);
  if (shown <= subShown_) return;
  const int increase = shown - subShown_;
  subShown_ = shown;
  position_ += increase;
  if (bar_) bar_->Advance(increase);
}

void CBottomProgress::SetRange2(int max) {
  if (bar_) bar_->SetRange2(max);
}

void CBottomProgress::SetPos2(int pos) {
  position2_ = pos;
  if (bar_) bar_->SetPos2(pos);
}

void CBottomProgress::SetText(const char* text) {
  if (bar_) bar_->SetText(text);
}

void CBottomProgress::ShowCancel(std::function<void()> onCancel) {
  if (bar_) bar_->ShowCancel(std::move(onCancel));
}

void CBottomProgress::SetScale(float count, float range) {
  scaledCount_ = static_cast<int>(count);
  scaledRange_ = static_cast<int>(range);
  // A count of 0 gives ratio 0, so scaled steps then move nothing.
  ratio_ = count != 0 ? static_cast<double>(range) / count : 0.0;
  stepsTaken_ = 0;
  reached_ = 0;
}

void CBottomProgress::StepScaled() {
  ++stepsTaken_;
  ApplyScaledSteps();
}

void CBottomProgress::SetScaledPos(int steps) {
  stepsTaken_ = steps;
  ApplyScaledSteps();
}

void CBottomProgress::ApplyScaledSteps() {
  // The floor is taken of the whole product, so rounding does not add up: 8 steps over 100 give
  // 12, then 25, an advance of 13.
  int target = static_cast<int>(std::floor(stepsTaken_ * ratio_));
  if (target > reached_) Advance(target - reached_);
  reached_ = target;
}
