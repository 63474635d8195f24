#include "led/LEDHelpers.h"

#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "services/settings/SettingsStore2.h"

int CollectLEDGraphicsStrict(const CEditorLink& editor, std::vector<CGraphic*>& out) {
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position))
    if (graphic->IsLED()) out.push_back(graphic);
  return static_cast<int>(out.size());
}

bool UseNewBezierCleanupForLED() {
  if (!CurrentSettingsStore) return true;
  return CurrentSettingsStore->GetInt(nullptr, "Globals.UseNewBezierCleanupToolForLED", "1") != 0;
}
