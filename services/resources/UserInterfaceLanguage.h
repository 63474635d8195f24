// The choice of the user-interface language: "language.dat" (the language
// code on its first line, the locale identifier on its second), the language
// bundle it selects, and the two translation tables of the data folder.
#pragma once

#include <cstdint>
#include <string>

// Chooses the language (ChooseLanguageLibrary with the program folder) and
// loads its bundle, warning when it cannot be loaded; nothing when a bundle
// is loaded already, unless forced. True when a language bundle is loaded.
bool LoadUserInterfaceLanguage(bool force);

// Reads "language.dat" from the data folder, where SaveLanguageFile writes
// it, records its locale and the language code, and returns the path of the
// code's bundle in the folder; empty for built-in English, whose locale is
// then applied at once. Codes with a bundle: "de", "es", "fr", "it", "ru".
std::string ChooseLanguageLibrary(const std::string& folder);

// The bundle name of a language code ("lmres7-de"); empty for a code without
// a bundle.
std::string LanguageLibraryName(const std::string& code);

// Writes "language.dat" to the data folder: the code, a line feed and the
// locale in decimal. False when the file cannot be written.
bool SaveLanguageFile(const std::string& code, std::uint32_t lcid);

// Fills the translated resource strings from "rcstrings.tr" of the data
// folder; only for a language other than English. True when it was read.
bool LoadResStringTable();
// Fills the translations of English texts from the translation file of the
// data folder; only for a language other than English. True when it was
// read.
bool LoadTranslations();
// "strings." followed by the language code ("strings." for English).
std::string GetTranslationFileName();
