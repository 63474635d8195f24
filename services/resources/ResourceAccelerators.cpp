/*
 * Turns accelerator text into ACCEL entries and those into a system accelerator table. The loader
 * tries the language bundle's file first and the built-in text second, and both go through the
 * same parser, so they share one grammar. The parser works word by word and stops at the first bad
 * line, leaving the earlier entries in the caller's vector; the loader therefore clears the vector
 * before it falls back.
 */
#include "services/resources/ResourceAccelerators.h"

#include <cstdlib>
#include <sstream>

#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceModule.h"
#include "core/logs/Trace.h"
#include "platform/files/PlatformFiles.h"
#include "platform/windows/VirtualKeys.h"

namespace {

struct KeyName {
  const char* name;
  int key;
};

// The key names a table may use.
constexpr KeyName kKeyNames[] = {
    {"VK_BACK", VK_BACK},
    {"VK_TAB", VK_TAB},
    {"VK_RETURN", VK_RETURN},
    {"VK_ESCAPE", VK_ESCAPE},
    {"VK_SPACE", VK_SPACE},
    {"VK_PRIOR", VK_PRIOR},
    {"VK_NEXT", VK_NEXT},
    {"VK_END", VK_END},
    {"VK_HOME", VK_HOME},
    {"VK_LEFT", VK_LEFT},
    {"VK_UP", VK_UP},
    {"VK_RIGHT", VK_RIGHT},
    {"VK_DOWN", VK_DOWN},
    {"VK_INSERT", VK_INSERT},
    {"VK_DELETE", VK_DELETE},
    {"VK_ADD", VK_ADD},
    {"VK_SUBTRACT", VK_SUBTRACT},
};

bool ParseKey(const std::string& word, WORD* key) {
  // Words are split at white space, so a quoted blank never arrives here whole; VK_SPACE or its
  // number serves instead. The character's code is stored unchanged: 'a' gives 97 and 'A' gives
  // 65.
  if (word.size() == 3 && word.front() == '\'' && word.back() == '\'') {
    *key = static_cast<unsigned char>(word[1]);
    return true;
  }
  // VK_F5 gives n = 5 and so VK_F1 + 4. A name that fails here, such as VK_F25, still goes through
  // the tests below and is refused there.
  if (word.size() >= 4 && word.compare(0, 4, "VK_F") == 0 && word.size() <= 6) {
    char* end = nullptr;
    long n = std::strtol(word.c_str() + 4, &end, 10);
    if (end && *end == '\0' && n >= 1 && n <= 24) {
      *key = static_cast<WORD>(VK_F1 + n - 1);
      return true;
    }
  }
  for (const KeyName& name : kKeyNames) {
    if (word == name.name) {
      *key = static_cast<WORD>(name.key);
      return true;
    }
  }
  char* end = nullptr;
  // Base 0 takes decimal, 0x hexadecimal and leading-zero octal, so 0x41 is 65 and 010 is 8. A
  // bare 5 is key code 5, not the digit key, which is '5' in quotes.
  long n = std::strtol(word.c_str(), &end, 0);
  if (word.empty() || !end || *end != '\0' || n < 0 || n > 0xFFFF) return false;
  *key = static_cast<WORD>(n);
  return true;
}

bool ParseFlag(const std::string& word, BYTE* flags) {
  if (word == "VIRTKEY")
    *flags |= FVIRTKEY;
  else if (word == "SHIFT")
    *flags |= FSHIFT;
  else if (word == "CONTROL")
    *flags |= FCONTROL;
  else if (word == "ALT")
    *flags |= FALT;
  else if (word == "NOINVERT")
    *flags |= FNOINVERT;
  else
    return false;
  return true;
}

}  // namespace

bool ParseAcceleratorText(const std::string& text, std::vector<ACCEL>& entries,
                          std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::size_t hash = line.find('#');
    // A quoted '#' is a key, not a comment.
    if (hash != std::string::npos && !(hash > 0 && line[hash - 1] == '\'')) line.erase(hash);
    std::istringstream words(line);
    std::string keyWord;
    if (!(words >> keyWord)) continue;
    std::string commandWord;
    ACCEL entry{};
    auto fail = [&](const char* what) {
      if (error) *error = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    if (!ParseKey(keyWord, &entry.key)) return fail("no key");
    if (!(words >> commandWord)) return fail("no command");
    char* end = nullptr;
    long command = std::strtol(commandWord.c_str(), &end, 0);
    // The range is checked before the cast to WORD, where 65536 would turn into 0.
    if (!end || *end != '\0' || command < 1 || command > 0xFFFF) return fail("bad command");
    entry.cmd = static_cast<WORD>(command);
    std::string flag;
    while (words >> flag) {
      if (!ParseFlag(flag, &entry.fVirt)) return fail("unknown flag");
    }
    entries.push_back(entry);
  }
  return true;
}

bool LoadAcceleratorEntries(unsigned id, std::vector<ACCEL>& entries) {
  entries.clear();
  std::string name = "accelerators/" + std::to_string(id) + ".acc";
  const CResourceModule* module = GetResModule();
  std::string text;
  if (module && !module->IsBuiltIn() && PlatformReadFile(module->FilePath(name), text)) {
    std::string error;
    // A bundle file of comments only parses well with no entries, so the built-in table is not
    // consulted and LoadResAccelerators answers null.
    if (ParseAcceleratorText(text, entries, &error)) return true;
    TraceMsg("Accelerator table %u of the language bundle: %s", id, error.c_str());
    entries.clear();
  }
  for (const AcceleratorResource* table = kAcceleratorResources; table->text; ++table) {
    if (table->id == id) return ParseAcceleratorText(table->text, entries);
  }
  return false;
}

HACCEL LoadResAccelerators(unsigned id) {
  std::vector<ACCEL> entries;
  if (!LoadAcceleratorEntries(id, entries) || entries.empty()) return nullptr;
  return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}
