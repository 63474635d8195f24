// CPPDefTools: the "Tools" page of the Options sheet (template
// OPTIONS_TOOLS, dialog 2329, help topic "OptionsTools"): shape tools,
// double clicks, digitizing, property bars, dimensions (arrow and label
// sizes, number type, resolution, font, line width), path deviation,
// palette scrolling, arc tolerance, text notes and welding. The dimension
// font list (CFontComboBox) holds every font and shows the font whose
// file "DimensioningFont" names; a font name that matches none leaves it
// without a selection, and Apply then stores "HELVM.fnt". After saving,
// Apply gives every dimension of the layout the line width of the page.
// The property bars' auto-update timeout is a value of the running
// program (700 ms), never stored. User-interface thread only.
#pragma once

#include <memory>

#include "ui/options/OptionsPage.h"

class CFontComboBox;

// Controls of the page.
enum : int {
  kToolsShapesOnTop = 452,
  kToolsModalShapes = 456,
  kToolsDoubleClickTool = 1347,
  kToolsNoDigitizerMenus = 1348,
  kToolsLockPropBars = 1349,
  kToolsFillNewShapes = 1350,
  kToolsArrowSize = 1001,
  kToolsLabelSize = 1002,
  kToolsNumberType = 1407,
  kToolsResolution = 1003,
  kToolsDimensionFont = 1408,
  kToolsLineWidth = 1004,
  kToolsMaxDeviation = 1024,
  kToolsAutoUpdateTimeout = 1029,
  kToolsPaletteScroll = 1027,
  kToolsArcTolerance = 1028,
  kToolsNotesHeight = 1030,
  kToolsBezierToArc = 1351,
  kToolsCheckSelfInt = 1352,
  kToolsRestoreToolbars = 1353,
  kToolsEdgeMoverCtrl = 1354,
};

// The font's change notification the page asks its font list for.
constexpr UINT kFontPickedMessage = 0x852;

// The property bars' auto-update timeout in milliseconds, kept while the
// program runs (700 at start).
int& PropBarAutoUpdateTimeout();

class CPPDefTools : public COptionsPage {
 public:
  CPPDefTools();
  ~CPPDefTools() override;

  bool OnInitDialog() override;
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  CFontComboBox* GetFontList() const { return fonts_.get(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void ApplyBeforeSave() override;
  void ApplyAfterSave() override;

 private:
  std::unique_ptr<CFontComboBox> fonts_;
};
