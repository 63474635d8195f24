// CMyRecentFileList: the one list of recently used layout paths, most
// recent first, kept in the settings store through the application's
// profile operations: section "Recent Files" ("Recent Files-QD" in QD
// mode), entries "nCount" and "Recent0", "Recent1" ... The list has no
// length limit of its own; the menu shows "Globals.MaxRecents" of it.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

class CMyRecentFileList {
 public:
  // Empties the list and reads it: "nCount" entries (at most
  // kMaxStoredRecents), each with its line breaks and tabs written as
  // "\n", "\r" and "\t"; empty entries are skipped.
  void Load();
  // Writes "nCount" and every entry.
  void Save();
  // Makes the path the first entry (moving it up when it is further down)
  // and saves; returns the number of entries. An empty path, or one whose
  // file name without folder and extension is empty, changes nothing and
  // gives 0; the path that is first already changes nothing and saves
  // nothing.
  int Add(const char* path);
  // The entry, empty outside the list.
  std::string GetAt(int index) const;
  bool Contains(const char* path) const;
  // Removes the first entry equal to the path; nothing when there is none.
  void Remove(const char* path);
  int GetSize() const { return static_cast<int>(entries_.size()); }
  void RemoveAll() { entries_.clear(); }

  // The profile section in use.
  static const char* Section();

 private:
  std::vector<std::string> entries_;
};

// A stored count above this is read as this many entries.
constexpr int kMaxStoredRecents = 1000;

// The program's list.
extern CMyRecentFileList g_RecentFiles;
