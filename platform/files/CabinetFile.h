// Cabinet archives (".cab") over libmspack: whether a file is one, and the
// unpacking of all its entries into a folder.
//
// Every entry must land inside the folder: a name that is absolute (a
// leading separator or a drive letter) or has a ".." part is refused and
// reported, and the other entries are unpacked. Names use "\" or "/"
// between folders; missing folders are made. Each entry is written to a
// fresh file beside its target and renamed over it, so a link standing at
// the target is replaced, never followed. User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct CabinetExtractResult {
  bool opened = false;                 // the file is a cabinet that could be read
  std::vector<std::string> extracted;  // entries written, as named in the cabinet
  std::vector<std::string> refused;    // entries that would land outside the folder
  std::vector<std::string> failed;     // entries that could not be read or written
  // Every entry was written.
  bool Complete() const { return opened && refused.empty() && failed.empty(); }
};

// One entry as the extraction hooks see it.
struct CabinetEntryInfo {
  std::string name;         // as named in the cabinet
  std::string destination;  // the full path it is written to
  std::uint32_t size = 0;
  bool readOnly = false;  // the cabinet's read-only bit (hidden, system and
                          // archive bits have no counterpart here)
  // The cabinet's time stamp, local time.
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// Asked before an entry is written: false skips it.
using CabinetBeforeCopy = std::function<bool(const CabinetEntryInfo&)>;
// Told after an entry was written.
using CabinetAfterCopy = std::function<void(const CabinetEntryInfo&)>;

class CabinetFile {
 public:
  // True when the file opens as a cabinet.
  static bool IsCabinet(const std::string& path);
  // Unpacks every acceptable entry into the folder (which must exist).
  static CabinetExtractResult ExtractAll(const std::string& path, const std::string& folder);
  // The same with hooks around each entry. A written entry gets the
  // cabinet's time stamp, and loses its write permission when the cabinet
  // marks it read-only; a read-only file at the target is replaced.
  // Entries whose way into the folder passes a symbolic link are refused.
  static CabinetExtractResult ExtractAll(const std::string& path, const std::string& folder,
                                         const CabinetBeforeCopy& before,
                                         const CabinetAfterCopy& after);
  // True for an entry name that stays inside the folder it is unpacked in.
  static bool IsSafeEntryName(const std::string& name);
};
