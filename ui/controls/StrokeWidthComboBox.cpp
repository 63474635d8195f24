/*
 * Fills the list with width texts and draws each entry as a label plus a bar of matching
 * thickness. The entry text is the source for the drawing: EntryPixels parses it, halves it when
 * strokes lie behind the fill and scales it to window pixels. MeasureItem and DrawItem both use
 * that result, so row height and bar agree. RefreshForZoom rebuilds the entries from the vector
 * kept by LoadWidths, which therefore has to outlive its use here.
 */
#include "ui/controls/StrokeWidthComboBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "effects/PenWidths.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/WindowDC.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The bar starts this many pixels right of the entry's left edge.
constexpr int kBarLeft = 75;
constexpr COLORREF kLightGrey = 0xC8C8C8;

// The entry's width in inches, as the stroke shows it.
double ShownInches(const std::string& text) {
  // atof stops at the first character that is no part of the number, so the unit after it is
  // ignored.
  double inches = DisplayUnitsToInches(std::atof(text.c_str()));
  if (Globals.StrokeBehind) inches /= 2;
  return inches;
}

// Without an editor 96 pixels stand for an inch: 0.25 inch gives 24.
float WindowLength(double inches) {
  return g_LayoutEditor ? g_LayoutEditor->RealToWindowLengthF(static_cast<float>(inches))
                        : static_cast<float>(inches * 96);
}

}  // namespace

int CStrokeWidthComboBox::LoadWidths(std::vector<float>* widths) {
  widths_ = widths;
  if (!widths) return 0;
  LoadPenWidths(*widths);
  FillList(*widths);
  return static_cast<int>(widths->size());
}

void CStrokeWidthComboBox::FillList(std::vector<float>& widths) {
  ResetContent();
  // Sorts the caller's own vector in place; RefreshForZoom relies on the last entry being the
  // widest.
  std::sort(widths.begin(), widths.end());
  for (float w : widths) AddString(FormatLengthWithUnit(w, -1, true));
}

void CStrokeWidthComboBox::RefreshForZoom(bool force) {
  const int count = GetCount();
  if (count <= 0) return;
  const float widest = WindowLength(DisplayUnitsToInches(std::atof(GetLBText(count - 1).c_str())));
  // zoomWidth_ starts at 0, so the first call with a nonzero width rebuilds the list even without
  // force.
  if (!force && widest == zoomWidth_) return;
  zoomWidth_ = widest;
  if (widths_) FillList(*widths_);
}

int CStrokeWidthComboBox::EntryPixels(const std::string& text) {
  // A width of 0.004 inch at 96 pixels per inch is 0.384, rounds to 0 and is raised to 1 so the
  // bar stays visible.
  return std::max(1, static_cast<int>(std::lround(WindowLength(ShownInches(text)))));
}

void CStrokeWidthComboBox::MeasureItem(MEASUREITEMSTRUCT* item) {
  if (static_cast<int>(item->itemID) < 0) return;
  const std::string text = GetLBText(static_cast<int>(item->itemID));
  const int d = EntryPixels(text);
  int textHeight = 0;
  if (HDC dc = GetDC(m_hWnd)) {
    RECT r{0, 0, 0, 0};
    DrawText(dc, "A", 1, &r, DT_CALCRECT);
    textHeight = r.bottom - r.top;
    ReleaseDC(m_hWnd, dc);
  }
  // With a 24-pixel bar and 16-pixel text the row is 28 high, leaving two pixels above and below
  // the bar.
  item->itemHeight = static_cast<UINT>(std::max(d, textHeight) + 4);
  TraceMsg(textHeight >= d ? "[@Stroke] MIN real %f  dev_height %d  itemHeight %d"
                           : "[@Stroke] real %f  dev_height %d  itemHeight %d",
           ShownInches(text), d, static_cast<int>(item->itemHeight));
}

void CStrokeWidthComboBox::DrawItem(DRAWITEMSTRUCT* item) {
  const int index = static_cast<int>(item->itemID);
  if (index < 0) return;
  const std::string text = GetLBText(index);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  // Grey replaces a white background so that a white stroke's bar can still be seen.
  if (!selected && back == RGB(255, 255, 255)) back = kLightGrey;
  {
    CTempBrush brush(dc, back);
    FillRect(dc, &r, brush.Get());
  }
  SetBkMode(dc, TRANSPARENT);
  RECT label = r;
  DrawText(dc, text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  const int d = EntryPixels(text);
  TraceMsg("[@Stroke] sel %d  real %f  dev_width %d  cell_height %d", selected ? 1 : 0,
           ShownInches(text), d, static_cast<int>(r.bottom - r.top));
  // Black stays when there is no editor, no current graphic or no stroke colour set.
  COLORREF colour = RGB(0, 0, 0);
  if (CBaseGraphic* current = g_LayoutEditor ? g_LayoutEditor->GetCurrentObject() : nullptr) {
    CColor6 stroke;
    if (current->GetEffectiveStrokeColor(stroke, 0) && stroke.IsSet()) colour = stroke.ToCOLORREF();
  }
  const int top = r.top + (r.bottom - r.top - d) / 2;
  RECT bar{r.left + kBarLeft, top, r.right, top + d};
  CTempBrush brush(dc, colour);
  FillRect(dc, &bar, brush.Get());
}

LRESULT CStrokeWidthComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  static const UINT isEditBox = RegisterWindowMessage("KV7_WM_IS_EDIT_BOX");
  // Right clicks end here and do not reach the base class.
  if (msg == WM_RBUTTONDOWN) {
    TraceMsg("[@Stroke] OnRButtonDown");
    return 0;
  }
  if (msg == isEditBox) return 1;
  return CMeasureComboBox::WindowProc(msg, wParam, lParam);
}
