#include "platform/system/ClipboardFormats.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/system/AtomTable.h"

namespace {

struct Format {
  std::string name;  // as first registered
  std::string mimeType;
};

struct Formats {
  std::mutex lock;
  std::map<UINT, Format> byNumber;
};

Formats& TheFormats() {
  static Formats formats;
  return formats;
}

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::string MimeTypeOf(const std::string& name) {
  // Formats that other programs know by their standard types.
  if (SameNoCase(name, "HTML Format")) return "text/html";
  if (SameNoCase(name, "Portable Document Format")) return "application/pdf";
  std::string type = "application/x-lumaform-";
  bool dash = false;
  for (char c : name) {
    if (IsAsciiAlnum(c)) {
      if (dash && type.back() != '-') type += '-';
      dash = false;
      type += AsciiLower(c);
    } else {
      dash = true;
    }
  }
  return type;
}

}  // namespace

UINT RegisterClipboardFormat(const char* name) {
  if (!name || !*name) return 0;
  ATOM atom = AtomAdd(name);
  if (!atom) return 0;
  Formats& formats = TheFormats();
  std::lock_guard<std::mutex> guard(formats.lock);
  if (!formats.byNumber.count(atom)) formats.byNumber.emplace(atom, Format{name, MimeTypeOf(name)});
  return atom;
}

int GetClipboardFormatName(UINT format, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  Formats& formats = TheFormats();
  std::lock_guard<std::mutex> guard(formats.lock);
  auto it = formats.byNumber.find(format);
  if (it == formats.byNumber.end()) return 0;
  std::size_t n = std::min(it->second.name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, it->second.name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

std::string ClipboardFormatMimeType(UINT format) {
  Formats& formats = TheFormats();
  std::lock_guard<std::mutex> guard(formats.lock);
  auto it = formats.byNumber.find(format);
  return it == formats.byNumber.end() ? std::string() : it->second.mimeType;
}

UINT ClipboardFormatFromMimeType(const std::string& mimeType) {
  Formats& formats = TheFormats();
  std::lock_guard<std::mutex> guard(formats.lock);
  for (const auto& [number, format] : formats.byNumber) {
    if (format.mimeType == mimeType) return number;
  }
  return 0;
}
