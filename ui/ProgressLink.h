// A progress window that long downloads and conversions report to: a
// process dialog with an owner, a title and a range, whose Cancel button
// cancels. It is also the progress target of a web request (its byte
// counts move the bar). User-interface thread only.
#pragma once

#include <memory>

#include "document/WebProgressTarget.h"
#include "platform/windows/WinTypes.h"

class CProcessDialog;

class CProgressLink : public CWebProgressTarget {
 public:
  CProgressLink(HWND owner, const char* title, int range);
  ~CProgressLink() override;
  CProgressLink(const CProgressLink&) = delete;
  CProgressLink& operator=(const CProgressLink&) = delete;

  // The bar one step on.
  void StepIt();
  // Shows the stage text; answers the cancel flag.
  bool SetStage(const char* text);
  // Destroys the window; later calls do nothing but answer.
  void Close();
  bool IsOpen() const;

  void SetRange(int total) override;
  void SetPos(int position) override;
  // Dispatches one pending message of the window; answers the cancel flag.
  bool IsCancelled() override;

 private:
  std::unique_ptr<CProcessDialog> dialog_;
};
