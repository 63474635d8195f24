/*
 * Draws a palette as a drop-down list in which row i stands for palette colour i. SetPalette and
 * Refill rebuild the rows, SetShownColor selects the matching one, and DrawItem paints from the
 * palette, or from shown_ when the field has no row. Names are added as strings, but painting does
 * not read them back.
 */
#include "ui/colour/ColorPaletteComboBox.h"

#include <cstring>
#include <string>

#include "bitmaps/palettes/ColorPalette.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"

// There is no sort style: sorted rows would no longer match the palette's indices.
bool CColorPaletteComboBox::CreateList(const RECT& rect, HWND parent, UINT id) {
  return Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
                    CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                rect, parent, id);
}

void CColorPaletteComboBox::SetPalette(const CColorPalette* palette) {
  palette_ = palette;
  Refill();
}

void CColorPaletteComboBox::Refill() {
  // Before the window exists the palette is only remembered; CreateList adds no rows, so a Refill
  // must follow it.
  if (!m_hWnd) return;
  ResetContent();
  if (palette_)
    for (int i = 0; i < palette_->GetCount(); ++i) AddString(palette_->GetColorName(i).c_str());
  SetCurSel(-1);
}

void CColorPaletteComboBox::SetShownColor(const CColor6& color) {
  shown_ = color;
  if (!m_hWnd) return;
  int match = -1;
  // Value and name must both agree; of duplicates the first wins, and -1 selects nothing.
  for (int i = 0; palette_ && i < palette_->GetCount() && match < 0; ++i) {
    const CColor6 entry = palette_->GetColor(i);
    if (entry.value.Equals(color.value) && std::strcmp(entry.name, color.name) == 0) match = i;
  }
  SetCurSel(match);
  Invalidate(false);
}

void CColorPaletteComboBox::MeasureItem(MEASUREITEMSTRUCT* item) { item->itemHeight = kItemHeight; }

void CColorPaletteComboBox::DrawItem(DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  // Windows passes item -1 for the field when nothing is selected.
  const bool field = item->itemID == static_cast<UINT>(-1);
  CColor6 color;
  if (!field && palette_ && static_cast<int>(item->itemID) < palette_->GetCount())
    palette_->GetColorAt(color, static_cast<int>(item->itemID));
  else if (field)
    color = shown_;
  else
    return;
  // The field keeps normal colours even while its entry is selected; only rows of the open list
  // are highlighted.
  const bool selected = (item->itemState & ODS_SELECTED) && !(item->itemState & ODS_COMBOBOXEDIT);
  RECT text{r.left + kTextLeft, r.top, r.right, r.bottom};
  {
    CTempBrush back(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(dc, &text, back.Get());
  }
  // An unset shown colour leaves the field blank, with neither swatch nor name.
  if (color.IsUnset() && field) return;
  {
    CTempBrush swatch(dc, color.IsSet() ? color.ToCOLORREF() : RGB(255, 255, 255));
    Rectangle(dc, r.left, r.top, r.left + kSwatchRight, r.bottom);
  }
  // An empty or automatic name is made from the value.
  color.MakeAutoName();
  const std::string shown = std::string(" ") + color.name;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawText(dc, shown.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
