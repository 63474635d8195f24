#include "editor/modes/MountingHoleMode.h"

#include "editor/PartEditor.h"
#include "editor/modes/Placer.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/holes/MountingHole.h"

namespace {

// The hole every start re-creates: the placer keeps a pointer to it while
// the mode runs. It lives to the end of the program (never destroyed, so
// that no exit order can reach it after what it uses is gone).
CGraphic& SharedHole(bool& made) {
  static CGraphic* const hole = new CGraphic();
  static bool once = false;
  made = once;
  once = true;
  return *hole;
}

}  // namespace

std::intptr_t MountingHoleModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                   WPARAM wParam, LPARAM lParam) {
  if (message == kModeName) return reinterpret_cast<std::intptr_t>("Mounting Holes");
  return PlacerModeProc(mode, editor, message, wParam, lParam);
}

CEditorMode* StartMountingHoleMode(CPartEditor& editor, const MountingHole& hole) {
  if (!(hole.size > 0)) return nullptr;
  bool made = false;
  CGraphic& graphic = SharedHole(made);
  if (made) graphic.Delete();
  graphic.Create(nullptr, nullptr, false);
  graphic.SetName(hole.GetName().c_str());
  graphic.AddCircleLoop(0, 0, hole.size / 2);
  graphic.CalcBoundsFromVectors();
  graphic.RecalcBoundsAndOrigin(0, 0, nullptr);
  graphic.Flags3 |= PF3_CENTERORG | PF3_FIXEDSIZE;
  graphic.Type |= EO_PART;
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  editor.m_pMode =
      CreateMode(&MountingHoleModeProc, &editor, 0, reinterpret_cast<LPARAM>(&graphic));
  return editor.m_pMode;
}
