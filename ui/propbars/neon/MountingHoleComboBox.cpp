#include "ui/propbars/neon/MountingHoleComboBox.h"

#include "editor/PartEditor.h"
#include "editor/modes/MountingHoleMode.h"
#include "led/holes/MountingHole.h"

bool CMountingHoleComboBox::OnSelChange() {
  if (!startsPlacement) return false;
  const MountingHole* hole = GetSelectedHole();
  CPartEditor* editor = CPartEditor::GetCurrent();
  return hole && editor && StartMountingHoleMode(*editor, *hole) != nullptr;
}
