/*
 * Paints the object library's lines and turns mouse gestures on them into reorders or imports.
 * DrawItem picks the look of a line from its item and from the label and graphics flags, and
 * ItemHeight has to be applied again when those flags change. A drag runs from BeginDrag through
 * Dragging to Dropped or CancelDrag; Dropped either moves the item within CObjectLibrary, which
 * refills this list, or hands it to ImportItem. The line data are bare pointers to items the
 * library owns, so they hold only until its next reload. Line numbers double as library indexes.
 */
#include "ui/browsers/LEDObjectListBox.h"

#include <algorithm>

#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/Filters.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "ui/browsers/ObjectLibrary.h"
#include "ui/browsers/ObjectLibraryItem.h"

namespace {

// With labels the thumbnail takes this strip at the right of a line.
constexpr int kThumbnailStrip = 43;
// The picture starts one pixel right of the text area, so 1 + 40 of the 43 pixels are used and two
// stay free at the right edge.
constexpr int kThumbnailWidth = 40;
constexpr const char* kListTip =
    "Click and drag (or double-click) an item to insert it into the layout";

void Fill(HDC dc, const RECT& r, int colorIndex) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The text broken into lines at blanks, each line as many words as fit the
// width (a word wider than the width keeps a line of its own).
std::string WordWrapped(HDC dc, const std::string& text, int width) {
  std::string wrapped;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // After the last word end is the text's size, so start passes it and the loop ends.
    start = end + 1;
    // Blanks in a row give empty words; dropping them joins the neighbours with a single blank.
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    SIZE extent{};
    GetTextExtentPoint32(dc, longer.c_str(), static_cast<int>(longer.size()), &extent);
    // An empty line takes its word whatever the width, otherwise a too wide word would put an
    // empty line in front of itself. If "Red Big" fits but "Red Big Box" does not, the result is
    // "Red Big", a line break and "Box".
    if (extent.cx <= width || line.empty()) {
      line = longer;
      continue;
    }
    wrapped += line + "\n";
    line = word;
  }
  return wrapped + line;
}

}  // namespace

CLEDObjectListBox::CLEDObjectListBox() {
  // Without a settings store the member's default of 1 stands and labels show.
  if (CurrentSettingsStore)
    textLabels_ = CurrentSettingsStore->GetIntDefault("ObjLibShowTextLabels", 1);
}

bool CLEDObjectListBox::Create(const RECT& rect, HWND parent, UINT id) {
  // There is no LBS_SORT, because the lines must stay in the library's order for their numbers to
  // serve as its indexes. Without LBS_HASSTRINGS the control keeps no text either, so drawing
  // takes the name from the item.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED;
  if (!CDragListBox::Create(style, rect, parent, id)) return false;
  SetItemHeight(ItemHeight());
  SetControlToolTip(m_hWnd, kListTip);
  // Remembers what the control already shows, so that OnMouseMove sets the tooltip only when the
  // text differs.
  shownTip_ = kListTip;
  return true;
}

int CLEDObjectListBox::ItemHeight() {
  // With neither labels nor graphics a line would have nothing to show, so this query may change
  // the flag.
  if (!graphics_ && !textLabels_) textLabels_ = 1;
  const int height = textLabels_ ? kLabelledHeight : kGraphicsOnlyHeight;
  return std::max(height, kLeastHeight);
}

