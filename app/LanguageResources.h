// The program-wide object of the current user-interface language. Built-in
// English has an empty code; a loaded language has its two-letter code
// ("de", "fr" ...).
#pragma once

#include <string>

class CLanguageResources {
 public:
  // The language code, "en" when it is empty.
  std::string GetLanguageCode() const;
  void SetLanguageCode(const std::string& code);

  // True when the language code (as GetLanguageCode gives it) equals code.
  bool IsLanguage(const char* code) const;
  // Help exists only in English: true when the code is "en" or empty.
  bool IsHelpAvailable() const;

 private:
  std::string code_;
};

// The program's one language object.
CLanguageResources& TheLanguageResources();

// The language code of the current user-interface language, in a static
// buffer.
const char* GetLanguageCode();
