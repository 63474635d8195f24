/*
 * Runs a docking bar whose child tab strip shows one of several panes, and hands that strip to an
 * auto-hide bar and back. tabs_ holds the records in strip order with plain pane pointers, while
 * panes_ owns the same windows, so the two must change together. A click on the strip arrives as
 * WM_NOTIFY and goes through ShowTab to SetActiveTab, which switches the panes and stores the
 * index. A new size goes through OnSize to LayoutPanes; while the bar is pinned OnSize leaves the
 * strip alone, and the strip's size handler calls LayoutPanes instead.
 */
#include "ui/frame/SideBar.h"

#include <algorithm>
#include <cstring>

#include "core/DrawingHelpers.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/DropFiles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/SettingsStore2.h"
#include "ui/frame/AutoHideBar.h"

namespace {

// The pane activated last, shared by the side bars and not owned. It has to be cleared when its
// pane is taken away or deleted.
CWnd* g_currentPane = nullptr;

int GetSetting(const char* key, int fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(key, fallback) : fallback;
}
void SetSetting(const char* key, int value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
}

// A missing or empty language code counts as English.
bool EnglishInterface() {
  const char* code = GetLanguageCode();
  return !code || !*code || std::strcmp(code, "en") == 0;
}

}  // namespace

CSideBar::~CSideBar() {
  // Done before panes_ is cleared, or the shared pointer would be left on a deleted pane.
  for (const auto& pane : panes_)
    if (g_currentPane == pane.get()) g_currentPane = nullptr;
  tabs_.clear();
  panes_.clear();
}

bool CSideBar::Create(const char* title, CFrameWnd* frame, UINT id, DWORD style) {
  HWND parent = frame ? frame->GetSafeHwnd() : nullptr;
  if (!parent) return false;
  // The stored width is read before the window exists: its first size
  // message would store the size it is made with.
  const int stored = GetSetting("SideBarWidth", 0);
  // The setting holds the inner width, because OnSize takes both edges off before storing it. A
  // stored 190 makes a bar of 200, which stores 190 again; without adding the edges the bar would
  // lose 10 pixels at each start.
  const int width = stored != 0 ? stored + 2 * kSideBarEdge
                                : ScaleByScreenDPI(EnglishInterface() ? 200 : 230, 0.9f);
  if (!CSizingControlBar::Create(title, parent, SIZE{width, 400}, id, style)) return false;
  // The sizing edges on either side of the client area.
  SetBorders(kSideBarEdge, 0, kSideBarEdge, 0);
  SetDockedWidth(width);
  OnCreate();
  return true;
}

void CSideBar::OnCreate() {
  tabCtrl_.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, m_hWnd, kSideBarTabCtrlId);
  tabCtrl_.SetSizeHandler([this] { LayoutPanes(); });
  if (tabCtrl_.GetSafeHwnd())
    ::SendMessage(tabCtrl_.GetSafeHwnd(), WM_SETFONT,
                  reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  SetActiveTab(-1);
}

void CSideBar::AddTab(const SIDEBARTAB& record) {
  WriteStartupLog(FormatTemp("CSideBar::AddTab(%s): enter", record.name), 0);
  SIDEBARTAB tab = record;
  tab.name[sizeof tab.name - 1] = '\0';
  tab.position = GetTabCount();
  panes_.emplace_back(tab.pane);
  tabCtrl_.InsertItem(tab.position, tab.name);
  tabs_.push_back(tab);
  // A pane made under another parent is moved into the strip, so that it travels with the strip
  // when the bar is pinned.
  if (tab.pane && tab.pane->GetSafeHwnd() && tabCtrl_.GetSafeHwnd() &&
      ::GetParent(tab.pane->GetSafeHwnd()) != tabCtrl_.GetSafeHwnd())
    ::SetParent(tab.pane->GetSafeHwnd(), tabCtrl_.GetSafeHwnd());
  if (m_hWnd) {
    const RECT r = GetClientRect();
    OnSize(r.right, r.bottom);
  }
  NameAfterSelectedTab();
  WriteStartupLog(FormatTemp("CSideBar::AddTab(%s): exit", record.name), 0);
}

