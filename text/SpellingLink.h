// What live spelling asks of the program's spelling checker, which lives
// above the model (app/spelling): a word in, misspelled or not out. The
// application installs the source of its checker at start-up; the text
// engine asks for it on the first check that finds live spelling on, and
// the source makes the checker then when there is none yet.
#pragma once

class CWordChecker {
 public:
  virtual ~CWordChecker() = default;
  // Non-zero when the word is misspelled (or has a stored replacement), 0
  // when it is correct.
  virtual int CheckWord(const char* word) = 0;
};

// Answers the program's checker, making it when needed; null when it cannot
// be had.
using WordCheckerSource = CWordChecker* (*)();

// Null removes the source: live spelling then checks nothing.
void SetWordCheckerSource(WordCheckerSource source);
// The checker of the installed source, or null.
CWordChecker* GetWordChecker();
