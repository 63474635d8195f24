// The part editor's side of the layout tool: nudging the current object
// with the arrow keys and handling a click.
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/modes/DirectEditOp.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"

namespace {

bool KeyHeld(int key) { return (GetKeyState(key) & 0xE000) != 0; }

}  // namespace

void CPartEditor::Nudge(UINT key) {
  CBaseGraphic* graphic = GetCurrentObject();
  if (!graphic) return;
  const bool shift = KeyHeld(VK_SHIFT);
  const bool control = KeyHeld(VK_CONTROL);
  float dy = key == static_cast<UINT>(VK_UP) ? 1.0f : key == static_cast<UINT>(VK_DOWN) ? -1.0f : 0;
  float dx = key == static_cast<UINT>(VK_RIGHT)  ? 1.0f
             : key == static_cast<UINT>(VK_LEFT) ? -1.0f
                                                 : 0;
  if (shift) {
    dx *= 5;
    dy *= 5;
  } else if (control) {
    dx /= 5;
    dy /= 5;
  }
  auto* action = new CVGAction("Nudge", graphic, true, true);
  const bool byPixels =
      !CurrentSettingsStore || CurrentSettingsStore->GetInt(nullptr, "Globals.NudgeByPixels", "1");
  const float amount = CurrentSettingsStore
                           ? CurrentSettingsStore->GetFloat(nullptr, "Globals.NudgeAmt", "5")
                           : 5.0f;
  const float step = byPixels ? amount * WindowToRealLength(1.0f)
                              : static_cast<float>(DisplayUnitsToInches(amount));
  dx *= step;
  dy *= step;
  DrawSelectionHandles(graphic, this, 0, true);
  graphic->InvalidateBounds(this, nullptr);
  graphic->Translate(dx, dy, 0);
  graphic->InvalidateBounds(this, nullptr);
  graphic->OnMoveGraphic(0, 0);
  DrawSelectionHandles(graphic, this, 0, true);
  action->Commit();
}

int CPartEditor::LeftButtonDown(CEditTool* tool, WPARAM flags, LPARAM lParam) {
  TraceMsg("CPartEditor::LeftButtonDown");
  if (GetGraphicCount() == 0 && GetGroupCount() == 0) return 1;
  const int x = static_cast<SHORT>(LOWORD(lParam));
  const int y = static_cast<SHORT>(HIWORD(lParam));
  CBaseGraphic* current = GetCurrentObject();
  if (current) {
    if (((current->Type & EO_TEXTLINE) || current->IsParaText(0)) &&
        TextHandleHitTest(x, y, flags, true))
      return 0;
    if (TransformHandleHitTest(x, y, flags, true)) return 0;
    if (m_pDirEditOp) m_pDirEditOp = EndDirectEditOp(m_pDirEditOp);
    TraceMsg("Deselecting currently selected '%s'", current->Name);
    DrawSelectionHandles(current, this, 0, true);
  }
  (void)tool;
  return SelectAtPoint(flags, lParam, current, false, nullptr) ? 0 : 1;
}

bool CPartEditor::TransformHandleHitTest(int, int, WPARAM, bool) { return false; }
bool CPartEditor::TextHandleHitTest(int, int, WPARAM, bool) { return false; }
