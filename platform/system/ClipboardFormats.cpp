/*
 * Gives format names a number and a MIME type and finds either from the other, over one table
 * shared by the process and guarded by its mutex. Registration takes the number from the atom
 * table and stores the type with it. The lookups read only stored entries, so a name must be
 * registered before its type can be recognised.
 */
#include "platform/system/ClipboardFormats.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/system/AtomTable.h"
#include "platform/system/ClipboardFormatsInternals.h"

ClipboardFormats& ClipboardFormatTable() {
  static ClipboardFormats formats;
  return formats;
}

namespace {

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
      // A dash is written only once a later letter or digit follows, so trailing separators
      // vanish, and leading ones merge into the prefix's own dash. "Kestrova 7 Object" ends as
      // "kestrova-7-object".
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
  ClipboardFormats& formats = ClipboardFormatTable();
  std::lock_guard<std::mutex> guard(formats.lock);
  // A repeated name keeps its first entry.
  if (!formats.byNumber.count(atom))
    formats.byNumber.emplace(atom, ClipboardFormat{name, MimeTypeOf(name)});
  return atom;
}

std::string ClipboardFormatMimeType(UINT format) {
  ClipboardFormats& formats = ClipboardFormatTable();
  std::lock_guard<std::mutex> guard(formats.lock);
  auto it = formats.byNumber.find(format);
  return it == formats.byNumber.end() ? std::string() : it->second.mimeType;
}

UINT ClipboardFormatFromMimeType(const std::string& mimeType) {
  ClipboardFormats& formats = ClipboardFormatTable();
  std::lock_guard<std::mutex> guard(formats.lock);
  // Different names can share a type, as "My Format" and "My-Format" do; the lowest number then
  // wins, since the map is walked in ascending order.
  for (const auto& [number, format] : formats.byNumber) {
    if (format.mimeType == mimeType) return number;
  }
  return 0;
}
