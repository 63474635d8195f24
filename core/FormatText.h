// Short formatted texts in rotating buffers, and translation of English
// message texts into the user-interface language.
#pragma once

#include <string>

// Formats printf-style into the next of ten 5000-byte buffers and returns it.
// The text is cut to 4999 characters and always terminated. It stays valid
// until ten further calls; callers that keep it copy it. The ring belongs to
// the user-interface thread.
const char* FormatTemp(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats printf-style into one static buffer of 512 bytes (at most 511
// characters); valid until the next call.
const char* FormatTemp511(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The translation of an English text in the current user-interface language,
// or the text itself when the table has no entry for it.
const char* TranslateText(const char* english);

// Adds the translations of a "strings.<code>" file to the table: "en:" lines
// give the English key, "<code>:" lines its translation, "cx:" lines are
// comments; lines are stripped of white space at both ends and empty
// translations are not stored. False when the file cannot be opened.
bool LoadTranslationTableFrom(const std::string& path, const std::string& languageCode);
