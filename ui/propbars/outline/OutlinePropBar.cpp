/*
 * Connects the outline tool with its property bar. Option clicks and corner presets go to the
 * tool, which holds the values; FillFromTool and ValuesToControls bring them back into the
 * controls. The bar can exist without an outline tool, so each use of Tool() tests for null.
 * OnPreview draws only after RequestPreview has set its flag.
 */
#include "ui/propbars/outline/OutlinePropBar.h"

#include "editor/PartEditor.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/WinMessages.h"
#include "tools/outline/OutlineTool.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Set by the first bar constructed and cleared by that same bar's destructor; further bars do not
// replace it.
COutlinePropBar* g_outlineBar = nullptr;

constexpr int kSeparator = 12;
// Corner presets: every corner mitred, or corners turning more than 60
// degrees rounded.
constexpr float kOatMitre = 0;
// A corner of 120 degrees turns the line by 180 - 120 = 60 degrees. OnUpdateCommand uses the same
// value as the threshold for showing Round as checked.
constexpr float kOatRound = 120;

const PROPBARITEM kItems[] = {
    {kOTAmount, 0, 9141, PBI_MEASURE | PBI_LABEL, 55, 0, 0.1f, 0, 0},
    {kOTPercent, 0, 9142, PBI_PERCENT | PBI_LABEL, 55, 0, 0.1f, 0, 0},
    {kOTAmount2, 0, 9146, PBI_MEASURE | PBI_LABEL, 55, 0, 0.1f, 0, 0},
    {kOTPercent2, 0, 9143, PBI_PERCENT | PBI_LABEL, 55, 0, 0.1f, 0, 0},
    {kOTAngleTolerance, 0, 20007, PBI_FLOAT | PBI_LABEL, 40, 0, 1, 3, 0},
    {kOTLeaveOriginal, 0, 20010, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kOTOutlineOnly, 0, 0, PBI_CHECK, 0, 0, 0, 0, 0},
    {kOTCombine, 0, 20013, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kOTCombineGroup, 0, 7286, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kOTGroup, 0, 7221, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kOTPreview, 0, 7225, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kOTStrokePreview, 0, 9147, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {kOTNoCleanup, 0, 7199, PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Holds the ids of the PBI_CHECK rows of kItems. A check box added there needs its id here too, or
// its clicks go to the base and not to the tool.
bool IsOptionBox(int id) {
  switch (id) {
    case kOTLeaveOriginal:
    case kOTOutlineOnly:
    case kOTCombine:
    case kOTCombineGroup:
    case kOTGroup:
    case kOTPreview:
    case kOTStrokePreview:
    case kOTNoCleanup:
      return true;
    default:
      return false;
  }
}

}  // namespace

COutlinePropBar* GetOutlinePropBar() { return g_outlineBar; }

std::unique_ptr<CPropBar> MakeOutlinePropBar() { return std::make_unique<COutlinePropBar>(); }

COutlinePropBar::COutlinePropBar() {
  SetBarCommand(kOutlineBarCommand);
  GetPropbarNotifier().AddWindow(this);
  if (!g_outlineBar) g_outlineBar = this;
}

COutlinePropBar::~COutlinePropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  if (g_outlineBar == this) g_outlineBar = nullptr;
}

// Null when the bar has no tool as well as when its tool is of another type.
COutlineTool* COutlinePropBar::Tool() const { return dynamic_cast<COutlineTool*>(GetTool()); }

int COutlinePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool,
                                   bool deferItems) {
  // No auto-apply: applying ends the tool, and a box left for the view (a
  // press there drags the preview further) or stepped only changes the
  // amount and its preview. Done and Enter apply.
  return CPropBar::CreatePropBar(frame, barId, "Outline", false, deferItems);
}

void COutlinePropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(kOTPresetMitre, "Mitre", 0, false);
  AddTextButton(kOTPresetRound, "Round", 0, false);
  // Done carries the general apply command, which OnBarCommand does not handle itself but hands to
  // the base.
  AddTextButton(kPropBarApplyCommand, "Done", 0, false);
}

