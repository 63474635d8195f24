/*
 * Fills and edits the preset list. LoadList reads the binary file and turns to ImportTextFile only
 * when that leaves the list empty; the import hands the whole text to ParseMountingHoleText, which
 * shows no messages itself but returns the holes and the rejected lines for the caller to add and
 * report. Names are compared in their stored, shortened form.
 */
#include "led/holes/CustomMountingHoles.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// The most characters of a name the text file gives.
constexpr std::size_t kMaxTextName = 199;
// The most bad lines one message lists.
constexpr std::size_t kMaxNamedLines = 10;

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A size in inches that fills the whole text (blanks around it allowed).
bool ReadSize(const std::string& text, float& size) {
  // strtof must stop exactly at the end of the trimmed text, so "0.25 in" fails. An overflowing
  // number becomes infinite and is refused by isfinite.
  const std::string t = Trim(text);
  if (t.empty()) return false;
  char* end = nullptr;
  size = std::strtof(t.c_str(), &end);
  return end == t.c_str() + t.size() && std::isfinite(size) && size > 0;
}

// Version 1: the name runs up to the first digit or ".", the size follows.
bool ReadEntryV1(const std::string& line, std::string& name, float& size) {
  // A version 1 name cannot hold a digit: "No 8 0.25" splits into "No " and "8 0.25", which
  // ReadSize refuses. An entry that starts with its size has no name and fails too.
  const std::size_t at = line.find_first_of("0123456789.");
  if (at == 0 || at == std::string::npos) return false;
  name = line.substr(0, at);
  return ReadSize(line.substr(at), size);
}

// Version 2 and up: "{name} size".
bool ReadEntryV2(const std::string& line, std::string& name, float& size) {
  const std::string t = Trim(line);
  if (t.size() < 3 || t[0] != '{') return false;
  // The first "}" ends the name, so digits are allowed in it: "{No 8} 0.25" gives "No 8" and 0.25.
  // Position 1 means empty braces.
  const std::size_t close = t.find('}');
  if (close == std::string::npos || close == 1) return false;
  name = t.substr(1, close - 1);
  return ReadSize(t.substr(close + 1), size);
}

}  // namespace

MountingHoleImport ParseMountingHoleText(const std::string& text) {
  MountingHoleImport result;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  std::size_t next = 0;
  int version = 1;
  // A text that is not empty has at least one line, so lines[0] exists. A "V" without a number
  // gives version 0.
  if (!text.empty() && text[0] == 'V') version = std::atoi(lines[next++].c_str() + 1);
  // Skips blank lines, which therefore do not use up the count. Afterwards next is the 1-based
  // number of the line returned, as badLines needs it.
  auto nextLine = [&](std::string& line) {
    while (next < lines.size()) {
      line = lines[next++];
      if (!Trim(line).empty()) return true;
    }
    return false;
  };
  std::string line;
  if (!nextLine(line)) return result;
  char* end = nullptr;
  const long count = std::strtol(line.c_str(), &end, 10);
  // The count must stand alone on its line; otherwise that line is reported and no entry is read.
  if (end == line.c_str() || !Trim(end).empty()) {
    result.badLines.emplace_back(static_cast<int>(next), line);
    return result;
  }
  TraceMsg("Reading %ld count mounting holes", count);
  // The count is only an upper limit: a text with fewer entries ends the loop early, and a
  // negative count reads none.
  for (long i = 0; i < count && nextLine(line); ++i) {
    // The version is tested per entry, so a bad version with a count of 0 is not reported.
    if (version < 1) {
      result.invalidVersion = true;
      break;
    }
    std::string name;
    float size = 0;
    const bool ok = version == 1 ? ReadEntryV1(line, name, size) : ReadEntryV2(line, name, size);
    if (!ok) {
      result.badLines.emplace_back(static_cast<int>(next), line);
      continue;
    }
    if (name.size() > kMaxTextName) name.resize(kMaxTextName);
    TraceMsg("Mounting Hole: %s %f", name.c_str(), size);
    // The MountingHole constructor shortens the trimmed name further, to its 20-byte field.
    result.holes.emplace_back(size, Trim(name));
  }
  return result;
}

CCustomMountingHoles& GetCustomMountingHoles() {
  static CCustomMountingHoles list;
  return list;
}

void CCustomMountingHoles::LoadList() {
  SetFileName(GetDataFilePath(kMountingHolesFile));
  std::error_code error;
  const bool exists = std::filesystem::exists(FileName(), error);
  const bool loaded = Load();
  // A file of another tag, or one that does not hold exactly its records,
  // is damaged: what it held whole is kept, else the built-in presets are
  // read. The list is reloaded at every fill of a preset box, so the user
  // hears of it once a run.
  const auto size = exists ? std::filesystem::file_size(FileName(), error) : 0;
  // The tag and count take 6 bytes, so three presets need exactly 6 + 3 * 24 = 78. A list with
  // unsaved changes may rightly differ from its file and is not judged.
  const bool damaged = exists && !IsDirty() && (!loaded || size != 6 + kMountingHoleSize * Count());
  static bool reported = false;
  if (damaged && !reported) {
    reported = true;
    AppMessageBox(FormatTemp("%s is damaged; %s", kMountingHolesFile,
                             Count() > 0 ? "the presets it held whole are kept."
                                         : "the built-in presets are used."),
                  nullptr, MB_OK | MB_ICONWARNING);
  }
  // Without a text file the list stays empty, and the next LoadList tries the import again.
  if (Count() > 0) return;
  ImportTextFile();
  Save();
}

void CCustomMountingHoles::ImportTextFile(const char* path) {
  std::ifstream in(path ? path : GetDataFilePath(kMountingHolesTextFile), std::ios::binary);
  // Tested before Clear, so that a file that does not open leaves the present list as it was.
  if (!in) return;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Clear();
  const MountingHoleImport found = ParseMountingHoleText(text);
  for (const MountingHole& hole : found.holes) Add(hole);
  if (found.invalidVersion) AppMessageBox("Invalid mounting hole file format", nullptr, MB_OK);
  if (found.badLines.empty()) return;
  std::string message = FormatTemp("These lines of %s are no mounting holes and were skipped:",
                                   kMountingHolesTextFile);
  // With 12 bad lines, ten are named and the closing line says 2 more.
  for (std::size_t i = 0; i < found.badLines.size() && i < kMaxNamedLines; ++i)
    message.append(
        FormatTemp("\nLine %d: %.60s", found.badLines[i].first, found.badLines[i].second.c_str()));
  if (found.badLines.size() > kMaxNamedLines)
    message.append(
        FormatTemp("\n... and %d more", static_cast<int>(found.badLines.size() - kMaxNamedLines)));
  AppMessageBox(message.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

// Both names are already cut to 19 bytes, so two longer names that agree that far count as the
// same preset. With duplicates in the list, the first one is changed.
int CCustomMountingHoles::AddOrReplace(const MountingHole& hole) {
  const std::string name = hole.GetName();
  for (std::size_t i = 0; i < Count(); ++i) {
    if ((*this)[i].GetName() != name) continue;
    (*this)[i].size = hole.size;
    // The size was written straight into the element, so the change has to be marked separately.
    MarkChanged();
    return static_cast<int>(i);
  }
  Add(hole);
  return GetCount() - 1;
}

bool CCustomMountingHoles::RemoveByName(const std::string& name) {
  for (std::size_t i = 0; i < Count(); ++i) {
    if ((*this)[i].GetName() != name) continue;
    // Returning at once keeps the loop from going on over shifted indexes; a second preset of the
    // same name stays.
    RemoveAt(i);
    return true;
  }
  return false;
}
