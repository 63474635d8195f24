// What the freehand LED tool asks of the RudevUved side-bar tab: the
// progress bar of the tool's long steps and the enabled state of the tab's
// controls. The tab implements it and registers itself; while no tab is
// registered (null) the tool's progress and idle-state calls do nothing.
// User-interface thread only.
#pragma once

// The tab's "Freehand Draw Tool" button and its population controls.
constexpr int kFreehandTabToolButton = 6132;
constexpr int kFreehandTabPopulationControls[] = {2008, 2009,  2010,  2011, 2012,
                                                  2013, 26082, 25797, 25798};

class CFreehandSideTab {
 public:
  virtual ~CFreehandSideTab() = default;
  virtual void SetProgressPos(int position) = 0;
  // The range 0 .. n.
  virtual void SetProgressRange(int n) = 0;
  virtual void EnableControl(int id, bool enable) = 0;
  // The progress bar, its text and its Cancel button, shown or hidden
  // together while the tool populates.
  virtual void ShowProgress(bool show) = 0;
  // The status text under the buttons.
  virtual void SetStatusText(const char* text) = 0;
  // The tool started (true) or ended (false): the population controls
  // follow, the start button the other way.
  virtual void SetButtonsEnabled(bool enable) = 0;
};

// The registered tab; null when there is none.
CFreehandSideTab* GetFreehandSideTab();
void SetFreehandSideTab(CFreehandSideTab* tab);
