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

class CabinetFile {
 public:
  // True when the file opens as a cabinet.
  static bool IsCabinet(const std::string& path);
  // The entry names of a cabinet, in order; empty when it cannot be read.
  static std::vector<std::string> List(const std::string& path);
  // Unpacks every acceptable entry into the folder (which must exist).
  static CabinetExtractResult ExtractAll(const std::string& path, const std::string& folder);
  // True for an entry name that stays inside the folder it is unpacked in.
  static bool IsSafeEntryName(const std::string& name);
};
