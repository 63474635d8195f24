// CTextPropBar: the property bar of the text tool. It shows the font,
// height, length, spacings, extend/condense, slants, rotation and position
// of the current text line, or the values the lines of a selected group of
// text lines share, and applies an edited value back as undo steps: one
// "Text Change" step for a line ("Change Font" when only its font changed),
// one "Text Group Change" group with a "Text Change" per line for a group.
// A row of layout command buttons (Copy, PDF export, statistics ...) stands
// beside the text items; their commands belong to the layout's dispatchers.
//
// The bar drives the text engine directly. Its current text line or group
// changes only through SetObject, SetObject2 and OnSelChange, and is
// dropped by ClearSelection. It joins the two property-bar notifiers while
// it lives. Items are built from two item tables (CreateItems, the second
// row after a row break); the font combo, the category combo and the
// anchor control are placed by the bar itself (TextPropBar.cpp). The apply
// paths and the height and length coupling are in TextPropBar_apply.cpp.
// User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "ui/controls/AnchorCtrl.h"
#include "ui/controls/FontComboBox.h"
#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CFontBase;
class CFontCatComboBox;
class CGraphic;
class CGroup;

// Item and command ids of the bar.
enum TextPropBarId : int {
  kTpbFonts = 9020,
  kTpbHeight = 9010,
  kTpbLength = 9011,
  kTpbAnchor = 8970,
  kTpbAlterAspect = 23487,
  kTpbAlignLeft = 231,
  kTpbAlignCenter = 232,
  kTpbAlignRight = 233,
  kTpbLiveSpell = 24660,
  kTpbExcel = 24249,
  kTpbCopy = 176,
  kTpbScaledPdf = 25699,
  kTpbExportPdf = 24422,
  kTpbAssign = 25869,
  kTpbStats = 24416,
  kTpbMerge = 26185,
  kTpbScale = 10051,
  kTpbLetterSpacing = 9012,
  kTpbWordSpacing = 9013,
  kTpbLineSpacing = 9019,
  kTpbExtend = 9016,
  kTpbX = 9017,
  kTpbY = 9018,
  kTpbSlant = 9014,
  kTpbVerticalShear = 19025,
  kTpbRotation = 9015,
  kTpbCategories = 9021,
  kTpbStyles = 20084,
};

// The bar's show command ("Show Text Toolbar"), help id and topic.
constexpr int kTextPropBarCommand = 33007;
constexpr int kTextPropBarHelpId = 342;
inline constexpr const char* kTextPropBarHelpTopic = "c/IDH_TEXTEDITTOOLBAR";

class CTextPropBar : public CPropBar {
 public:
  CTextPropBar();
  ~CTextPropBar() override;

  // Makes the bar window in the frame under the creation id, named "Text",
  // docked and hidden; 1, or -1 when the window cannot be made.
  // Only the tests call it; defined in tests/support/probes.
  int Create(CWnd* frame, UINT creationId);

  // ---- Slots of CPropBar.
  void CreateItems() override;
  void OnInitialUpdate() override;
  // The current text line or group becomes the graphic (see the .cpp);
  // with refresh the bar shows it. 0 when it was the current one, else 1.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  // Kind 1 (selection cleared) drops the current text; then SetObject
  // with the graphic and refresh. Only while the bar is shown or current.
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  void UpdateBar() override;
  void Setting(CWnd* control) override;
  void Apply(CWnd* control, int reason) override;
  void ClearSelection() override;
  int GetHelpID() override { return kTextPropBarHelpId; }
  std::string GetHelpTopic() override { return kTextPropBarHelpTopic; }
  int GetToolCommand() override { return kTextPropBarCommand; }
  void OnUpdateCommand(CCmdUI* cmdUI) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnBarCommand(UINT id) override;

  // The first graphic, when a text line, becomes the current line and the
  // bar shows the second graphic's placement (position, scale, slants,
  // rotation) through it; the line keeps its own. A group becomes the
  // current group; anything else clears the current group.
  int SetObject2(CBaseGraphic* graphic, CBaseGraphic* shown, bool refresh);
  // What the on-canvas text tool calls after it changed the current line:
  // Height (also the last text height), X and Y of the anchor point, and
  // the length of a non-empty text.
  void RefreshMeasures();
  // Height and length coupling for the edited item (Height or Length) on
  // the text, with the Height box times the factor.
  void CoupleHeightAndLength(int editedId, CGraphic* text, float factor);
  // The anchor control's choice: the current line or group takes the
  // anchor, then the bar is refreshed. 0.
  int OnAnchorChosen(int index);

  CGraphic* GetTextLine() const { return line_; }
  CGroup* GetTextGroup() const { return group_; }
  CFontBase* GetLineFont() const { return lineFont_; }
  bool IsAlterAspect() const { return alterAspect_; }
  void ToggleAlterAspect();
  CFontComboBox& GetFontCombo() { return fontCombo_; }
  CFontCatComboBox* GetCategoryCombo() const { return categories_.get(); }
  CAnchorCtrl& GetAnchorCtrl() { return anchor_; }

 private:
  // ---- TextPropBar.cpp
  void PlaceCombosAndAnchor();
  void UpdateGroup();
  void UpdateLine();
  // Selects the display name of the font file in the font combo; false
  // when the combo does not list it.
  bool SelectFontInCombo(const char* fileName);
  // The category of the category combo becomes the current one and the
  // font combo is refilled for it, selecting the current font.
  void ApplyCategory();
  void OnFontSelEndOk();
  void OnFontSelChange();
  void OnCategorySelChange();
  // Shows the value and remembers the text shown, so that Apply can tell
  // the boxes the user edited; a box left empty is remembered as empty.
  void Show(int id, float value);
  void Empty(int id);
  // Whether the box's text differs from what the bar showed last.
  bool Edited(int id) const;
  bool IsEmptyBox(int id) const;
  float Value(int id) const;
  void ValidateCurrent();

  // ---- TextPropBar_apply.cpp
  void ApplyToLine(int editedId);
  void ApplyToGroup(int editedId);
  // The length measured by the text engine at scale 1 and no
  // extend/condense; 0 for an empty text.
  static double UnitLength(CGraphic* text);
  // The length the Length box shows: the base width, or the measured
  // length when that is 0; 0 for an empty text.
  static double ShownLength(CGraphic* text);

  CGraphic* line_ = nullptr;
  CGroup* group_ = nullptr;
  CFontBase* lineFont_ = nullptr;
  bool alterAspect_ = false;
  bool coupling_ = false;
  bool fontBusy_ = false;
  bool categoryBusy_ = false;
  int fontIndex_ = -1;
  int categoryIndex_ = -1;
  CFontComboBox fontCombo_;
  std::unique_ptr<CFontCatComboBox> categories_;
  CComboBox styles_;
  CAnchorCtrl anchor_;
};

// The program's text bar (the one the frame made), or null.
CTextPropBar* GetTextPropBar();
