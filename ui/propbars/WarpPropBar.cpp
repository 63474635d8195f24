/*
 * Connects the warp bar's controls to the live warp distorter and to the program-wide preset list.
 * The distorter is looked up again for each action and may be absent, in which case the controls
 * change no warp. Preset edits go to the shared list first, then to storage, and finally into the
 * combo box, whose item data holds indices into that list. Button and list messages arrive in
 * OnWndMsg, which leaves them to the base class while the bar is setting its own controls.
 */
#include "ui/propbars/WarpPropBar.h"

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "effects/distort/WarpPresets.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "tools/distort/DistortionTool.h"
#include "tools/distort/WarpDistorter.h"
#include "ui/toolbars/Notifier.h"

namespace {

CWarpPropBar* g_warpBar = nullptr;

constexpr int kComboWidth = 85;
constexpr int kComboDropHeight = 500;
constexpr const char* kDeleteQuestion = "Delete the selected warp preset?";
// CBS_HASSTRINGS makes the list keep the preset names although the entries are owner-drawn;
// without it AddString would store just the pointer, and the names are temporaries.
constexpr DWORD kComboStyle =
    WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

}  // namespace

CWarpPropBar* GetWarpPropBar() { return g_warpBar; }

CWarpPropBar::CWarpPropBar() {
  SetBarCommand(kWarpPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_warpBar) g_warpBar = this;
}

CWarpPropBar::~CWarpPropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  if (g_warpBar == this) g_warpBar = nullptr;
}

// The caller's name and auto-apply choice are both ignored: this bar is created with auto-apply
// off.
int CWarpPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Warp", false, deferItems);
}

void CWarpPropBar::CreateItems() {
  linesOnly_ =
      AddCheckButton("Lines Only", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, kWarpLinesOnly);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddComboBox(&combo_, kComboStyle, kWarpPresetCombo, kComboWidth, kComboDropHeight, 0, 0, nullptr);
  // In a fixed-height list, index 0 sets the height of every entry, while -1 sets the closed
  // selection field.
  combo_.SetItemHeight(0, CWarpComboBox::kItemHeight);
  combo_.SetItemHeight(-1, CWarpComboBox::kSelectionHeight);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kWarpSavePreset, "Save Preset", 0, false);
  AddTextButton(kWarpDeletePreset, "Delete Preset", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kWarpRemove, "Remove", 0, false);
  AddTextButton(kPropBarApplyCommand, "Done", 0, false);
}

void CWarpPropBar::OnInitialUpdate() {
  TraceMsg("CWarpPropBar::OnInitialUpdate: enter");
  CPropBar::OnInitialUpdate();
  // Loading has to come before filling, since the entries are made from the loaded list. The base
  // call precedes both.
  LoadWarpPresets();
  FillWarpCombo(combo_, GetWarpPresets());
  TraceMsg("CWarpPropBar::OnInitialUpdate: exit");
}

void CWarpPropBar::Apply(CWnd*, int) {
  if (CWarpDistorter* warp = GetLiveWarpDistorter()) {
    // The switch is copied in before the commit so that ApplyEffect works with what the bar shows.
    if (linesOnly_) warp->m_LinesOnly = linesOnly_->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
    warp->ApplyEffect();
  }
}

void CWarpPropBar::ValuesToControls() {
  CWarpDistorter* warp = GetLiveWarpDistorter();
  if (!warp || !linesOnly_) return;
  // While the count is up, OnWndMsg does not treat a command from the switch as the user's.
  ++m_nUpdating;
  linesOnly_->SendMessage(BM_SETCHECK, warp->m_LinesOnly ? BST_CHECKED : BST_UNCHECKED, 0);
  --m_nUpdating;
}

int CWarpPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (!m_hWnd || !IsWindowVisible()) return 0;
  return SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
}

// Without a live warp the default shape is saved. The list is read back after saving, so the combo
// box shows what was actually stored.
void CWarpPropBar::SavePreset() {
  CWarpDistorter* warp = GetLiveWarpDistorter();
  GetWarpPresets().push_back(warp ? warp->Warp().Shape : WARPSHAPE::Default());
  SaveWarpPresets();
  LoadWarpPresets();
  FillWarpCombo(combo_, GetWarpPresets());
  AppMessageBeep(MB_OK);
}

bool CWarpPropBar::DeletePreset() {
  const int at = combo_.m_hWnd ? combo_.GetCurSel() : -1;
  if (at < 0) return false;
  if (AppMessageBox(kDeleteQuestion, "Warp", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  // The list position and the preset index are separate numbers, so the index comes from the item
  // data. It is checked against the list before erasing, and refilling afterwards renumbers the
  // entries behind the removed one.
  const LONG_PTR index = combo_.GetItemData(at);
  std::vector<WARPSHAPE>& presets = GetWarpPresets();
  if (index < 0 || index >= static_cast<LONG_PTR>(presets.size())) return false;
  presets.erase(presets.begin() + index);
  SaveWarpPresets();
  FillWarpCombo(combo_, presets);
  return true;
}

void CWarpPropBar::ChoosePreset(int at) {
  CWarpDistorter* warp = GetLiveWarpDistorter();
  if (at < 0 || !warp) return;
  // Before the combo box has a window there is no item data, so the position itself serves as the
  // index.
  const LONG_PTR index = combo_.m_hWnd ? combo_.GetItemData(at) : at;
  const std::vector<WARPSHAPE>& presets = GetWarpPresets();
  if (index < 0 || index >= static_cast<LONG_PTR>(presets.size())) return;
  warp->ApplyPreset(presets[static_cast<std::size_t>(index)]);
}

void CWarpPropBar::SetLinesOnly(bool on) {
  if (CWarpDistorter* warp = GetLiveWarpDistorter()) warp->m_LinesOnly = on ? 1 : 0;
}

bool CWarpPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto answer = [result](LRESULT value) {
    if (result) *result = value;
    return true;
  };
  if (msg == WM_COMMAND && !m_nUpdating) {
    switch (LOWORD(wParam)) {
      case kWarpSavePreset:
        SavePreset();
        return answer(0);
      case kWarpDeletePreset:
        DeletePreset();
        return answer(0);
      case kWarpRemove:
        if (CWarpDistorter* warp = GetLiveWarpDistorter()) warp->ApplyNow();
        return answer(0);
      case kWarpPresetCombo:
        // The list also reports opening, closing and focus changes. Those are answered as handled,
        // but only a new selection applies a preset.
        if (HIWORD(wParam) == CBN_SELCHANGE) ChoosePreset(combo_.GetCurSel());
        return answer(0);
      case kWarpLinesOnly:
        if (linesOnly_) SetLinesOnly(linesOnly_->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED);
        return answer(0);
      default:
        break;
    }
  }
  // The Done button's command has no case above and reaches the base class here, as do all
  // commands during an update.
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}
