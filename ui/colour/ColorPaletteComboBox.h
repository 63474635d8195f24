// CColorPaletteComboBox: the colour picker's owner-drawn drop-down list of
// one palette's colours, each entry a swatch and the colour's name
// (plain screen colours, no colour management). The
// selection field shows the colour the owner last named with
// SetShownColor: the entry of the same name and value when the palette
// holds one, otherwise that colour drawn in the field with nothing
// selected. The palette is not owned. User-interface thread only.
#pragma once

#include "bitmaps/Color6.h"
#include "platform/framework/ComboBox.h"

class CColorPalette;

class CColorPaletteComboBox : public CComboBox {
 public:
  // Items are 50 pixels high: the swatch from the left edge to x = 18,
  // the name (" name", an empty one made from the value) from x = 20.
  static constexpr int kItemHeight = 50;
  static constexpr int kSwatchRight = 18;
  static constexpr int kTextLeft = 20;

  // A visible owner-drawn drop-down list.
  bool CreateList(const RECT& rect, HWND parent, UINT id);
  // Shows the palette (null: none) and refills the list with its colours'
  // names, nothing selected.
  void SetPalette(const CColorPalette* palette);
  const CColorPalette* GetPalette() const { return palette_; }
  // Refills the list from the palette, nothing selected.
  void Refill();
  void SetShownColor(const CColor6& color);
  const CColor6& GetShownColor() const { return shown_; }

 protected:
  void DrawItem(DRAWITEMSTRUCT* item) override;
  void MeasureItem(MEASUREITEMSTRUCT* item) override;

 private:
  const CColorPalette* palette_ = nullptr;
  CColor6 shown_;
};
