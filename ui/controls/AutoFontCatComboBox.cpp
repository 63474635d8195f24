/*
 * Shows the font keyword tree in a drop-down list and lets rows open and close while the list
 * stays down. The tree yields a flat list of visible keywords, which fills the combo; DrawItem
 * maps row n back to visible keyword n - 2, so both must stay in the same order. Drawing also
 * feeds input: the row last drawn as newly selected becomes hotItem_, and a press caught by the
 * list hook toggles that row. ListHook is static and finds its control by window handle in
 * g_hooked.
 */
#include "ui/controls/AutoFontCatComboBox.h"

#include <set>

#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

// Controls numbered from here up get no list hook, so their rows do not toggle by a press in the
// list.
constexpr int kHooked = 2;
// The numbers the live controls hold. A control takes the lowest number
// free, so that the controls of a dialog opened again and again take back
// the number, and with it the list hook, of the one that went.
std::set<int>& LiveInstances() {
  static std::set<int> live;
  return live;
}
int TakeInstance() {
  // With 0 and 2 live the next control gets 1.
  int number = 0;
  while (LiveInstances().count(number)) ++number;
  LiveInstances().insert(number);
  return number;
}
// The controls whose dropped list is hooked, by instance number.
CAutoFontCatComboBox* g_hooked[kHooked] = {};

constexpr int kNodeWidth = 9;
constexpr int kNodeHeight = 14;
// Presses in the list up to this x open or close the row's keyword.
constexpr int kToggleColumn = 12;
constexpr int kTextIndent = 17;

// The box a keyword with children shows: a gray square with a minus when
// the keyword is open, a plus when it is closed; made once.
HBITMAP NodeBitmap(bool open) {
  // The two bitmaps are shared by all controls and kept for the life of the program, so callers
  // must not delete them.
  static HBITMAP bitmaps[2] = {};
  HBITMAP& bitmap = bitmaps[open ? 1 : 0];
  if (bitmap) return bitmap;
  HDC dc = CreateCompatibleDC(nullptr);
  bitmap = CreateCompatibleBitmap(dc, kNodeWidth, kNodeHeight);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, kNodeWidth, kNodeHeight};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  RECT box{0, 2, kNodeWidth, 2 + kNodeWidth};
  HBRUSH gray = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
  FrameRect(dc, &box, gray);
  DeleteObject(gray);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  // The box covers rows 2 to 10 and columns 0 to 8, so row 6 and column 4 are its middle lines.
  RECT minus{2, 6, kNodeWidth - 2, 7};
  FillRect(dc, &minus, black);
  if (!open) {
    RECT bar{4, 4, 5, 9};
    FillRect(dc, &bar, black);
  }
  DeleteObject(black);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

