// CSideBar: the docking pane at the side of the main window with a tab
// strip (CSideBarTabCtrl, child 102) over the panes of its tabs: layers,
// power flow, power supplies, objects, history, log, module data, LED
// summary. One pane shows at a time, the one of the selected tab. The bar
// keeps its width ("SideBarWidth"), whether it is shown ("SideBarShown")
// and the active tab ("ActiveTab") in the settings store.
//
// To give the side bar a pane: make the pane window as a child of
// GetTabWindow() and AddTab(pane, text); the bar owns the pane from then
// on (the side-bar set does this for the names of its table,
// ui/frame/SideBarSet.h).
//
// Ownership: the bar owns the pane of every tab it holds; a tab taken away
// (TakeTab) hands its pane to the taker. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/frame/PinDockBar.h"
#include "ui/frame/SideBarTabCtrl.h"

class CFrameWnd;

// The tab strip's child id.
constexpr int kSideBarTabCtrlId = 102;
// The sizing edge on each side of the side bar's client area.
constexpr int kSideBarEdge = 5;

// One tab: its pane, its position in the strip (-1 until placed), its name
// and three words of the bar's own.
struct SIDEBARTAB {
  CWnd* pane = nullptr;
  int position = -1;
  char name[100] = {};
  DWORD words[3] = {0, 0, 0};
};

class CSideBar : public CPinDockBar {
 public:
  CSideBar() = default;
  // Deletes every pane it holds.
  ~CSideBar() override;

  // The bar window in the frame, docked nowhere yet.
  bool Create(const char* title, CFrameWnd* frame, UINT id, DWORD style);

  // Appends the tab (the bar takes the pane).
  void AddTab(const SIDEBARTAB& record);
  void AddTab(std::unique_ptr<CWnd> pane, const char* text);
  // Takes the tab out and hands its record (and pane) to the caller; a
  // record with no pane for an index out of range.
  SIDEBARTAB TakeTab(int index);
  // Selects the tab (-1: the "ActiveTab" setting) and shows only its pane;
  // writes "ActiveTab".
  void SetActiveTab(int index);
  // Selects the tab (when index >= 0) and shows (mode 1), hides (0) or
  // toggles (2) the bar; writes "SideBarShown".
  void ShowTab(int index, int mode);
  // ShowTab ("ActiveTab", 1).
  void ShowInitialTab();
  // True when the first tab of that name is the strip's selection.
  // Only the tests call it; defined in tests/support/probes.
  bool IsActiveTab(const char* name) const;
  bool IsSelectedTab(const char* name) const { return IsActiveTab(name); }
  // The index of the first tab of that name; -1.
  int FindTab(const char* name) const;
  int GetTabCount() const { return static_cast<int>(tabs_.size()); }
  const SIDEBARTAB& GetTab(int index) const { return tabs_.at(static_cast<std::size_t>(index)); }
  CSideBarTabCtrl& GetTabCtrl() { return tabCtrl_; }
  HWND GetTabWindow() const { return tabCtrl_.GetSafeHwnd(); }
  int GetCurrentTab() const { return current_; }

  // The idle command update of the bars a shown pane holds (its own
  // toolbar): each is offered to target as the frame's own bars are.
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

  // The tab strip, with every tab's pane, moves into a button of the
  // auto-hide bar (titled as the bar, flags 2) and slides out from there;
  // Unpin brings it back into the bar, which shows again where it was
  // docked, with its tabs in their order and the same tab active.
  void Pin(CAutoHideBar* autoHide) override;
  void Unpin(CAutoHideBar* autoHide) override;
  bool IsPinned() const { return pinned_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCreate();
  void OnSize(int cx, int cy);
  void SetPaneParents();
  // The panes fill the strip under its tab row.
  void LayoutPanes();
  // The bar's title becomes the text of the tab its strip has selected.
  void NameAfterSelectedTab();

  CSideBarTabCtrl tabCtrl_;
  std::vector<SIDEBARTAB> tabs_;
  std::vector<std::unique_ptr<CWnd>> panes_;
  int current_ = -1;
  int previous_ = -1;
  int width_ = 0;
  bool pinned_ = false;
  CAutoHideBar* autoHide_ = nullptr;
};