void CSideBar::AddTab(std::unique_ptr<CWnd> pane, const char* text) {
  SIDEBARTAB tab;
  // Ownership passes through the plain pointer in the record; the other AddTab puts it into
  // panes_.
  tab.pane = pane.release();
  std::snprintf(tab.name, sizeof tab.name, "%s", text ? text : "");
  AddTab(tab);
}

SIDEBARTAB CSideBar::TakeTab(int index) {
  if (index < 0 || index >= tabCtrl_.GetItemCount() || index >= GetTabCount()) return SIDEBARTAB{};
  SIDEBARTAB tab = tabs_[static_cast<std::size_t>(index)];
  tabs_.erase(tabs_.begin() + index);
  // Positions must stay equal to strip indexes, since SetActiveTab compares them with the
  // selection. Taking tab 1 from positions 0, 1, 2, 3 leaves 0, 1, 2.
  for (SIDEBARTAB& later : tabs_)
    if (later.position > index) --later.position;
  for (auto it = panes_.begin(); it != panes_.end(); ++it) {
    if (it->get() == tab.pane) {
      // Released first, because erasing the owner would delete the pane that the caller is about
      // to receive.
      it->release();
      panes_.erase(it);
      break;
    }
  }
  if (g_currentPane == tab.pane) g_currentPane = nullptr;
  tabCtrl_.DeleteItem(index);
  SetPaneParents();
  if (tabCtrl_.GetSafeHwnd()) ::InvalidateRect(tabCtrl_.GetSafeHwnd(), nullptr, TRUE);
  // With the last of four tabs current (3), taking a tab brings this down to 2; when no tab is
  // left it becomes -1.
  if (current_ >= GetTabCount()) current_ = GetTabCount() - 1;
  tab.position = -1;
  return tab;
}

void CSideBar::SetPaneParents() {
  HWND strip = tabCtrl_.GetSafeHwnd();
  if (!strip) return;
  for (const auto& pane : panes_)
    if (pane && pane->GetSafeHwnd() && ::GetParent(pane->GetSafeHwnd()) != strip)
      ::SetParent(pane->GetSafeHwnd(), strip);
}

// With -1 the strip shows the stored tab while current_ stays -1 until LayoutPanes reads the
// strip's selection. An index is not checked here, but only one within tabs_ changes the shared
// current pane.
void CSideBar::SetActiveTab(int index) {
  if (current_ >= 0 && current_ != previous_) previous_ = current_;
  current_ = index;
  const int shown = index == -1 ? GetSetting("ActiveTab", 0) : index;
  tabCtrl_.SetCurSel(shown);
  if (index >= 0 && index < GetTabCount())
    g_currentPane = tabs_[static_cast<std::size_t>(index)].pane;
  // Hides as well as shows: every pane whose position is not the shown one goes away.
  for (const SIDEBARTAB& tab : tabs_)
    if (tab.pane && tab.pane->GetSafeHwnd())
      ::ShowWindow(tab.pane->GetSafeHwnd(), tab.position == shown ? SW_SHOW : SW_HIDE);
  NameAfterSelectedTab();
  SetSetting("ActiveTab", shown);
}

void CSideBar::NameAfterSelectedTab() {
  // The bar's title, which its caption band reads, names the tab its strip
  // shows, from the first tab on.
  const int selected = tabCtrl_.GetCurSel();
  if (m_hWnd && selected >= 0 && selected < tabCtrl_.GetItemCount())
    SetWindowText(tabCtrl_.GetItemText(selected, 200).c_str());
}

