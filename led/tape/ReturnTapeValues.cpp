// The return tape's lengths kept in the settings store.
#include "led/tape/ReturnTapeValues.h"

#include "services/settings/SettingsStore2.h"

namespace {

// Load and Store both walk rows of this type, reaching the float through the member pointer, so
// their keys cannot differ.
struct Key {
  const char* name;
  const char* defaultText;
  float ReturnTapeValues::*value;
};

// The default texts repeat the header's initialisers (.25 and 0.25f), so change both together.
constexpr Key kKeys[] = {
    {"m_nCLROffset", ".04", &ReturnTapeValues::offset},
    {"m_nCLRToolDiam", ".25", &ReturnTapeValues::toolDiameter},
    {"m_nCLRTapeWidth", "4", &ReturnTapeValues::tapeWidth},
    {"m_nCLRMatlWidth", "10", &ReturnTapeValues::materialWidth},
    {"m_nCLRGap", "1", &ReturnTapeValues::gap},
    {"m_nCLROverlap", ".5", &ReturnTapeValues::overlap},
};

}  // namespace

void ReturnTapeValues::Load() {
  // With no store the members keep their present values.
  if (!CurrentSettingsStore) return;
  for (const Key& key : kKeys) CurrentSettingsStore->GetFloat(&(this->*key.value), key.name, key.defaultText);
}

void ReturnTapeValues::Store(int sepAnywhere) const {
  if (!CurrentSettingsStore) return;
  for (const Key& key : kKeys) CurrentSettingsStore->SetFloat(key.name, this->*key.value);
  // No member holds this switch, so Load does not read it back.
  CurrentSettingsStore->SetInt("m_bSEPAnywhere", sepAnywhere);
}
