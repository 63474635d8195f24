#include "editor/modes/MountingHoleMode.h"

#include "editor/PartEditor.h"
#include "editor/modes/Placer.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/holes/MountingHole.h"

std::intptr_t MountingHoleModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                   WPARAM wParam, LPARAM lParam) {
  if (message == kModeName) return reinterpret_cast<std::intptr_t>("Mounting Holes");
  return PlacerModeProc(mode, editor, message, wParam, lParam);
}

CEditorMode* StartMountingHoleMode(CPartEditor& editor, const MountingHole& hole) {
  if (!(hole.size > 0)) return nullptr;
  // One hole for every start, re-made each time: the placer keeps a pointer
  // to it while the mode runs. It lives to the end of the program (never
  // destroyed, so that no exit order can reach it after what it uses).
  static CGraphic* const shared = new CGraphic();
  static bool made = false;
  // A running placement lets go of the hole before it is made again.
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  CGraphic& graphic = *shared;
  if (made) graphic.Delete();
  made = true;
  graphic.Create(nullptr, nullptr, false);
  graphic.SetName(hole.GetName().c_str());
  graphic.AddCircleLoop(0, 0, hole.size / 2);
  graphic.CalcBoundsFromVectors();
  graphic.RecalcBoundsAndOrigin(0, 0, nullptr);
  graphic.Flags3 |= PF3_CENTERORG | PF3_FIXEDSIZE;
  graphic.Type |= EO_PART;
  editor.m_pMode =
      CreateMode(&MountingHoleModeProc, &editor, 0, reinterpret_cast<LPARAM>(&graphic));
  return editor.m_pMode;
}
