// CStrokeWidthComboBox: the editable stroke-width list of the colour bar.
// Its entries are the widths of "PENWIDTH.DAT", ascending, each shown with
// its unit and drawn as a bar of that width at the layout's zoom (half of
// it with "Globals.StrokeBehind", where half the stroke hides behind the
// fill) in the stroke colour of the current graphic. The wheel and, while
// the list is closed, the up and down keys step the typed width
// (CMeasureComboBox). The widths list belongs to the owner.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/MeasureComboBox.h"

class CStrokeWidthComboBox : public CMeasureComboBox {
 public:
  CStrokeWidthComboBox(CPropBar* owner, float step) : CMeasureComboBox(owner, step) {}

  // Keeps the list, reads "PENWIDTH.DAT" into it and fills the control;
  // answers the number of widths.
  int LoadWidths(std::vector<float>* widths);
  // Sorts the widths ascending and makes one entry per width.
  void FillList(std::vector<float>& widths);
  // When the widest entry's length in window pixels changed since the list
  // was filled (or with force), the entries are made and measured anew.
  void RefreshForZoom(bool force);
  // The window pixels an entry's bar takes at the current zoom (at least
  // 1), halved when the stroke is drawn behind the fill.
  static int EntryPixels(const std::string& text);
  float GetZoomWidth() const { return zoomWidth_; }

  void DrawItem(DRAWITEMSTRUCT* item) override;
  void MeasureItem(MEASUREITEMSTRUCT* item) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  float zoomWidth_ = 0;
  std::vector<float>* widths_ = nullptr;
};
