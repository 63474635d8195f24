/*
 * Turns the two lines of the language file into shared language state: a current locale, a
 * language code held by the language resources object, and the path of the bundle to load. The two
 * table loaders and the translation file name read that code back, so a language has to be chosen
 * before they are called. An empty code and "en" both count as English and make the table loaders
 * return false.
 */
#include "services/resources/UserInterfaceLanguage.h"

#include <cstdlib>
#include <fstream>

#include "services/ApplicationFolders.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/LocaleHelpers.h"
#include "services/resources/ResStringTable.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/StringHelpers.h"
#include "platform/files/PlatformFiles.h"

namespace {

constexpr const char* kLanguageFile = "language.dat";
constexpr const char* kResStringFile = "rcstrings.tr";
constexpr std::size_t kMaxCodeLength = 199;

bool IsTranslatedLanguage() {
  const std::string& code = TheLanguageResources().LanguageCodeText();
  return !code.empty() && code != "en";
}

}  // namespace

// The match is exact, so "DE" or "de-AT" yields an empty name, which ChooseLanguageLibrary treats
// as built-in English.
std::string LanguageLibraryName(const std::string& code) {
  if (code == "de" || code == "es" || code == "fr" || code == "it" || code == "ru")
    return "lmres7-" + code;
  return std::string();
}

std::string ChooseLanguageLibrary(const std::string& folder) {
  CLanguageResources& language = TheLanguageResources();
  std::ifstream in(NativePath(GetDataFilePath(kLanguageFile)), std::ios::binary);
  if (!in) {
    ApplyLocale(kDefaultLocale, 1);
    return std::string();
  }
  std::string first;
  std::string second;
  // The stream is binary, so a carriage return before the line feed stays at the end of the text
  // read.
  std::getline(in, first);
  std::getline(in, second);
  if (first.size() > kMaxCodeLength) first.resize(kMaxCodeLength);
  std::string code = StrippedText(first);
  // strtoul answers 0 for a missing or non-numeric second line, and 0 selects the default locale:
  // "de" alone gives kDefaultLocale, "de" then "1031" gives 1031.
  auto lcid = static_cast<std::uint32_t>(std::strtoul(second.c_str(), nullptr, 10));
  SetCurrentLocale(lcid == 0 ? kDefaultLocale : lcid);
  // Cleared before the lookup, so that a code without a bundle does not leave the previous
  // language's code behind for the table loaders.
  language.SetLanguageCode(std::string());
  std::string library = LanguageLibraryName(code);
  if (library.empty()) {
    ApplyLocale(GetCurrentLocale(), 1);
    return std::string();
  }
  language.SetLanguageCode(code);
  return JoinPath(folder.c_str(), library.c_str());
}

bool LoadUserInterfaceLanguage(bool force) {
  CLanguageResources& language = TheLanguageResources();
  // Without force, a loaded bundle means the language file is not read again.
  if (!language.IsLoaded() || force) {
    std::string path = ChooseLanguageLibrary(ApplicationFolders::ProgramFolder());
    language.LoadModule(path.c_str(), true);
  }
  return language.IsLoaded();
}

bool SaveLanguageFile(const std::string& code, std::uint32_t lcid) {
  std::string text = code + "\n" + std::to_string(lcid);
  return PlatformWriteFileAtomically(NativePath(GetDataFilePath(kLanguageFile)), text.data(),
                                     text.size());
}

bool LoadResStringTable() {
  if (!IsTranslatedLanguage()) return false;
  return LoadResStringTableFrom(NativePath(GetDataFilePath(kResStringFile)),
                                TheLanguageResources().LanguageCodeText());
}

bool LoadTranslations() {
  if (!IsTranslatedLanguage()) return false;
  return LoadTranslationTableFrom(NativePath(GetDataFilePath(GetTranslationFileName().c_str())),
                                  TheLanguageResources().LanguageCodeText());
}

std::string GetTranslationFileName() {
  return "strings." + TheLanguageResources().LanguageCodeText();
}
