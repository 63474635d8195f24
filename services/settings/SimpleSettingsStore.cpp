#include "services/settings/SimpleSettingsStore.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/StringHelpers.h"
#include "platform/files/PlatformFiles.h"

namespace {

constexpr const char* kOptionsFile = "Options.dat";
constexpr const char* kSeparator = ": ";
constexpr const char* kValueWhiteSpace = " \t\r\n\v\f";
// Lines are read in pieces of at most this many characters (the line buffer
// of 5000 bytes); a longer line becomes several pieces.
constexpr std::size_t kLinePieceLength = 4998;

}  // namespace

std::string CSimpleSettingsStore::NormalizeKey(const char* key) {
  return ReplaceAll(key ? key : "", "Globals.", "");
}

bool CSimpleSettingsStore::Load() {
  values_.clear();
  std::string content;
  {
    std::FILE* in = std::fopen(GetDataFilePath(kOptionsFile), "rb");
    if (!in) return false;
    char block[16384];
    for (;;) {
      std::size_t n = std::fread(block, 1, sizeof(block), in);
      if (n == 0) break;
      content.append(block, n);
    }
    std::fclose(in);
  }
  // Lines end in CR LF as written, or in LF alone.
  content = ReplaceAll(content, "\r\n", "\n");

  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t newline = content.find('\n', pos);
    std::size_t lineEnd = newline == std::string::npos ? content.size() : newline + 1;
    std::size_t pieceEnd = std::min(lineEnd, pos + kLinePieceLength);
    std::string piece = content.substr(pos, pieceEnd - pos);
    pos = pieceEnd;

    std::size_t separator = piece.find(kSeparator);
    if (separator == std::string::npos) continue;
    std::string key = piece.substr(0, separator);
    std::string value = piece.substr(separator + std::strlen(kSeparator));
    std::size_t begin = value.find_first_not_of(kValueWhiteSpace);
    if (begin == std::string::npos) {
      value.clear();
    } else {
      std::size_t end = value.find_last_not_of(kValueWhiteSpace);
      value = value.substr(begin, end - begin + 1);
    }
    // Folder paths keep their backslashes: "C:\new\rates" is no line break.
    if (key.find("Path") == std::string::npos) {
      value = ReplaceAll(value, "\\r", "\r");
      value = ReplaceAll(value, "\\n", "\n");
    }
    values_[key] = value;
  }
  return true;
}

bool CSimpleSettingsStore::Save() {
  std::string content;
  for (const auto& [key, value] : values_) {
    std::string escaped = ReplaceAll(value, "\n", "\\n");
    escaped = ReplaceAll(escaped, "\r", "\\r");
    content += key;
    content += kSeparator;
    content += escaped;
    content += "\r\n";
  }
  return PlatformWriteFileAtomically(NativePath(GetDataFilePath(kOptionsFile)), content.data(),
                                     content.size());
}

void CSimpleSettingsStore::SetString(const char* key, const char* text) {
  if (text)
    values_[NormalizeKey(key)] = text;
  else
    values_.erase(NormalizeKey(key));
}

void CSimpleSettingsStore::SetRawString(const char* key, const char* text) {
  values_[key ? key : ""] = text ? text : "";
}

bool CSimpleSettingsStore::Find(const char* key, std::string& text) {
  auto it = values_.find(NormalizeKey(key));
  if (it == values_.end()) return false;
  text = it->second;
  return true;
}
