// CMultipleInlinePropBar: the items and the settings of the multiple
// inline bar.
#include "ui/propbars/loops/MultipleInlinePropBar.h"

#include <cstdlib>
#include <string>

#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"
#include "tools/loops/MultInlineTool.h"
#include "tools/loops/MultipleInline.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/Notifier.h"

namespace {

CMultipleInlinePropBar* g_multInlineBar = nullptr;

const PROPBARITEM kItems[] = {
    {kMultInlineAmount, 0, kMultInlineAmount, PBI_MEASURE | PBI_LABEL, 0, 0, 0, 0, 0},
    {kMultInlinePercent, 0, kMultInlinePercent, PBI_TEXT | PBI_LABEL, 60, 12, 0, 0, 0},
    {kMultInlineUseHalf, 0, kMultInlineUseHalf, PBI_CHECK | PBI_LABEL, 70, 0, 0, 0, 0},
    {kMultInlineInsideOut, 0, kMultInlineInsideOut, PBI_CHECK | PBI_LABEL, 70, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CMultipleInlinePropBar* GetMultipleInlinePropBar() { return g_multInlineBar; }

CMultipleInlinePropBar::CMultipleInlinePropBar() {
  SetBarCommand(kMultInlinePropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_multInlineBar) g_multInlineBar = this;
}

CMultipleInlinePropBar::~CMultipleInlinePropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_multInlineBar == this) g_multInlineBar = nullptr;
}

int CMultipleInlinePropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                          bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Multiple Inline", autoApply, deferItems);
}

void CMultipleInlinePropBar::CreateItems() {
  if (CurrentSettingsStore) {
    m_Amount = CurrentSettingsStore->GetFloat(nullptr, "m_nMIInline", "1");
    m_bUseHalf = CurrentSettingsStore->GetIntDefault("m_bMIUseHalf", 0);
    m_bInsideOut = CurrentSettingsStore->GetIntDefault("m_bMIInsideOut", 0);
  }
  InitValues(kItems, 0, 0, nullptr);
  AddDoneButton(true, kMultInlineDone, kMultInlineDone);
}

int CMultipleInlinePropBar::GetToolCommand() { return kMultInlinePropBarShowId; }

void CMultipleInlinePropBar::OnInitialUpdate() {
  if (CPartEditor* editor = CPartEditor::GetCurrent()) {
    CBaseGraphic* object = editor->GetCurrentObject();
    m_pPartShown = object ? object->GetAsPart() : nullptr;
    if (object) {
      const FRECT b = object->GetRotatedBounds();
      m_Height = b.top - b.bottom;
    }
  }
  CPropBar::OnInitialUpdate();
}

void CMultipleInlinePropBar::SetPart(CGraphic* part, double height) {
  m_pPartShown = part;
  m_Height = height;
  UpdateBar();
}

void CMultipleInlinePropBar::UpdateBar() {
  if (!AreItemsBuilt()) return;
  ++m_nUpdating;
  ShowItemValue(kMultInlineAmount, m_Amount, 1, 0, 0, 0);
  if (m_Height > 0) {
    const std::string text = std::to_string(m_Amount / m_Height * 100).substr(0, 6) + "%";
    SetItemWindowText(kMultInlinePercent, text.c_str());
  }
  if (CWnd* c = FindItemControl(kMultInlineUseHalf))
    c->SendMessage(BM_SETCHECK, m_bUseHalf ? BST_CHECKED : BST_UNCHECKED, 0);
  if (CWnd* c = FindItemControl(kMultInlineInsideOut))
    c->SendMessage(BM_SETCHECK, m_bInsideOut ? BST_CHECKED : BST_UNCHECKED, 0);
  --m_nUpdating;
}

double CMultipleInlinePropBar::GetPercentText() const {
  CWnd* c = FindItemControl(kMultInlinePercent);
  if (!c) return 0;
  const std::string text = c->GetWindowText();
  return std::strtod(text.c_str(), nullptr);
}

int CMultipleInlinePropBar::RunInlines() {
  CPartEditor* editor = CPartEditor::GetCurrent();
  if (CMultInlineTool* tool = GetMultInlineTool(); tool && tool->GetEditor())
    editor = tool->GetEditor();
  if (!editor) return 0;
  if (AreItemsBuilt()) {
    m_bUseHalf = IsItemChecked(kMultInlineUseHalf) ? 1 : 0;
    m_bInsideOut = IsItemChecked(kMultInlineInsideOut) ? 1 : 0;
    if (const float typed = GetItemValue(kMultInlineAmount, 0, 0); typed > 0) m_Amount = typed;
  }
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetFloat("m_nMIInline", m_Amount);
    CurrentSettingsStore->SetInt("m_bMIUseHalf", m_bUseHalf);
    CurrentSettingsStore->SetInt("m_bMIInsideOut", m_bInsideOut);
  }
  return MultipleInline(*editor, m_Amount, m_bUseHalf != 0, m_bInsideOut != 0);
}

void CMultipleInlinePropBar::Apply(CWnd* control, int reason) {
  // Typing waits for Done; Done itself passes the box that still has the
  // keyboard (reason 1), whose amount is run.
  if (control && reason != 1) return;
  if (!m_pPartShown && !GetMultInlineTool()) return;
  // A word left in the percent box runs nothing: its number rule is shown
  // again and the bar stays, as for a word in the amount box.
  if (CEditBox* percent = GetItem(kMultInlinePercent); percent && !percent->ValidateNumberText())
    return;
  RunInlines();
  ToLayoutTool();
}

bool CMultipleInlinePropBar::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND && !m_nUpdating && LOWORD(wParam) == kMultInlineDone) {
    Apply(nullptr, 1);
    if (result) *result = 0;
    return true;
  }
  return CPropBar::OnWndMsg(msg, wParam, lParam, result);
}

int CMultipleInlinePropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