void CSideBar::ShowTab(int index, int mode) {
  if (index >= 0) SetActiveTab(index);
  // A pinned bar is not docked or hidden here: modes 1 and 2 both slide the popup out, mode 0 does
  // nothing more, and "SideBarShown" is left as it was.
  if (pinned_) {
    // The tabs live in the auto-hide popup: showing slides it out.
    if (mode != 0 && autoHide_)
      if (const CDrawButtonInfo* info = autoHide_->FindButton(&tabCtrl_);
          info && info->popup && info->popup->GetSafeHwnd())
        ::SendMessage(info->popup->GetSafeHwnd(), kMsgPopupSlideOut, 0, 0);
    return;
  }
  if (mode == 2) {
    const int tab = index >= 0 ? index : tabCtrl_.GetCurSel();
    CWnd* pane =
        tab >= 0 && tab < GetTabCount() ? tabs_[static_cast<std::size_t>(tab)].pane : nullptr;
    // IsWindowVisible also requires visible parents, so the selected pane of a hidden bar counts
    // as hidden and the toggle becomes 1. Without a pane window the bar's own state decides.
    const bool paneVisible =
        pane && pane->GetSafeHwnd() ? ::IsWindowVisible(pane->GetSafeHwnd()) != FALSE : IsVisible();
    mode = paneVisible ? 0 : 1;
  }
  if (CFrameWnd* frame = GetDockSite())
    frame->ShowControlBar(this, mode == 1, true);
  else
    DelayShow(mode == 1);
  SetSetting("SideBarShown", IsVisible() ? 1 : 0);
}

void CSideBar::ShowInitialTab() { ShowTab(GetSetting("ActiveTab", 0), 1); }

int CSideBar::FindTab(const char* name) const {
  if (!name) return -1;
  for (std::size_t i = 0; i < tabs_.size(); ++i)
    if (std::strcmp(tabs_[i].name, name) == 0) return static_cast<int>(i);
  return -1;
}

void CSideBar::OnSize(int cx, int cy) {
  // The sizing edges take their part of the width on either side.
  const int inner = std::max(0, cx - 2 * kSideBarEdge);
  // Sizes passed through during startup would overwrite the user's width, and a bar squeezed to
  // nothing would store 0. With edges of 5, a cx of 210 stores 200.
  if (!StartupInProgress && inner > 0) {
    width_ = inner;
    SetSetting("SideBarWidth", inner);
  }
  HWND strip = tabCtrl_.GetSafeHwnd();
  // While pinned the strip sits in the auto-hide popup, which must not be disturbed by the size of
  // the bar it left.
  if (!strip || pinned_) return;
  const RECT client = GetInnerRect();
  const int height = IsFloating() ? cy - 6 : client.bottom - client.top;
  // IsWindowVisible is false while the bar itself is hidden; the style bit tells that the strip
  // will show with the bar, so it is sized in advance.
  if (::IsWindowVisible(strip) || (::GetWindowLong(strip, GWL_STYLE) & WS_VISIBLE))
    ::MoveWindow(strip, client.left, client.top, inner, std::max(0, height), TRUE);
  LayoutPanes();
}

void CSideBar::LayoutPanes() {
  HWND strip = tabCtrl_.GetSafeHwnd();
  if (!strip) return;
  // The strip's selection is taken as the truth here, which also ends the -1 that SetActiveTab(-1)
  // leaves.
  current_ = tabCtrl_.GetCurSel();
  RECT client{};
  ::GetClientRect(strip, &client);
  const int top = ScaleByScreenDPI(22, 0.9f);
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    CWnd* pane = tabs_[i].pane;
    if (!pane || !pane->GetSafeHwnd()) continue;
    RECT item{0, 0, 0, 0};
    tabCtrl_.GetItemRect(static_cast<int>(i), &item);
    // The tab row and 4 pixels come off the height: a strip of 400 with a row of 20 gives a pane
    // of 376. A strip too low for its row gives 0, not a negative height.
    const int paneHeight = std::max(0, static_cast<int>(client.bottom - client.top) -
                                           static_cast<int>(item.bottom - item.top) - 4);
    ::MoveWindow(pane->GetSafeHwnd(), 0, top, client.right - client.left, paneHeight, TRUE);
    if (tabs_[i].position == current_) ::ShowWindow(pane->GetSafeHwnd(), SW_SHOWNORMAL);
  }
}

