/*
 * Reads the user's dictionary into a sorted map and writes it back. Parse files each line that is
 * not empty under entries or keptLines, and Text puts out the entries first and the kept lines
 * after them. The two must agree on the line forms, or a load and save would change an entry.
 */
#include "app/spelling/UserDictionary.h"

namespace {

bool IsPlainField(std::string_view text) {
  // Tab, CR and LF separate fields and lines, so a field holding one would not read back as the
  // same entry.
  return !text.empty() && text.size() <= kSpellWordLimit &&
         text.find_first_of("\t\r\n") == std::string_view::npos;
}

}  // namespace

bool IsUserDictionaryWord(std::string_view word) { return IsPlainField(word); }

void UserDictionary::Parse(std::string_view text) {
  entries.clear();
  keptLines.clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;

    std::size_t tab = line.find('\t');
    std::string_view word = line.substr(0, tab);
    bool understood = false;
    if (tab == std::string_view::npos) {
      if (IsPlainField(word)) {
        entries[std::string(word)] = {'i', {}};
        understood = true;
      }
    } else if (IsPlainField(word)) {
      std::string_view rest = line.substr(tab + 1);
      if (rest == "E") {
        entries[std::string(word)] = {'e', {}};
        understood = true;
      } else if (rest.size() > 2 && rest[0] == 'A' && rest[1] == '\t' &&
                 IsPlainField(rest.substr(2))) {
        entries[std::string(word)] = {'a', std::string(rest.substr(2))};
        understood = true;
      }
    }
    if (!understood) keptLines.emplace_back(line);
  }
}

std::string UserDictionary::Text() const {
  std::string text;
  for (const auto& [word, entry] : entries) {
    text += word;
    if (entry.action == 'a')
      text += "\tA\t" + entry.replacement;
    else if (entry.action == 'e')
      text += "\tE";
    text += '\n';
  }
  for (const std::string& line : keptLines) text += line + '\n';
  return text;
}

const UserDictionaryEntry* UserDictionary::Find(const std::string& word) const {
  auto it = entries.find(word);
  return it == entries.end() ? nullptr : &it->second;
}
