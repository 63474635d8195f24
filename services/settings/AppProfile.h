// The application's profile operations. Sections and entries are kept in
// the current settings store under the key "<section> - <entry>". While the
// registry store is current they are kept in the registry instead, under
// the application's branch, one value per entry in the key
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>. The entry
// "Globals.KestrovaPath" (any letter case) is always written to the
// registry branch: it tells the family's other programs where this one
// lives.
#pragma once

#include <string>

// The registry key ("Orvanta" until set) and the profile name ("Lumaform 7"
// until set) of the application's branch.
void SetAppRegistryBranch(const std::string& registryKey, const std::string& profileName);
// "Software\<registry key>\<profile name>".
std::string AppRegistryBranch();

// The composed store key "<section> - <entry>".
std::string ProfileKey(const char* section, const char* entry);

// GetIntDefault of the composed key; the default when section or entry is
// null.
int AppGetProfileInt(const char* section, const char* entry, int defaultValue);
// SetInt of the composed key; true (nothing happens when section or entry
// is null).
bool AppWriteProfileInt(const char* section, const char* entry, int value);
// GetString of the composed key; the default when section or entry is null.
std::string AppGetProfileString(const char* section, const char* entry, const char* defaultText);
// SetString of the composed key, or the registry write for
// "Globals.KestrovaPath"; true unless that registry write fails (nothing
// happens when section or entry is null).
bool AppWriteProfileString(const char* section, const char* entry, const char* value);
