// CCustomMountingHoles: the program's list of mounting-hole presets, kept
// in "MOUNTING.DAT" of the data folder (tag 601, a signed 32-bit count,
// then 24 bytes per MountingHole; written only while it holds a preset)
// and first filled from the text file "MNTHOLES.DAT":
//
//   [V<version>]        optional; without it the version is 1
//   <count>
//   <entry>             count times; version 1 "<name><size>" (the name
//                       ends at the first digit or "."), version 2 and up
//                       "{<name>} <size>"; sizes in inches
//
// Names are trimmed and cut to 19 characters. A line that is not an entry
// of its version is skipped and named in one message after the import; a
// version below 1 stops the import with "Invalid mounting hole file
// format", keeping the entries read so far. One list exists for the whole
// run (GetCustomMountingHoles), shared by the hole combos and the preset
// dialog. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "led/holes/MountingHole.h"
#include "services/FixedPersistentArray.h"

constexpr std::uint16_t kMountingHolesTag = 601;
constexpr const char* kMountingHolesFile = "MOUNTING.DAT";
constexpr const char* kMountingHolesTextFile = "MNTHOLES.DAT";

// What a text import found: the presets in file order and the lines it
// skipped (1-based line numbers with their text).
struct MountingHoleImport {
  std::vector<MountingHole> holes;
  std::vector<std::pair<int, std::string>> badLines;
  bool invalidVersion = false;
};

// Parses the text of a "MNTHOLES.DAT" file. Reading stops after the count
// of entries, at the end of the text, or at a version below 1.
MountingHoleImport ParseMountingHoleText(const std::string& text);

class CCustomMountingHoles : public FixedPersistentArray<MountingHole, kMountingHolesTag> {
 public:
  // Sets the file to "MOUNTING.DAT" of the data folder and loads it; a
  // list then empty is filled from "MNTHOLES.DAT" and saved, so that the
  // binary file exists from then on.
  void LoadList();
  // Empties the list and reads the text file (path, or "MNTHOLES.DAT" of
  // the data folder); a file that does not open changes nothing and
  // reports nothing. Bad lines are named in one message box.
  void ImportTextFile(const char* path = nullptr);
  int GetCount() const { return static_cast<int>(Count()); }
  // Appends the preset, or gives the preset of that name (exact,
  // case-sensitive comparison) the new size. The preset's index.
  int AddOrReplace(const MountingHole& hole);
  // Removes the preset of that name; false when there is none.
  bool RemoveByName(const std::string& name);
};

CCustomMountingHoles& GetCustomMountingHoles();