void FillWithColor(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

CAutoFontCatComboBox::CAutoFontCatComboBox(CFontKeywordDB* database) : database_(database) {}

// Gives the number back for the next control. Each table slot is cleared only if it still points
// here, so another control's entry is left alone and ListHook never meets a destroyed one.
CAutoFontCatComboBox::~CAutoFontCatComboBox() {
  if (instance_ >= 0) LiveInstances().erase(instance_);
  if (instance_ >= 0 && instance_ < kRemembered && remembered_[instance_] == this)
    remembered_[instance_] = nullptr;
  if (instance_ >= 0 && instance_ < kHooked && g_hooked[instance_] == this)
    g_hooked[instance_] = nullptr;
}

CAutoFontCatComboBox* CAutoFontCatComboBox::remembered_[CAutoFontCatComboBox::kRemembered] = {};

CFontKeywordDB& CAutoFontCatComboBox::Database() const {
  return database_ ? *database_ : CFontKeywordDB::Instance();
}

bool CAutoFontCatComboBox::CreateCombo(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return Create(style | WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, rect,
                parent, id);
}

// Sorting is taken out even if the caller asks for it, since DrawItem relies on row order matching
// the tree's visible order.
DWORD CAutoFontCatComboBox::PreCreateStyle(DWORD style) const {
  constexpr DWORD kCbsSort = 0x0100;
  return (style | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS) & ~kCbsSort;
}

// The steps build on each other: the database is opened before the tree reads it, the visible list
// is made from the keywords, and the rows come from that list.
void CAutoFontCatComboBox::OnCreated() {
  CFontKeywordDB& db = Database();
  if (!db.IsOpen()) db.Open(false);
  tree_.SetDatabase(&db);
  tree_.BuildKeywords(true, false);
  tree_.BuildVisibleKeywords();
  tree_.FillKeywordCombo(m_hWnd);
  SetDefaultGUIFont();
  SetDroppedWidthFromClient();
  // An object whose window is created a second time keeps its number.
  if (instance_ < 0) instance_ = TakeInstance();
  if (instance_ < kRemembered) remembered_[instance_] = this;
  // The control is entered only when the hook was installed.
  if (instance_ < kHooked && SetComboListHook(m_hWnd, &ListHook)) g_hooked[instance_] = this;
  SetCurSel(0);
  hotItem_ = 0;
}

// Without rebuild only the visible list and the rows are made again from the keywords already in
// the tree, which is all a toggle needs.
void CAutoFontCatComboBox::Refill(bool rebuild) {
  tree_.SetDatabase(&Database());
  if (rebuild) tree_.BuildKeywords(true, false);
  tree_.BuildVisibleKeywords();
  tree_.FillKeywordCombo(m_hWnd);
}

void CAutoFontCatComboBox::ToggleHotKeyword() {
  if (hotItem_ < 0) return;
  // Two fixed entries come before the keywords, so row 5 is visible keyword 3.
  tree_.ToggleKeyword(hotItem_ - 2);
  Refill(false);
  // Selected after the refill, so that the selection applies to the new rows.
  SetCurSel(hotItem_);
}

std::string CAutoFontCatComboBox::GetSelectedCategory() {
  const int index = GetCurSel();
  std::string path;
  if (index < 0 || !tree_.GetCategoryPath(index, path, nullptr)) return {};
  return path;
}

void CAutoFontCatComboBox::DrawItem(DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  if (tree_.GetVisibleKeywords().empty()) {
    tree_.BuildKeywords(true, false);
    tree_.BuildVisibleKeywords();
  }
  const std::vector<FontKeywordNode>& visible = tree_.GetVisibleKeywords();
  // Windows passes an itemID of -1 for a combo with no item to draw; the cast makes it negative
  // and the range test drops it.
  const int index = static_cast<int>(item->itemID);
  if (index < 0 || index >= static_cast<int>(visible.size()) + 2) return;
  HDC dc = item->hDC;
  const COLORREF oldText = GetTextColor(dc);
  const COLORREF oldBack = GetBkColor(dc);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  if (selected) {
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  }
  RECT fill = item->rcItem;
  // The highlight starts 14 pixels in, clear of the box, which takes up pixels 3 to 11.
  fill.left += 14;
  FillWithColor(dc, fill, selected ? GetSysColor(COLOR_HIGHLIGHT) : GetBkColor(dc));
  // The row the selection moved to is the one a toggle acts on.
  if (item->itemAction == ODA_SELECT && selected) hotItem_ = index;

  if (index >= 2) {
    const FontKeywordNode& node = visible[static_cast<std::size_t>(index - 2)];
    if (!(node.Flags & FontKeywordNode::kNoChildren)) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, NodeBitmap((node.Flags & FontKeywordNode::kOpen) != 0));
      // Centres the box in the row: a 20-pixel row puts it 3 pixels down.
      const int top = static_cast<int>(item->rcItem.top) +
                      (static_cast<int>(item->rcItem.bottom - item->rcItem.top) - kNodeHeight) / 2;
      BitBlt(dc, static_cast<int>(item->rcItem.left) + 3, top, kNodeWidth, kNodeHeight, source, 0,
             0, SRCCOPY);
      // The shared bitmap must leave this context, as a bitmap can be selected into only one at a
      // time and the next row needs it again.
      SelectObject(source, old);
      DeleteDC(source);
    }
  }
  const std::string text = GetLBText(index);
  RECT textRect = item->rcItem;
  textRect.left += kTextIndent;
  DrawText(dc, text.c_str(), -1, &textRect, 0);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
}

bool CAutoFontCatComboBox::OnListPress(UINT msg, WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (msg) {
    case WM_LBUTTONDOWN: {
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      // Points inside the combo's own client rectangle, and those right of the toggle column, stay
      // with the list and only their x is noted. Elsewhere x = 12 still toggles and x = 13 picks
      // the row.
      const bool inControl =
          x >= client.left && x < client.right && y >= client.top && y < client.bottom;
      if (inControl || x > kToggleColumn) {
        lastClickX_ = x;
        return false;
      }
      swallowRelease_ = true;
      ToggleHotKeyword();
      return true;
    }
    case WM_LBUTTONUP:
      if (!swallowRelease_) return false;
      swallowRelease_ = false;
      return true;
    case WM_RBUTTONDOWN:
      // A right press toggles from any column. The combo is told as well, and the false answer
      // lets the list handle the press too.
      if (hotItem_ >= 0) ToggleHotKeyword();
      SendMessage(WM_RBUTTONDOWN, wParam, lParam);
      return false;
    default:
      return false;
  }
}

// The hook gets only the combo's handle, so the control is looked up by it. TRUE keeps the message
// from the list; an unknown combo answers FALSE and its list behaves as usual.
BOOL CAutoFontCatComboBox::ListHook(HWND combo, UINT msg, WPARAM wParam, LPARAM lParam) {
  for (CAutoFontCatComboBox* control : g_hooked)
    if (control && control->m_hWnd == combo)
      return control->OnListPress(msg, wParam, lParam) ? TRUE : FALSE;
  return FALSE;
}

LRESULT CAutoFontCatComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CONTEXTMENU) return 0;
  return CFontCatComboBox::WindowProc(msg, wParam, lParam);
}
