/*
 * Reads translations line by line into one map shared by the whole process and answers lookups
 * from it. The loader tracks the entry it is in through the current id, where 0 means none, so a
 * translation line counts only after a usable id line. Loading again adds to the map instead of
 * starting a new one.
 */
#include "services/resources/ResStringTable.h"
#include "core/StringHelpers.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

constexpr std::size_t kMaxLine = 1999;

std::map<unsigned, std::string>& Table() {
  static std::map<unsigned, std::string> table;
  return table;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool LoadResStringTableFrom(const std::string& path, const std::string& languageCode) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The language's lines begin with the code and a colon, three characters.
  const std::string translationPrefix = (languageCode + ":").substr(0, 3);
  unsigned id = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    line = StrippedText(line);
    if (line.empty()) {
      id = 0;
    } else if (StartsWith(line, "cx:") || StartsWith(line, "en:")) {
      // Tested before the translation prefix, so with the language code "en" nothing is stored.
      continue;
    } else if (StartsWith(line, "idn:")) {
      // strtoul gives 0 for text without a number, which drops the lines that follow until the
      // next id line.
      id = static_cast<unsigned>(std::strtoul(line.c_str() + 4, nullptr, 10));
    } else if (id != 0 && translationPrefix.size() == 3 && StartsWith(line, translationPrefix)) {
      std::string text = StrippedText(line.substr(3));
      if (!text.empty()) Table()[id] = text;
    }
  }
  return true;
}

const std::string* FindTranslatedResString(unsigned id) {
  const auto& table = Table();
  auto found = table.find(id);
  return found == table.end() ? nullptr : &found->second;
}

void ClearResStringTableForTest() { Table().clear(); }
