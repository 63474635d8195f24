/*
 * Reads and edits "[section]" and "key=value" text files, without caching anything between calls.
 * Both getters go through Find, which scans the file until the first match. Writing loads all
 * lines, changes only those concerned, and replaces the whole file in one atomic step, so
 * comments, blank lines and other sections survive. Section and key names are compared without
 * regard to case, with surrounding blanks trimmed.
 */
#include "platform/files/PrivateProfile.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files/PlatformFiles.h"

namespace {

std::string Trim(const std::string& text) {
  std::size_t a = 0, b = text.size();
  while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
  return text.substr(a, b - a);
}

bool SameText(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Equal only when both texts end together, so "Key" does not match "KeyName".
  return i == a.size() && !b[i];
}

bool Find(const char* section, const char* key, const char* file, std::string& value) {
  if (!section || !key || !file) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == ';') continue;
    if (text.front() == '[') {
      const std::size_t close = text.find(']');
      // Text after the "]" is ignored, and a header without one ends the current section.
      inSection = close != std::string::npos && SameText(Trim(text.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || !SameText(Trim(text.substr(0, equals)), key)) continue;
    // Splits at the first "=" only, so "a = b=c" gives the value "b=c". Quotes stay part of the
    // value.
    value = Trim(text.substr(equals + 1));
    return true;
  }
  return false;
}

bool HasLineBreak(const char* text) {
  if (!text) return false;
  for (const char* p = text; *p; ++p)
    if (*p == '\n' || *p == '\r') return true;
  return false;
}

// The section name of a "[section]" line; false for any other line.
bool SectionOf(const std::string& text, std::string& name) {
  if (text.empty() || text.front() != '[') return false;
  const std::size_t close = text.find(']');
  if (close == std::string::npos) return false;
  name = Trim(text.substr(1, close - 1));
  return true;
}

}  // namespace

std::string GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                    const char* file, std::size_t size) {
  std::string value;
  if (!Find(section, key, file, value)) value = defaultValue ? defaultValue : "";
  // The size counts a terminating null as a C buffer would: size 5 keeps at most 4 characters.
  // Zero means no limit.
  if (size > 0 && value.size() > size - 1) value.resize(size - 1);
  return value;
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
  std::string value;
  if (!Find(section, key, file, value)) return defaultValue;
  // The default covers only a missing entry. A value of "12px" gives 12, and one without leading
  // digits gives 0.
  return std::atoi(value.c_str());
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  // A line break inside any of the texts would add lines of its own to the file, so such input is
  // refused before anything is read.
  if (!section || !file || HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
    return false;
  std::vector<std::string> lines;
  {
    // A file that cannot be opened gives no lines, so a first write starts a new one. The block
    // closes the stream before the file is replaced.
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
      // The line end is added again on writing; a kept "\r" would be doubled.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
  }
  // The section's header line and the line after its last entry.
  std::ptrdiff_t header = -1, end = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    const std::string text = Trim(lines[i]);
    if (SectionOf(text, name)) {
      if (header >= 0) break;
      // Holds the index after the header line. For "[a]", "x=1", "", "[b]" and section a, header
      // is 1 and end becomes 2, so a new entry goes before the blank line.
      if (SameText(name, section)) header = end = static_cast<std::ptrdiff_t>(i) + 1;
      continue;
    }
    if (header >= 0 && !text.empty()) end = static_cast<std::ptrdiff_t>(i) + 1;
  }
  // A null key removes the whole section: its header line at header - 1 and everything up to the
  // next header or the end of the file.
  if (!key) {
    if (header >= 0) {
      std::size_t last = static_cast<std::size_t>(header);
      while (last < lines.size()) {
        std::string name;
        if (SectionOf(Trim(lines[last]), name)) break;
        ++last;
      }
      lines.erase(lines.begin() + (header - 1), lines.begin() + static_cast<std::ptrdiff_t>(last));
    }
  } else {
    bool done = false;
    if (header >= 0) {
      for (std::ptrdiff_t i = header; i < end; ++i) {
        const std::string text = Trim(lines[static_cast<std::size_t>(i)]);
        if (text.empty() || text[0] == ';') continue;
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos || !SameText(Trim(text.substr(0, equals)), key)) continue;
        // A value replaces the line where it stands; a null value deletes it. The loop must stop
        // after the erase, since end no longer fits the shortened list.
        if (value)
          lines[static_cast<std::size_t>(i)] = std::string(key) + "=" + value;
        else
          lines.erase(lines.begin() + i);
        done = true;
        break;
      }
    }
    if (!done && value) {
      if (header < 0) {
        lines.push_back(std::string("[") + section + "]");
        // A new section starts at the end of the file, so its entry is inserted right behind the
        // header just added.
        end = static_cast<std::ptrdiff_t>(lines.size());
      }
      lines.insert(lines.begin() + end, std::string(key) + "=" + value);
    }
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return PlatformWriteFileAtomically(file, bytes.data(), bytes.size());
}
