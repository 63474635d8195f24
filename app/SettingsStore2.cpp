#include "app/SettingsStore2.h"

#include "app/SimpleSettingsStore.h"

namespace {

// Defined here, before the pointer that names it, so that the current store
// is the simple store from the first moment of the run.
CSimpleSettingsStore g_simpleStore;

}  // namespace

CSimpleSettingsStore& TheSimpleSettingsStore() { return g_simpleStore; }

CSettingsStore2* CurrentSettingsStore = &g_simpleStore;
int SimpleSettingsMode = 1;
CSettingsStore2* RegistrySettingsStore = nullptr;

bool SelectSettingsStore(int mode) {
  SimpleSettingsMode = mode;
  // The registry store comes with its own module; until it is there the
  // simple store stays current whatever the mode says.
  if (mode != 0 || !RegistrySettingsStore)
    CurrentSettingsStore = &g_simpleStore;
  else
    CurrentSettingsStore = RegistrySettingsStore;
  return CurrentSettingsStore->Load();
}

int UseSimpleSettings() {
  SelectSettingsStore(1);
  return SimpleSettingsMode;
}
