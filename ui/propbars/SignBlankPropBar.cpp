// CSignBlankPropBar: its items, showing a blank's values and applying
// them.
#include "ui/propbars/SignBlankPropBar.h"

#include <cstdio>
#include <string>

#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/WinMessages.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

CSignBlankPropBar* g_signBlankBar = nullptr;

const PROPBARITEM kItems[] = {
    {kSbName, 0, kSbName, PBI_TEXT | PBI_LABEL, 140, 99, 0, 0, 0},
    {kSbHeight, 0, kSbHeight, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kSbWidth, 0, kSbWidth, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kSbInline, 0, kSbInline, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kSbEdge, 0, kSbEdge, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kSbSecondInline, 0, kSbSecondInline, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kSbSecondEdge, 0, kSbSecondEdge, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kSbToggle, 0, kSbToggle, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0, 0, 0},
    {kSbPlot, 0, kSbPlot, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kSbAutoApply, 0, kSbAutoApply, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {kPropBarApplyCommand, 0, kPropBarApplyCommand, PBI_BUTTON | PBI_LABEL | PBI_SEPARATOR, 0, 0, 0,
     0, 0},
    {kPropBarHelpCommand, 0, kPropBarHelpCommand, PBI_BUTTON | PBI_LABEL, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The numeric boxes that UpdateBar enables and disables together; the name box holds text and is
// handled beside them.
constexpr int kValueIds[] = {kSbHeight, kSbWidth,        kSbInline,
                             kSbEdge,   kSbSecondInline, kSbSecondEdge};
// The shares in the record's order and their items.
constexpr int kShareIds[4] = {kSbInline, kSbSecondInline, kSbEdge, kSbSecondEdge};

// A null graphic counts as no blank, so callers need no test of their own.
bool IsBlank(const CGraphic* g) { return g && (g->Flags3 & PF3_SIGNBLANK); }

// The height before scaling, which is the unit of the stored shares. With a base of 10, a scale of
// 2 and a share of 0.1, the height box shows 20 while the share's box shows 1.
float BaseHeight(const CGraphic* g) { return g->Actual.top - g->Actual.bottom; }

}  // namespace

CSignBlankPropBar::CSignBlankPropBar() {
  SetBarCommand(kSignBlankPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  // Both registrations hold a plain pointer to this bar, so the destructor has to take back each
  // of them.
  GetPostEditNotifier().AddWindow(this);
  if (!g_signBlankBar) g_signBlankBar = this;
}

CSignBlankPropBar::~CSignBlankPropBar() {
  // Auto-apply goes off and the updating counter goes up before anything is torn down, so that a
  // box losing its focus meanwhile does not change the blank.
  m_bAutoApply = 0;
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetPostEditNotifier().RemoveWindow(this);
  if (g_signBlankBar == this) g_signBlankBar = nullptr;
}

int CSignBlankPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                     bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Sign Blank", autoApply, deferItems);
}

void CSignBlankPropBar::CreateItems() {
  InitValues(kItems, 0, 0, nullptr);
  SetFirstFocusItem(GetItem(kSbHeight));
}

void CSignBlankPropBar::OnInitialUpdate() {
  if (!blank_) SetObject(GetObject(), false);
  CPropBar::OnInitialUpdate();
}

// Each use of the blank goes through here, because the graphic may have been deleted since it was
// selected. A dead pointer is cleared before its flags are read. A live part without the sign
// blank flag stays stored but is reported as null, so the boxes are emptied for it.
CGraphic* CSignBlankPropBar::ValidBlank() {
  if (blank_ && !CGraphic::IsValidGraphic(blank_)) blank_ = nullptr;
  return IsBlank(blank_) ? blank_ : nullptr;
}

// Returns 1 when another part was taken over and 0 otherwise. Null, an invalid graphic or one that
// is not a part leaves the previous blank in place, so dropping it needs ClearSelection or a
// notice of kind 1.
int CSignBlankPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  if (graphic && graphic == blank_) {
    if (refresh) UpdateBar();
    return 0;
  }
  if (!graphic || !CBaseGraphic::IsValid(graphic) || !graphic->GetAsPart()) return 0;
  blank_ = graphic->GetAsPart();
  if (refresh) UpdateBar();
  return 1;
}

void CSignBlankPropBar::UpdateBar() {
  if (!m_hWnd || !AreItemsBuilt()) return;
  // Raised while the boxes are written, so that the texts set here are not taken as typing. The
  // early return for a missing blank has to lower it too.
  ++m_nUpdating;
  CGraphic* g = ValidBlank();
  for (int id : kValueIds)
    if (CWnd* box = FindItemControl(id)) box->EnableWindow(g != nullptr);
  if (CWnd* box = FindItemControl(kSbName)) box->EnableWindow(g != nullptr);
  if (!g) {
    ResetItemTexts(0);
    SetItemWindowText(kSbName, "");
    --m_nUpdating;
    return;
  }
  SetItemWindowText(kSbName, g->Name);
  const float base = BaseHeight(g);
  ShowItemValue(kSbHeight, base * g->scale, 1, 0, 0, 0);
  // The width carries the extra horizontal factor: 30 units at a scale of 2 and an xScale of 0.5
  // show as 30, while a height of 10 shows as 20.
  ShowItemValue(kSbWidth, (g->Actual.right - g->Actual.left) * g->scale * g->xScale, 1, 0, 0, 0);
  for (int i = 0; i < 4; ++i) ShowItemValue(kShareIds[i], g->SignBlank.Shares[i] * base, 1, 0, 0, 0);
  --m_nUpdating;
}

LRESULT CSignBlankPropBar::OnEditKillFocus(WPARAM ignored, CWnd* control) {
  if (!ValidBlank()) return 0;
  return CPropBar::OnEditKillFocus(ignored, control);
}

void CSignBlankPropBar::Apply(CWnd* control, int) {
  // No control gives the id 0, which matches neither size box, so the blank is not scaled and just
  // the name and the shares are taken over.
  ApplyItem(control ? control->GetDlgCtrlID() : 0);
}

void CSignBlankPropBar::ApplyItem(int changedId) {
  CGraphic* g = ValidBlank();
  if (!g) return;
  // Created before the first change and committed after the last one, so that name, size and
  // shares fall into one undo step.
  auto* action = new COVDeepAction("Sign Blank Change", g, false, 0, __LINE__, __FILE__);
  g->Update(0, 0);
  if (CWnd* box = FindItemControl(kSbName)) {
    const std::string name = box->GetWindowText();
    // An emptied name box keeps the old name.
    if (!name.empty()) g->SetName(name.c_str());
  }
  const float oldHeight = g->GetHeight();
  const float oldWidth = g->GetWidth();
  // Taken before scaling, to work out the size that was not typed. A blank 40 wide and 20 high
  // gives 2, so a typed height of 30 shows a width of 60. A height of 0 gives 0, which the width
  // branch tests before it divides.
  const float ratio = oldHeight != 0 ? oldWidth / oldHeight : 0;
  if (changedId == kSbHeight) {
    const float h = GetItemValue(kSbHeight, 0, 0);
    if (h != 0) {
      // The centre is read before the scaling and restored after it, since scaling may shift it.
      const FPOINT centre = g->GetCenter(true);
      g->ScaleToHeight(h);
      g->MoveCenterTo(centre);
      ShowItemValue(kSbWidth, ratio * h, 1, 0, 0, 0);
    }
  } else if (changedId == kSbWidth) {
    const float w = GetItemValue(kSbWidth, 0, 0);
    if (w != 0) {
      const FPOINT centre = g->GetCenter(true);
      g->ScaleToWidth(w);
      g->MoveCenterTo(centre);
      if (ratio != 0) ShowItemValue(kSbHeight, w / ratio, 1, 0, 0, 0);
    }
  }
  const float base = BaseHeight(g);
  // All four shares are stored whichever box changed. This reverses UpdateBar: an amount of 1.5 on
  // a base of 10 is kept as 0.15. A base of 0 is skipped because of the division.
  if (base != 0)
    for (int i = 0; i < 4; ++i) g->SignBlank.Shares[i] = GetItemValue(kShareIds[i], 0, 0) / base;
  action->Commit();
  auto* editor = dynamic_cast<CPartEditor*>(g->Editor);
  // A graphic without a part editor of its own falls back to the current one; there may be none at
  // all, hence the next test.
  if (!editor) editor = CPartEditor::GetCurrent();
  if (editor) editor->OnGraphicsChanged(0);
  g->Update(0, 0);
}

void CSignBlankPropBar::TogglePlot() {
  // Flips just the flag, outside any action; the button's check follows when OnUpdateCommand next
  // reads it.
  if (CGraphic* g = ValidBlank()) g->Flags3 ^= PF3_PLOTSIGNBLANK;
}

int CSignBlankPropBar::OnSelChange(WPARAM kind, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // Kind 1 has to drop the blank here, because SetObject ignores a null graphic and would keep the
  // old one.
  if (kind == 1) blank_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

int CSignBlankPropBar::OnObjectModified(int kind, CBaseGraphic* graphic) {
  OnSelChange(static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(graphic));
  // This part also runs when the bar is hidden and OnSelChange returned at once: a blank that is
  // still stored gets its bounds recalculated and is flagged for regeneration.
  if (CGraphic* g = ValidBlank()) {
    g->Update(0, 0);
    CGraphic::RecalcBoundsKeepPlace(g);
    g->FlagRegen(0, 0, 0, 0);
    g->Update(0, 0);
  }
  return 0;
}

bool CSignBlankPropBar::OnBarCommand(UINT id) {
  switch (id) {
    case kSbAutoApply:
      m_bAutoApply = m_bAutoApply ? 0 : 1;
      return true;
    case kSbPlot:
      TogglePlot();
      return true;
    case kSbToggle:
      // The command is posted, so the work window handles it after this handler has returned.
      // Without an editor or a work window nothing happens, yet the command still counts as
      // handled.
      if (CLayoutEditor* editor = Editor())
        if (HWND work = editor->GetWorkWindow()) ::PostMessage(work, WM_COMMAND, kSbToggle, 0);
      return true;
    case kPropBarApplyCommand:
      OnApply();
      return true;
    default:
      return CPropBar::OnBarCommand(id);
  }
}

void CSignBlankPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  if (cmdUI->m_nID == static_cast<UINT>(kSbAutoApply)) cmdUI->SetCheck(m_bAutoApply ? 1 : 0);
  if (cmdUI->m_nID == static_cast<UINT>(kSbPlot)) {
    CGraphic* g = ValidBlank();
    cmdUI->Enable(g != nullptr);
    cmdUI->SetCheck(g && (g->Flags3 & PF3_PLOTSIGNBLANK) ? 1 : 0);
  }
}

