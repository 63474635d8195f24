#include "ui/propbars/neon/NeonTubeSizeComboBox.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/FormatText.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/actions/RegenLayoutAction.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "neon/NeonTubeEnds.h"
#include "neon/TubeSizeList.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/WinStyles.h"

namespace {

constexpr const char* kStepName = "Neon Tube Size";
constexpr DWORD kTubeSizeComboStyles =
    WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_HASSTRINGS;

// The graphic the box works on when none is attached: the one under the
// layout editor's editing tool.
CGraphic* EditToolGraphic() {
  if (!g_LayoutEditor) return nullptr;
  CBaseGraphic* graphic = g_LayoutEditor->GetToolGraphic();
  return graphic && CBaseGraphic::IsValidPtr(graphic) ? graphic->GetAsPart() : nullptr;
}

void ApplyToPart(CGraphic* part, unsigned size) {
  auto* action = new COVDeepAction(kStepName, part, false, 0, __LINE__, __FILE__);
  // Undo and redo give the tube the diameter they restore.
  action->SetRegenNeon(true);
  AddRegenLayoutAction(__LINE__, __FILE__);
  SetTubeDiameter(part, static_cast<float>(size));
  RegenNeonTubeAndInvalidate(part, 0);
  action->Commit();
}

}  // namespace

unsigned ParseTubeSizeText(const std::string& text) {
  return static_cast<unsigned>(std::atoi(text.c_str()));
}

bool ApplyTubeSize(unsigned size, CGraphic* target) {
  CPartEditor* editor = CPartEditor::GetCurrent();
  CBaseGraphic* group = !target && editor ? editor->GetCurGroup() : nullptr;
  if (!target && !group) return false;
  // One undo step, also for a single graphic: its layout regeneration and
  // its change go back together.
  StartActionGroup(kStepName, __LINE__, __FILE__);
  if (target) {
    ApplyToPart(target, size);
  } else {
    void* position = nullptr;
    while (CBaseGraphic* member = group->NextMember(position))
      if (CGraphic* part = member->GetAsPart()) ApplyToPart(part, size);
  }
  StopActionGroup(__LINE__, __FILE__);
  return true;
}

CNeonTubeSizeComboBox::CNeonTubeSizeComboBox() {
  if (!GetTubeSizeList().IsSet()) GetTubeSizeList().Load();
}

DWORD CNeonTubeSizeComboBox::PreCreateStyle(DWORD style) const {
  return (style & ~DWORD{0x3}) | kTubeSizeComboStyles;
}

void CNeonTubeSizeComboBox::OnCreated() {
  SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), true);
  FillList();
}

int CNeonTubeSizeComboBox::FillList() {
  ResetContent();
  const std::vector<unsigned>& sizes = GetTubeSizeList().Sizes();
  for (unsigned size : sizes) AddString(FormatTemp("%d mm", static_cast<int>(size)));
  return static_cast<int>(sizes.size());
}

int CNeonTubeSizeComboBox::ShowCurrentSize() {
  CGraphic* graphic = EditToolGraphic();
  if (graphic)
    SetWindowText(FormatTemp("%d mm", static_cast<int>(GetTubeDiameter(graphic))));
  else
    SetWindowText("");
  return 0;
}

std::string CNeonTubeSizeComboBox::ChosenText(bool picked) const {
  // The list keeps its last pick while the user types over it, so the
  // field's own text stands for what was typed.
  const int at = GetCurSel();
  const std::string typed = GetWindowText();
  if (at >= 0 && (picked || typed.empty())) return GetLBText(at);
  return typed;
}

void CNeonTubeSizeComboBox::ApplySize(bool picked) {
  const unsigned size = ParseTubeSizeText(ChosenText(picked));
  GetTubeSizeList().Add(size);
  CGraphic* target = graphic_ ? graphic_ : EditToolGraphic();
  // The field leaving the focus with a listed size in it selects that item
  // as a pick would: a pick of the size the tube has already is no change.
  if (picked && target && static_cast<unsigned>(GetTubeDiameter(target)) == size &&
      GetTubeDiameter(target) == static_cast<float>(size))
    return;
  ApplyTubeSize(size, target);
}
