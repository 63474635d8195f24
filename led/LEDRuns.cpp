/*
 * Keeps runs behind unique pointers, so moving a run between lists hands over the pointer and
 * leaves the run, and its modules' links to it, at the same address.
 */
#include "led/LEDRuns.h"

std::unique_ptr<CLEDRuns> CLEDRuns::Clone() const {
  auto copy = std::make_unique<CLEDRuns>();
  copy->runs_.reserve(runs_.size());
  for (const auto& run : runs_) copy->runs_.push_back(std::make_unique<CLEDRun>(*run));
  return copy;
}

CLEDRun& CLEDRuns::AddRun(std::unique_ptr<CLEDRun> run) {
  if (!run) run = std::make_unique<CLEDRun>();
  runs_.push_back(std::move(run));
  return *runs_.back();
}

int CLEDRuns::Offset(CLEDRuns* runs, float dx, float dy) {
  if (!runs) return 0;
  for (auto& run : runs->runs_) run->Offset(dx, dy);
  return runs->GetCount();
}

void CLEDRuns::TakeRunsFrom(CLEDRuns& other, float dx, float dy) {
  if (&other == this) return;
  for (auto& run : other.runs_) {
    if (dx != 0 || dy != 0) run->Offset(dx, dy);
    runs_.push_back(std::move(run));
  }
  // The moves left null pointers behind; clearing them keeps GetCount and GetAt truthful.
  other.runs_.clear();
}
