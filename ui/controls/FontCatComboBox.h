// The font category combo: a sorted drop-down list of the categories of
// FONTCAT.INI, filled at creation with the current category selected.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/ComboBox.h"

class CFontCatComboBox : public CComboBox {
 public:
  // Adds the control's own styles (visible, vertical scroll bar, tab stop,
  // sorted, drop-down list) to the given ones.
  // Only the tests call it; defined in tests/support/probes.
  bool CreateCombo(DWORD style, const RECT& rect, HWND parent, UINT id);
  // Fills the control again from the category file.
  virtual void Refill(bool rebuild);
  // The category of the selected entry; empty when none is selected.
  std::string GetSelectedCategory() const;

 protected:
  void OnCreated() override;
  // Answers the private message 0x993 with 0.
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The dropped list 1.7 times as wide as the control's client area.
  void SetDroppedWidthFromClient() const;
  // The stock GUI font (DEFAULT_GUI_FONT) for the control.
  void SetDefaultGUIFont();

  // Passed on to the fill.
  int fillFlag_ = 1;
};

// Fills a category combo (any combo box window) with the category list and
// selects the current category ("Globals.CurFontCat"); answers the index
// selected, -1 when the current category is not in the list.
int PrepareFontCategoryCombo(HWND combo, std::vector<std::string>* categories = nullptr,
                             const std::string& file = {});
// Takes the combo's selected text as the current category and stores it.
void ReadFontCategoryCombo(HWND combo);
