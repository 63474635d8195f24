/*
 * Keeps docked bars in one flat list, bars_, in which a null ends each row, and turns that list
 * into window positions. InsertBar and RemoveControlBar change the list together with each bar's
 * dockBar_ back pointer, and Tidy restores the row ends. DockControlBar picks a row from a screen
 * rectangle and notes the wanted place in dockPos_, which LayoutBars reads later when it moves the
 * windows. GetBarInfo and SetBarInfo carry the same list to and from a record, with ids for bars
 * and 0 for row ends.
 */
#include "platform/framework/DockBar.h"

#include <algorithm>

#include "platform/framework/ControlBarInfo.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

// Bars outlive the dock bar, so a back pointer that still leads here is cleared; InsertBar would
// otherwise call RemoveControlBar on a destroyed object.
CDockBar::~CDockBar() {
  for (CControlBar* bar : bars_)
    if (bar && bar->dockBar_ == this) bar->dockBar_ = nullptr;
  bars_.clear();
}

bool CDockBar::Create(HWND parent, UINT id) {
  barStyle_ =
      id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 0, 0},
                      parent, id);
}

bool CDockBar::IsFloatingDockBar() const {
  return GetDlgCtrlID() == static_cast<int>(AFX_IDW_DOCKBAR_FLOAT);
}

// Told by exclusion: any id other than left and right counts as horizontal, the floating one
// included.
bool CDockBar::IsHorzDock() const {
  const int id = GetDlgCtrlID();
  return id != static_cast<int>(AFX_IDW_DOCKBAR_LEFT) &&
         id != static_cast<int>(AFX_IDW_DOCKBAR_RIGHT);
}

bool CDockBar::HasBar(const CControlBar* bar) const {
  return bar && std::find(bars_.begin(), bars_.end(), bar) != bars_.end();
}

// Counts row ends, so the answer is right only while the last row is closed by a null, as Tidy
// leaves it.
int CDockBar::GetRowCount() const {
  return static_cast<int>(std::count(bars_.begin(), bars_.end(), nullptr));
}

int CDockBar::GetVisibleBarCount() const {
  int n = 0;
  for (CControlBar* b : bars_)
    if (b && b->IsVisible()) ++n;
  return n;
}

void CDockBar::Tidy() {
  // No two row ends in a row, none first, one last.
  std::vector<CControlBar*> tidy;
  // For example, null, A, null, null, B becomes A, null, B, null.
  for (CControlBar* b : bars_) {
    if (!b && (tidy.empty() || !tidy.back())) continue;
    tidy.push_back(b);
  }
  if (!tidy.empty() && tidy.back()) tidy.push_back(nullptr);
  bars_ = std::move(tidy);
}

bool CDockBar::RemoveControlBar(CControlBar* bar) {
  auto it = std::find(bars_.begin(), bars_.end(), bar);
  // A null bar would match a row end in the search, so it is turned away before the erase could
  // join two rows.
  if (!bar || it == bars_.end()) return false;
  bars_.erase(it);
  if (bar->dockBar_ == this) bar->dockBar_ = nullptr;
  Tidy();
  return true;
}

// The bar first leaves its old place, here or in another dock bar, so row counts the rows that
// remain after that; a row the bar had to itself is gone by then. A row below 0 or past the last
// one appends a new row.
void CDockBar::InsertBar(CControlBar* bar, int row) {
  if (!bar) return;
  if (bar->dockBar_ && bar->dockBar_ != this) bar->dockBar_->RemoveControlBar(bar);
  if (HasBar(bar)) RemoveControlBar(bar);
  Tidy();
  const int rows = GetRowCount();
  if (row < 0 || row >= rows) {
    bars_.push_back(bar);
    bars_.push_back(nullptr);
  } else {
    // Before the end of that row.
    int seen = 0;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
      if (bars_[i]) continue;
      // Row 1 of A, null, B, null: the null at index 1 raises seen to 1, and the one at index 3
      // matches, giving A, null, B, bar, null. The break is needed, since the same null moves to
      // the next index and would match again without end.
      if (seen == row) {
        bars_.insert(bars_.begin() + static_cast<std::ptrdiff_t>(i), bar);
        break;
      }
      ++seen;
    }
  }
  bar->dockBar_ = this;
  const DWORD align = GetDlgCtrlID() == static_cast<int>(AFX_IDW_DOCKBAR_BOTTOM) ? CBRS_ALIGN_BOTTOM
                      : GetDlgCtrlID() == static_cast<int>(AFX_IDW_DOCKBAR_LEFT) ? CBRS_ALIGN_LEFT
                      : GetDlgCtrlID() == static_cast<int>(AFX_IDW_DOCKBAR_RIGHT) ? CBRS_ALIGN_RIGHT
                                                                                  : CBRS_ALIGN_TOP;
  // The old side and the floating bit are cleared first; a bar moved from the top to the left
  // would otherwise carry both alignments.
  bar->barStyle_ = (bar->barStyle_ & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | align |
                   (IsFloatingDockBar() ? CBRS_FLOATING : 0);
  // LayoutBars places bars in this window's client coordinates, which holds only for its child
  // windows.
  if (bar->m_hWnd && m_hWnd && ::GetParent(bar->m_hWnd) != m_hWnd) ::SetParent(bar->m_hWnd, m_hWnd);
  // A floating dock bar is not noted, so a bar that floats still remembers the side it was last
  // docked on.
  if (!IsFloatingDockBar()) bar->mruDockId_ = static_cast<UINT>(GetDlgCtrlID());
}

