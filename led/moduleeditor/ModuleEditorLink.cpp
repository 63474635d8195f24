#include "led/moduleeditor/ModuleEditorLink.h"

#include "services/settings/SettingsStore2.h"

namespace {
ModuleEditorDialogs g_dialogs;
}  // namespace

std::string& LoggedInSupplierBrand() {
  static std::string brand;
  return brand;
}

std::string& RememberedDevPassword() {
  static std::string password;
  return password;
}

std::string GetPublishConfirmation() {
  if (!CurrentSettingsStore) return kPublishConfirmationDefault;
  return CurrentSettingsStore->GetString(kPublishConfirmationSetting, kPublishConfirmationDefault);
}

void SetModuleEditorDialogs(const ModuleEditorDialogs& dialogs) { g_dialogs = dialogs; }

const ModuleEditorDialogs& GetModuleEditorDialogs() { return g_dialogs; }
