/*
 * Reads, edits and writes the list that says which icon groups each command belongs to. The list
 * loads itself on first use and is then changed in memory only, until Save turns it into bytes
 * through FormatIconGroups; Load reads them back through ParseIconGroups. An empty list can be
 * filled from the group texts of the current configuration's icons, and ApplyIconGroupsToIconSet
 * carries the texts the other way, into the icons.
 */
#include "ui/toolbox/IconGroups.h"

#include <algorithm>
#include <cstring>

#include "core/StringHelpers.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "platform/files/ByteOrder.h"
#include "platform/files/PlatformFiles.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxEditing.h"

namespace {

void PutU32(std::string& out, std::uint32_t v) {
  std::uint8_t b[4];
  PutLE32(b, v);
  out.append(reinterpret_cast<const char*>(b), 4);
}

std::string GrpPath() { return CurrentToolboxConfig().GetGrpPath(); }

}  // namespace

std::vector<MenuCommand> ParseIconGroups(const std::uint8_t* data, std::size_t size) {
  std::vector<MenuCommand> records;
  std::uint32_t version = 1;
  std::uint32_t count = 0;
  if (size >= 8) {
    version = GetLE32(data);
    count = GetLE32(data + 4);
  }
  if (version < 1 || version > CIconGroups::kFileVersion) return records;
  const bool withFlags = version >= 2;
  const std::size_t field = version >= 3 ? CIconGroups::kGroupField : CIconGroups::kOldGroupField;
  // The sizes are 54 bytes in version 1, 58 in version 2 and 208 in version 3. A version 3 file of
  // 424 bytes holds 8 + 2 * 208, so it gives two records even if its count says three.
  const std::size_t recordSize = 4 + (withFlags ? 4 : 0) + field;
  std::size_t at = 8;
  // The count is believed only as far as the bytes go.
  for (std::uint32_t i = 0; i < count && at <= size && size - at >= recordSize; ++i) {
    MenuCommand record;
    record.id = GetLE32(data + at);
    at += 4;
    if (withFlags) {
      record.flags = static_cast<int>(GetLE32(data + at));
      at += 4;
    }
    const char* text = reinterpret_cast<const char*>(data + at);
    // At most one character less than the field, as the writer keeps it.
    std::size_t length = 0;
    while (length + 1 < field && text[length] != 0) ++length;
    // The length is passed along because a full field may have no terminator.
    record.group.assign(text, length);
    at += field;
    records.push_back(std::move(record));
  }
  return records;
}

std::string FormatIconGroups(const std::vector<MenuCommand>& records) {
  std::string out;
  PutU32(out, CIconGroups::kFileVersion);
  PutU32(out, static_cast<std::uint32_t>(records.size()));
  for (const MenuCommand& record : records) {
    PutU32(out, record.id);
    PutU32(out, static_cast<std::uint32_t>(record.flags));
    // The field starts out all zeros, so a short text is padded and a long one, cut at 199
    // characters, still ends in a zero.
    std::string field(CIconGroups::kGroupField, '\0');
    const std::size_t length = std::min(record.group.size(), CIconGroups::kGroupField - 1);
    std::memcpy(field.data(), record.group.data(), length);
    out += field;
  }
  return out;
}

CIconGroups& TheIconGroups() {
  static CIconGroups groups;
  return groups;
}

void CIconGroups::EnsureLoaded() {
  if (!loaded_) Load();
}

std::string CIconGroups::GetGroupText(unsigned id) {
  EnsureLoaded();
  return CMenuCommands::GetGroupText(id);
}

std::string CIconGroups::GetGroupName(unsigned id) {
  EnsureLoaded();
  return CMenuCommands::GetGroupName(id);
}

bool CIconGroups::Load() { return Load(GrpPath()); }

