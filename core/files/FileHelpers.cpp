#include "core/files/FileHelpers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "services/resources/ResourceStrings.h"
#include "core/AppMessageBox.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/ProductCaption.h"
#include "core/StringHelpers.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyBufferSize = 65000;
constexpr std::size_t kCopyBlockSize = 64999;
// String-table texts of the copy messages.
constexpr unsigned kCannotOpenSource = 16033;
constexpr unsigned kCannotCreateDest = 16034;

// Closes a stream when it goes out of scope.
struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenFile(const char* path, const char* mode) {
  return FilePtr(std::fopen(NativePath(path).c_str(), mode));
}

// Copies the file's bytes to a new unique file beside the target; its path,
// or empty on failure.
std::string CopyBeside(const std::string& source, const std::string& target) {
  fs::path targetPath(target);
  std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
  std::string temp =
      PlatformCreateUniqueFile(folder, "." + targetPath.filename().string() + ".move-");
  if (temp.empty()) return std::string();
  std::error_code ec;
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove(temp, ec);
    return std::string();
  }
  return temp;
}

}  // namespace

bool MoveFileTo(const char* oldPath, const char* newPath, bool replace) {
  if (!oldPath || !newPath) return false;
  WriteStartupLog(FormatTemp("MoveFileTo(%s,%s)", oldPath, newPath), 0);
  std::string from = NativePath(oldPath);
  std::string to = NativePath(newPath);
  // rename() replaces the target in one step: the target is never missing.
  bool renamed =
      replace ? std::rename(from.c_str(), to.c_str()) == 0 : PlatformRenameNoReplace(from, to);
  if (renamed) return true;
  std::error_code ec;
  if (errno != EXDEV || !fs::is_regular_file(from, ec)) return false;
  // Another file system: copy beside the target, rename the copy over it,
  // then remove the original.
  std::string temp = CopyBeside(from, to);
  if (temp.empty()) return false;
  bool moved =
      replace ? std::rename(temp.c_str(), to.c_str()) == 0 : PlatformRenameNoReplace(temp, to);
  if (!moved) {
    fs::remove(temp, ec);
    return false;
  }
  fs::remove(from, ec);
  return true;
}

int CreateFolderPath(const char* path) {
  std::vector<std::string> parts;
  SplitString(parts, path, "\\/", false);
  if (parts.size() < 2) return 0;
  // An absolute path keeps its leading separator on the first part.
  std::string folder = (path[0] == '/' || path[0] == '\\') ? "/" + parts[0] : parts[0];
  std::error_code ec;
  // The last part is the file's name: no folder is made for it.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    if (i > 0) {
      folder += '/';
      folder += parts[i];
    }
    if (!fs::exists(folder, ec)) fs::create_directory(folder, ec);
  }
  return 1;
}

bool WriteStringToFile(const char* path, const std::string& text) {
  if (!path) return false;
  return PlatformWriteFileAtomically(NativePath(path), text.data(), text.size());
}

std::string ReadFileToString(const char* path) {
  std::string content;
  ReadFileIntoString(content, path);
  return content;
}

bool ReadFileIntoString(std::string& text, const char* path) {
  if (!path) return false;
  FilePtr in = OpenFile(path, "rb");
  if (!in) return false;
  // The text is made once at the file's size and read into in one call; a
  // file that cannot be measured (a pipe) or that grows meanwhile is read on
  // in blocks after it, one that shrinks is cut to what was read.
  std::string content;
  std::size_t size = 0;
  if (std::fseek(in.get(), 0, SEEK_END) == 0) {
    const long end = std::ftell(in.get());
    if (std::fseek(in.get(), 0, SEEK_SET) != 0) return false;
    if (end > 0) size = static_cast<std::size_t>(end);
  }
  std::size_t have = 0;
  if (size > 0) {
    content.resize(size);
    have = std::fread(content.data(), 1, size, in.get());
    content.resize(have);
  }
  if (have == size) {
    char block[16384];
    for (;;) {
      std::size_t n = std::fread(block, 1, sizeof(block), in.get());
      if (n == 0) break;
      content.append(block, n);
    }
  }
  text = std::move(content);
  return true;
}

std::size_t ReadFileToByteArray(std::vector<std::uint8_t>& bytes, const char* path) {
  std::string content = ReadFileToString(path);
  bytes.assign(content.begin(), content.end());
  return bytes.size();
}

// ---- Directory searches -------------------------------------------------

