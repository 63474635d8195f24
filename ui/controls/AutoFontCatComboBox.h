// The keyword category combo: "(All Fonts)", "(TrueType)", then the
// keywords of the program's font keyword database as a tree, indented by
// depth; a keyword with children opens or closes with ToggleHotKeyword.
// Created controls are numbered; the first five are remembered by number.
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

  // Adds the control's own styles (visible, vertical scroll bar, tab stop,
  // drop-down list; not sorted).
  bool CreateCombo(DWORD style, const RECT& rect, HWND parent, UINT id);
  // Points the tree at the database, rebuilds it when asked and fills the
  // control from its visible keywords.
  void Refill(bool rebuild) override;
  // Opens or closes the keyword of the hot item (the item last selected)
  // and selects it again.
  void ToggleHotKeyword();
  // Selects the item of the node's keyword; false when the selection did
  // not move.
  bool SelectKeyword(const FontKeywordNode& node);
  // The category path of the selected item ("(All Fonts)", "(TrueType)" or
  // the keyword path joined by " > "); empty when nothing is selected.
  std::string GetSelectedCategory();
  // The hot item: the index last selected, -1 at first.
  void SetHotItem(int item) { hotItem_ = item; }
  int GetHotItem() const { return hotItem_; }
  int GetInstance() const { return instance_; }
  CFontKeywordTree& GetTree() { return tree_; }

  // The remembered control of an instance number below 5; null otherwise.
  static CAutoFontCatComboBox* FromInstance(int instance);

 protected:
  void OnCreated() override;

 private:
  CFontKeywordDB& Database() const;

  CFontKeywordDB* database_;
  CFontKeywordTree tree_;
  int instance_ = -1;
  int hotItem_ = -1;
};
