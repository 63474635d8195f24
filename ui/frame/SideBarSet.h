// CSideBarSet: the main frame's side bars and the tabs each carries. How
// many bars there are comes from "SideBarCount" (default 2); bar i's tabs
// from the profile string "SideBar%d" of section "Settings", a text of tab
// names separated by blanks, defaulting to the built-in set of the first
// two bars. Each name makes its pane through the table of panes below;
// names are compared exactly, and a name the table lacks (or whose pane is
// not built yet) adds no tab.
//
// The table's rows: "Layers", "RudevUved", "PS", "Objects", "History",
// "Log", "Mod", "LED", "Summary". A pane kind joins the side bar by giving
// its row a maker (SetPaneMaker), a function that makes the pane window as
// a child of the bar's tab window (CSideBar::GetTabWindow) and hands it
// back; the set then adds it with the row's tab text.
//
// Ownership: the set owns its side bars (destroyed with the frame's
// window, DestroyAll). User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Wnd.h"

class CMainFrame;
class CSideBar;

class CSideBarSet {
 public:
  using PaneMaker = std::unique_ptr<CWnd> (*)(CSideBar& bar);

  CSideBarSet();
  ~CSideBarSet();

  // Builds every side bar and its tabs; activates the second bar's first
  // tab.
  void Create(CMainFrame& frame);
  // Makes the pane of the name in the bar; false when it adds no tab.
  bool MakeTab(const char* name, CSideBar& bar);
  // Moves the tab to the end of the target bar with its record; nothing
  // when a bar is missing or the tab does not exist.
  void MoveTab(CSideBar* source, int sourceTab, CSideBar* target, int targetTab);
  // Takes a side bar made by the frame.
  void Add(std::unique_ptr<CSideBar> bar);
  int GetCount() const { return static_cast<int>(bars_.size()); }
  // The bar at the index; null out of range.
  CSideBar* GetBar(int index) const;
  // The first bar (in creation order) with a tab of that text; null.
  CSideBar* FindBarWithTab(const char* text, int* tab) const;
  void DestroyAll();

  // The tab names of a tab set: blanks separate, none is empty.
  static std::vector<std::string> SplitTabSet(const std::string& set);
  // The built-in tab set of bar i (empty from the third bar on).
  static std::string DefaultTabSet(int index);
  // Gives the table row of the name its maker (null: no pane); false for
  // a name the table lacks.
  // Only the tests call it; defined in tests/support/probes.
  static bool SetPaneMaker(const char* name, PaneMaker maker);

 private:
  std::vector<std::unique_ptr<CSideBar>> bars_;
  std::vector<std::string> defaults_;
};
