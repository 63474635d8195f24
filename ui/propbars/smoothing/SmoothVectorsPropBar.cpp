/*
 * Passes the user's edits to the running smooth vectors tool and shows that tool's options back in
 * the items. The options live in the tool, so the handlers fetch it anew and cope with there being
 * none. Check boxes recalculate at once, whether their click comes through OnWndMsg or
 * OnBarCommand. An edited value reaches the tool at once in Setting, but its preview waits for a
 * timer that watches how long the last edit has rested. While m_nUpdating is above zero the bar is
 * writing its own items, and Setting, Apply and the click handling in OnWndMsg stand still.
 */
#include "ui/propbars/smoothing/SmoothVectorsPropBar.h"

#include <memory>

#include "core/logs/Trace.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "tools/smoothing/SmoothVectorsTool.h"
#include "ui/toolbars/Notifier.h"

namespace {

CSmoothVectorsPropBar* g_smoothBar = nullptr;

constexpr UINT kEnChange = 0x300;
constexpr UINT_PTR kPreviewTimer = 1;
// The timer only polls, so a preview comes at the first tick after the delay has passed: with an
// edit at 0 ms and ticks at 200, 400, 600 and 800, it runs at about 800 ms, not at 700.
constexpr UINT kPreviewPeriod = 200;
// The property bars' update delay of the tools preferences.
constexpr DWORD kDefaultDelay = 700;

// InitValues gets no count, so the all-zero row closes the table. kSVAlternative and kSVMinLength
// have no row here, which is why OnCheckBox looks for the alternative's control before reading it.
const PROPBARITEM kItems[] = {
    {kSVShowOrigNodes, 0, 7462, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kSVCloseLoops, 0, 7536, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kSVReorderLoops, 0, 7538, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kSVLinesToArcs, 0, 7463, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kSVLinesToBeziers, 0, 7997, PBI_CHECK | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kSVLTATolerance, 0, 7467, PBI_FLOAT | PBI_LABEL, 40, 0, 1, 1, 0},
    {kSVMaxDev, 0, 7858, PBI_FLOAT | PBI_LABEL, 60, 0, 0.0005f, 10, 0},
    // "Smooth Factor: " (7213): the string 7212 is the Bezier hint of the
    // vector edit tool.
    {kSVSmoothTolerance, 0, 7213, PBI_FLOAT | PBI_LABEL, 40, 0, 1, 1, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

DWORD PreviewDelay() { return kDefaultDelay; }

}  // namespace

CSmoothVectorsPropBar* GetSmoothVectorsPropBar() { return g_smoothBar; }

std::unique_ptr<CPropBar> MakeSmoothVectorsPropBar() {
  return std::make_unique<CSmoothVectorsPropBar>();
}

CSmoothVectorsPropBar::CSmoothVectorsPropBar() {
  SetBarCommand(kSmoothVectorsBarId);
  GetPropbarNotifier().AddWindow(this);
  // The first bar built becomes the program's bar; a later one leaves it alone, and the destructor
  // clears the pointer only for the bar that holds it.
  if (!g_smoothBar) g_smoothBar = this;
}

CSmoothVectorsPropBar::~CSmoothVectorsPropBar() {
  // Raised and not lowered again, so Setting and Apply do nothing during the teardown.
  ++m_nUpdating;
  if (timer_ && m_hWnd) ::KillTimer(m_hWnd, timer_);
  GetPropbarNotifier().RemoveWindow(this);
  if (g_smoothBar == this) g_smoothBar = nullptr;
}

int CSmoothVectorsPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                         bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Smooth Vectors", autoApply, deferItems);
}

void CSmoothVectorsPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddDoneButton(true, kSVPreview, kSVPreview);
  AddTextButton(kSVDone, "Done", 0, false);
}

int CSmoothVectorsPropBar::GetToolCommand() { return kSmoothVectorsBarId; }

void CSmoothVectorsPropBar::SetCheck(int id, bool on) {
  // BM_SETCHECK sends no BN_CLICKED, so setting a box from code does not come back into
  // OnCheckBox.
  if (CWnd* control = FindItemControl(id))
    control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CSmoothVectorsPropBar::ValuesToControls() {
  CSmoothVectorsTool* tool = GetSmoothVectorsTool();
  if (!tool) return;
  ++m_nUpdating;
  ShowItemValue(kSVMinLength, tool->minLength, 0, -1e9f, 1e9f, 0);
  ShowItemValue(kSVSmoothTolerance, tool->smoothTolerance, 0, -1e9f, 1e9f, 0);
  SetCheck(kSVShowOrigNodes, tool->showOrigNodes != 0);
  SetCheck(kSVCloseLoops, tool->closeLoops != 0);
  if (CWnd* reorder = FindItemControl(kSVReorderLoops))
    reorder->EnableWindow(tool->closeLoops != 0);
  // With Close Loops off the box is shown clear and disabled, while the tool keeps its own
  // reorderLoops for the next time Close Loops is turned on.
  SetCheck(kSVReorderLoops, tool->closeLoops && tool->reorderLoops);
  SetCheck(kSVAlternative, tool->alternative != 0);
  // The two conversions exclude each other; lines to arcs wins.
  if (tool->linesToArcs) tool->linesToBeziers = 0;
  if (tool->linesToBeziers) tool->linesToArcs = 0;
  SetCheck(kSVLinesToArcs, tool->linesToArcs != 0);
  SetCheck(kSVLinesToBeziers, tool->linesToBeziers != 0);
  ShowItemValue(kSVLTATolerance, tool->ltaTolerance, 0, -1e9f, 1e9f, 0);
  ShowItemValue(kSVMaxDev, tool->maxDeviation, 0, -1e9f, 1e9f, 0);
  if (CWnd* smooth = FindItemControl(kSVSmoothTolerance))
    smooth->EnableWindow(tool->linesToBeziers == 0);
  if (CWnd* lta = FindItemControl(kSVLTATolerance)) lta->EnableWindow(tool->linesToArcs != 0);
  --m_nUpdating;
}

void CSmoothVectorsPropBar::OnInitialUpdate() {
  showOrigNodes_ =
      CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, "SVShowOrigNodes", "0") : 0;
  // The tool refreshes first, so the items are filled from its state after that run.
  if (CSmoothVectorsTool* tool = GetSmoothVectorsTool()) tool->RefreshPreview();
  ValuesToControls();
}

