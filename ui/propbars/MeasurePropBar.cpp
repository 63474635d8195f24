// CMeasurePropBar: the items and the switches of the measure tool's bar.
#include "ui/propbars/MeasurePropBar.h"

#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Window.h"
#include "platform/windows/WinMessages.h"
#include "tools/MeasureTool.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Set by the first bar constructed and cleared only when that same bar is destroyed; a second bar
// alive at the same time neither replaces it nor clears it.
CMeasurePropBar* g_measureBar = nullptr;

// InitValues is given no row count, so the row of zeros has to stay last. The three measured
// lengths are read-only; only the new length can be typed.
const PROPBARITEM kItems[] = {
    {kMeasureNewLength, 0, kMeasureNewLength, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kMeasureTotal, 0, kMeasureTotal, PBI_MEASURE | PBI_LABEL | PBI_READONLY, 0, 0, 0, 0, 0},
    {kMeasureHorizontal, 0, kMeasureHorizontal, PBI_MEASURE | PBI_LABEL | PBI_READONLY, 0, 0, 0,
     0, 0},
    {kMeasureVertical, 0, kMeasureVertical, PBI_MEASURE | PBI_LABEL | PBI_READONLY, 0, 0, 0, 0, 0},
    {kMeasureAutoSquare, 0, kMeasureAutoSquare, PBI_CHECK | PBI_LABEL, 90, 0, 0, 0, 0},
    {kMeasureSnapToPath, 0, kMeasureSnapToPath, PBI_CHECK | PBI_LABEL, 90, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CMeasurePropBar* GetMeasurePropBar() { return g_measureBar; }

CMeasurePropBar::CMeasurePropBar() {
  SetBarCommand(kMeasurePropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_measureBar) g_measureBar = this;
}

CMeasurePropBar::~CMeasurePropBar() {
  // Raised and not lowered again, since the bar is going away. The count marks writes that are no
  // user edits, as CFreehandLEDPropBar::OnEditChange reads it.
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_measureBar == this) g_measureBar = nullptr;
}

int CMeasurePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                   bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Measure", autoApply, deferItems);
}

void CMeasurePropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  // A new length is a length above zero.
  if (CEditBox* box = GetItem(kMeasureNewLength)) box->SetStyleFlags(box->GetStyleFlags() | EBF_NOZERO | EBF_NONEGATIVE);
  AddDoneButton(true, kMeasureDone, kMeasureDone);
}

int CMeasurePropBar::GetToolCommand() { return kMeasurePropBarShowId; }

// BM_SETCHECK sends no click notification, so setting a box from code does not come back through
// OnBarCommand and flip the tool's switch.
void CMeasurePropBar::SetCheck(int id, bool on) {
  if (CWnd* control = FindItemControl(id))
    control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CMeasurePropBar::EnableDone(bool enable) {
  if (CWnd* control = FindItemControl(kMeasureDone)) control->EnableWindow(enable);
}

void CMeasurePropBar::Apply(CWnd* control, int) {
  // Typing in the boxes waits for Done.
  if (control) return;
  // A null control stands for an explicit apply and takes the same path as the kMeasureDone
  // command.
  if (CMeasureTool* tool = GetMeasureTool()) tool->Process(1);
}

// The switches flip the tool's flag without reading the box, so box and flag must agree
// beforehand: with the flag false and the box ticked, a click clears the box but turns the flag
// on. The bar's own commands return true even when there is no tool, so they go no further.
bool CMeasurePropBar::OnBarCommand(UINT id) {
  CMeasureTool* tool = GetMeasureTool();
  switch (id) {
    case kMeasureDone:
      if (tool) tool->Process(1);
      return true;
    case kMeasureToLayoutTool:
      ToLayoutTool();
      return true;
    case kMeasurePersistent:
      if (tool) tool->m_Persistent = !tool->m_Persistent;
      return true;
    case kMeasureAutoSquare:
      if (tool) tool->m_AutoSquare = !tool->m_AutoSquare;
      return true;
    case kMeasureSnapToPath:
      if (tool) tool->m_SnapToPath = !tool->m_SnapToPath;
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

int CMeasurePropBar::OnSelChange(WPARAM, LPARAM graphic) {
  // A bar neither shown nor current ignores the new selection, and the message is answered with 0
  // either way.
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
