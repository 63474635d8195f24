// A progress reporter of long downloads, loads and exports in one of two
// modes: 0 drives a modeless process dialog of its own (with an owner, a
// caption, a stage text and a range, whose Cancel button cancels), 1
// reports into a progress-bar control that someone else owns. It is also
// the progress target of a web request (its byte counts move the bar).
// User-interface thread only.
#pragma once

#include <memory>

#include "document/web/WebProgressTarget.h"
#include "platform/windows/WinTypes.h"

class CProcessDialog;

class CProgressLink : public CWebProgressTarget {
 public:
  static constexpr int kOwnDialog = 0;
  static constexpr int kAttachedBar = 1;

  // Mode 0 with no window yet: updates only answer the cancel flag.
  CProgressLink();
  // Mode 0 with its dialog open.
  CProgressLink(HWND owner, const char* title, int range);
  ~CProgressLink() override;
  CProgressLink(const CProgressLink&) = delete;
  CProgressLink& operator=(const CProgressLink&) = delete;

  // Mode 0: opens the process dialog with the caption, stage text and the
  // range 0..total (closing one open before); answers its window.
  HWND OpenDialog(HWND parent, const char* caption, const char* stageText, int total);
  // Mode 1: reports into the bar window from now on.
  void AttachBar(HWND barWindow);

  // The bar one step on.
  void StepIt();
  // Mode 0: shows the stage text and answers the cancel flag; mode 1:
  // nothing, false.
  bool SetStage(const char* text);
  // Mode 0: destroys the dialog, later calls do nothing but answer; mode
  // 1: nothing, the bar belongs to its owner.
  void Close();
  // Only the tests call it; defined in tests/support/probes.
  bool IsOpen() const;

  // Mode 1 sends the range in the high word of the message (0..total cut
  // to 16 bits, as the control takes it).
  void SetRange(int total) override;
  void SetPos(int position) override;
  // Dispatches one pending message of the dialog; answers the cancel flag
  // (false in mode 1).
  bool IsCancelled() override;

  int GetMode() const { return mode_; }
  int GetTotal() const { return total_; }
  // The dialog's window (mode 0) or the bar (mode 1).
  // Only the tests call it; defined in tests/support/probes.
  HWND GetWindow() const;

 private:
  int mode_ = kOwnDialog;
  int total_ = 0;
  HWND bar_ = nullptr;
  std::unique_ptr<CProcessDialog> dialog_;
};
