// Fuzzes the reader of the user's spelling dictionary "userdict.tlx": any
// text parses, and what it gives reads back to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/spelling/UserDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  UserDictionary dictionary;
  dictionary.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  UserDictionary again;
  again.Parse(dictionary.Text());
  if (again.entries.size() != dictionary.entries.size()) std::abort();
  for (const auto& [word, entry] : dictionary.entries) {
    const UserDictionaryEntry* read = again.Find(word);
    if (!read || read->action != entry.action || read->replacement != entry.replacement)
      std::abort();
  }
  return 0;
}
