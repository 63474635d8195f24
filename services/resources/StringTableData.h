// The built-in English string table, generated at build time from
// resources/strings/*.txt. Entries are sorted by id.
#pragma once

struct BuiltInString {
  unsigned id;
  const char* text;  // UTF-8
};

const BuiltInString* BuiltInStrings();
unsigned BuiltInStringCount();
