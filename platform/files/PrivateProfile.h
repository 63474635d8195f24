// Reading profile files (INI files): "[section]" lines open sections,
// "key=value" lines give values; sections and keys are matched without
// regard to letter case, blanks around keys and values are dropped, and
// lines beginning with ";" are comments. The first match counts.
#pragma once

#include <string>

// The value of the key, or the default when the file, the section or the
// key is missing; at most size - 1 characters are kept (size 0: all).
std::string GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    const char* file, std::size_t size = 0);
// The value read as a decimal integer (its leading digits, as atoi does),
// or the default when it is missing.
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);
