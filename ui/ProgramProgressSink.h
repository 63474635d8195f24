// The program's progress sink: displays open the bottom progress strip of
// the editor, the second bar drives the strip that is open (whoever opened
// it), the meters of the model show themselves in strips it makes, busy
// periods show the busy cursor and status lines go to the info bar.
// Installed once at start-up, so that the computations of the lower areas
// and the model report through it.
#pragma once

#include <memory>
#include <vector>

#include "core/ProgressSink.h"

class CBottomProgress;

class CProgramProgressSink : public CProgressSink {
 public:
  CProgramProgressSink();
  ~CProgramProgressSink() override;

  void Open(const char* caption, int range) override;
  void SetPos(int pos) override;
  void Close() override;
  void SetRange2(int max) override;
  void SetPos2(int pos) override;
  void SetSubPercent(double percent) override;
  bool IsOpen() const override;
  void BeginBusy() override;
  void EndBusy() override;
  void AnimateBusy() override;
  void EnableBusy(bool enable) override;
  std::unique_ptr<CProgressStrip> OpenStrip(const char* caption, int range, bool twoBars) override;
  void ShowStatus(const char* text) override;

 private:
  std::vector<std::unique_ptr<CBottomProgress>> open_;
};

// Installs the program's sink as ProgramProgress() for the rest of the run
// (once; later calls do nothing).
void InstallProgramProgress();
