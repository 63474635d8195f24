// The strip of the bottom progress meter: a child window of the info bar
// ("KV_BottomProgressBar") that shows the caption followed by one or two
// progress controls. Owned by its CBottomProgress.
#pragma once

#include <functional>
#include <string>

#include "core/ProgressStrip.h"
#include "platform/windows/WinTypes.h"

class CBottomProgressBar : public CProgressStrip {
 public:
  // The caption given, else the string-table text "Progress".
  CBottomProgressBar(const char* caption, int range, bool twoBars);
  ~CBottomProgressBar() override;
  CBottomProgressBar(const CBottomProgressBar&) = delete;
  CBottomProgressBar& operator=(const CBottomProgressBar&) = delete;

  // Registers the window class once (false, after the system error box,
  // when that fails) and creates the strip over the info bar with its
  // controls. Without an info bar window the strip stays closed and the
  // answer is still true.
  bool Open();
  // Each control operation does nothing while its control is missing.
  void SetRange(int max) override;
  void SetPos(int pos) override;
  void SetRange2(int max) override;
  void SetPos2(int pos) override;
  void Advance(int delta) override;
  void SetText(const char* text) override;
  // The "Cancel" button (id IDCANCEL) right of the controls; its press
  // calls onCancel and leaves the strip open. Input reaches it while the
  // program holds other input (platform/windows/BusyInputScope.h).
  void ShowCancel(std::function<void()> onCancel) override;
  HWND GetCancelButton() const { return cancel_; }
  // Places the controls right of the caption.
  void Layout();

  HWND GetWindow() const { return window_; }
  HWND GetControl() const override { return control_; }
  HWND GetControl2() const { return control2_; }
  const std::string& GetCaption() const { return caption_; }
  int GetRange() const { return range_; }
  // The rectangle the caption was last painted into.
  const RECT& GetTextRect() const { return textRect_; }

  // The bar most recently made; null after any bar is destroyed.
  // Only the tests call it; defined in tests/support/probes.
  static CBottomProgressBar* GetActive();
  // Only the tests call it; defined in tests/support/probes.
  static int GetLiveCount();

 private:
  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Paint(HWND hwnd);

  RECT textRect_{};
  std::string caption_;
  HWND window_ = nullptr;
  HWND control_ = nullptr;
  HWND control2_ = nullptr;
  HWND cancel_ = nullptr;
  std::function<void()> onCancel_;
  int range_ = 0;
  bool twoBars_ = false;
};

// Where the strip goes: the editor sets them whenever it lays out its bars
// (the info bar's window, and its whole area at origin (0, 0)).
void SetBottomProgressBarRect(int left, int top, int right, int bottom);
void SetBottomProgressBarParent(HWND window);
