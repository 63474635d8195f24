// CVinylColorComboBox: an owner-drawn drop-down list of the colours of a
// palette (vinyl colours, print colours or the working palette). Each item
// is a swatch and the colour's name, with show codes also the file base
// name of the colour's second text (its maker's code) in a second column.
// A right click, on the box or in its dropped list, colours the stroke of
// the layout's selection with the selected colour. Items are 22 pixels
// high. The palette is not owned. User-interface thread only.
#pragma once

#include <string>

#include "bitmaps/Color6.h"
#include "platform/framework/ComboBox.h"

class CColorPalette;

class CVinylColorComboBox : public CComboBox {
 public:
  static constexpr int kItemHeight = 22;

  // Attaches the palette (null: none) and empties the list.
  void SetPalette(CColorPalette* palette);
  CColorPalette* GetPalette() const { return palette_; }
  // Without a palette nothing happens. Otherwise the list gets one item
  // per palette colour and selects the index (negative: the current
  // selection).
  void FillFromPalette(int index);
  // Selects the item of the colour; no colour, no palette or a colour the
  // palette does not hold selects no item.
  void SelectColor(const CColor6* color);
  // Shows the code column and makes the dropped list 300 pixels wide.
  void ShowCodes();
  bool ShowsCodes() const { return showCodes_ != 0; }
  // The text last formatted for an item.
  std::string GetItemText() const { return itemText_; }
  // Whether the dropped list's right clicks reach the box yet.
  bool HasCaptureHook() const { return hooked_; }

 protected:
  void DrawItem(DRAWITEMSTRUCT* item) override;
  void MeasureItem(MEASUREITEMSTRUCT* item) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // Colours the selection's stroke with the selected colour.
  void ApplyToStroke();

  CColorPalette* palette_ = nullptr;
  int showCodes_ = 0;
  std::string itemText_;
  bool hooked_ = false;
};