namespace {

bool WildcardMatch(const char* pattern, const char* name) {
  // Iterative match with one backtrack point for the last "*".
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                      std::tolower(static_cast<unsigned char>(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

bool NameMatches(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  return WildcardMatch(pattern.c_str(), name.c_str());
}

bool LessNoCase(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int ca = std::tolower(static_cast<unsigned char>(a[i]));
    int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

FileFindData MakeEntry(const fs::path& path, const std::string& name) {
  FileFindData entry;
  SafeStrCopy(entry.name, name.c_str(), sizeof(entry.name));
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  bool folder = fs::is_directory(status);
  entry.attrib = folder ? kFindAttrSubdir : kFindAttrArchive;
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
    entry.attrib |= kFindAttrReadOnly;
  if (!folder) {
    std::uintmax_t size = fs::file_size(path, ec);
    if (!ec) entry.size = size;
  }
  fs::file_time_type written = fs::last_write_time(path, ec);
  if (!ec) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(written).time_since_epoch());
    entry.timeCreate = entry.timeAccess = entry.timeWrite = seconds.count();
  }
  return entry;
}

// Every entry that the search pattern (folder and name pattern) finds.
std::vector<FileFindData> SearchEntries(const char* pattern) {
  std::vector<FileFindData> entries;
  if (!pattern) return entries;
  std::string native = NativePath(pattern);
  std::size_t slash = native.rfind('/');
  std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
  std::string namePattern = slash == std::string::npos ? native : native.substr(slash + 1);
  if (namePattern.empty()) return entries;

  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return entries;
  for (const char* dot : {".", ".."}) {
    if (NameMatches(namePattern, dot)) entries.push_back(MakeEntry(fs::path(folder) / dot, dot));
  }
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (NameMatches(namePattern, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), LessNoCase);
  for (const std::string& name : names) entries.push_back(MakeEntry(fs::path(folder) / name, name));
  return entries;
}

struct Search {
  std::vector<FileFindData> entries;
  std::size_t next = 0;
};

std::map<std::intptr_t, Search> g_searches;
std::intptr_t g_nextHandle = 1;
std::intptr_t g_lastHandle = -1;
FileFindData g_lastFound;

}  // namespace

bool FindFirstFileEntry(const char* pattern, std::uint32_t /*attributeMask*/, FileFindData* found,
                        std::intptr_t* handle) {
  std::vector<FileFindData> entries = SearchEntries(pattern);
  if (entries.empty()) {
    if (handle) *handle = -1;
    return true;
  }
  std::intptr_t id = g_nextHandle++;
  g_lastFound = entries.front();
  g_searches[id] = Search{std::move(entries), 1};
  g_lastHandle = id;
  if (handle) *handle = id;
  if (found) *found = g_lastFound;
  return false;
}

int FindNextFileEntry(FileFindData* found, std::intptr_t* handle) {
  std::intptr_t id = handle ? *handle : g_lastHandle;
  auto it = g_searches.find(id);
  if (it == g_searches.end()) return -1;
  Search& search = it->second;
  if (search.next >= search.entries.size()) {
    g_searches.erase(it);
    return -1;
  }
  g_lastFound = search.entries[search.next++];
  if (found) *found = g_lastFound;
  return 0;
}

namespace {

void FindFiles(std::vector<std::string>& found, const std::string& folder,
               const std::string& pattern, bool folders, const char* filter, bool recurse,
               bool fullPaths, bool titles) {
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(NativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), LessNoCase);
  for (const std::string& name : names) {
    std::string path = JoinPath(folder.c_str(), name.c_str());
    bool isFolder = fs::is_directory(NativePath(path), ec);
    if (isFolder && recurse) {
      // Subfolders are searched whatever the pattern, for every file in them.
      FindFiles(found, path, "*.*", folders, filter, recurse, fullPaths, titles);
      continue;
    }
    if (isFolder != folders || !NameMatches(pattern, name)) continue;
    if (filter && *filter && path.find(filter) == std::string::npos) continue;
    if (fullPaths)
      found.push_back(path);
    else if (titles)
      found.emplace_back(GetFileBaseName(name.c_str()));
    else
      found.push_back(name);
  }
}

}  // namespace

void FindFilesInFolder(std::vector<std::string>& found, const char* folder, const char* pattern,
                       bool folders, const char* filter, bool recurse, bool fullPaths,
                       bool titles) {
  if (!folder || !pattern) return;
  FindFiles(found, folder, pattern, folders, filter, recurse, fullPaths, titles);
}
