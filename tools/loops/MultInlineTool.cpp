// The multiple inline tool: its start and the two edits kept in step.
#include "tools/loops/MultInlineTool.h"

#include <string>

#include "core/FormatText.h"
#include "core/Units.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/WinMessages.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/loops/MultipleInlinePropBar.h"

namespace {

// Runs the multiple inline tool and keeps its length and percentage boxes telling the same step. A
// change notice from either box reaches OnCommand, which hands the value to SetAmount or
// SetPercent. These store the step as a length in the bar's m_Amount and rewrite the other box
// while m_Guard is set. Start registers the running tool in this pointer, and OnDestroy or the
// destructor takes it out again.
CMultInlineTool* g_multInlineTool = nullptr;

}  // namespace

CMultInlineTool* GetMultInlineTool() { return g_multInlineTool; }

CMultInlineTool::~CMultInlineTool() {
  // Compared first, so that a tool destroyed after a newer one has started leaves the newer one
  // registered.
  if (g_multInlineTool == this) g_multInlineTool = nullptr;
}

void CMultInlineTool::Start(CPartEditor* editor) {
  m_pEditor = editor;
  m_ToolId = m_Type = kMultInlineToolId;
  m_HelpTopic = "c/IDH_SPIRALINLINE";
  m_PropBarId = kMultInlinePropBarShowId;
  g_multInlineTool = this;
  CBaseGraphic* object = editor->GetCurrentObject();
  SetGraphic(object);
  m_pPart = editor->GetCurPart();
  if (object) {
    const FRECT b = object->GetRotatedBounds();
    // Measured once, here: the percentages keep referring to this height until Start runs again.
    // Without an object it stays 0.
    m_Height = b.top - b.bottom;
  }
  if (CMultipleInlinePropBar* bar = GetMultipleInlinePropBar()) {
    bar->SetTool(this, true);
    bar->SetPart(m_pPart, m_Height);
  }
}

void CMultInlineTool::OnToolCreated() {
  if (m_pEditor) m_pEditor->ActivatePropBar(kMultInlinePropBarShowId, 1, false);
  if (CMultipleInlinePropBar* bar = GetMultipleInlinePropBar()) bar->UpdateBar();
}

void CMultInlineTool::Cancel() { CEditTool::Cancel(); }

void CMultInlineTool::OnDestroy() {
  // The bar is let go only while it still points at this tool; another tool that has taken it over
  // keeps it.
  if (CMultipleInlinePropBar* bar = GetMultipleInlinePropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_multInlineTool == this) g_multInlineTool = nullptr;
  CEditTool::OnDestroy();
}

void CMultInlineTool::SetAmount(double amount) {
  CMultipleInlinePropBar* bar = GetMultipleInlinePropBar();
  if (!bar) return;
  bar->m_Amount = static_cast<float>(amount);
  // The amount is stored even at height 0, but no percentage is shown then, as it would divide by
  // zero. With height 2, an amount of 0.5 shows "25.00%".
  if (m_Height > 0 && bar->AreItemsBuilt()) {
    // Writing the box's text raises EN_CHANGE again, and OnCommand drops that notice while the
    // guard is set. Otherwise the two boxes would answer each other and overwrite what is being
    // typed.
    m_Guard = true;
    const std::string text = std::string(FormatTemp("%.2f", amount / m_Height * 100)) + "%";
    bar->SetItemWindowText(kMultInlinePercent, text.c_str());
    m_Guard = false;
  }
}

void CMultInlineTool::SetPercent(double percent) {
  CMultipleInlinePropBar* bar = GetMultipleInlinePropBar();
  if (!bar) return;
  // The reverse of SetAmount: 25 percent of height 2 stores 0.5. At height 0 the result is 0
  // whatever was typed.
  bar->m_Amount = static_cast<float>(m_Height * percent / 100);
  if (bar->AreItemsBuilt()) {
    m_Guard = true;
    bar->ShowItemValue(kMultInlineAmount, bar->m_Amount, 1, 0, 0, 0);
    m_Guard = false;
  }
}

namespace {
// The commands the tool's command slot takes, beside its switch: the
// property bar's boxes, on a change of their text.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CMultInlineTool::OnCommand",
     {kMultInlineAmount, kMultInlinePercent},
     &RunToolCommandHook<CMultInlineTool>});
}  // namespace

LRESULT CMultInlineTool::OnCommand(WPARAM id, LPARAM lParam) {
  const int item = LOWORD(id);
  // The low word is the control and the high word its notice. Other notices from the two boxes go
  // on to the base class.
  if ((item == kMultInlineAmount || item == kMultInlinePercent) && HIWORD(id) == EN_CHANGE) {
    if (m_Guard) return 0;
    CMultipleInlinePropBar* bar = GetMultipleInlinePropBar();
    if (!bar) return 0;
    // Text that is no number, in either box, is refused with the boxes'
    // number rule on the info bar; the last amount, and its percentage,
    // stay.
    if (CEditBox* box = bar->GetItem(item); box && !box->ValidateNumberText()) return 0;
    if (item == kMultInlineAmount) {
      SetAmount(bar->GetItemValue(kMultInlineAmount, 0, 0));
    } else {
      SetPercent(bar->GetPercentText());
    }
    return 0;
  }
  return CEditTool::OnCommand(id, lParam);
}

LRESULT MultInlineToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // Answering 0 refuses the tool; otherwise the answer is the new tool's pointer.
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CMultInlineTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CMultInlineTool>(tool, message, wParam, lParam);
}

void InstallMultInlineTool() { SetLayoutToolFactory(kCmdSpiralInline, &MultInlineToolProc); }
