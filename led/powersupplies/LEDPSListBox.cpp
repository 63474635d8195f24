/*
 * Keeps a list box and a vector of placed supplies in step, so that an entry's index is also the
 * supply's index in the vector. FillPowerSupplies builds both together; selection and drawing then
 * go through that shared index. The box holds plain pointers and reads the supply's record at each
 * paint, so it must be refilled or Reset before a listed graphic is destroyed.
 */
#include "led/powersupplies/LEDPSListBox.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/DrawingHelpers.h"
#include "graphics/Graphic.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

namespace {
constexpr int kEntryHeight = 80;
constexpr COLORREF kSelectedBackground = RGB(245, 245, 245);
constexpr COLORREF kOverloadedText = RGB(250, 0, 0);
}  // namespace

void CLEDPSListBox::FillPowerSupplies(const CEditorLink& editor, const CGraphic* graphic,
                                      bool select) {
  Reset();
  CollectPowerSupplyGraphics(editor, graphics_);
  char text[32];
  for (std::size_t i = 0; i < graphics_.size(); ++i) {
    std::snprintf(text, sizeof text, "PS %d", static_cast<int>(i));
    AddString(text);
  }
  if (select) SelectGraphic(graphic);
}

void CLEDPSListBox::Reset() {
  ResetContent();
  graphics_.clear();
}

bool CLEDPSListBox::SelectGraphic(const CGraphic* graphic) {
  auto it = std::find(graphics_.begin(), graphics_.end(), graphic);
  if (!graphic || it == graphics_.end()) return false;
  SetCurSel(static_cast<int>(it - graphics_.begin()));
  return true;
}

// The bound is the vector's size, not the control's count, so after Reset every index answers
// null.
CGraphic* CLEDPSListBox::GetGraphic(int index) const {
  if (index < 0 || index >= GetShownCount()) return nullptr;
  return graphics_[static_cast<std::size_t>(index)];
}

void CLEDPSListBox::MeasureItem(MEASUREITEMSTRUCT* item) {
  if (item) item->itemHeight = static_cast<UINT>(ScaleByScreenDPI(kEntryHeight, 0.9f));
}

void CLEDPSListBox::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  // Windows sends itemID -1 for an empty list; the cast keeps it negative and GetGraphic answers
  // null.
  const CGraphic* supply = GetGraphic(static_cast<int>(item->itemID));
  if (!supply) return;
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HBRUSH ground = CreateSolidBrush(selected ? kSelectedBackground : GetSysColor(COLOR_WINDOW));
  FillRect(dc, &rect, ground);
  DeleteObject(ground);

  const CLEDPowerSupply& record = supply->LEDParams.PowerSupply;
  const std::string text = GetPowerSupplyInfoText(record);
  RECT textRect = rect;
  // The inset of 5 keeps the text clear of the frame drawn 1 pixel inside the entry.
  InflateRect(&textRect, -5, -5);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, record.IsOverloaded() ? kOverloadedText : GetSysColor(COLOR_WINDOWTEXT));
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_LEFT);

  RECT focusRect = rect;
  InflateRect(&focusRect, -1, -1);
  if (item->itemState & ODS_FOCUS) {
    FrameRect(dc, &focusRect, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  } else {
    // Without focus the same rectangle is framed in the window colour, which paints over a grey
    // frame left by an earlier focus. This brush is created here and must be deleted; the stock
    // brush above needs no deletion.
    HBRUSH plain = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FrameRect(dc, &focusRect, plain);
    DeleteObject(plain);
  }
}
