// CAssignPropBar: the prompt and the Apply button of the assign letters
// tool's bar.
#include "ui/propbars/loops/AssignPropBar.h"

#include "core/FormatText.h"
#include "tools/loops/AssignTool.h"
#include "ui/toolbars/Notifier.h"

namespace {

CAssignPropBar* g_assignBar = nullptr;

constexpr const char* kPrompt = "Type the letter for each letter graphic";

}  // namespace

CAssignPropBar* GetAssignPropBar() { return g_assignBar; }

CAssignPropBar::CAssignPropBar() {
  SetBarCommand(kAssignPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  if (!g_assignBar) g_assignBar = this;
}

CAssignPropBar::~CAssignPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  if (g_assignBar == this) g_assignBar = nullptr;
}

int CAssignPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                  bool deferItems) {
  return CPropBar::CreatePropBar(frame, barId, "Assign", autoApply, deferItems);
}

void CAssignPropBar::CreateItems() {
  AddLabel(TranslateText(kPrompt), 0, 0);
  AddDoneButton(true, kPropBarApplyCommand, kPropBarApplyCommand);
}

int CAssignPropBar::GetToolCommand() { return kAssignPropBarShowId; }

int CAssignPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  if (IsShownOrCurrent()) CPropBar::SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}
