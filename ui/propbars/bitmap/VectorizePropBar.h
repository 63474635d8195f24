// CVectorizePropBar: the property bar "Vectorize" (33048) of colour
// vectorizing. It shows the options of a run (Smooth, Include Border, Line
// Art, CPE, the transparency the bitmap takes afterwards, Corners, Lines in
// developer mode, Bezier and its tolerance), the strip of colours picked on
// the bitmap by the pick tool (editor/tools/VectorizePickTool.h), the image
// style list, Settings, Preview (developer mode) and the apply button
// "Vectorize", enabled once a colour is picked. Apply traces the bitmap
// into outlines as one undo step "Vectorize" and stores the options.
//
// Rules between the boxes: CPE on clears Line Art and disables it; Line Art
// on clears CPE, shared edges and Include Border, and disables Include
// Border; Line Art off enables Include Border and turns shared edges on.
//
// One bar for the program (GetVectorizePropBar). User-interface thread
// only.
#pragma once

#include "bitmaps/vectorize/VectorizeSettings.h"
#include "platform/framework/ComboBox.h"
#include "ui/colour/VizColorPickCtrl.h"
#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CLayoutEditor;

// The items and commands.
enum VectorizePropBarId : int {
  kVzSmooth = 20047,
  kVzIncludeBorder = 20052,
  kVzLineArt = 7564,
  kVzCPE = 20099,
  kVzTransparency = 20050,
  kVzCorners = 7864,
  kVzLinesOnly = 7654,
  kVzBezier = 6199,
  kVzTolerance = 6201,
  kVzColorPicker = 21054,
  kVzStyles = 20046,
  kVzSettings = 224,
  kVzPreview = 7992,
};

class CVectorizePropBar : public CPropBar {
 public:
  CVectorizePropBar();
  ~CVectorizePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // Clears the preview, reloads the styles and the options, empties the
  // strip and hands it to the pick tool with the colours the bitmap
  // suggests: its edge colour when the edges are one colour; with exactly
  // two colours Line Art and Include Border on and both colours picked.
  void OnInitialUpdate() override;
  bool Query06() override { return true; }
  // The options into the boxes, with the CPE and Line Art rules.
  void ValuesToControls() override;
  void OnPreview() override;
  // Vectorizes (unless the reason has bit 4, or a preview was made in
  // developer mode), then the editor's tool is reset.
  void Apply(CWnd* control, int reason) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnBarCommand(UINT id) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  std::string GetHelpTopic() override { return "c/IDH_COLORVECTORIZING"; }

  // The run: reads the boxes, traces the pick tool's bitmap with the
  // picked colours as one undo step "Vectorize" and stores the options.
  // Answers the layout editor (null without a pick tool).
  CLayoutEditor* Vectorize();

  // A check box changed (its id): the options and the rules follow.
  void OnCheck(int id);
  // The style list's selection became the current style.
  void OnStyleChanged();
  // Button 224: the image style dialog over the editor window, then the
  // styles list refilled with its current style.
  void OnStyleSettings();
  void SetCheck(int id, bool on);
  // Only the tests call it; defined in tests/support/probes.
  bool IsItemEnabled(int id) const;

  CVizColorPickCtrl& ColorStrip() { return strip_; }
  CComboBox& StyleList() { return styles_; }
  CVectorizeSettings& Settings() { return settings_; }
  bool PreviewMade() const { return previewMade_; }

 private:
  void ApplyLineArtRule(bool lineArt);
  void EnableItem(int id, bool on);

  CVectorizeSettings settings_;
  CComboBox styles_;
  CComboBox tolerance_;
  CVizColorPickCtrl strip_;
  CBaseGraphic* previewGraphic_ = nullptr;
  bool previewMade_ = false;
};

// The program's vectorize bar, or null.
CVectorizePropBar* GetVectorizePropBar();
