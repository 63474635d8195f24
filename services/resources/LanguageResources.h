// The user-interface language of the run: the language module that every
// resource is loaded from and the language's two-letter code.
#pragma once

#include <memory>
#include <string>

#include "services/resources/ResourceModule.h"

class CLanguageResources {
 public:
  // No module: empty path and code, the program's own resources. With a
  // path, loads it as LoadModule does.
  explicit CLanguageResources(const char* libraryPath = nullptr, bool showErrors = false);

  // An empty path selects the program's own resources (true). Otherwise the
  // bundle at the path is loaded and becomes the resource module (true); when
  // it cannot be loaded the program's own resources stay in use, a warning is
  // given when asked (not for English), and the answer is false.
  bool LoadModule(const char* path, bool showErrors);
  // A language module is loaded and in use.
  bool IsLoaded() const;

  // The language code, "en" when none is set.
  std::string GetLanguageCode() const;
  // The code as held: empty for built-in English.
  const std::string& LanguageCodeText() const { return code_; }
  void SetLanguageCode(const std::string& code) { code_ = code; }
  // The current code equals the given one.
  bool IsLanguage(const char* code) const;
  // Help exists only in English.
  bool IsHelpAvailable() const { return code_.empty() || code_ == "en"; }

  // The module resources come from: the language module, else the
  // program's own.
  const CResourceModule* GetResourceModule() const;
  // The bundle that was loaded or tried.
  const std::string& LibraryPath() const { return libraryPath_; }

 private:
  std::string libraryPath_;
  std::string code_;
  // A loaded bundle stays loaded for the rest of the run, as texts handed
  // out from it may still be in use.
  std::shared_ptr<const CResourceModule> library_;
  const CResourceModule* module_;
};

// The program's language object.
CLanguageResources& TheLanguageResources();
// The resource module of the program's language object; every resource load
// of the program goes through it.
const CResourceModule* GetResModule();

// The language code of the current user-interface language ("en" for
// built-in English), in a static buffer valid until the next call.
const char* GetLanguageCode();
