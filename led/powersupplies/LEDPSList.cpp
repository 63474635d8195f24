/*
 * Offers the power supplies available for the job in a combo box, places the chosen one in the
 * layout and lists those already placed. InitAvailablePowerSupplies loads the records into merged_
 * and fills the box with their entry texts; GetSelectedPowerSupply finds the record again by that
 * text and copies it to current_. CreatePowerSupply and OnListSelChange work on the current
 * editor, looked up at each call. Notifications reach WindowProc through subclassing before the
 * dialog procedure sees them. The constructor registers the pane in g_list and in the editor's
 * reset hook, and the destructor takes both back.
 */
#include "led/powersupplies/LEDPSList.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/WindowHelpers.h"
#include "core/logs/LogFile.h"
#include "core/undo/UndoGroups.h"
#include "document/LayoutEditorHooks.h"
#include "graphics/host/EditorLink.h"
#include "led/database/SupplierExclusions.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/powersupplies/RefreshPSList.h"
#include "led/stats/TrueTypeStatsMode.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "led/powersupplies/LEDPSListInternals.h"

using led_ps_list_internals::ComboText;
using led_ps_list_internals::SelectComboText;

namespace {
constexpr int kMargin = 4;
constexpr int kStatusHeight = 20;
constexpr int kRightGap = 7;
constexpr int kBottomGap = 5;
constexpr int kTopRowHeight = 24;
constexpr int kPlusWidth = 24;
// The opened list may be wider than the box itself, so long entries stay readable in a narrow side
// bar.
constexpr int kDroppedWidth = 240;
constexpr int kComboListHeight = 200;
constexpr unsigned kStrChooseSupply = 16031;
constexpr unsigned kStrSupplyKeptWithoutStatsMode = 50401;
constexpr const char* kSelectedPSNameKey = "SelectedPSName";
constexpr const char* kGenericBrand = "Generic";
// Posted to the pane after a choice in the supply box: the keyboard goes
// back to the layout once the box is done with the click.
constexpr UINT kMsgFocusLayout = WM_APP + 1;
constexpr const char* kAddPowerSupplyStep = "Add Power Supply";
constexpr const char* kStatsModeQuestion =
    "Notice: TrueType Stats Mode must be enabled to create power supplies.\n\nPower Supplies "
    "are not compatible with Lumaform 6.5 LYT files.\n\nContinue?";

// Not owned: the pane enters itself once it is fully built and leaves in its destructor.
CLEDPSList* g_list = nullptr;

// Kept outside the pane, so a filter can be set while no pane exists.
std::string& BrandFilter() {
  static std::string filter;
  return filter;
}

}  // namespace

namespace led_ps_list_internals {

// A negative index, such as the CB_ERR that CB_GETCURSEL gives without a selection, answers an
// empty text.
std::string ComboText(HWND combo, LRESULT index) {
  if (!combo || index < 0) return std::string();
  // The length comes without the terminating zero, hence one more byte below.
  const auto length = static_cast<std::size_t>(::SendMessage(combo, CB_GETLBTEXTLEN, index, 0));
  std::vector<char> text(length + 1, '\0');
  ::SendMessage(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  return std::string(text.data());
}

}  // namespace led_ps_list_internals


namespace led_ps_list_internals {

bool SelectComboText(HWND combo, const std::string& text) {
  if (text.empty()) return false;
  // Starting at -1 searches from the first entry; the whole entry must match, though case does not
  // count. CB_SETCURSEL sends no CBN_SELCHANGE, so a selection made here does not overwrite the
  // saved name.
  const LRESULT found =
      ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                    reinterpret_cast<LPARAM>(text.c_str()));
  if (found == CB_ERR) return false;
  ::SendMessage(combo, CB_SETCURSEL, found, 0);
  return true;
}

}  // namespace led_ps_list_internals

