#include "services/resources/LanguageResources.h"

#include <vector>

#include "core/AppMessageBox.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Bundles once loaded are never released (see the class).
std::vector<std::shared_ptr<const CResourceModule>>& LoadedBundles() {
  static std::vector<std::shared_ptr<const CResourceModule>> bundles;
  return bundles;
}

// Tells the user that the chosen language could not be loaded.
void WarnLanguageModule(const std::string& path) {
  AppMessageBox(FormatTemp("Unable to load external language module: %s.\r\n\r\nDefaulting to "
                           "built-in English.",
                           path.c_str()),
                nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

CLanguageResources::CLanguageResources(const char* libraryPath, bool showErrors)
    : module_(CResourceModule::BuiltIn()) {
  if (libraryPath && *libraryPath) LoadModule(libraryPath, showErrors);
}

bool CLanguageResources::LoadModule(const char* path, bool showErrors) {
  if (!path || !*path) {
    module_ = CResourceModule::BuiltIn();
    return true;
  }
  libraryPath_ = path;
  std::shared_ptr<const CResourceModule> bundle = CResourceModule::OpenBundle(path);
  if (bundle) {
    LoadedBundles().push_back(bundle);
    library_ = bundle;
    module_ = bundle.get();
    return true;
  }
  if (GetLanguageCode() != "en" && showErrors) WarnLanguageModule(libraryPath_);
  module_ = CResourceModule::BuiltIn();
  return false;
}

bool CLanguageResources::IsLoaded() const {
  return library_ != nullptr && module_ == library_.get();
}

std::string CLanguageResources::GetLanguageCode() const { return code_.empty() ? "en" : code_; }

bool CLanguageResources::IsLanguage(const char* code) const { return code && code_ == code; }

const CResourceModule* CLanguageResources::GetResourceModule() const {
  return module_ ? module_ : CResourceModule::BuiltIn();
}

CLanguageResources& TheLanguageResources() {
  static CLanguageResources resources;
  return resources;
}

const CResourceModule* GetResModule() { return TheLanguageResources().GetResourceModule(); }

const char* GetLanguageCode() {
  static std::string code;
  code = TheLanguageResources().GetLanguageCode();
  return code.c_str();
}