void CDockBar::DockControlBar(CControlBar* bar, const RECT* rect) {
  if (!bar) return;
  if (!rect) {
    bar->dockPos_ = POINT{0, 0};
    InsertBar(bar, -1);
    return;
  }
  POINT at{rect->left, rect->top};
  if (m_hWnd) ::ScreenToClient(m_hWnd, &at);
  // The row whose band holds the edge, counting only rows with visible
  // bars (as they are laid out).
  const bool horz = IsHorzDock();
  const int edge = horz ? at.y : at.x;
  int row = 0;
  int band = 0;
  int chosen = -1;
  int rowThick = 0;
  bool rowVisible = false;
  for (CControlBar* b : bars_) {
    if (b) {
      // The bar being docked must not add its own thickness to the row it may be leaving.
      if (b == bar) continue;
      if (b->IsVisible() && b->m_hWnd) {
        const RECT r = b->GetRectInParent();
        rowThick = std::max<int>(rowThick, horz ? r.bottom - r.top : r.right - r.left);
        rowVisible = true;
      }
      continue;
    }
    // With rows 26 and 24 thick, an edge at 30 passes row 0 (0 to 25), band becomes 26, and row 1
    // (26 to 49) is chosen. An edge past the last band leaves chosen at -1, which makes InsertBar
    // append a row.
    if (rowVisible && edge >= band && edge < band + rowThick) {
      chosen = row;
      break;
    }
    if (rowVisible) band += rowThick;
    rowThick = 0;
    rowVisible = false;
    ++row;
  }
  bar->dockPos_ = horz ? POINT{std::max<LONG>(at.x, 0), 0} : POINT{0, std::max<LONG>(at.y, 0)};
  if (chosen < 0 && edge < 0) {
    // Above the first row: a new first row.
    InsertBar(bar, -1);
    // InsertBar has just appended the bar and its row end, so the last two entries are those two.
    // They are cut off and put in front, while the back pointer, style and parent window it set
    // stay valid.
    bars_.resize(bars_.size() - 2);
    bars_.insert(bars_.begin(), {bar, nullptr});
    return;
  }
  InsertBar(bar, chosen);
}

SIZE CDockBar::LayoutBars(int length) {
  const bool horz = IsHorzDock();
  const bool floating = IsFloatingDockBar();
  int band = 0;     // where the current row starts across the dock bar
  int thick = 0;    // the current row's thickness
  int longest = 0;  // the longest row (for a floating dock bar's width)
  std::vector<CControlBar*> row;
  auto flush = [&]() {
    int visible = 0;
    for (CControlBar* b : row)
      if (b->IsVisible()) ++visible;
    int cursor = 0;
    thick = 0;
    for (CControlBar* b : row) {
      if (!b->IsVisible() || !b->m_hWnd) continue;
      SIZE size;
      const DWORD dyn = (b->GetBarStyle() & CBRS_SIZE_DYNAMIC) != 0;
      if (horz) {
        const DWORD mode = LM_HORZ | (floating ? 0 : LM_HORZDOCK);
        size = dyn ? b->CalcDynamicLayout(-1, mode) : b->CalcFixedLayout(false, true);
      } else {
        // The visible bars of a column share its height evenly, 300 among three giving 100 each.
        // Only dynamic bars are told their share; fixed ones answer their own size.
        const int share = visible > 0 ? length / visible : length;
        size = dyn ? b->CalcDynamicLayout(share, LM_VERTDOCK | LM_STRETCH)
                   : b->CalcFixedLayout(false, false);
      }
      const int along = horz ? size.cx : size.cy;
      const int across = horz ? size.cy : size.cx;
      const POINT want = b->dockPos_;
      int pos = std::max(cursor, static_cast<int>(horz ? want.x : want.y));
      // A bar that would pass the end is pulled back, but not over the bar before it: with length
      // 400, a bar 100 long wanting 350 lands at 300, or at 320 if cursor is already there.
      // dockPos_ stays unchanged, so the bar returns to its wanted place once there is room.
      if (length > 0 && pos + along > length) pos = std::max(cursor, length - along);
      if (horz)
        ::MoveWindow(b->m_hWnd, pos, band, size.cx, size.cy, TRUE);
      else
        ::MoveWindow(b->m_hWnd, band, pos, size.cx, size.cy, TRUE);
      cursor = pos + along;
      thick = std::max(thick, across);
    }
    longest = std::max(longest, cursor);
    // A row with only hidden bars has thickness 0, so the next row starts at the same band.
    band += thick;
    row.clear();
  };
  for (CControlBar* b : bars_) {
    if (b)
      row.push_back(b);
    else
      flush();
  }
  if (!row.empty()) flush();
  const int alongSize = floating ? longest : length;
  return horz ? SIZE{alongSize, band} : SIZE{band, alongSize};
}

