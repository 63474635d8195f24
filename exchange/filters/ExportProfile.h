// Export profiles: named sets of layer names ("Cut", "Print", ...) that the
// export dialog selects in its layer list. They live in the profile section
// "ExportProfiles": "ProfileList" holds the names, each in braces, one entry
// per profile holds its layer names the same way, and
// "CurrentExportProfile" names the one in use. Reading splits a value at
// every brace and drops empty pieces, so stray braces give no empty names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

constexpr const char* kExportProfilesSection = "ExportProfiles";

// The pieces of a value between braces, empty ones dropped.
std::vector<std::string> SplitBraced(const std::string& value);
// The names each in braces, concatenated.
std::string JoinBraced(const std::vector<std::string>& names);

class CExportProfile {
 public:
  // Reads the section's entry of the name; a missing entry gives no layers.
  void Load(const char* section, const std::string& name);
  void Save(const char* section) const;
  // Traces the name and every layer name.
  void Dump() const;

  std::string name;
  std::vector<std::string> layerNames;
};

class CExportProfileArray {
 public:
  // Every profile of "ProfileList", each with its own entry.
  void Load();
  // "ProfileList" and every profile's entry.
  void Save() const;
  // The index of the profile of that name, or -1.
  int Find(const std::string& name) const;
  CExportProfile* Get(const std::string& name);
  std::string GetCurrentName() const;
  void SetCurrent(const std::string& name);
  // Reloads, lists the names in the combo box and selects the current one.
  void FillCombo(HWND combo);
  // Replaces the layers of the profile of that name, or appends a new
  // one; saves and makes it current.
  void AddOrUpdate(const std::string& name, const std::vector<std::string>& layerNames);
  // Removes the profile and saves; the current profile becomes the one now
  // at its place, or none when it was the last.
  void Remove(const std::string& name);
  void Clear();

  int GetCount() const { return static_cast<int>(profiles_.size()); }
  const CExportProfile& GetAt(int i) const { return *profiles_[static_cast<std::size_t>(i)]; }
  const std::vector<std::string>& GetNames() const { return names_; }

 private:
  std::vector<std::unique_ptr<CExportProfile>> profiles_;
  std::vector<std::string> names_;
};
