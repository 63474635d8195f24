// CColorTrapPropBar: the items of the colour trap's bar.
#include "ui/propbars/cutting/ColorTrapPropBar.h"

#include <cstdlib>

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "tools/cutting/ColorTrapTool.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Holds the trap's amount and mode on the bar and passes both to the tool when Done is chosen.
// LoadAmount and UpdateBar bring the values to the controls, and Apply without a control reads
// them back before RunTrap. While UpdateBar writes, the counters it raises make Apply ignore the
// changes this causes.
CColorTrapPropBar* g_trapBar = nullptr;

constexpr UINT kEnChange = 0x300;

const PROPBARITEM kItems[] = {
    {kCTAmount, 0, 31078, PBI_MEASURE | PBI_LABEL, 50, 0, 0.1f, 0, 0},
    {kCTSpread, 0, 23809, PBI_RADIO | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kCTChoke, 0, 23810, PBI_RADIO | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CColorTrapPropBar* GetColorTrapPropBar() { return g_trapBar; }

CColorTrapPropBar::CColorTrapPropBar() {
  SetBarCommand(kColorTrapBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_trapBar) g_trapBar = this;
}

CColorTrapPropBar::~CColorTrapPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_trapBar == this) g_trapBar = nullptr;
}

int CColorTrapPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                     bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Color Trap", autoApply, deferItems);
}

void CColorTrapPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddTextButton(kCTDone, "Done", 0, false);
}

int CColorTrapPropBar::GetToolCommand() { return kColorTrapBarId; }

void CColorTrapPropBar::LoadAmount() {
  // Without a settings store the amount falls back to 0.2, the same value as the default text
  // given to GetFloat.
  trapAmount =
      CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, "m_nTrapOutline", ".2") : 0.2f;
}

void CColorTrapPropBar::OnInitialUpdate() {
  // The amount is read first, so whatever the base update shows already uses the setting.
  LoadAmount();
  CPropBar::OnInitialUpdate();
}

void CColorTrapPropBar::ShowMode(int shown) {
  // Exactly one radio is checked: 1 gives spread, and any other value gives choke.
  SetItemCheck(kCTSpread, shown == 1);
  SetItemCheck(kCTChoke, shown != 1);
}

void CColorTrapPropBar::UpdateBar() {
  if (!AreItemsBuilt()) return;
  // These are counts, not flags, so a nested update does not lift the guard of the outer one. Each
  // must be lowered again before the method returns.
  ++guard;
  ++m_nUpdating;
  CColorTrapTool* tool = GetColorTrapTool();
  if (tool) ++tool->guard;
  ShowItemValue(kCTAmount, trapAmount, 0, -1e9f, 1e9f, 0);
  if (GetTool()) ShowMode(mode);
  if (tool) --tool->guard;
  --m_nUpdating;
  --guard;
}

void CColorTrapPropBar::Apply(CWnd* control, int) {
  CColorTrapTool* tool = GetColorTrapTool();
  if (m_nUpdating || guard) return;
  if (control) {
    const int id = ::GetDlgCtrlID(control->GetSafeHwnd());
    // The edit is repacked as a WM_COMMAND parameter with the id in the low word and the code in
    // the high word: id 5 would give 0x03000005.
    if (tool) tool->OnCommand(MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(kEnChange)), 0);
    return;
  }
  // The stored mode changes here and not on a radio click. If neither radio is checked, the result
  // is 0, choke.
  mode = IsItemChecked(kCTSpread) ? 1 : 0;
  trapAmount = GetItemValue(kCTAmount, -1e9f, 1e9f);
  if (tool) tool->RunTrap(mode, trapAmount);
  // Runs with or without a tool, so Done leaves for the layout tool in both cases.
  ToLayoutTool();
}

bool CColorTrapPropBar::OnBarCommand(UINT id) {
  CColorTrapTool* tool = GetColorTrapTool();
  switch (id) {
    case kCTSpread:
    case kCTChoke:
      if (tool) tool->OnCommand(id, 0);
      return true;
    case kCTDone:
      Apply(nullptr, 1);
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

int CColorTrapPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (AreItemsBuilt()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