namespace {

std::string SavedSelection() {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(kSelectedPSNameKey, "")
                              : std::string();
}

std::string LowerText(std::string text) {
  // The cast to unsigned char is needed: tolower is undefined for the negative values a plain char
  // can hold above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

CLEDPSList* GetLEDPSList() { return g_list; }

void CLEDPSList::RestorePlace() {
  // A pane inside the side bar is placed by the bar; only a window of its
  // own keeps a place.
  if (::GetParent(m_hWnd)) return;
  const RECT saved = LoadWindowRect(kLEDPSListPlaceName);
  // A stored place moves the window there, without resizing it.
  if (saved.left != kWindowRectNotStored && saved.top != kWindowRectNotStored)
    ::SetWindowPos(m_hWnd, nullptr, saved.left, saved.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Set only after the move, so the WM_MOVE it causes is not saved again. A pane inside the bar
  // returns earlier and never has its moves saved.
  placed_ = true;
}

// Only stores the brand; the combo box follows at the next InitAvailablePowerSupplies.
void SetPowerSupplyBrandFilter(const std::string& brand) { BrandFilter() = brand; }

// The order matters: the window is subclassed first, then the controls are fetched and laid out,
// and the box is filled last. If the dialog cannot be made or subclassed, the object stays without
// a window and GetLEDPSList does not answer it.
CLEDPSList::CLEDPSList(HWND parent) {
  HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(kLEDPSListDialogId), parent,
                                  &DialogProc, reinterpret_cast<LPARAM>(this));
  if (!dialog) return;
  // The object takes the dialog's window: its messages pass through
  // WindowProc below on to the dialog procedure.
  if (!SubclassWindow(dialog)) {
    ::DestroyWindow(dialog);
    return;
  }
  plus_ = ::GetDlgItem(dialog, kLEDPSListPlusId);
  combo_ = ::GetDlgItem(dialog, kLEDPSListComboId);
  status_ = ::GetDlgItem(dialog, kLEDPSListStatusId);
  if (HWND list = ::GetDlgItem(dialog, kLEDPSListBoxId); list && listBox_.SubclassWindow(list)) {
    // The template's rows were measured before the box was ours: measured
    // again by the box itself.
    MEASUREITEMSTRUCT measure{ODT_LISTBOX, static_cast<UINT>(kLEDPSListBoxId), 0, 0, 0, 0};
    ::SendMessage(dialog, WM_MEASUREITEM, kLEDPSListBoxId, reinterpret_cast<LPARAM>(&measure));
    // A height of 0 means nobody measured; the rows then keep the template's height.
    if (measure.itemHeight > 0) listBox_.SetItemHeight(static_cast<int>(measure.itemHeight));
  }
  if (combo_) {
    SetComboListLength(combo_, kComboListHeight);
    ::SendMessage(combo_, CB_SETDROPPEDWIDTH, kDroppedWidth, 0);
  }
  // The pane fills its place in the side bar.
  if (parent) {
    RECT r{};
    ::GetClientRect(parent, &r);
    // A parent without a size yet leaves the pane at its template size instead of shrinking it to
    // nothing.
    if (r.right > r.left && r.bottom > r.top)
      ::MoveWindow(dialog, 0, 0, r.right - r.left, r.bottom - r.top, TRUE);
  }
  LayoutControls();
  RestorePlace();
  g_list = this;
  InitAvailablePowerSupplies();
  // The fill selects an entry without a notification, so current_ has to be brought in line here.
  GetSelectedPowerSupply(nullptr);
  // The hook looks the pane up at call time instead of capturing it, and does nothing when there
  // is none.
  GetLayoutEditorHooks().resetPowerSupplyList = [] {
    if (g_list) g_list->Reset();
  };
}

INT_PTR CLEDPSList::DialogProc(HWND, UINT msg, WPARAM, LPARAM) {
  // Enter and Escape (IDOK, IDCANCEL) leave the pane open; the pane's own
  // messages are handled by the object before the dialog sees them.
  return msg == WM_COMMAND ? TRUE : FALSE;
}

CLEDPSList::~CLEDPSList() {
  // Only the registered pane clears the entry and the hook; one that never got registered, or was
  // replaced by a later one, leaves them alone.
  if (g_list != this) return;
  g_list = nullptr;
  GetLayoutEditorHooks().resetPowerSupplyList = nullptr;
}

void CLEDPSList::SetStatusText(const std::string& text) {
  if (status_ && IsWindow(status_)) ::SetWindowText(status_, text.c_str());
}

void CLEDPSList::ShowSelectedPowerSupplyStats(const CGraphic* graphic) {
  if (listBox_.GetSafeHwnd()) listBox_.SelectGraphic(graphic);
}

// The combo box and the current record are kept: they belong to the job's choice, not to the
// loaded layout.
void CLEDPSList::Reset() {
  if (listBox_.GetSafeHwnd()) listBox_.Reset();
  SetStatusText("");
  selectedWatts_ = 0;
}

float CLEDPSList::SumSelectedWatts(const std::vector<CLEDModule*>& modules) {
  float watts = 0;
  // Null entries are skipped. Selected modules of 0.5 and 1.5 watts beside an unselected one of 2
  // give 2. The sum replaces the previous one, so an empty list sets it to 0.
  for (const CLEDModule* module : modules)
    if (module && module->IsSelected()) watts += module->Watts;
  selectedWatts_ = watts;
  return watts;
}

void CLEDPSList::LayoutControls() {
  HWND list = listBox_.GetSafeHwnd();
  // WM_SIZE can arrive before the list box is attached or after it is gone; there is then no
  // position to lay out from.
  if (!m_hWnd || !list) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  RECT at = listBox_.GetRectInParent();
  // The list keeps its top left corner and only its size follows the pane. With a client area of
  // 300 by 400 and the list at 4, 50 it becomes 289 wide and 345 high; the combo box starts at 4 +
  // 24 + 4 = 32 and is 261 wide. The lower bound of 0 covers a pane smaller than the gaps.
  const int width = std::max(0, static_cast<int>(client.right - kRightGap - at.left));
  const int height = std::max(0, static_cast<int>(client.bottom - kBottomGap - at.top));
  ::MoveWindow(list, at.left, at.top, width, height, TRUE);
  if (status_)
    ::MoveWindow(status_, at.left, kMargin + kTopRowHeight, width, kStatusHeight, TRUE);
  if (combo_) {
    const int left = at.left + kPlusWidth + kMargin;
    ::MoveWindow(combo_, left, kMargin, std::max(0, at.left + width - left), kTopRowHeight - 2,
                 TRUE);
  }
}

std::vector<const CLEDPowerSupply*> CLEDPSList::ChooseAvailable(const CLEDPowerSupplyBrand& merged,
                                                                const std::string& brandFilter,
                                                                CLogFile& log) {
  // The pointers lead into merged and hold only until its records change, so use them before the
  // next load.
  std::vector<const CLEDPowerSupply*> kept;
  for (const CLEDPowerSupply& record : merged) {
    // A record with voltage 0 is not subject to the two hide switches.
    if (record.Voltage != 0) {
      if (record.Voltage == 12 && Globals.Hide12VoltPS) continue;
      if (record.Voltage == 24 && Globals.Hide24VoltPS) continue;
    }
    const std::string brand = record.BrandText();
    if (!brandFilter.empty() && brandFilter != brand) {
      log.Write(("Skip: " + record.BrandNameText()).c_str());
      continue;
    }
    if (IsSupplierShown(brand)) {
      log.Write(("Adding: " + record.BrandNameText()).c_str());
      kept.push_back(&record);
    } else {
      log.Write(("Not adding, not shown: " + record.BrandNameText()).c_str());
    }
  }
  // Sorted without regard to case; records with equal sort texts keep their order in the merged
  // list.
  std::stable_sort(kept.begin(), kept.end(), [](const CLEDPowerSupply* a, const CLEDPowerSupply* b) {
    return LowerText(a->SortText()) < LowerText(b->SortText());
  });
  // Appended after the sort, so these stand at the end, and taken from the full list: neither the
  // hidden voltages, the brand filter nor the exclusions apply to them.
  if (kept.empty() || Globals.AlwaysIncludeGenericPowerSupplies) {
    for (const CLEDPowerSupply& record : merged)
      if (record.BrandText() == kGenericBrand) kept.push_back(&record);
  }
  return kept;
}

void CLEDPSList::InitAvailablePowerSupplies() {
  if (!combo_) return;
  // Must be read before CB_RESETCONTENT, which clears the selection along with the entries.
  const std::string before = ComboText(combo_, ::SendMessage(combo_, CB_GETCURSEL, 0, 0));
  LoadSupplierExclusions();
  CLogFile log("init-avail-ps.log", "at");
  log.Write("---");
  merged_.LoadAllBrands();
  ::SendMessage(combo_, CB_RESETCONTENT, 0, 0);
  ::SendMessage(combo_, CB_SETDROPPEDWIDTH, kDroppedWidth, 0);
  for (const CLEDPowerSupply* record : ChooseAvailable(merged_, BrandFilter(), log))
    ::SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record->ListText().c_str()));
  // The saved name can be missing because a filter hides its record. The fallback is not stored,
  // so the saved entry is selected again once a later fill offers it. current_ is not touched
  // here; it changes with the next GetSelectedPowerSupply.
  if (!SelectComboText(combo_, SavedSelection()) && !SelectComboText(combo_, before) &&
      ::SendMessage(combo_, CB_GETCOUNT, 0, 0) > 0)
    ::SendMessage(combo_, CB_SETCURSEL, 0, 0);
}

