/*
 * Keeps one language code for the whole program, where an empty code counts as English.
 */
#include "app/LanguageResources.h"

std::string CLanguageResources::GetLanguageCode() const { return code_.empty() ? "en" : code_; }

void CLanguageResources::SetLanguageCode(const std::string& code) { code_ = code; }

bool CLanguageResources::IsLanguage(const char* code) const {
  return code && GetLanguageCode() == code;
}

bool CLanguageResources::IsHelpAvailable() const { return code_.empty() || code_ == "en"; }

CLanguageResources& TheLanguageResources() {
  static CLanguageResources resources;
  return resources;
}

const char* GetLanguageCode() {
  static std::string code;
  // The static copy keeps the returned pointer valid after the temporary is gone; the next call
  // overwrites it.
  code = TheLanguageResources().GetLanguageCode();
  return code.c_str();
}
