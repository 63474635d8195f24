/*
 * Gathers an editor's LED graphics, reads one clean-up setting and builds the message for letters
 * that no module fits, whose labels are expected ready-made from the caller.
 */
#include "led/LEDHelpers.h"

#include "core/FormatText.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "led/modules/LEDModule.h"
#include "services/settings/SettingsStore2.h"

// The count includes what the list held before the call: two entries already there and three LED
// graphics found give 5.
int CollectLEDGraphicsStrict(const CEditorLink& editor, std::vector<CGraphic*>& out) {
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position))
    if (graphic->IsLED()) out.push_back(graphic);
  return static_cast<int>(out.size());
}

bool UseNewBezierCleanupForLED() {
  // With no settings store the answer is the same as the stored setting's default of "1".
  if (!CurrentSettingsStore) return true;
  return CurrentSettingsStore->GetInt(nullptr, "Globals.UseNewBezierCleanupToolForLED", "1") != 0;
}

std::string LEDLetterLabel(const CGraphic* letter) {
  const char* name = CBaseGraphic::GetNameSafe(letter);
  return std::string("\"") + (name[0] ? name : "?") + "\"";
}

// Joins the first eight labels with commas and counts the rest: ten labels end in " and 2 more".
// An empty list takes the plural wording with no names in it.
std::string NoModuleFitsText(const std::vector<std::string>& labels, const CLEDModule* module,
                             NoModuleRetry retry) {
  constexpr std::size_t kShown = 8;
  std::string names;
  for (std::size_t i = 0; i < labels.size() && i < kShown; ++i)
    names += (i ? ", " : "") + labels[i];
  if (labels.size() > kShown)
    names += FormatTemp(TranslateText(" and %d more"), static_cast<int>(labels.size() - kShown));
  // Singular and plural are whole sentences, so each is translated as one text. Every variant must
  // keep two %s, letters first and module second, because the call at the end passes them in that
  // order.
  const bool one = labels.size() == 1;
  const char* format = nullptr;
  if (retry == NoModuleRetry::LEDChannel)
    format = one ? "No module fits inside the letter %s: its strokes are too narrow for the "
                   "module \"%s\". Choose a smaller module and use LED | LED Channel again."
                 : "No module fits inside the letters %s: their strokes are too narrow for the "
                   "module \"%s\". Choose a smaller module and use LED | LED Channel again.";
  else
    format = one ? "No module fits inside the letter %s: its strokes are too narrow for the "
                   "module \"%s\". Choose a smaller module and populate the letter again."
                 : "No module fits inside the letters %s: their strokes are too narrow for the "
                   "module \"%s\". Choose a smaller module and populate the letters again.";
  // A null module leaves the quoted module name empty.
  return FormatTemp(TranslateText(format), names.c_str(), module ? module->Module_Name : "");
}