void CSideBar::Pin(CAutoHideBar* autoHide) {
  if (!autoHide || pinned_ || !tabCtrl_.GetSafeHwnd()) return;
  RECT stored{};
  ::GetWindowRect(m_hWnd, &stored);
  // Set before the strip is handed over, so that an OnSize during the move already leaves it
  // alone. The address of tabCtrl_ is the key by which ShowTab and Unpin find the button again.
  pinned_ = true;
  autoHide_ = autoHide;
  // The button is titled as the tab that shows (the bar's title follows
  // it, once a tab was shown).
  const int selected = tabCtrl_.GetCurSel();
  const std::string title =
      selected >= 0 && selected < GetTabCount() ? tabCtrl_.GetItemText(selected, 200) : "";
  autoHide->AddButton(title.empty() ? GetWindowText().c_str() : title.c_str(), kDrawButtonIcon,
                      &tabCtrl_, m_hWnd, &stored, this, -1);
  StorePinned(true);
}

void CSideBar::Unpin(CAutoHideBar* autoHide) {
  if (!autoHide || !pinned_) return;
  // Read before the button is removed, so that the same tab can be selected once the strip is
  // back.
  const int active = tabCtrl_.GetCurSel();
  autoHide->RemoveButton(&tabCtrl_);
  autoHide->TrimGaps();
  autoHide->Layout();
  ::InvalidateRect(autoHide->GetSafeHwnd(), nullptr, TRUE);
  ::UpdateWindow(autoHide->GetSafeHwnd());
  // Has to be cleared before the OnSize call below, which would otherwise return without placing
  // the strip.
  pinned_ = false;
  autoHide_ = nullptr;
  StorePinned(false);
  if (active >= 0) SetActiveTab(active);
  if (CFrameWnd* frame = GetDockSite())
    frame->ShowControlBar(this, true, false);
  else
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
  // The bar may come back at its old size and get no size message, so the layout is run by hand.
  const RECT r = GetClientRect();
  OnSize(r.right, r.bottom);
  SetSetting("SideBarShown", IsVisible() ? 1 : 0);
}

void CSideBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
  CPinDockBar::OnUpdateCmdUI(target, disableIfNoHandler);
  // Only the selected tab's pane is shown.
  for (const SIDEBARTAB& tab : tabs_) {
    HWND window = tab.pane ? tab.pane->GetSafeHwnd() : nullptr;
    if (!window || !::IsWindowVisible(window)) continue;
    // Only direct children of the pane are looked at; the cast leaves out windows that are not
    // control bars.
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      if (auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child));
          bar && ::IsWindowVisible(child))
        bar->OnUpdateCmdUI(target, disableIfNoHandler);
  }
}

LRESULT CSideBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      CPinDockBar::WindowProc(msg, wParam, lParam);
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_SETTEXT: {
      // The caption band reads the title (the shown tab's text): a new
      // title is painted at once, not at the bar's next resize.
      const LRESULT result = CPinDockBar::WindowProc(msg, wParam, lParam);
      // Without a gripper there is no caption band to repaint.
      if (HasGripper()) {
        const RECT band = GetCaptionBand(GetInnerRect());
        ::InvalidateRect(m_hWnd, &band, TRUE);
      }
      return result;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kSideBarTabCtrlId && header->code == TCN_SELCHANGE) {
        // Mode 1 makes a click on a tab also show the bar or, when it is pinned, slide its popup
        // out.
        ShowTab(tabCtrl_.GetCurSel(), 1);
        return 0;
      }
      break;
    }
    case WM_HELP: {
      // The system gives the same number for the same string, so one registration serves every
      // call.
      static const UINT help = RegisterWindowMessage("WM_CSHELP");
      if (current_ >= 0 && current_ < GetTabCount())
        if (CWnd* pane = tabs_[static_cast<std::size_t>(current_)].pane;
            pane && pane->GetSafeHwnd())
          ::SendMessage(pane->GetSafeHwnd(), help, 0, 0);
      return TRUE;
    }
    case WM_DROPFILES:
      MessageBeep(MB_ICONQUESTION);
      return 0;
    case WM_COMMAND:
      // A command that reaches the bar is passed to its parent, and the parent's result is the
      // answer.
      if (HWND parent = ::GetParent(m_hWnd)) return ::SendMessage(parent, msg, wParam, lParam);
      return 0;
    default:
      break;
  }
  return CPinDockBar::WindowProc(msg, wParam, lParam);
}