bool CIconGroups::Load(const std::string& path) {
  Clear();
  // Set before the read, so a missing file counts as loaded and is not tried again at each
  // question.
  loaded_ = true;
  std::string bytes;
  if (!PlatformReadFile(path, bytes)) return false;
  records_ = ParseIconGroups(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return true;
}

bool CIconGroups::Save() { return Save(GrpPath()); }

bool CIconGroups::Save(const std::string& path) const {
  const std::string bytes = FormatIconGroups(records_);
  return PlatformWriteFileAtomically(path, bytes.data(), bytes.size());
}

void CIconGroups::SetGroup(unsigned id, const std::string& group) {
  EnsureLoaded();
  if (MenuCommand* record = Find(id)) {
    // Only the group text changes; the record keeps its flags and its place.
    record->group = group;
    TraceMsg("IconGroup.Update: %d = '%s'", static_cast<int>(id), group.c_str());
    return;
  }
  MenuCommand record;
  record.id = id;
  record.group = group;
  records_.push_back(record);
  TraceMsg("IconGroup.Add: %d = '%s'", static_cast<int>(id), group.c_str());
}

void CIconGroups::Update(unsigned id, const std::string& group) {
  EnsureLoaded();
  // The defaults must come first: SetGroup alone would leave a list of one record, and
  // FillDefaults, which skips a list that is not empty, could no longer bring in the other icons'
  // groups.
  if (records_.empty()) FillDefaults();
  SetGroup(id, group);
}

void CIconGroups::FillDefaults() {
  EnsureLoaded();
  if (!records_.empty()) return;
  for (const ToolboxIcon& icon : CurrentToolboxConfig().icons) {
    // When several icons share a command, the first one with a group text gives the record.
    if (icon.group.empty() || Find(static_cast<unsigned>(icon.id))) continue;
    MenuCommand record;
    record.id = static_cast<unsigned>(icon.id);
    record.group = icon.group;
    records_.push_back(std::move(record));
  }
}

int CIconGroups::RenameGroup(const std::string& oldName, const std::string& newName) {
  if (oldName.empty() || newName.empty()) return 0;
  EnsureLoaded();
  CLogFile log;
  int renamed = 0;
  for (MenuCommand& record : records_) {
    // The record's names one by one, so that a command in several groups
    // keeps its other ones.
    std::string text;
    bool changed = false;
    std::size_t start = 0;
    // The end of the text is included, so that an empty name after a last ";" is kept. Renaming
    // "Doors" to "Gates" in "Walls;Doors" reads 0 to 5, then 6 to 11, and stops at 12 with
    // "Walls;Gates".
    while (start <= record.group.size()) {
      const std::size_t end = std::min(record.group.find(';', start), record.group.size());
      std::string name = record.group.substr(start, end - start);
      if (name == oldName) {
        name = newName;
        changed = true;
      }
      // Tests the position and not the collected text, so a leading ";" is kept as well.
      if (start > 0) text += ";";
      text += name;
      start = end + 1;
    }
    if (!changed) continue;
    record.group = text;
    // The log is opened at the first renamed record, so a call that renames nothing does not touch
    // it.
    if (!log.IsOpen()) log.Open("icongroups.txt", "at");
    log.Write(record.group.c_str());
    ++renamed;
  }
  return renamed;
}

bool ApplyIconGroupsToIconSet(ToolboxConfig& config) {
  CIconGroups& groups = TheIconGroups();
  // A list not loaded yet also counts 0; FillDefaults then loads it and adds the defaults only if
  // it is still empty.
  if (groups.GetCount() == 0) groups.FillDefaults();
  for (ToolboxIcon& icon : config.icons) {
    std::string text = groups.GetGroupText(static_cast<unsigned>(icon.id));
    // The same limit as in the group file, so both files hold the same text.
    if (text.size() > CIconGroups::kGroupField - 1) text.resize(CIconGroups::kGroupField - 1);
    icon.group = std::move(text);
  }
  return config.SaveToolboxDefinition();
}