bool CLEDPSList::GetSelectedPowerSupply(CLEDPowerSupply* out) {
  if (!combo_) return false;
  const std::string text = ComboText(combo_, ::SendMessage(combo_, CB_GETCURSEL, 0, 0));
  if (text.empty()) return false;
  const CLEDPowerSupply* found = merged_.FindByListText(text);
  if (!found) return false;
  // A copy, so the current record does not depend on merged_ being left as it is. On every false
  // return both current_ and out keep their old values.
  current_ = *found;
  if (out) *out = current_;
  return true;
}

void CLEDPSList::OnComboSelChange() {
  const std::string text = ComboText(combo_, ::SendMessage(combo_, CB_GETCURSEL, 0, 0));
  // Stored before the lookup, so the next fill, in this run or a later one, finds the user's
  // choice.
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kSelectedPSNameKey, text.c_str());
  GetSelectedPowerSupply(nullptr);
}

bool CLEDPSList::CreatePowerSupply(const CGraphic* nearGraphic) {
  CLEDPowerSupply record;
  // Looked up anew from the box, not taken from current_, so a record kept from an earlier choice
  // is never placed by mistake.
  if (!GetSelectedPowerSupply(&record)) {
    AppMessageBox(GetResString(kStrChooseSupply), nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return false;
  // One undo step that refills the list whichever way the history moves.
  StartActionGroup(kAddPowerSupplyStep, __LINE__, __FILE__);
  // One refresh entry stands on each side of the creation, so a refill comes after it whether the
  // step is undone or redone.
  new CRefreshPSList();
  CGraphic* placed = CreatePowerSupplyGraphic(*editor, record, nearGraphic);
  if (placed) new CRefreshPSList();
  // Closed before any return below, so the undo group never stays open when no supply was made.
  StopActionGroup(__LINE__, __FILE__, false);
  if (!placed) return true;
  listBox_.FillPowerSupplies(*editor, nullptr, true);
  // Asked only once the supply exists and is listed; declining skips the selection and the placer
  // below.
  if (!IsTrueTypeStatsMode()) {
    if (AppMessageBox(kStatsModeQuestion, nullptr, MB_YESNO | MB_ICONWARNING) != IDYES) {
      // The supply stays placed, as it was created; the info bar says why
      // its label does not show.
      editor->ShowHint(kStrSupplyKeptWithoutStatsMode);
      return false;
    }
    SetTrueTypeStatsMode(true);
  }
  SelectPowerSupplyGraphic(*editor, placed);
  // The hooks may be unset; the supply is then placed without the interactive placer or the extra
  // redraw.
  if (auto& start = GetPowerSupplyEditorHooks().startPlacer) start(placed);
  if (auto& redraw = GetPowerSupplyEditorHooks().redraw) redraw();
  return true;
}

void CLEDPSList::OnListSelChange() {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!editor) return;
  const int index = listBox_.GetCurSel();
  CGraphic* graphic = listBox_.GetGraphic(index);
  // A row that has no graphic changes neither the selection nor the labels.
  if (!graphic) return;
  SetSelectedPowerSupplyFlags(*editor, graphic, true);
  SelectPowerSupplyGraphic(*editor, graphic);
  // Comes last, so the labels are rewritten with the new selection flags already set.
  UpdateAllPowerSupplies(*editor, false);
}

// Messages handled with "return 0" end here; those left by "break" go on to CWnd::WindowProc and
// so to the dialog.
LRESULT CLEDPSList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      LayoutControls();
      break;
    case WM_MOVE:
      // Every move is kept, so the list opens where it was left.
      if (placed_) SaveWindowRect(m_hWnd, kLEDPSListPlaceName);
      break;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const WORD code = HIWORD(wParam);
      // Once the "+" button or the supply box was used the keyboard goes
      // back to the layout (the arrows move the placed supply, the menus
      // open), after the box's list has closed.
      if (id == kLEDPSListPlusId && code == BN_CLICKED) {
        CreatePowerSupply(nullptr);
        // Runs whatever CreatePowerSupply answered, so the keyboard also returns to the layout
        // after a refusal.
        CEditorLink::FocusWindow();
        return 0;
      }
      if (id == kLEDPSListComboId && code == CBN_SELCHANGE) {
        OnComboSelChange();
        ::PostMessage(m_hWnd, kMsgFocusLayout, 0, 0);
        return 0;
      }
      if (id == kLEDPSListBoxId && code == LBN_SELCHANGE) {
        OnListSelChange();
        return 0;
      }
      break;
    }
    case kMsgFocusLayout:
      CEditorLink::FocusWindow();
      return 0;
    case WM_DESTROY:
      // The child windows go down with the pane while the object may live on; with null handles,
      // SetStatusText, the fill and the lookup do nothing.
      status_ = nullptr;
      plus_ = nullptr;
      combo_ = nullptr;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
