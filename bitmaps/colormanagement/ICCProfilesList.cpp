/*
 * Collects the profiles of the colour folders into one list and answers lookups by description
 * from it. A lookup fills the list first when it is empty; filling gathers the file paths, drops
 * excluded and unusable ones, reads the descriptions and then places the four standard profiles.
 * The entries live in one vector, so a pointer from Find holds only until the next Load2.
 */
#include "bitmaps/colormanagement/ICCProfilesList.h"

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "bitmaps/colormanagement/ColorManagement.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"

namespace {

// The files of the folder whose names end in the extension (letter case
// ignored), ordered by name.
std::vector<std::string> FilesWithExtension(const std::string& folder, const char* extension) {
  std::vector<std::string> paths;
  std::error_code error;
  // A folder that cannot be opened gives an end iterator and so no files, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = entry.path().filename().string();
    const std::size_t n = std::strlen(extension);
    if (name.size() > n && strcasecmp(name.c_str() + name.size() - n, extension) == 0)
      paths.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting fixes which of two files with the same description is
  // listed, as Load2 keeps the first.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

void Log(const std::string& text) { WriteStartupLog(text.c_str(), 0); }

}  // namespace

CICCProfilesList& CICCProfilesList::Get() {
  static CICCProfilesList list;
  return list;
}

int CICCProfilesList::Load2() {
  Log("Enter CICCProfilesList::Load2()");
  entries_.clear();
  std::vector<std::string> paths;
  for (const std::string& folder : GetColorDirectories())
    for (const char* extension : {".icm", ".icc"})
      for (std::string& path : FilesWithExtension(folder, extension)) paths.push_back(path);
  std::vector<std::string> excluded;
  ReadLinesToArray(excluded, GetDataFilePath("ExcludedProfiles.dat"));
  for (const std::string& path : paths) {
    Log(FormatTemp("CICCProfilesList::Load2() : Loading profile from filename '%s'", path.c_str()));
    const std::string name = FileNameOf(path);
    // Names are compared without their folder and with regard to letter case, so one line excludes
    // the file in every colour folder.
    if (std::find(excluded.begin(), excluded.end(), name) != excluded.end()) {
      Log(FormatTemp("CICCProfilesList::Load2() : skipping EXCLUDED profile from filename '%s'",
                     path.c_str()));
      continue;
    }
    ICCProfileEntry entry;
    entry.LoadFromFile(path.c_str());
    // Find is used here and not FindProfile, which would enter Load2 again while the list is still
    // empty.
    const bool add =
        !entry.Description.empty() && !Find(entry.Description.c_str()) && name != "BlackWhite.icc";
    Log(FormatTemp(add ? "CICCProfilesList::Load2() : Adding profile '%s' from filename '%s'"
                       : "CICCProfilesList::Load2() : NOT adding profile '%s' from filename '%s'",
                   entry.Description.c_str(), path.c_str()));
    // The entry is moved from, so the log line above has to come first.
    if (add) entries_.push_back(std::move(entry));
  }
  Log("CICCProfilesList::Load2() : adding standard profiles");
  const char* standard[] = {"Adobe RGB (1998)", "Apple RGB", "ColorMatch RGB", "sRGB IEC61966-2.1"};
  for (std::size_t position = 0; position < 4; ++position) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const ICCProfileEntry& e) {
      return e.Description == standard[position];
    });
    if (it == entries_.end()) continue;
    ICCProfileEntry entry = std::move(*it);
    entries_.erase(it);
    // The erase may leave the list shorter than the position: with sRGB as the sole entry,
    // position 3 becomes 0, the end of the now empty list.
    const std::size_t at = std::min(position, entries_.size());
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  }
  Log("Exit CICCProfilesList::Load2()");
  return static_cast<int>(entries_.size());
}

void CICCProfilesList::LoadIfEmpty() {
  if (entries_.empty()) Load2();
}

const ICCProfileEntry* CICCProfilesList::Find(const char* description) {
  if (!description) return nullptr;
  for (const ICCProfileEntry& entry : entries_)
    if (entry.Description == description) return &entry;
  return nullptr;
}

std::string CICCProfilesList::FindProfile(const char* description) {
  LoadIfEmpty();
  const ICCProfileEntry* entry = Find(description);
  return entry ? FileNameOf(entry->Path) : std::string();
}

std::string CICCProfilesList::FindProfilePath(const char* description) {
  // The result is built anew from the file name; the Path of the entry serves here only to supply
  // that name.
  const std::string file = FindProfile(description);
  return file.empty() ? std::string() : GetProfilePath(file.c_str());
}
