#include "bitmaps/DefaultColorModel.h"

#include "app/SettingsStore2.h"

int DefaultColorModel() {
  return CurrentSettingsStore->GetInt(nullptr, "Globals.DefaultColorModel", "1");
}
