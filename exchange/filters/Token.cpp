#include "exchange/filters/Token.h"

std::string CToken::Next() {
  if (lastPending_) {
    lastPending_ = false;
    std::string last;
    last.swap(rest_);
    return last;
  }
  const std::size_t blank = rest_.find(' ');
  if (blank == std::string::npos) return {};
  std::string word = rest_.substr(0, blank);
  rest_.erase(0, blank + 1);
  // A rest without a blank is the last word, handed out next.
  if (rest_.find(' ') == std::string::npos) lastPending_ = true;
  return word;
}
