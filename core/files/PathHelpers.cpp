#include "core/files/PathHelpers.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/files/FileHelpers.h"
#include "core/StringHelpers.h"
#include "platform/files/PlatformFiles.h"
#include "platform/files/PlatformFolders.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The four parts of a split path, sized as the split buffers of the stored
// formats' era: drive 3, folder, base name and extension 256 each.
struct PathParts {
  char copy[256];
  char drive[3];
  char folder[256];
  char base[256];
  char extension[256];
};

// The helpers hand back texts in buffers of their own, one set a thread:
// worker threads (the outline's, the fills') make paths for their logs while
// the interface thread makes its own.
thread_local PathParts g_parts;           // shared by the splitting helpers
thread_local PathParts g_extensionParts;  // GetFileExtension without the option
thread_local char g_folderResult[kPathBufferSize];
thread_local char g_nameResult[kPathBufferSize];
thread_local char g_extensionResult[kPathBufferSize];
thread_local char g_changedExtension[256];
thread_local char g_joinRing[kJoinPathRingSize][kPathBufferSize];
thread_local int g_joinIndex = 0;

// Splits the path into drive, folder (up to and including the last
// separator), base name and extension (from the last dot of the name).
void SplitPath(const char* path, PathParts& parts) {
  SafeStrCopy(parts.copy, path ? path : "", sizeof(parts.copy));
  const char* p = parts.copy;
  parts.drive[0] = '\0';
  if (std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
    parts.drive[0] = p[0];
    parts.drive[1] = ':';
    parts.drive[2] = '\0';
    p += 2;
  }
  const char* lastSeparator = nullptr;
  for (const char* q = p; *q; ++q) {
    if (IsSeparator(*q)) lastSeparator = q;
  }
  const char* name = lastSeparator ? lastSeparator + 1 : p;
  std::size_t folderLength = static_cast<std::size_t>(name - p);
  std::memcpy(parts.folder, p, folderLength);
  parts.folder[folderLength] = '\0';
  const char* dot = std::strrchr(name, '.');
  std::size_t baseLength = dot ? static_cast<std::size_t>(dot - name) : std::strlen(name);
  std::memcpy(parts.base, name, baseLength);
  parts.base[baseLength] = '\0';
  SafeStrCopy(parts.extension, dot ? dot : "", sizeof(parts.extension));
}

}  // namespace

void SafeStrCopy(char* destination, const char* source, std::size_t size) {
  if (!destination || !source || size == 0) return;
  std::size_t n = 0;
  while (n + 1 < size && source[n]) {
    destination[n] = source[n];
    ++n;
  }
  destination[n] = '\0';
}

const char* JoinPath(const char* folder, const char* name) {
  if (g_joinIndex >= kJoinPathRingSize) g_joinIndex = 0;
  char* out = g_joinRing[g_joinIndex++];
  SafeStrCopy(out, folder ? folder : "", kPathBufferSize);
  std::size_t length = std::strlen(out);
  if (length > 0 && !IsSeparator(out[length - 1]) && out[length - 1] != ':' &&
      length + 1 < kPathBufferSize) {
    out[length++] = '/';
    out[length] = '\0';
  }
  SafeStrCopy(out + length, name ? name : "", kPathBufferSize - length);
  return out;
}

const char* GetFileFolder(const char* path) {
  SplitPath(path, g_parts);
  std::snprintf(g_folderResult, sizeof(g_folderResult), "%.2s%.250s", g_parts.drive,
                g_parts.folder);
  return g_folderResult;
}

const char* GetFileFolderTrimmed(const char* path) {
  GetFileFolder(path);
  std::size_t length = std::strlen(g_folderResult);
  if (length > 1 && IsSeparator(g_folderResult[length - 1]) && g_folderResult[length - 2] != ':')
    g_folderResult[length - 1] = '\0';
  return g_folderResult;
}

const char* GetPathWithoutExtension(const char* path) {
  SplitPath(path, g_parts);
  std::snprintf(g_folderResult, sizeof(g_folderResult), "%.2s%.128s", g_parts.drive,
                g_parts.folder);
  return JoinPath(g_folderResult, g_parts.base);
}

const char* GetFileNameFromPath(const char* path) {
  SplitPath(path, g_parts);
  std::string name = std::string(g_parts.base) + g_parts.extension;
  SafeStrCopy(g_nameResult, name.c_str(), sizeof(g_nameResult));
  return g_nameResult;
}

