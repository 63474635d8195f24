// Reads and writes values of the registry below one root key and walks a
// key's values and sub-keys, calling a visitor for each. The registry is the
// platform's registry file (platform/files/RegistryFile.h).
#pragma once

#include <cstdint>
#include <string>

#include "services/settings/RegistryValue.h"

// The predefined root keys, with the values the program knows them by.
using HKEY = std::uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

// Flags of Enumerate.
constexpr int kRegistryVisitValues = 1;
constexpr int kRegistryVisitKeys = 2;

class CRegistry {
 public:
  explicit CRegistry(HKEY root) : root_(root) {}
  virtual ~CRegistry() = default;

  // Called for each value of a walked key: the key's path, the value's name,
  // the value and the depth (0 for the start key). Nonzero goes on; the base
  // answers 0, which ends the walk.
  virtual int VisitValue(const std::string& keyPath, const std::string& name,
                         const CRegistryValue& value, int depth);
  // Called for each sub-key before it is walked: its name and the depth of
  // the key that holds it. Nonzero goes on; the base answers 0.
  virtual int VisitKey(const std::string& name, int depth);

  // Reads a value of any type; false when the key or the value is missing.
  bool Read(const std::string& subKey, const std::string& name, CRegistryValue& value) const;
  // True when the value was read and is of a text type (1, 2 or 6).
  bool ReadString(const std::string& subKey, const std::string& name, std::string& text) const;
  // Writes a value, creating the sub-key when missing; an empty name is the
  // key's default value.
  bool Write(const std::string& subKey, const std::string& name, const CRegistryValue& value);
  // Writes the text as a type-1 value.
  bool WriteString(const std::string& subKey, const std::string& name, const std::string& text);

  HKEY Root() const { return root_; }

  // With a value name, deletes that value of the sub-key of parentKey;
  // without one (null), deletes the sub-key with all its sub-keys, deepest
  // first. Stops at the first failing step, traces which one failed and
  // answers false; what was deleted before it stays deleted.
  static bool DeleteKey(const std::string& subKey, const char* valueName, HKEY parentKey);

 private:
  HKEY root_;
};

// The name of a predefined root ("HKEY_CLASSES_ROOT" ...); empty for others.
std::string RegistryRootName(HKEY root);
