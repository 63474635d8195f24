/*
 * Asks the settings store on every call and keeps no copy here.
 */
#include "bitmaps/DefaultColorModel.h"

#include "services/settings/SettingsStore2.h"

int DefaultColorModel() {
  return CurrentSettingsStore->GetInt(nullptr, "Globals.DefaultColorModel", "1");
}
