/*
 * Connects the shadow tool with its property bar. Buttons call the tool directly, while a changed
 * box is reported to it as an edit-change command carrying the box's id. The tool is looked up
 * anew through GetShadowTool at each use and may be null. Its state decides which buttons are
 * enabled and checked, together with the tolerance and shift values in the boxes.
 */
#include "ui/propbars/shadow/ShadowPropBar.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/Window.h"
#include "tools/shadow/ShadowTool.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

// The first bar constructed, until its destructor clears it; a second bar does not take its place.
CShadowPropBar* g_shadowToolBar = nullptr;

// The Win32 edit-change notification code, used to build the commands sent to the tool.
constexpr UINT kEnChange = 0x300;
// Labels: "Modify", "OAT: ", "Hs: ", "Vs: ".
constexpr int kOutlineLabel = 6078;
constexpr int kToleranceLabel = 9109;
constexpr int kShiftXLabel = 9110;
constexpr int kShiftYLabel = 9111;
constexpr float kTolerance120 = 120.0f;

// Ends with a row of zeros because InitValues is given no count. The preview row uses one number
// both as its id and as its label.
const PROPBARITEM kItems[] = {
    {kShOutline, 0, kOutlineLabel, PBI_MEASURE | PBI_LABEL, 45, 0, 0, 0, 0},
    {kShOutlinePct, 0, 0, PBI_FLOAT, 45, 0, 0, 0, 0},
    {kShTolerance, 0, kToleranceLabel, PBI_FLOAT | PBI_LABEL, 35, 0, 0, 0, 0},
    {kShShiftX, 0, kShiftXLabel, PBI_MEASURE | PBI_LABEL, 55, 0, 0, 0, 0},
    {kShShiftY, 0, kShiftYLabel, PBI_MEASURE | PBI_LABEL, 55, 0, 0, 0, 0},
    {kShPerspPct, 0, 0, PBI_FLOAT | PBI_SPIN, 40, 0, 1, 0, 0},
    {kShPreview, 0, kShPreview, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CShadowPropBar* GetShadowPropBar() { return g_shadowToolBar; }

CShadowPropBar::CShadowPropBar() {
  SetBarCommand(kShadowBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_shadowToolBar) g_shadowToolBar = this;
}

CShadowPropBar::~CShadowPropBar() {
  // Left raised, so an Apply that arrives during destruction returns without reaching the tool.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_shadowToolBar == this) g_shadowToolBar = nullptr;
}

int CShadowPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                  bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Shadow", autoApply, deferItems);
}

// The hidden check box is created without WS_VISIBLE and with an empty rectangle. Its window
// handle is tested first, so a repeated call does not create it twice.
void CShadowPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  // The perspective's spinner steps by 1 between 0 (a point) and 100 (a
  // back as large as the face).
  if (CEditBox* perspective = GetItem(kShPerspPct)) perspective->SetLimits(0, 100);
  // "No Weld" is kept hidden, outside the row of items: the tool and the
  // apply read it, unchecked.
  if (!noWeld_.GetSafeHwnd())
    noWeld_.Create("Button", "No Weld", WS_CHILD | BS_AUTOCHECKBOX, RECT{0, 0, 0, 0}, GetSafeHwnd(),
                   kShNoWeld);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kShToleranceZero, "0", 0, false);
  AddTextButton(kShTolerance120, "120", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kShDropOn, "With Face", 0, false);
  AddTextButton(kShDropOff, "Face Cut Out", 0, false);
  AddTextButton(kShExtruded, "Extruded", 0, false);
  AddTextButton(kShPerspective, "Perspective", 0, false);
  AddTextButton(kShCast, "Cast", 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kShDone, "Done", 0, false);
}

int CShadowPropBar::GetToolCommand() { return static_cast<int>(kCmdShadowTool); }

void CShadowPropBar::ValuesToControls() {
  if (CShadowTool* tool = GetShadowTool()) tool->_UpdatePropBar(true);
}

