/*
 * Finds texts by id with a binary search and copies them, cut to size, into buffers. LoadResString
 * does the search and the cut for all the getters, which add only their buffer or the split at the
 * first line break.
 */
#include "app/ResourceStrings.h"

#include <algorithm>
#include <cstring>

#include "app/StringTableData.h"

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
  // The search stops at the first id not below the wanted one, so equality must be checked: with
  // ids 10 and 20, asking for 15 stops at 20 and gives null.
  return found != end && found->id == id ? found->text : nullptr;
}

// Copies at most size - 1 bytes; a cut never leaves half a UTF-8 character.
void CopyCut(const char* text, char* buffer, std::size_t size) {
  std::size_t length = std::strlen(text);
  if (length >= size) {
    // With size 4 and "abé" (4 bytes), length becomes 3, which points at the second byte of "é";
    // the loop steps back to 2 and "ab" remains.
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

}  // namespace

bool LoadResString(unsigned id, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return false;
  const char* text = FindTableString(id);
  CopyCut(text ? text : "", buffer, size);
  return text != nullptr;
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

const char* GetResStringTip(unsigned id) {
  static char buffer[kResStringBufferSize];
  char whole[kResStringBufferSize];
  // The line break is sought in the text already cut to 511 bytes.
  LoadResString(id, whole, sizeof whole);
  CopyCut(AfterFirstLineBreak(whole), buffer, sizeof buffer);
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
