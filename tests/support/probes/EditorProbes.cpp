// Functions of the editor code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "editor/CommandStates.h"
#include "editor/PartEditor.h"

bool CCommandStates::IsChecked(UINT id) const {
  const State* s = Find(id);
  return s && s->checked.value_or(false);
}

void CPartEditor::SetSignBlankSettings(const CGraphic* graphic, const SignBlankSettings& settings) {
  if (graphic) signBlankSettings_[graphic] = settings;
}
