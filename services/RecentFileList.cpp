#include "services/RecentFileList.h"

#include <algorithm>

#include "core/files/PathHelpers.h"
#include "services/AppFlags.h"
#include "services/settings/ProfileHelpers.h"

CMyRecentFileList g_RecentFiles;

namespace {

std::string EntryName(int i) { return "Recent" + std::to_string(i); }

// Line breaks and tabs in a stored path become their two-character escapes,
// so that an entry is always one line of the menu.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out;
}

}  // namespace

const char* CMyRecentFileList::Section() { return QDMode ? "Recent Files-QD" : "Recent Files"; }

void CMyRecentFileList::Load() {
  entries_.clear();
  int count = std::min(GetAppProfileIntValue(nullptr, Section(), "nCount", "0"), kMaxStoredRecents);
  for (int i = 0; i < count; ++i) {
    std::string entry = Escaped(GetAppProfileCString(Section(), EntryName(i).c_str(), ""));
    if (!entry.empty()) entries_.push_back(std::move(entry));
  }
}

void CMyRecentFileList::Save() {
  WriteAppProfileInt(Section(), "nCount", GetSize());
  for (int i = 0; i < GetSize(); ++i)
    WriteAppProfileString(Section(), EntryName(i).c_str(), entries_[i].c_str());
}

int CMyRecentFileList::Add(const char* path) {
  if (!path || !*path || !*GetFileBaseName(path)) return 0;
  if (!entries_.empty() && entries_.front() == path) return GetSize();
  auto it = std::find(entries_.begin(), entries_.end(), path);
  if (it != entries_.end())
    std::rotate(entries_.begin(), it, it + 1);
  else
    entries_.insert(entries_.begin(), path);
  Save();
  return GetSize();
}

std::string CMyRecentFileList::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? entries_[index] : std::string();
}

bool CMyRecentFileList::Contains(const char* path) const {
  return path && std::find(entries_.begin(), entries_.end(), path) != entries_.end();
}

void CMyRecentFileList::Remove(const char* path) {
  if (!path) return;
  auto it = std::find(entries_.begin(), entries_.end(), path);
  if (it != entries_.end()) entries_.erase(it);
}