void CLEDObjectListBox::ToggleTextLabels() {
  textLabels_ = textLabels_ ? 0 : 1;
  // Before the window exists only the flag changes; Create applies the height later.
  if (!GetSafeHwnd()) return;
  SetItemHeight(ItemHeight());
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

CObjectLibraryItem* CLEDObjectListBox::ItemAt(int index) const {
  // The list box answers a bad index with LB_ERR, which is -1 and would pass for a pointer after
  // the cast. The check also covers the -1 for a point over no line.
  if (index < 0 || index >= GetCount()) return nullptr;
  return reinterpret_cast<CObjectLibraryItem*>(GetItemData(index));
}

std::string CLEDObjectListBox::TipAt(POINT point) const {
  const CObjectLibraryItem* item = ItemAt(ItemFromPt(point));
  if (item && !item->GetReadError().empty()) return item->GetName() + ": " + item->GetReadError();
  return kListTip;
}

void CLEDObjectListBox::MeasureItem(MEASUREITEMSTRUCT* item) {
  if (item) item->itemHeight = static_cast<UINT>(ItemHeight());
}

void CLEDObjectListBox::DrawFrame(HDC dc, RECT r, int index, bool focused) const {
  // With labels the frame surrounds the text area alone and leaves the thumbnail strip out.
  if (textLabels_ && graphics_) r.right -= kThumbnailStrip;
  // Index -1 stands for the list without a line, whose frame keeps the full rectangle; that of a
  // line lies one pixel inside.
  if (index != -1) InflateRect(&r, -1, -1);
  if (focused) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    return;
  }
  // Losing the focus paints the frame in the window colour over the gray one. This brush is
  // created here and must be deleted, unlike the stock brush above.
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

void CLEDObjectListBox::DrawItem(DRAWITEMSTRUCT* draw) {
  if (!draw || !draw->hDC) return;
  HDC dc = draw->hDC;
  const RECT r = draw->rcItem;
  const bool focused = (draw->itemState & ODS_FOCUS) != 0;
  const int index = static_cast<int>(draw->itemID);
  // An empty list box that has the focus asks for item -1; there is no item data to read then.
  if (draw->itemID == static_cast<UINT>(-1)) {
    DrawFrame(dc, r, -1, focused);
    return;
  }
  auto* item = reinterpret_cast<CObjectLibraryItem*>(draw->itemData);
  const bool entire = (draw->itemAction & ODA_DRAWENTIRE) != 0;
  const bool select = (draw->itemAction & ODA_SELECT) != 0;
  // A change of focus alone redraws just the frame and leaves the line's content as it is.
  if (!(entire || select)) {
    if (draw->itemAction & ODA_FOCUS) DrawFrame(dc, r, index, focused);
    return;
  }
  const bool selected = (draw->itemState & ODS_SELECTED) != 0;
  SetBkMode(dc, TRANSPARENT);
  if (!item || !item->IsValid()) {
    Fill(dc, r, COLOR_WINDOW);
    RECT text = r;
    DrawText(dc, "(invalid item)", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else if (!item->HasThumbnail() && graphics_ && !textLabels_) {
    // The item's own Draw would write the name at the top left corner; here it is centred in the
    // line.
    Fill(dc, r, COLOR_WINDOW);
    RECT text = r;
    const std::string& name = item->GetName();
    DrawText(dc, name.c_str(), static_cast<int>(name.size()), &text,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else if (textLabels_ && graphics_) {
    Fill(dc, r, COLOR_WINDOW);
    RECT text{r.left, r.top + 1, r.right - kThumbnailStrip, r.bottom - 1};
    Fill(dc, text, selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    // The device context belongs to the list box, so the old text colour is kept and put back
    // below.
    const COLORREF oldText =
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::string& name = item->GetName();
    const int length = static_cast<int>(name.size());
    SIZE extent{};
    GetTextExtentPoint32(dc, name.c_str(), length, &extent);
    if (extent.cx <= text.right - text.left) {
      DrawText(dc, name.c_str(), length, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
      // DT_VCENTER works for single lines only, so wrapped text starts at a fixed two pixels below
      // the top.
      RECT area = text;
      area.top += 2;
      const std::string lines = WordWrapped(dc, name, text.right - text.left);
      DrawText(dc, lines.c_str(), static_cast<int>(lines.size()), &area, DT_CENTER);
    }
    SetTextColor(dc, oldText);
    if (item->HasThumbnail())
      item->Draw(dc, text.right + 1, text.top, kThumbnailWidth, text.bottom - text.top, true, true);
  } else {
    Fill(dc, r, selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    // Three pixels stay free above and two below: a line of 55 leaves the thumbnail a height of
    // 50.
    item->Draw(dc, r.left, r.top + 3, r.right - r.left, r.bottom - r.top - 5, true, true);
  }
  if (entire) DrawFrame(dc, r, index, focused);
}

void CLEDObjectListBox::DrawInsert(int index) { CDragListBox::DrawInsert(index); }

void CLEDObjectListBox::TrackTarget(POINT point) {
  dragTarget_ = ItemFromPt(point);
  // A drag past the top or bottom edge scrolls one line.
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // Scrolling needs the point between the left and right edges, so a drag sideways towards the
  // layout leaves the list still. Each call moves one line at most, and repeated calls keep it
  // scrolling.
  if (point.x >= client.left && point.x < client.right) {
    if (point.y < client.top && GetTopIndex() > 0) SetTopIndex(GetTopIndex() - 1);
    if (point.y >= client.bottom && GetTopIndex() < GetCount() - 1) SetTopIndex(GetTopIndex() + 1);
  }
  DrawInsert(dragTarget_);
}

bool CLEDObjectListBox::BeginDrag(POINT point) {
  TrackTarget(point);
  // False would keep the drag from starting.
  return true;
}

void CLEDObjectListBox::CancelDrag(POINT point) {
  (void)point;
  dragTarget_ = -1;
}

UINT CLEDObjectListBox::Dragging(POINT point) {
  TrackTarget(point);
  return DL_COPYCURSOR;
}

bool CLEDObjectListBox::PointInLayoutView(HWND list, POINT point, POINT& inView) {
  CLayoutEditor* editor = g_LayoutEditor;
  HWND view = editor ? editor->GetWindow() : nullptr;
  if (!view || !IsWindow(view)) return false;
  POINT screen = point;
  // The two windows share only screen coordinates, so the point goes from list to screen to view.
  ClientToScreenAsInput(list, &screen);
  inView = screen;
  ScreenToClientAsInput(view, &inView);
  RECT client{};
  ::GetClientRect(view, &client);
  // The right and bottom edges are exclusive: a view 800 wide takes x from 0 to 799.
  return inView.x >= client.left && inView.x < client.right && inView.y >= client.top &&
         inView.y < client.bottom;
}

// A drop on a line reorders, one elsewhere imports if it hits the layout view, and any other drop
// does nothing.
void CLEDObjectListBox::Dropped(int sourceIndex, POINT point) {
  dragTarget_ = -1;
  const int target = ItemFromPt(point);
  CObjectLibrary& library = CObjectLibrary::Get();
  if (target >= 0) {
    if (target == sourceIndex) return;
    // The refill inside Move restores the selected line number, not the item, so the moved item is
    // selected afterwards by its new index.
    SetCurSel(library.Move(sourceIndex, target));
    return;
  }
  CObjectLibraryItem* item = library.GetItem(sourceIndex);
  POINT inView{};
  if (!item || !PointInLayoutView(m_hWnd, point, inView)) return;
  const FPOINT at = g_LayoutEditor->WindowToReal(inView.x, inView.y);
  ImportItem(item, &at);
}

void CLEDObjectListBox::OnMouseMove(UINT keys, POINT point) {
  CDragListBox::OnMouseMove(keys, point);
  // The tooltip stays as it is during a drag; the base class has already had the move.
  if (IsDragging()) return;
  const std::string tip = TipAt(point);
  if (tip == shownTip_) return;
  shownTip_ = tip;
  SetControlToolTip(m_hWnd, tip.c_str());
}

void CLEDObjectListBox::OnLButtonDblClk(UINT keys, POINT point) {
  (void)keys, (void)point;
  // The first click of the pair has selected the line, so the selection is used and not the point.
  // With no selection GetItem gives null and ImportItem does nothing.
  ImportItem(CObjectLibrary::Get().GetItem(GetCurSel()), nullptr);
}

bool CLEDObjectListBox::ImportItem(CObjectLibraryItem* item, const FPOINT* at) {
  CLayoutEditor* editor = g_LayoutEditor;
  if (!item || !editor) return false;
  const std::string path = item->GetPath(false);
  // Cleared first, so that a group found after the import can only come from this one.
  editor->ImportedGroup = nullptr;
  std::uint64_t flags = 0;
  if (at) {
    // The layer name travels through a shared variable and not as an argument; the flag set next
    // tells the import to use it.
    SpecifiedImportLayer() = "Objects";
    flags |= kLayoutToSpecifiedLayer;
  }
  ImportFullScale(editor, path.c_str(), false, false, at, flags);
  const bool read = editor->ImportedGroup != nullptr;
  editor->DBUpdate(kRedrawAll, nullptr);
  return read;
}