// Without a control the whole shadow is processed, just as with Done. With one, the tool gets a
// command as if that box had been edited: for the horizontal shift the low word is kShShiftX and
// the high word 0x300. While the bar is updating neither happens, so values it writes itself do
// not come back as edits.
void CShadowPropBar::Apply(CWnd* control, int) {
  CShadowTool* tool = GetShadowTool();
  if (!tool || m_nUpdating) return;
  if (!control) {
    tool->Process(1);
    return;
  }
  const int id = ::GetDlgCtrlID(control->GetSafeHwnd());
  tool->OnCommand(MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(kEnChange)), 0);
}

// The bar's own commands count as handled even when there is no tool; the base sees only the
// others.
bool CShadowPropBar::OnBarCommand(UINT id) {
  CShadowTool* tool = GetShadowTool();
  switch (id) {
    case kShDropOn:
    case kShDropOff:
      // One setter serves both buttons: With Face passes true, Face Cut Out false.
      if (tool) tool->SetDropShadow(id == kShDropOn);
      return true;
    case kShExtruded:
      if (tool) tool->ToggleExtruded();
      return true;
    case kShPerspective:
      if (tool) tool->TogglePerspective();
      return true;
    case kShCast:
      if (tool) tool->ToggleCast();
      return true;
    case kShToleranceZero:
    case kShTolerance120:
      // The box is set before the tool is told, because the command below carries only the id and
      // the code, not the new value.
      ShowItemValue(kShTolerance, id == kShToleranceZero ? 0.0f : kTolerance120, 0, 0, 0, 0);
      if (tool)
        tool->OnCommand(MAKEWPARAM(static_cast<WORD>(kShTolerance), static_cast<WORD>(kEnChange)),
                        0);
      return true;
    case kShDone:
      if (tool) tool->Process(1);
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

void CShadowPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  CShadowTool* tool = GetShadowTool();
  switch (cmdUI->m_nID) {
    case kShDropOn:
      cmdUI->Enable(tool != nullptr);
      // With a tool exactly one of the two face buttons is checked; without one both are unchecked
      // and disabled.
      cmdUI->SetCheck(tool && tool->dropShadow ? 1 : 0);
      break;
    case kShDropOff:
      cmdUI->Enable(tool != nullptr);
      cmdUI->SetCheck(tool && !tool->dropShadow ? 1 : 0);
      break;
    case kShExtruded:
      cmdUI->Enable(tool != nullptr);
      cmdUI->SetCheck(tool && tool->extruded ? 1 : 0);
      break;
    case kShPerspective:
      // Perspective can be used only while the shadow is extruded, so switching that off disables
      // this button, whatever its check shows.
      cmdUI->Enable(tool && tool->extruded);
      cmdUI->SetCheck(tool && tool->perspective ? 1 : 0);
      break;
    case kShCast:
      cmdUI->Enable(tool != nullptr);
      cmdUI->SetCheck(tool && tool->cast ? 1 : 0);
      break;
    case kShToleranceZero:
      cmdUI->SetCheck(GetItemValue(kShTolerance, 0, 180) == 0 ? 1 : 0);
      break;
    case kShTolerance120:
      // Anything from 120 up to the limit of 180 shows this preset as checked; 90 leaves both
      // presets unchecked.
      cmdUI->SetCheck(GetItemValue(kShTolerance, 0, 180) >= kTolerance120 ? 1 : 0);
      break;
    case kShDone:
      // One shift other than 0 is enough, in either direction: 0 and -0.25 enable Done, 0 and 0 do
      // not. Without a tool the boxes are not read at all.
      cmdUI->Enable(tool && (GetItemValue(kShShiftX, -1e6f, 1e6f) != 0 ||
                             GetItemValue(kShShiftY, -1e6f, 1e6f) != 0));
      break;
    default:
      break;
  }
}

int CShadowPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  // A bar neither shown nor current ignores the change. The first parameter is not used, so every
  // kind of change is treated alike.
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
