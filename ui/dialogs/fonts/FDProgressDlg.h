// CFDProgressDlg, "Font Divinor" (template 338): the modeless window of a
// running font search (text/fonts/FontDivinor.h). It shows the font being
// analysed (1516), the progress (1173), the three best matches (list 1515,
// "1. name (score%)") and the selected match's rendering (1517). During the
// search button 1012 reads "Stop" and ends the search with the best font so
// far; afterwards it reads "Close" and closes the window, placing the
// samples in the chosen font through the Font Divinor bar. Picking a match
// in the list chooses its font; a double-click on one ends a running
// search (or closes the window after it) and places the samples in it.
//
// One window at a time (GetOpen); it deletes itself when it is destroyed.
// User-interface thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "text/fonts/FontDivinor.h"

constexpr unsigned kFDProgressTemplate = 338;
constexpr int kFdpAnalyzing = 414;
constexpr int kFdpButton = 1012;
constexpr int kFdpProgress = 1173;
constexpr int kFdpMatches = 1515;
constexpr int kFdpStatus = 1516;
constexpr int kFdpImage = 1517;
constexpr int kFdpHint = 1567;

class CFDProgressDlg : public CFontDivinorProgress {
 public:
  // A new window over the owner (the one open before is closed first);
  // null when it cannot be made.
  static CFDProgressDlg* Open(HWND owner);
  static CFDProgressDlg* GetOpen();

  HWND GetHwnd() const { return window_; }
  bool IsRunning() const { return running_; }

  // ---- What the search reports.
  void BeginSearch(int range) override;
  void SetStatus(const std::string& text) override;
  // One step on the bar, one pending message of the window dispatched;
  // true when a stop was asked for.
  bool CheckStop() override;
  int GetStopFlag() const override { return stop_; }
  int GetThumbnailHeight() const override;
  void SetMatches(const std::array<std::string, 3>& fileNames) override;
  void SetThumbnail(int index, const CLetterSample& rendering) override;
  void SetMatchLines(const std::vector<std::string>& lines) override;
  void EndSearch(const std::string& status) override;
  std::string GetChosenFont() const override { return chosen_; }

  // ---- The user's actions.
  // Entry 0 to 2 of the list chosen (others are ignored).
  void OnSelect(int index);
  void OnDoubleClick(int index);
  // Stop during a search, else Close.
  void OnButton();
  // The samples placed in the chosen font and the window gone.
  void OnCancel();

 private:
  CFDProgressDlg() = default;
  ~CFDProgressDlg() override;
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void ShowThumbnail(int index);

  HWND window_ = nullptr;
  std::array<HBITMAP, 3> thumbnails_{};
  std::array<std::string, 3> names_;
  std::string chosen_;
  int shown_ = -1;
  bool running_ = false;
  int stop_ = 0;
};