void CSmoothVectorsPropBar::OnCheckBox() {
  CSmoothVectorsTool* tool = GetSmoothVectorsTool();
  if (!tool) return;
  // The old state tells a click on Close Loops from a click on another box; it must be read before
  // the next line overwrites it.
  const int wasClose = tool->closeLoops;
  tool->closeLoops = IsItemChecked(kSVCloseLoops);
  if (FindItemControl(kSVAlternative)) tool->alternative = IsItemChecked(kSVAlternative);
  // The Reorder Loops box counts only if Close Loops was on before and after the click. Example:
  // closeLoops 0 and reorderLoops 1 show a clear box; when Close Loops is checked, reading that
  // box would store 0, so the box is set from the tool's 1 instead.
  if (tool->closeLoops && wasClose)
    tool->reorderLoops = IsItemChecked(kSVReorderLoops);
  else
    SetCheck(kSVReorderLoops, tool->reorderLoops != 0);
  tool->showOrigNodes = IsItemChecked(kSVShowOrigNodes);
  tool->linesToArcs = IsItemChecked(kSVLinesToArcs);
  tool->linesToBeziers = IsItemChecked(kSVLinesToBeziers);
  tool->Recalc(false, true);
  // Shows the options again, because one click can change which other items are enabled or
  // checked.
  ValuesToControls();
}

void CSmoothVectorsPropBar::Setting(CWnd* control) {
  if (m_nUpdating || !control) return;
  if (CSmoothVectorsTool* tool = GetSmoothVectorsTool())
    tool->OnItemChanged(::GetDlgCtrlID(control->GetSafeHwnd()), kEnChange);
  changeTick_ = GetTickCount();
  // 0 means that no change is waiting, and GetTickCount can return 0 when it wraps, so that one
  // value is moved to 1.
  if (changeTick_ == 0) changeTick_ = 1;
  // One timer serves a whole run of edits: later edits only move changeTick_ forward, which puts
  // the preview off.
  if (!timer_ && m_hWnd) timer_ = ::SetTimer(m_hWnd, kPreviewTimer, kPreviewPeriod, nullptr);
}

void CSmoothVectorsPropBar::OnTimer() {
  TraceMsg("CSmoothVectorsPropBar::OnTimer");
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x200 it
  // gives 0x300, or 768, which is above 700.
  if (changeTick_ && GetTickCount() - changeTick_ > PreviewDelay()) OnPreview();
}

void CSmoothVectorsPropBar::OnPreview() {
  // The waiting change and the timer are cleared before the tool runs, so the next edit starts a
  // fresh wait.
  changeTick_ = 0;
  if (timer_ && m_hWnd) ::KillTimer(m_hWnd, timer_);
  timer_ = 0;
  if (CSmoothVectorsTool* tool = GetSmoothVectorsTool()) tool->Process(2);
}

void CSmoothVectorsPropBar::Apply(CWnd* control, int) {
  CSmoothVectorsTool* tool = GetSmoothVectorsTool();
  if (!tool || m_nUpdating) return;
  // No control means the whole bar is applied; with a control it is an edit like any other and
  // takes the delayed path.
  if (!control) {
    tool->Process(1);
    return;
  }
  Setting(control);
}

bool CSmoothVectorsPropBar::OnBarCommand(UINT id) {
  CSmoothVectorsTool* tool = GetSmoothVectorsTool();
  switch (id) {
    case kSVShowOrigNodes:
    case kSVCloseLoops:
    case kSVReorderLoops:
    case kSVAlternative:
    case kSVLinesToArcs:
    case kSVLinesToBeziers:
      OnCheckBox();
      return true;
    case kSVPreview:
      if (tool) tool->OnCommand(kSVPreview, 0);
      return true;
    case kSVDone:
      if (tool) tool->Process(1);
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

bool CSmoothVectorsPropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_TIMER && wParam == kPreviewTimer) {
    OnTimer();
    if (result) *result = 0;
    return true;
  }
  // A click on one of the bar's check boxes.
  if (msg == WM_COMMAND && !m_nUpdating && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kSVShowOrigNodes:
      case kSVCloseLoops:
      case kSVReorderLoops:
      case kSVAlternative:
      case kSVLinesToArcs:
      case kSVLinesToBeziers:
        OnCheckBox();
        if (result) *result = 0;
        return true;
      default:
        break;
    }
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

int CSmoothVectorsPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
