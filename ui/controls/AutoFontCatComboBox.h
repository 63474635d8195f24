// The keyword category combo: "(All Fonts)", "(TrueType)", then the
// keywords of the program's font keyword database as a tree, indented by
// depth; a keyword with children shows an open or closed box and opens or
// closes with ToggleHotKeyword. The items are drawn by the control. Created
// controls are numbered, each taking the lowest number no live control
// holds; those numbered below five are remembered by number, and the
// dropped lists of those numbered 0 and 1 are hooked: a left press in the
// first 12 pixels of a row opens or closes its keyword without picking it.
// User-interface thread only.
#pragma once

#include <string>

#include "text/fonts/FontKeywordTree.h"
#include "ui/controls/FontCatComboBox.h"

class CAutoFontCatComboBox : public CFontCatComboBox {
 public:
  // The database the control reads (null: the program's).
  explicit CAutoFontCatComboBox(CFontKeywordDB* database = nullptr);
  ~CAutoFontCatComboBox() override;

  // Adds the control's own styles (child, visible, vertical scroll bar,
  // tab stop, drop-down list, fixed-height owner-drawn items with strings;
  // not sorted).
  bool CreateCombo(DWORD style, const RECT& rect, HWND parent, UINT id);
  // Points the tree at the database, rebuilds it when asked and fills the
  // control from its visible keywords.
  void Refill(bool rebuild) override;
  // Opens or closes the keyword of the hot item (the item last selected)
  // and selects it again.
  void ToggleHotKeyword();
  // The category path of the selected item ("(All Fonts)", "(TrueType)" or
  // the keyword path joined by " > "); empty when nothing is selected.
  std::string GetSelectedCategory();
  // The hot item: the index last selected, -1 at first.
  void SetHotItem(int item) { hotItem_ = item; }
  int GetHotItem() const { return hotItem_; }
  int GetInstance() const { return instance_; }
  // The x position in the dropped list of the last left press the list
  // handled; -1 before the first.
  int GetLastClickX() const { return lastClickX_; }
  CFontKeywordTree& GetTree() { return tree_; }

  // The remembered control of an instance number below 5; null otherwise.
  // Only the tests call it; defined in tests/support/probes.
  static CAutoFontCatComboBox* FromInstance(int instance);

 protected:
  void OnCreated() override;
  // Whatever creates the control, its items are owner-drawn with strings
  // and not sorted.
  DWORD PreCreateStyle(DWORD style) const override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The fixed entries and the keywords, indented by the blanks of their
  // text, from 17 pixels in; a keyword with children shows its box.
  void DrawItem(DRAWITEMSTRUCT* item) override;

 private:
  // The controls remembered by instance number, for the first few numbers.
  static constexpr int kRemembered = 5;
  static CAutoFontCatComboBox* remembered_[kRemembered];
  CFontKeywordDB& Database() const;
  // The dropped list's presses (instances 0 and 1): true swallows one.
  bool OnListPress(UINT msg, WPARAM wParam, LPARAM lParam);
  static BOOL ListHook(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam);

  CFontKeywordDB* database_;
  CFontKeywordTree tree_;
  int instance_ = -1;
  int hotItem_ = -1;
  int lastClickX_ = -1;
  // A swallowed left press swallows its release too, so the list does not
  // take the row the press only opened.
  bool swallowRelease_ = false;
};
