/*
 * Recognises, lists and creates the numbered session logs. ListSessionLogs filters the folder
 * through IsSessionLogName, and NewSessionLogPath claims a name by creating the file with
 * CanOpenForAppend, so the two must agree on the form of the name. File errors are not reported:
 * they shorten the list or end in an empty path.
 */
#include "core/logs/SessionLogFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/files/DataFiles.h"

namespace fs = std::filesystem;

namespace {
constexpr char kPrefix[] = "history-sn00000-";
// Numbered names are tried up to this number; a folder where none of them
// can be created is not writable at all.
constexpr int kMaxLogNumber = 9999;
}  // namespace

std::string SessionLogFolder() { return GetDataFilePath("logs"); }

bool IsSessionLogName(const std::string& name) {
  // "history-sn" five digits "-" at least four digits ".log", in any case.
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  };
  std::string s = lower(name);
  const std::string head = "history-sn";
  // The shortest name has 10 + 5 + 1 + 4 + 4 = 24 characters, as "history-sn00000-0001.log" has;
  // the test also keeps the indexing below inside the string.
  if (s.size() < head.size() + 5 + 1 + 4 + 4 || s.compare(0, head.size(), head) != 0) return false;
  if (s.compare(s.size() - 4, 4, ".log") != 0) return false;
  std::size_t i = head.size();
  for (std::size_t k = 0; k < 5; ++k, ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  if (s[i++] != '-') return false;
  std::size_t digitsEnd = s.size() - 4;
  if (digitsEnd - i < 4) return false;
  for (; i < digitsEnd; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

std::vector<std::string> ListSessionLogs() {
  std::vector<std::string> paths;
  std::error_code ec;
  for (fs::directory_iterator it(SessionLogFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (IsSessionLogName(it->path().filename().string())) paths.push_back(it->path().string());
  }
  // Paths compare as text, so the highest number comes first only among names of equal length and
  // serial digits.
  std::sort(paths.begin(), paths.end(), std::greater<>());
  return paths;
}

std::string NewSessionLogPath() {
  std::error_code ec;
  fs::path folder = SessionLogFolder();
  fs::create_directories(folder, ec);
  for (int n = 1; n <= kMaxLogNumber; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d.log", kPrefix, n);
    fs::path path = folder / name;
    // Gaps are filled: with 0001 and 0003 present the answer is 0002.
    if (fs::exists(path, ec)) continue;
    if (CanOpenForAppend(path.string())) return path.string();
  }
  return {};
}

bool CanOpenForAppend(const std::string& path) {
  // Append mode keeps the content of an existing file.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  std::fclose(f);
  return true;
}
