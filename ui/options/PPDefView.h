// CPPDefView: the "View" page of the Options sheet (template OPTIONS_VIEW,
// dialog 2326, help topic "OptionsView"): what the layout shows (grid,
// rulers, loop direction, fills, strokes, guidelines), display timings,
// the wheel's zoom step and the middle button. Apply stores them and
// pushes them into the layout editor at once: its view flags, the rulers
// (made or removed only when the box differs from what the layout shows)
// and the grid, then lays out the view area and the work window again.
// It also stores "Globals.ICMMode" 2 and "Globals.DefaultColorModel" 1,
// the colour-management choices the page has no controls for.
// User-interface thread only.
#pragma once

#include "ui/options/OptionsPage.h"

// Controls of the page.
enum : int {
  kDefViewShowGrid = 39,
  kDefViewShowRulers = 134,
  kDefViewShowLoopDir = 109,
  kDefViewShowColorsBox = 246,
  kDefViewLinkStrokes = 249,
  kDefViewShowStrokesBox = 247,
  kDefViewStrokeBehind = 250,
  kDefViewShowGuidesBox = 113,
  kDefViewGuidesAbove = 453,
  kDefViewInterruptable = 243,
  kDefViewRestoreWindows = 419,
  kDefViewGroupHandles = 421,
  kDefViewIgnoreBackground = 422,
  kDefViewFillOpenLoops = 425,
  kDefViewExtraGap = 454,
  kDefViewPreviewThreshold = 1581,
  kDefViewRefreshTimeout = 1582,
  kDefViewWheelZoom = 420,
  kDefViewMiddleButton = 1627,
  kDefViewFillPixelWidth = 423,
};

class CPPDefView : public COptionsPage {
 public:
  CPPDefView();
  bool OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void ApplyBeforeSave() override;
  void ApplyAfterSave() override;

 private:
  // Set when the page initialises: colour management stored on.
  bool colorManaged_ = false;
};
