// The LED runs of a graphic. The object owns its runs; Clone gives an
// independent copy.
#pragma once

#include <memory>
#include <vector>

#include "led/LEDRun.h"

class CLEDRuns {
 public:
  CLEDRuns() = default;
  CLEDRuns(const CLEDRuns&) = delete;
  CLEDRuns& operator=(const CLEDRuns&) = delete;

  // A copy of every run and its modules.
  std::unique_ptr<CLEDRuns> Clone() const;
  // Takes over the run.
  CLEDRun& AddRun(std::unique_ptr<CLEDRun> run);
  int GetCount() const { return static_cast<int>(runs_.size()); }
  CLEDRun& GetAt(int i) { return *runs_[static_cast<std::size_t>(i)]; }
  // Moves the other's runs, shifted by (dx, dy), to the end of these; the
  // other is left without runs.
  void TakeRunsFrom(CLEDRuns& other, float dx, float dy);
  // Moves every module and point of every run; answers the run count.
  static int Offset(CLEDRuns* runs, float dx, float dy);

 private:
  std::vector<std::unique_ptr<CLEDRun>> runs_;
};
