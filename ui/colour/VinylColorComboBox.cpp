/*
 * Draws a palette's colours as combo box items and turns a right click into a stroke colour. The
 * items themselves carry only a placeholder text; DrawItem looks the colour up in the palette by
 * item index, so FillFromPalette has to run again when the number of colours changes. Right
 * presses in the dropped list arrive through a hook that DrawItem installs, and WindowProc treats
 * them like presses on the box.
 */
#include "ui/colour/VinylColorComboBox.h"

#include <cstdio>

#include "bitmaps/colormanagement/ColorManagement.h"
#include "bitmaps/palettes/ColorPalette.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "editor/LayoutEditor.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"

namespace {

constexpr DWORD kStrokeFlag = 0x2;

// The dropped list's presses: a right press goes to the box as its own.
BOOL CaptureHook(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam) {
  TraceMsg("VinylComboBox Msg: 0x%X", msg);
  if (msg == WM_RBUTTONDOWN) {
    TraceMsg("WM_RBUTTONDOWN");
    // Posted, not sent, so the hook returns before the box handles the press.
    PostMessage(combo, WM_RBUTTONDOWN, wParam, lParam);
  }
  return FALSE;
}

// The file name without folder (either separator) and extension.
std::string BaseName(const char* text) {
  std::string name = text ? text : "";
  // The folder goes first, so that a dot in a folder name is not taken for the start of the
  // extension.
  if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string::npos)
    name.erase(0, slash + 1);
  // A leading dot is kept, so ".abc" does not become empty, while "inks/Red 12.pal" gives "Red
  // 12".
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

void CVinylColorComboBox::SetPalette(CColorPalette* palette) {
  palette_ = palette;
  if (m_hWnd) ResetContent();
}

void CVinylColorComboBox::FillFromPalette(int index) {
  if (!palette_ || !m_hWnd) return;
  // The selection has to be read before ResetContent, which clears it.
  if (index < 0) index = GetCurSel();
  ResetContent();
  for (int i = 0; i < palette_->GetCount(); ++i) AddString("color");
  SetCurSel(index);
}

void CVinylColorComboBox::SelectColor(const CColor6* color) {
  if (!m_hWnd) return;
  const int index = (color && palette_) ? palette_->IndexOf(*color) : -1;
  // Selecting -1 clears the selection and empties the box.
  SetCurSel(index < 0 ? -1 : index);
}

void CVinylColorComboBox::ShowCodes() {
  showCodes_ = 1;
  if (m_hWnd) SendMessage(CB_SETDROPPEDWIDTH, 300, 0);
}

void CVinylColorComboBox::MeasureItem(MEASUREITEMSTRUCT* item) { item->itemHeight = kItemHeight; }

void CVinylColorComboBox::DrawItem(DRAWITEMSTRUCT* item) {
  // itemID is unsigned and holds -1 when there is no item to draw, as in an empty box; the cast
  // brings the -1 back for the test below.
  const int index = static_cast<int>(item->itemID);
  if (index < 0 || !palette_ || !palette_->IsValidIndex(index)) return;
  const CColor6 color = palette_->GetColor(index);
  // A hook that could not be set leaves hooked_ false, so the next selection change tries again.
  if (item->itemAction == ODA_SELECT && !hooked_) {
    // The dropped list is open: its right clicks come to the box from now.
    hooked_ = SetComboListHook(m_hWnd, &CaptureHook) != FALSE;
  }
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  COLORREF screen = color.ToCOLORREF();
  CMTranslateColor(nullptr, screen, color, true);
  {
    CTempBrush swatch(dc, screen);
    Rectangle(dc, r.left, r.top, 33, r.bottom);
  }
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  RECT text{r.left + 35, r.top, r.right, r.bottom};
  {
    CTempBrush back(dc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(dc, &text, back.Get());
  }
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  char buffer[256];
  const std::string code = showCodes_ ? BaseName(color.palette) : std::string();
  if (showCodes_)
    std::snprintf(buffer, sizeof buffer, " %s\t%s", color.name, code.c_str());
  else
    std::snprintf(buffer, sizeof buffer, " %s", color.name);
  // Kept with its tab for GetItemText; the drawing below works on a shortened copy.
  itemText_ = buffer;
  // At most 199 characters; the code column starts 32 average character
  // widths in, as an expanded tab would put it.
  std::string shown = itemText_.substr(0, 199);
  const std::size_t tab = shown.find('\t');
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  // Without a tab the position is npos, and substr then takes the whole text.
  DrawText(dc, shown.substr(0, tab).c_str(), -1, &text, format);
  if (tab != std::string::npos) {
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    RECT column = text;
    // An average width of 7 starts the codes 224 pixels after the text's left edge. The zeroed
    // metrics make a failed query fall back to 6, which gives 192.
    column.left += 32 * (metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 6);
    DrawText(dc, shown.substr(tab + 1).c_str(), -1, &column, format);
  }
}

// Uses the box's current selection and not the mouse position, so a right press applies the
// selected item wherever it lands.
void CVinylColorComboBox::ApplyToStroke() {
  const int index = GetCurSel();
  if (index < 0 || !palette_ || !palette_->IsValidIndex(index)) return;
  // The current editor has priority and g_LayoutEditor is the fallback; with neither, the click
  // has no effect.
  CLayoutEditor* editor = GetCurrentEditor();
  if (!editor) editor = g_LayoutEditor;
  if (!editor) return;
  const CColor6 color = palette_->GetColor(index);
  editor->SetColor(&color, kStrokeFlag, nullptr);
}

LRESULT CVinylColorComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_RBUTTONDOWN) {
    ApplyToStroke();
    // The press ends here and does not reach the base class.
    return 0;
  }
  return CComboBox::WindowProc(msg, wParam, lParam);
}
