// CToken: splits a text at single blanks, one word at a time. More() is
// true while a word is left; Next() gives the text before the first blank
// and keeps the rest, the last word (a rest without a blank) coming on the
// call after; a text of one word gives it. Two blanks in a row give an empty word between them.
#pragma once

#include <string>

class CToken {
 public:
  // A text of one word (no blank) gives that word.
  explicit CToken(std::string text) : rest_(std::move(text)) {
    lastPending_ = !rest_.empty() && rest_.find(' ') == std::string::npos;
  }

  bool More() const { return rest_.find(' ') != std::string::npos || lastPending_; }
  std::string Next();

 private:
  std::string rest_;
  bool lastPending_ = false;
};
