/*
 * Builds the "Outline Effect" property bar and keeps its boxes in step with the running outline
 * effect tool. The bar stores no effect values: ValuesToControls reads them from the tool's
 * COutlineEffect, and OnBarCommand hands clicks to the tool. Values can be shown only once the
 * window and its items exist. Without a running tool no values are written and the forwarded
 * clicks change nothing.
 */
#include "ui/propbars/OutlineEffectPropBar.h"

#include "tools/distort/DistortionTool.h"
#include "tools/distort/OutlineEffectTool.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/Notifier.h"

namespace {

COutlineEffectPropBar* g_outlineBar = nullptr;

constexpr int kSeparator = 12;

// The restrict box alone has neither a text id nor PBI_LABEL. As in other item tables, the row of
// zeros ends the list and must stay last.
const PROPBARITEM kItems[] = {
    {static_cast<int>(kOutlineAmountItem), 0, static_cast<int>(kOutlineAmountItem),
     PBI_MEASURE | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {static_cast<int>(kOutlinePercentItem), 0, static_cast<int>(kOutlinePercentItem),
     PBI_PERCENT | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {static_cast<int>(kOutline2AmountItem), 0, static_cast<int>(kOutline2AmountItem),
     PBI_MEASURE | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {static_cast<int>(kOutline2PercentItem), 0, static_cast<int>(kOutline2PercentItem),
     PBI_PERCENT | PBI_LABEL, 40, 0, 0.1f, 0, 0},
    {static_cast<int>(kOutlineLeaveOriginal), 0, static_cast<int>(kOutlineLeaveOriginal),
     PBI_CHECK | PBI_LABEL, 0, 0, 0, 0, 0},
    {static_cast<int>(kOutlineRestrict), 0, 0, PBI_CHECK, 0, 0, 0, 0, 0},
    {static_cast<int>(kOutlineCombine), 0, static_cast<int>(kOutlineCombine), PBI_CHECK | PBI_LABEL,
     0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

COutlineEffectPropBar* GetOutlineEffectPropBar() { return g_outlineBar; }

COutlineEffectPropBar::COutlineEffectPropBar() {
  SetBarCommand(kOutlineEffectPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_outlineBar) g_outlineBar = this;
}

COutlineEffectPropBar::~COutlineEffectPropBar() {
  GetPropbarNotifier().RemoveWindow(this);
  if (g_outlineBar == this) g_outlineBar = nullptr;
}

int COutlineEffectPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool,
                                         bool deferItems) {
  // The caller's name and auto-apply choice are dropped: this bar is made with auto-apply off
  // whatever the frame asks for.
  return CPropBar::CreatePropBar(frame, barId, "Outline Effect", false, deferItems);
}

void COutlineEffectPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kSeparator, 0, 0);
  AddTextButton(static_cast<int>(kOutlineRemove), "Remove", 0, false);
  AddSeparator(kSeparator, 0, 0);
  // This button carries the shared apply command, which OnBarCommand has no case for, so it
  // reaches the base class through the default branch.
  AddTextButton(kPropBarApplyCommand, "Done", 0, false);
}

void COutlineEffectPropBar::ValuesToControls() {
  COutlineEffectTool* tool = GetRunningOutlineEffectTool();
  if (!tool || !m_hWnd || !AreItemsBuilt()) return;
  // The count sits on the tool and covers each write below. The early return comes before it is
  // raised; a return added further down would have to lower it first, or the tool would stay
  // marked as updating.
  ++tool->m_UpdatingControls;
  COutlineEffect& outline = tool->Outline();
  ShowItemValue(static_cast<int>(kOutlineAmountItem), outline.m_nOutline, 0, 0, 0, 0);
  ShowItemValue(static_cast<int>(kOutlinePercentItem), outline.GetOutlinePct(), 0, 0, 0, 0);
  ShowItemValue(static_cast<int>(kOutline2AmountItem), outline.m_nOutline2, 0, 0, 0, 0);
  ShowItemValue(static_cast<int>(kOutline2PercentItem), outline.GetOutline2Pct(), 0, 0, 0, 0);
  SetItemCheck(static_cast<int>(kOutlineLeaveOriginal), outline.TestFlag(OUTLINE_LEAVE_ORIGINAL));
  SetItemCheck(static_cast<int>(kOutlineCombine), outline.TestFlag(OUTLINE_COMBINE));
  SetItemCheck(static_cast<int>(kOutlineRestrict), outline.TestFlag(OUTLINE_RESTRICT));
  --tool->m_UpdatingControls;
}

int COutlineEffectPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // The result of SetObject is the message's answer here, while a hidden bar that is not current
  // answers 0.
  return SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
}

bool COutlineEffectPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kOutlineLeaveOriginal:
    case kOutlineCombine:
    case kOutlineRemove:
      // The command id goes on unchanged, so the tool tells the three commands apart itself.
      if (COutlineEffectTool* tool = GetRunningOutlineEffectTool()) tool->OnCommand(id, 0);
      return true;
    case kOutlineRestrict:
      // Shown only: the flag stays as the effect has it.
      ValuesToControls();
      // Example: with OUTLINE_RESTRICT set, a click that unticks the box is followed by
      // SetItemCheck ticking it again.
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}
