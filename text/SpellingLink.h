// What live spelling asks of the program's spelling checker, which lives
// above the model (app/spelling): a word in, misspelled or not out. The
// application installs the source of its checker at start-up; the text
// engine asks for it on the first check that finds live spelling on, and
// the source makes the checker then when there is none yet.
#pragma once

#include <string>
#include <vector>

class CWordChecker {
 public:
  virtual ~CWordChecker() = default;
  // Non-zero when the word is misspelled (or has a stored replacement), 0
  // when it is correct.
  virtual int CheckWord(const char* word) = 0;
  // What the spelling popup asks of it: the suggestions of the last
  // misspelled word (the list emptied first, at most limit words when limit
  // is above 0; its size), a word accepted from now on in every later run
  // or until the checker goes, and a word excluded (always misspelled).
  // A checker without a dictionary of its own gives none and keeps none.
  virtual int GetSuggestions(std::vector<std::string>& list, int limit) {
    (void)limit;
    list.clear();
    return 0;
  }
  virtual void AddToPersonal(const char*) {}
  virtual void AddIgnore(const char*) {}
  virtual void DeleteWord(const char*) {}
  // The word is recorded as accepted, with the replacement the user chose
  // for it (the spell tool's Replace All).
  virtual void AddReplacement(const char* word, const char* replacement) {
    (void)replacement;
    AddToPersonal(word);
  }
  // The checker's lexicons and its ignore list are let go (the spell tool
  // ends); the next GetWordChecker makes a fresh one.
  virtual void Release() {}
};

// Answers the program's checker, making it when needed; null when it cannot
// be had.
using WordCheckerSource = CWordChecker* (*)();

// Null removes the source: live spelling then checks nothing.
void SetWordCheckerSource(WordCheckerSource source);
// The checker of the installed source, or null.
CWordChecker* GetWordChecker();
