// CPFTab: the "RudevUved" page of the side bar (template 30772): a button
// that starts the freehand LED tool, the population commands of the
// current letter and of all letters, the two clear commands, the "Auto
// Join" switch ("Globals.PFAutoJoin"), a status text in "Courier New" and
// the progress bar with its text and Cancel, which the freehand tool
// shows while it populates. The tool reaches the tab through
// CFreehandSideTab (led/freehand/FreehandSideTab.h): while it runs the
// population controls are enabled and the start button is not. The tab
// keeps its place under "PFTab-Left" ... "PFTab-Bottom" when those were
// stored. One tab for the program. User-interface thread only.
#pragma once

#include "led/freehand/FreehandSideTab.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/WinTypes.h"

class CLayoutEditor;

constexpr int kPFTabDialogId = 30772;
constexpr int kPFTabAutoJoin = 2009;
constexpr int kPFTabStatus = 1978;
constexpr int kPFTabProgress = 2004;
constexpr int kPFTabProgressText = 2005;
constexpr int kPFTabCancel = 2006;

class CPFTab : public CWnd, public CFreehandSideTab {
 public:
  // The tab as a child of the side bar's tab window, registered as the
  // freehand tool's side tab; the layout editor it sends commands to is
  // the current one when a command is sent.
  explicit CPFTab(HWND parent);
  ~CPFTab() override;

  // The start button is enabled exactly when enable is false; the
  // population and clear buttons when it is true, "Auto Join" too when the
  // availability switch is on.
  void EnableButtons(bool enable, bool alsoRudevUved);
  void SetAutoJoinAvailable(bool available) { autoJoinAvailable_ = available; }

  // CFreehandSideTab.
  void SetProgressPos(int position) override;
  void SetProgressRange(int n) override;
  void EnableControl(int id, bool enable) override;
  void ShowProgress(bool show) override;
  void SetStatusText(const char* text) override;
  void SetButtonsEnabled(bool enable) override { EnableButtons(enable, true); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id);

  RECT saved_{};
  HFONT statusFont_ = nullptr;
  bool autoJoinAvailable_ = true;
};
