/*
 * Lists the library's filtered pictures and paints each as a thumbnail with a text band. The
 * control is given names, but MeasureItem and DrawItem fetch the picture by item index from the
 * library, so list order and filter order have to match; after a filter change FillImages must run
 * again. DrawItem has a normal and a focus pass, both built from PaintThumb, DrawItemText and
 * Outline.
 */
#include "ui/controls/TiledImageComboBox.h"

#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/WinStyles.h"

namespace {

constexpr COLORREF kDark = 0x323232;
constexpr COLORREF kLight = 0xDCDCDC;

void Outline(HDC dc, const RECT& rect, int style, int width) {
  HPEN pen = CreatePen(style, width, kDark);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(dc, oldBrush);
  // The pen has to leave the device context before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

}  // namespace

CTiledImageComboBox::~CTiledImageComboBox() {
  if (font_) DeleteObject(font_);
}

void CTiledImageComboBox::FillImages() {
  ResetContent();
  for (int i = 0; i < theImageFillLibrary.GetFilteredCount(); ++i)
    AddString(theImageFillLibrary.GetFilteredName(i, nullptr));
  if (m_hWnd) SendMessage(CB_SETDROPPEDWIDTH, 250);
}

void CTiledImageComboBox::MeasureItem(MEASUREITEMSTRUCT* item) {
  const int index = static_cast<int>(item->itemID);
  CTiledImage* entry = theImageFillLibrary.GetFilteredImage(index);
  // An index without a picture leaves the height the control passed in.
  if (!entry) return;
  item->itemHeight = static_cast<UINT>(entry->GetThumbHeight() + 10);
  TraceMsg("Image %d (%s) height = %d", index, entry->GetName().c_str(),
           static_cast<int>(item->itemHeight));
}

std::string CTiledImageComboBox::ItemText(const std::string& name) {
  std::string text = name;
  // Extensions go wherever they stand, not just at the end: "Oak.jpg.old" becomes "Oak.old", while
  // ".Jpg" stays.
  for (const char* ext : {".jpg", ".JPG", ".tif", ".TIF"})
    for (std::size_t at; (at = text.find(ext)) != std::string::npos;) text.erase(at, 4);
  // Moving on by 2 skips the pair just made; a smaller step would find its second "&" and never
  // finish.
  for (std::size_t at = 0; (at = text.find('&', at)) != std::string::npos; at += 2)
    text.insert(at, 1, '&');
  return text;
}

void CTiledImageComboBox::DrawItemText(HDC dc, const CTiledImage& entry, const RECT& item,
                                       const RECT& thumb, bool focus) const {
  // Focus swaps the two colours, giving dark text on a light band.
  const COLORREF background = focus ? kLight : kDark;
  const COLORREF colour = focus ? kDark : kLight;
  const RECT band{thumb.right + 1, item.top, item.right, item.bottom};
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &band, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  // Without font_ the context's own font is used and nothing has to be restored.
  HGDIOBJ oldFont = font_ ? SelectObject(dc, font_) : nullptr;
  RECT text{item.left + 90, item.top + 10, item.right - 10, item.bottom - 10};
  const std::string shown = ItemText(entry.GetName());
  DrawText(dc, shown.c_str(), static_cast<int>(shown.size()), &text, DT_LEFT);
  if (oldFont) SelectObject(dc, oldFont);
}

void CTiledImageComboBox::DrawItem(DRAWITEMSTRUCT* item) {
  CTiledImage* entry = theImageFillLibrary.GetFilteredImage(static_cast<int>(item->itemID));
  if (!entry) return;
  const RECT thumb = entry->GetThumbRect();
  const RECT& rect = item->rcItem;
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    entry->PaintThumb(item->hDC, rect);
    DrawItemText(item->hDC, *entry, rect, thumb, false);
    Outline(item->hDC, RECT{rect.left, rect.top, rect.left + thumb.right, rect.bottom}, PS_SOLID,
            1);
  }
  // When both actions come in one call, this pass runs second and paints over the first.
  if (item->itemAction & ODA_FOCUS) {
    entry->PaintThumb(item->hDC, rect);
    DrawItemText(item->hDC, *entry, rect, thumb, true);
    Outline(item->hDC, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, PS_DOT,
            2);
  }
}
