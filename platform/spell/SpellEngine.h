// A spelling dictionary over Hunspell: one .aff/.dic pair as the main
// lexicon, further .dic word lists added to it. Words come and go as UTF-8;
// the engine converts them to the dictionary's own encoding (its "SET" line)
// at the boundary, and a word that has no form in that encoding is simply
// not in the dictionary. User-interface thread only; one object per user.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SpellEngine {
 public:
  SpellEngine();
  ~SpellEngine();
  SpellEngine(const SpellEngine&) = delete;
  SpellEngine& operator=(const SpellEngine&) = delete;

  // Opens the pair as the main lexicon, dropping a lexicon opened before.
  // False, with no lexicon open, when either file cannot be read.
  bool Open(const std::string& affixPath, const std::string& dictionaryPath);
  // Adds the words of a further .dic file to the open lexicon; false without
  // an open lexicon or when the file cannot be read.
  bool AddDictionary(const std::string& dictionaryPath);
  bool IsOpen() const { return impl_ != nullptr; }

  // True when the open lexicon accepts the word; false without a lexicon.
  bool Check(std::string_view word) const;
  // The lexicon's suggestions for the word, best first; none without a
  // lexicon.
  std::vector<std::string> Suggest(std::string_view word) const;

  // The .aff/.dic pairs of a folder (both files present), sorted by name:
  // (affix path, dictionary path). None for a missing folder.
  static std::vector<std::pair<std::string, std::string>> FindPairs(const std::string& folder);
  // The system's dictionary pair for the language tag ("en_US"): the first
  // folder of the usual Hunspell folders that holds it; empty paths when
  // none does.
  static std::pair<std::string, std::string> FindSystemPair(const std::string& language);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The letter case of a word, as the case options of a spelling check see it
// (letters only; other characters do not count).
enum class SpellWordCase {
  NoLetters,
  Lower,        // "word"
  Capitalized,  // "Word": the first letter a capital, the others small
  AllCaps,      // "WORD" (a single capital letter too)
  Mixed,        // "wOrd", "McWord": capitals after the first letter beside small ones
};
SpellWordCase ClassifySpellWordCase(std::string_view word);

// The word in small letters (Unicode case mapping).
std::string SpellWordToLower(std::string_view word);
