// CSpeller: the program's one spelling checker. It opens the main lexicons
// and the user's dictionary when it is made, checks single words, keeps the
// suggestion list of the last misspelled word, records words in the user's
// dictionary or in an ignore list that lives only as long as the object,
// and applies the three case options of the global settings.
//
// Lexicons: the .aff/.dic pairs in the folder "lex" of the program folder,
// when there are any (the first pair is the main lexicon, the word lists of
// the others are added to it), else the system's American English
// dictionary. The user's dictionary "userdict.tlx" lives in the per-user
// data folder (app/spelling/UserDictionary.h gives its form); every change
// is written to it at once, so a later speller sees it.
//
// Ownership: one program-wide object in g_Speller. Whoever finds the pointer
// empty makes the speller and stores it there; the spell tool deletes it and
// empties the pointer when it ends. Nobody keeps a copy of the pointer.
// User-interface thread only.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/spelling/UserDictionary.h"

class SpellEngine;

// The size of the suggestion list: words each ended by a zero byte, the
// list ended by an empty word.
constexpr std::size_t kSuggestionBufferSize = 3000;

class CSpeller {
 public:
  // Opens the lexicons and the user's dictionary (creating an empty one
  // when there is none) and applies the options. Never fails: what cannot
  // be opened is traced, and checks then report what is left.
  CSpeller();
  ~CSpeller();
  CSpeller(const CSpeller&) = delete;
  CSpeller& operator=(const CSpeller&) = delete;

  // 1 when the word needs attention, 0 when it does not. An automatic
  // change of the user's dictionary fills replacement (when given; at most
  // 80 bytes) and leaves the suggestion list alone; a misspelled word
  // refreshes the suggestion list. Words the case options skip, accepted
  // words and an empty word give 0.
  int CheckWord(const char* word, std::string* replacement = nullptr);

  // Empties the list and appends the suggestion list's words in order,
  // stopping at limit words when limit is above 0. Returns the list's size.
  int GetSuggestions(std::vector<std::string>& list, int limit) const;
  // Empties the suggestion list.
  // Only the tests call it; defined in tests/support/probes.
  void ClearSuggestions();

  // The word is accepted until this speller is deleted.
  void AddIgnore(const char* word);
  // The word is accepted from now on, by every later speller too.
  void AddToPersonal(const char* word);
  // Records the word, accepted, in the user's dictionary; the replacement
  // is not kept there (only an automatic change keeps one).
  void AddReplacement(const char* word, const char* replacement);
  // The word is excluded from now on (always misspelled) and leaves the
  // ignore list.
  void DeleteWord(const char* word);

  // Reads "Globals.SpellIgnoreCapitalized", "Globals.SpellIgnoreAllCaps"
  // and "Globals.SpellIgnoreMixedCaps" from the global settings record.
  // Run-together words are never split, and checking is case-sensitive.
  void ApplyOptions();

  // The folder the lexicons were looked for in ("lex" of the program
  // folder) and the path of the user's dictionary.
  const std::string& GetLexiconFolder() const { return lexiconFolder_; }
  const std::string& GetUserDictionaryPath() const { return userDictionaryPath_; }
  // True when a main lexicon is open.
  // Only the tests call it; defined in tests/support/probes.
  bool HasMainLexicon() const;

 private:
  // Records an entry and writes the user's dictionary; the name goes to
  // the error trace when the word cannot be kept or the file not written.
  void Record(const char* name, const char* word, UserDictionaryEntry entry);
  bool SaveUserDictionary();
  // The entry of the word, or of its small-letter form for a word written
  // with a capital first letter or in capitals.
  const UserDictionaryEntry* FindEntry(const std::string& word) const;
  bool IsIgnored(const std::string& word) const;
  bool SkippedByCaseOptions(const std::string& word) const;
  void FillSuggestions(const std::string& word);

  std::array<char, kSuggestionBufferSize> suggestions_{};
  std::string lexiconFolder_;
  std::string userDictionaryPath_;
  std::unique_ptr<SpellEngine> engine_;
  UserDictionary userDictionary_;
  std::set<std::string> ignoreList_;
  bool ignoreCapitalized_ = false;
  bool ignoreAllCaps_ = false;
  bool ignoreMixedCaps_ = false;
};

// The program-wide speller; null until someone makes it.
extern CSpeller* g_Speller;

// Gives live spelling of texts (text/SpellingLink.h) the program-wide
// speller, made on its first use.
void InstallLiveSpelling();

// Result values of the engine operations, as the error trace reads them: a
// negative value is an error.
constexpr int kSpellOk = 0;
constexpr int kSpellErrorNoLexicon = -2;
constexpr int kSpellErrorFile = -3;
constexpr int kSpellErrorWord = -4;

// Traces "[@Spell] SSCE error on '<name>' : <result>" for a negative result;
// nothing otherwise.
void SpellErrorTrace(const char* name, int result);
