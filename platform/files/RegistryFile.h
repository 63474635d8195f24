// The system registry of the program's family, kept as an INI-style file in
// the user's configuration folder ("Lumaform/registry.ini" under
// $XDG_CONFIG_HOME, else ~/.config). Each root key ("HKEY_CURRENT_USER",
// "HKEY_CLASSES_ROOT", ...) is a top-level group; key paths below it use "\"
// (or "/") between their parts. A value keeps its name, its registry type
// and its bytes; the empty name is the key's default value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RegistryFileValue {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

// The file the registry is kept in.
std::string RegistryFilePath();

// Reads a value; false when the key or the value is missing.
bool RegistryFileRead(const std::string& root, const std::string& keyPath, const std::string& name,
                      RegistryFileValue& value);
// Writes a value, creating its key and the keys above it; false when the
// file cannot be written.
bool RegistryFileWrite(const std::string& root, const std::string& keyPath, const std::string& name,
                       const RegistryFileValue& value);
// True when the key holds a value or a sub-key (the root itself always
// exists).
bool RegistryFileKeyExists(const std::string& root, const std::string& keyPath);
std::vector<std::string> RegistryFileSubKeys(const std::string& root, const std::string& keyPath);
// Deletes one value; false when the key or the value is missing or the file
// cannot be written.
bool RegistryFileDeleteValue(const std::string& root, const std::string& keyPath,
                             const std::string& name);
// Deletes a key that has no sub-keys left, with its values; false when it
// still has sub-keys, is a root, or the file cannot be written. A key
// without values or sub-keys is not kept in the file, so deleting it
// succeeds.
bool RegistryFileDeleteKey(const std::string& root, const std::string& keyPath);
