// CIconGroups: the icon groups of the current toolbox configuration, the
// binary file "<data folder>/Icons/<configuration>.grp", little-endian:
//
//   version (32 bits, written 3), record count (32 bits), then per record
//   the command (32 bits), its flags (32 bits, versions 2 and 3 only) and
//   its group text, ";"-separated names, zero-terminated in a field of 200
//   bytes (50 in versions 1 and 2; bytes after the terminator ignored).
//
// A file too short for its header reads as version 1 with no records; a
// file of another version, and records cut short, give no more records.
// The list loads on first use and again at every selection of a
// configuration (Load); a missing file gives an empty list. One program-
// wide list (TheIconGroups). User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ui/toolbox/MenuCommands.h"

class CIconGroups : public CMenuCommands {
 public:
  static constexpr std::uint32_t kFileVersion = 3;
  static constexpr std::size_t kGroupField = 200;
  static constexpr std::size_t kOldGroupField = 50;

  // Loads the current configuration's file first when not loaded yet.
  std::string GetGroupText(unsigned id) override;
  std::string GetGroupName(unsigned id) override;

  // The current configuration's file into the list (emptied first, also
  // when the file cannot be read); false when it cannot be read.
  bool Load();
  bool Load(const std::string& path);
  // The list into the current configuration's file (or the path); false
  // when it cannot be written.
  bool Save();
  bool Save(const std::string& path) const;
  // Sets the command's group text, or adds a record for it.
  void SetGroup(unsigned id, const std::string& group);
  // SetGroup, after an empty list has taken its defaults (FillDefaults).
  void Update(unsigned id, const std::string& group);
  // The groups of the current configuration's icons (each icon with a
  // group text a record) into an empty list.
  void FillDefaults();
  // Every group name that is the old name (also as one of a record's
  // ";"-separated names) becomes the new name; each renamed record's new
  // text is a line of the log "icongroups.txt". Answers how many records
  // were renamed; nothing for an empty old or new name.
  int RenameGroup(const std::string& oldName, const std::string& newName);
  bool IsLoaded() const { return loaded_; }
  // Forgets the list, so that the next question loads it.
  void Reset() {
    Clear();
    loaded_ = false;
  }

 private:
  void EnsureLoaded();
  bool loaded_ = false;
};

// The records of a group file's bytes.
std::vector<MenuCommand> ParseIconGroups(const std::uint8_t* data, std::size_t size);
// The bytes of a group file (version 3) holding the records.
std::string FormatIconGroups(const std::vector<MenuCommand>& records);

CIconGroups& TheIconGroups();

class ToolboxConfig;

// Each icon of the configuration, in order, takes the group text of its
// command's first record in the icon groups (at most 199 characters), or
// none when no record has its command (an empty list takes its defaults
// first); then the configuration's file is written again. False when it
// could not be written.
bool ApplyIconGroupsToIconSet(ToolboxConfig& config);