void CDockBar::GetBarInfo(CControlBarInfo* info) const {
  if (!info) return;
  *info = CControlBarInfo{};
  info->m_pBar = const_cast<CDockBar*>(this);
  info->m_nBarID = static_cast<UINT>(GetDlgCtrlID());
  info->m_bDockBar = true;
  info->m_bFloating = IsFloatingDockBar();
  info->m_bHorz = IsHorzDock();
  info->m_bVisible = true;
  info->m_pointPos = POINT{0, 0};
  if (IsFloatingDockBar() && m_hWnd) {
    if (HWND frame = ::GetParent(m_hWnd)) {
      RECT r{};
      ::GetWindowRect(frame, &r);
      info->m_pointPos = POINT{r.left, r.top};
      info->m_bVisible = ::IsWindowVisible(frame) != FALSE;
    }
  }
  for (CControlBar* b : bars_) {
    if (!b) {
      info->m_arrBarID.push_back(0);
    } else {
      const int id = b->GetDlgCtrlID();
      // A bar without a positive id is left out, since a 0 in the list would read as a row end.
      if (id > 0) info->m_arrBarID.push_back(static_cast<UINT>(id));
    }
  }
}

void CDockBar::SetBarInfo(const CControlBarInfo* info, CFrameWnd* frame) {
  if (!info || !frame) return;
  std::vector<CControlBar*> kept;
  for (CControlBar* b : bars_)
    if (b) kept.push_back(b);
  std::vector<CControlBar*> rows;
  // The new rows are built apart from bars_. Unknown ids, dock bars and repeated ids are passed
  // over, and a 0 counts only after a bar: 10, 0, 0, 11 gives bar 10, null, bar 11, null.
  for (UINT id : info->m_arrBarID) {
    if (id == 0) {
      if (!rows.empty() && rows.back()) rows.push_back(nullptr);
      continue;
    }
    CControlBar* bar = frame->GetControlBar(id);
    if (!bar || bar->IsDockBar() || std::find(rows.begin(), rows.end(), bar) != rows.end())
      continue;
    if (bar->dockBar_ && bar->dockBar_ != this) bar->dockBar_->RemoveControlBar(bar);
    rows.push_back(bar);
  }
  if (!rows.empty() && rows.back()) rows.push_back(nullptr);
  bool extraRow = false;
  for (CControlBar* b : kept) {
    if (std::find(rows.begin(), rows.end(), b) != rows.end()) continue;
    rows.push_back(b);
    extraRow = true;
  }
  if (extraRow) rows.push_back(nullptr);
  for (CControlBar* b : bars_)
    if (b && b->dockBar_ == this) b->dockBar_ = nullptr;
  bars_.clear();
  int row = 0;
  for (CControlBar* b : rows) {
    if (!b) {
      ++row;
      continue;
    }
    // InsertBar appends rows; build them in order.
    if (GetRowCount() <= row)
      InsertBar(b, -1);
    else
      InsertBar(b, row);
  }
}

LRESULT CDockBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Answering 1 tells the system that the background is done, so it does not erase it again.
      if (!dc) return 1;
      const RECT client = GetClientRect();
      HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
      FillRect(dc, &client, face);
      DeleteObject(face);
      return 1;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
      // The bars' commands go on to the frame as if the bars were its own
      // children.
      if (HWND parent = ::GetParent(m_hWnd)) return ::SendMessage(parent, msg, wParam, lParam);
      return 0;
    default:
      return CControlBar::WindowProc(msg, wParam, lParam);
  }
}
