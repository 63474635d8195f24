#include "core/update/UpdateStatus.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
constexpr std::size_t kFieldLimits[4] = {99, 20, 49, 49};
constexpr char kMarker[] = "[EXE";
constexpr char kHashTag[] = "EXE_HASH: ";
constexpr std::size_t kDigestLength = 40;
// The number of the version text starts at its ninth character.
constexpr std::size_t kBuildOffset = 8;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The decimal number at the offset, up to its first non-digit; 0 when none.
std::uint64_t NumberAt(const std::string& text, std::size_t offset) {
  std::uint64_t value = 0;
  for (std::size_t k = offset; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]));
       ++k) {
    if (value > (UINT64_MAX - 9) / 10) break;
    value = value * 10 + static_cast<std::uint64_t>(text[k] - '0');
  }
  return value;
}
}  // namespace

bool HasLowerCaseLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool ParseUpdateStatus(const std::string& text, UpdateStatus& status) {
  std::vector<std::string> fields;
  for (std::size_t at = 0; at < text.size();) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at >= text.size()) break;
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    if (fields.size() == 4) return false;
    std::string field = text.substr(at, end - at);
    if (field.size() > kFieldLimits[fields.size()]) return false;
    fields.push_back(std::move(field));
    at = end;
  }
  if (fields.size() != 4) return false;
  const std::string& size = fields[1];
  if (size.find_first_not_of("0123456789") != std::string::npos) return false;
  std::uint64_t value = 0;
  for (char c : size) {
    if (value > (UINT64_MAX - 9) / 10) return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  status.installerDigest = fields[0];
  status.installerSize = value;
  status.version = fields[2];
  status.programDigest = fields[3];
  return true;
}

std::string ReadInstallerMarker(const char* data, std::size_t size) {
  if (!data || size == 0) return {};
  const char* end = data + size;
  const char* marker = std::search(data, end, kMarker, kMarker + std::strlen(kMarker));
  if (marker == end) return {};
  const char* at = marker + 1;  // the character after the bracket
  const std::size_t tag = std::strlen(kHashTag);
  if (static_cast<std::size_t>(end - at) < tag || std::memcmp(at, kHashTag, tag) != 0) return {};
  at += tag;
  // As "%40s" reads: blanks skipped, then up to 40 non-blank characters.
  while (at < end && IsBlank(*at)) ++at;
  std::string digest;
  while (at < end && !IsBlank(*at) && *at != '\0' && digest.size() < kDigestLength)
    digest += *at++;
  return digest;
}

std::string GetInstallerExeHash(const std::string& path) {
  // Installers are large: the file is searched piece by piece, keeping the
  // last bytes of each piece in case the marker straddles two.
  constexpr std::size_t kPiece = 1 << 16;
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string window;
  std::vector<char> piece(kPiece);
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    window.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    std::size_t marker = window.find(kMarker);
    if (marker != std::string::npos) {
      // Enough after the marker to read the digest (past any blanks before
      // it), or the end of the file.
      auto needMore = [&] {
        std::size_t at = marker + 1 + std::strlen(kHashTag);
        while (at < window.size() && IsBlank(window[at])) ++at;
        return at >= window.size() || window.size() - at < kDigestLength;
      };
      while (in && needMore()) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        window.append(piece.data(), static_cast<std::size_t>(in.gcount()));
      }
      return ReadInstallerMarker(window.data() + marker, window.size() - marker);
    }
    const std::size_t keep = std::strlen(kMarker) - 1;
    if (window.size() > keep) window.erase(0, window.size() - keep);
  }
  return {};
}

bool IsVersionOlder(const std::string& own, const std::string& available) {
  return NumberAt(own, kBuildOffset) < NumberAt(available, kBuildOffset);
}
