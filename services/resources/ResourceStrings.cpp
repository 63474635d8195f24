#include "services/resources/ResourceStrings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "services/resources/LanguageResources.h"
#include "services/resources/ResStringTable.h"
#include "services/resources/StringTableData.h"

namespace {

constexpr std::size_t kResStringBufferSize = 512;

const BuiltInString* g_testTable = nullptr;
unsigned g_testTableCount = 0;

// The English text of the id in the built-in table (sorted by id), or null.
const char* FindTableString(unsigned id) {
  const BuiltInString* begin = g_testTable ? g_testTable : BuiltInStrings();
  const BuiltInString* end = begin + (g_testTable ? g_testTableCount : BuiltInStringCount());
  const BuiltInString* found = std::lower_bound(
      begin, end, id, [](const BuiltInString& entry, unsigned key) { return entry.id < key; });
  return found != end && found->id == id ? found->text : nullptr;
}

// Copies at most size - 1 bytes; a cut never leaves half a UTF-8 character.
void CopyCut(const char* text, char* buffer, std::size_t size) {
  std::size_t length = std::strlen(text);
  if (length >= size) {
    length = size - 1;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

const char* AfterFirstLineBreak(const char* text) {
  const char* lineBreak = std::strchr(text, '\n');
  return lineBreak ? lineBreak + 1 : text;
}

// The module's own text of the id, or null.
const char* FindModuleString(const CResourceModule* module, unsigned id) {
  if (!module || module->IsBuiltIn()) return FindTableString(id);
  return module->FindString(id);
}

// The stored translation with each backslash-n pair turned into a line break.
std::string ExpandLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Copies the format into out when every conversion takes the next argument
// of the expected kinds ('i' an int, 's' a text) and there are no more
// conversions than arguments; false otherwise. Widths and precisions must be
// written out (no "*"). The string tables were written for a system whose
// long is 32 bits, so an "l" or "h" before an integer conversion is dropped:
// the argument is an int. A format can therefore never read past its
// arguments or read them as the wrong kind.
bool SanitizeFormat(const char* format, const char* expected, std::string& out) {
  out.clear();
  for (const char* p = format; *p; ++p) {
    out += *p;
    if (*p != '%') continue;
    if (p[1] == '%') {
      out += *++p;
      continue;
    }
    ++p;
    while (*p && std::strchr("-+ #0", *p)) out += *p++;
    while (*p >= '0' && *p <= '9') out += *p++;
    if (*p == '.') {
      out += *p++;
      while (*p >= '0' && *p <= '9') out += *p++;
    }
    bool sized = *p == 'l' || *p == 'h';
    if (sized) ++p;
    char kind = *p && std::strchr("diuxXo", *p) ? 'i' : (*p == 's' && !sized) ? 's' : 0;
    if (kind == 0 || *expected != kind) return false;
    out += *p;
    ++expected;
  }
  return true;
}

// The translated or module text if it fits the arguments, else the
// program's own text if that does; false (with the text as it was found in
// format) when neither fits.
bool ChooseFormat(unsigned id, const char* expected, std::string& format) {
  char text[kResStringBufferSize];
  LoadResString(id, text, sizeof text);
  if (SanitizeFormat(text, expected, format)) return true;
  const char* own = FindTableString(id);
  if (own && SanitizeFormat(own, expected, format)) return true;
  format = text;
  return false;
}

char g_formatBuffer[kResStringBufferSize];

}  // namespace

bool LoadTranslatedString(const CResourceModule* module, unsigned id, char* buffer,
                          std::size_t size) {
  if (!buffer || size == 0) return false;
  if (const std::string* translated = FindTranslatedResString(id)) {
    CopyCut(ExpandLineBreaks(*translated).c_str(), buffer, size);
    return true;
  }
  const char* text = FindModuleString(module, id);
  CopyCut(text ? text : "", buffer, size);
  return false;
}

bool LoadResString(unsigned id, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return false;
  const CResourceModule* module = GetResModule();
  if (LoadTranslatedString(module, id, buffer, size)) return true;
  return FindModuleString(module, id) != nullptr;
}

const char* FormatResStringInt(unsigned id, int number) {
  std::string format;
  if (!ChooseFormat(id, "i", format)) {
    CopyCut(format.c_str(), g_formatBuffer, sizeof g_formatBuffer);
    return g_formatBuffer;
  }
  int length = std::snprintf(nullptr, 0, format.c_str(), number);
  std::string whole(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  std::snprintf(whole.data(), whole.size() + 1, format.c_str(), number);
  CopyCut(whole.c_str(), g_formatBuffer, sizeof g_formatBuffer);
  return g_formatBuffer;
}

const char* FormatResString(unsigned id, const char* text) {
  return FormatResString2Args(id, text, "");
}

const char* FormatResString2Args(unsigned id, const char* first, const char* second) {
  std::string format;
  if (!ChooseFormat(id, "ss", format)) {
    CopyCut(format.c_str(), g_formatBuffer, sizeof g_formatBuffer);
    return g_formatBuffer;
  }
  // Texts can be long: the result is formatted in full, then cut whole
  // characters to the buffer.
  const char* a = first ? first : "";
  const char* b = second ? second : "";
  int length = std::snprintf(nullptr, 0, format.c_str(), a, b);
  std::string whole(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  std::snprintf(whole.data(), whole.size() + 1, format.c_str(), a, b);
  CopyCut(whole.c_str(), g_formatBuffer, sizeof g_formatBuffer);
  return g_formatBuffer;
}

const char* GetResString(unsigned id) {
  static char buffer[kResStringBufferSize];
  LoadResString(id, buffer, sizeof buffer);
  return buffer;
}

const char* GetResString2(unsigned id) {
  static char buffer[kResStringBufferSize];
  LoadResString(id, buffer, sizeof buffer);
  return buffer;
}

std::string GetResStringAfterNewline(unsigned id) {
  char whole[kResStringBufferSize];
  LoadResString(id, whole, sizeof whole);
  return AfterFirstLineBreak(whole);
}

void SetResStringTableForTest(const BuiltInString* strings, unsigned count) {
  g_testTable = strings;
  g_testTableCount = strings ? count : 0;
}
