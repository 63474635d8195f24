// Reading and writing profile files (INI files): "[section]" lines open
// sections, "key=value" lines give values; sections and keys are matched
// without regard to letter case, blanks around keys and values are dropped,
// and lines beginning with ";" are comments. The first match counts. Texts
// are the program's bytes as they stand (its Windows-1252 names), written
// and read back unchanged; lines end in CR LF on writing and in either form
// on reading.
#pragma once

#include <string>

// The value of the key, or the default when the file, the section or the
// key is missing; at most size - 1 characters are kept (size 0: all).
std::string GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    const char* file, std::size_t size = 0);
// The value read as a decimal integer (its leading digits, as atoi does),
// or the default when it is missing.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);

// Sets the key's value in the section, creating the file, the section (at
// the end) or the key (at the end of its section) as needed; a null value
// removes the key, a null key the whole section. Other lines, comments
// included, stay as they are. The file is replaced whole through a
// temporary file; false when it cannot be written. A value or key with a
// line break is refused (false), so one entry never becomes two.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);