void COutlinePropBar::FillFromTool() {
  COutlineTool* tool = Tool();
  if (!tool) return;
  // Marks the tool as updating while the boxes are set. It is lowered before RebuildWorking and
  // UpdatePropBar, so those run outside this bracket.
  ++tool->updatingControls;
  tool->weldAdjust = 1;
  SetItemCheck(kOTLeaveOriginal, tool->leaveOriginal != 0);
  SetItemCheck(kOTOutlineOnly, tool->outlineOnly != 0);
  SetItemCheck(kOTCombine, tool->combineWithOriginal != 0);
  SetItemCheck(kOTCombineGroup, tool->combineGroup != 0);
  SetItemCheck(kOTGroup, tool->groupWithOriginal != 0);
  SetItemCheck(kOTPreview, tool->fullPreview != 0);
  SetItemCheck(kOTStrokePreview, tool->strokePreview != 0);
  // The stroke preview is available only for the plain outline kind without a second amount: an
  // amount2 of 0.5 greys the box.
  if (CWnd* box = FindItemControl(kOTStrokePreview))
    box->EnableWindow(tool->kind == kOutlineKindOutline && tool->amount2 == 0);
  // The tool's editor is tested for null first; otherwise a tool without an editor would match
  // when no font is being edited.
  const bool fontEditing =
      tool->GetEditor() && CPartEditor::GetFontEditingEditor() == tool->GetEditor();
  // Overrides the check set from leaveOriginal above, so it has to come after it.
  if (fontEditing) SetItemCheck(kOTLeaveOriginal, false);
  if (CWnd* box = FindItemControl(kOTLeaveOriginal)) box->EnableWindow(!fontEditing);
  --tool->updatingControls;
  tool->RebuildWorking();
  tool->UpdatePropBar();
}

void COutlinePropBar::ValuesToControls() {
  if (COutlineTool* tool = Tool()) tool->UpdatePropBar();
}

// The request is good for one call: it is cleared even when there is no tool to draw, so an old
// request cannot cause a later drawing.
void COutlinePropBar::OnPreview() {
  if (COutlineTool* tool = Tool(); tool && previewRequested_)
    tool->DrawOutline(false, nullptr, tool->fullPreview != 0);
  previewRequested_ = false;
}

int COutlinePropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (GetTool()) SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

bool COutlinePropBar::OnBarCommand(UINT id) {
  COutlineTool* tool = Tool();
  switch (static_cast<int>(id)) {
    case kOTPresetMitre:
    case kOTPresetRound:
      // The preset command counts as handled even without a tool; it is then simply without
      // effect.
      if (tool) tool->SetAngleTolerance(id == kOTPresetMitre ? kOatMitre : kOatRound);
      return true;
    default:
      if (IsOptionBox(static_cast<int>(id))) {
        if (tool) tool->OnCommand(id, 0);
        return true;
      }
      return CPropBar::OnBarCommand(id);
  }
}

// BN_CLICKED is 0, so the high word of wParam must be 0 for the tool to get the message; other
// notifications of the same boxes go to the base.
bool COutlinePropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A click on one of the option boxes goes to the tool.
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && IsOptionBox(LOWORD(wParam))) {
    if (COutlineTool* tool = Tool()) tool->OnCommand(LOWORD(wParam), 0);
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

void COutlinePropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  // The limits are far wider than the tolerances in use, so the comparisons below see the value as
  // entered.
  const float oat = GetItemValue(kOTAngleTolerance, -1e9f, 1e9f);
  switch (static_cast<int>(cmdUI->m_nID)) {
    case kPropBarApplyCommand:
      // Tests for not 0 rather than above 0, so a negative amount enables Done as well.
      cmdUI->Enable(GetItemValue(kOTAmount, -1e9f, 1e9f) != 0);
      break;
    case kOTPresetMitre:
      // Mitre is checked at exactly 0 and Round from 120 up: 90 checks neither, 150 checks Round.
      cmdUI->SetCheck(oat == 0 ? 1 : 0);
      break;
    case kOTPresetRound:
      cmdUI->SetCheck(oat >= kOatRound ? 1 : 0);
      break;
    default:
      break;
  }
}