const char* GetFileBaseName(const char* path) {
  SplitPath(path, g_parts);
  SafeStrCopy(g_nameResult, g_parts.base, sizeof(g_nameResult));
  return g_nameResult;
}

const char* GetFileExtension(const char* path, bool lowerCase) {
  SplitPath(path, g_parts);
  SafeStrCopy(g_nameResult, g_parts.extension, sizeof(g_nameResult));
  if (lowerCase) {
    for (char* p = g_nameResult; *p; ++p)
      *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  return g_nameResult;
}

const char* GetFileExtension(const char* path) {
  SplitPath(path, g_extensionParts);
  SafeStrCopy(g_extensionResult, g_extensionParts.extension, sizeof(g_extensionResult));
  return g_extensionResult;
}

const char* ChangeFileExtension(const char* path, const char* extension) {
  SafeStrCopy(g_changedExtension, path ? path : "", sizeof(g_changedExtension));
  if (char* dot = std::strrchr(g_changedExtension, '.')) *dot = '\0';
  std::size_t length = std::strlen(g_changedExtension);
  SafeStrCopy(g_changedExtension + length, extension ? extension : "",
              sizeof(g_changedExtension) - length);
  return g_changedExtension;
}

bool HasFileExtension(const char* path, const char* extension) {
  return EqualsNoCase(GetFileExtension(path), extension ? extension : "");
}

bool SetCurrentFolder(const char* path) {
  if (!path) return false;
  std::string folder = path;
  if (folder.size() >= 2 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':')
    return false;
  if (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  std::error_code ec;
  std::filesystem::current_path(NativePath(folder), ec);
  return !ec;
}

char* GetCurrentFolder(char* buffer, int size) {
  if (!buffer || size <= 0) return buffer;
  std::error_code ec;
  std::string current = std::filesystem::current_path(ec).string();
  SafeStrCopy(buffer, ec ? "" : current.c_str(), static_cast<std::size_t>(size));
  return buffer;
}

bool IsFolder(const char* path) {
  if (!path || !*path) return false;
  std::string text = path;
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
      (text.size() == 2 || (text.size() == 3 && IsSeparator(text[2]))))
    return true;
  if (text.size() > 1 && IsSeparator(text.back())) text.pop_back();
  std::error_code ec;
  return std::filesystem::is_directory(NativePath(text), ec);
}

bool FileExists(const char* path) {
  if (!path || !*path) return false;
  std::error_code ec;
  return std::filesystem::exists(NativePath(path), ec);
}

std::uint64_t GetFileWriteTime(const char* path) {
  if (!path || !*path) return 0;
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(NativePath(path), ec);
  if (ec) return 0;
  const auto since1970 =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
          std::chrono::file_clock::to_sys(written).time_since_epoch());
  // 369 years of 100-nanosecond steps lie between 1601 and 1970.
  constexpr std::int64_t kFrom1601 = 116444736000000000LL;
  const std::int64_t stamp = since1970.count() + kFrom1601;
  return stamp > 0 ? static_cast<std::uint64_t>(stamp) : 0;
}

std::string NativePath(const std::string& path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::string ResolvePathCase(const std::string& path) {
  std::string native = NativePath(path);
  std::error_code ec;
  if (native.empty() || std::filesystem::exists(native, ec)) return native;

  const bool absolute = native[0] == '/';
  std::vector<std::string> parts;
  SplitStringToList(parts, native.c_str(), '/');
  std::string resolved;
  bool searching = true;  // once a component has no match, the rest is kept as written
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    std::string folder = resolved.empty() ? (absolute ? "/" : ".") : resolved;
    std::string prefix = resolved.empty() ? (absolute ? "/" : "") : resolved + "/";
    std::string next = prefix + part;
    if (searching && !std::filesystem::exists(next, ec)) {
      std::string match;
      for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
           it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (EqualsNoCase(name, part)) {
          match = name;
          break;
        }
      }
      if (match.empty())
        searching = false;
      else
        next = prefix + match;
    }
    resolved = next;
  }
  if (native.size() > 1 && native.back() == '/') resolved += '/';
  return resolved;
}

std::string MakeTempFileName(const char* prefix) {
  return PlatformCreateUniqueFile(PlatformTempFolder(), prefix ? prefix : "");
}

namespace {

}  // namespace
