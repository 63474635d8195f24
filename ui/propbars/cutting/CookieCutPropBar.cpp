// CCookieCutPropBar: the items of the cookie cutter's bar.
#include "ui/propbars/cutting/CookieCutPropBar.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "tools/cutting/CookieCutterTool.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Links the cookie cutter's bar to the running tool. A changed box is forwarded to the tool as a
// command, while the Remain Active box is read only when the tool is ended. Done can arrive
// through OnBarCommand or through Apply without a control, and both paths copy that box and then
// call EndTool.
CCookieCutPropBar* g_cookieBar = nullptr;

constexpr UINT kEnChange = 0x300;
constexpr int kTextOutline = 31078;

// The check box uses kCCRemainActive both as its item id and as its text id, so changing that
// constant also changes which label is looked up.
const PROPBARITEM kItems[] = {
    {kCCOffset, 0, kTextOutline, PBI_MEASURE | PBI_LABEL, 45, 0, 0.1f, 3, 0},
    {kCCRemainActive, 0, kCCRemainActive, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CCookieCutPropBar* GetCookieCutPropBar() { return g_cookieBar; }

CCookieCutPropBar::CCookieCutPropBar() {
  SetBarCommand(kCookieCutBarId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_cookieBar) g_cookieBar = this;
}

CCookieCutPropBar::~CCookieCutPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_cookieBar == this) g_cookieBar = nullptr;
}

int CCookieCutPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                     bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Cookie Cutter", autoApply, deferItems);
}

void CCookieCutPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddTextButton(kCCDone, "Done", 0, false);
}

int CCookieCutPropBar::GetToolCommand() { return kCookieCutBarId; }

void CCookieCutPropBar::ValuesToControls() { UpdateToolPropBar(); }

void CCookieCutPropBar::Apply(CWnd* control, int) {
  CCookieCutterTool* tool = GetCookieCutterTool();
  if (!tool || m_nUpdating) return;
  if (!control) {
    // Stored before EndTool, so the tool has the box's present state when it finishes.
    tool->remainActive = IsItemChecked(kCCRemainActive);
    tool->EndTool();
    return;
  }
  const int id = ::GetDlgCtrlID(control->GetSafeHwnd());
  // The code 0x300 in the high word marks this as an edit change; a plain click would carry 0
  // there.
  tool->OnCommand(MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(kEnChange)), 0);
}

bool CCookieCutPropBar::OnBarCommand(UINT id) {
  CCookieCutterTool* tool = GetCookieCutterTool();
  switch (id) {
    case kCCRemainActive:
      // The click is consumed without touching the tool, since Done reads the box later.
      return true;
    case kCCDone:
      if (tool) {
        tool->remainActive = IsItemChecked(kCCRemainActive);
        tool->EndTool();
      }
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

int CCookieCutPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
