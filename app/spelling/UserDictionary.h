// The user's dictionary "userdict.tlx": a plain UTF-8 text file of our own,
// one word per line.
//
//   word                 the word is accepted
//   word<TAB>A<TAB>repl  the word is changed automatically into repl
//   word<TAB>E           the word is excluded: always reported misspelled
//
// Lines end in LF (CRs before it are dropped). Each word has one entry; a
// later line for the same word replaces an earlier one. Lines that fit none
// of the forms (an empty word, an unknown tag, a word or replacement longer
// than the speller keeps) are kept as they stand and written back unchanged,
// so a file edited by hand loses nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The longest word or replacement kept, in bytes: the speller's replacement
// text holds 80 bytes and its terminator.
constexpr std::size_t kSpellWordLimit = 80;

struct UserDictionaryEntry {
  char action = 'i';        // 'i' accept, 'a' change automatically, 'e' exclude
  std::string replacement;  // for 'a'
};

struct UserDictionary {
  std::map<std::string, UserDictionaryEntry> entries;
  std::vector<std::string> keptLines;  // lines that were not understood

  // Replaces the contents with the parsed text.
  void Parse(std::string_view text);
  // The file text: the entries in word order, then the kept lines.
  std::string Text() const;
  // The entry of the word, null when it has none.
  const UserDictionaryEntry* Find(const std::string& word) const;
};

// True for a word the dictionary can hold: not empty, at most
// kSpellWordLimit bytes, without tab, CR or LF.
bool IsUserDictionaryWord(std::string_view word);
