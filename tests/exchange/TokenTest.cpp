// The one-blank tokenizer and the system-version answer of the newer look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/SystemVersion.h"
#include "exchange/filters/Token.h"

namespace {

std::vector<std::string> Words(const std::string& text) {
  CToken token(text);
  std::vector<std::string> words;
  for (int guard = 0; token.More() && guard < 100; ++guard) words.push_back(token.Next());
  return words;
}

TEST(TokenTest, SplitsAtEachSingleBlank) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"a bc d", {"a", "bc", "d"}},
      {"one", {"one"}},
      {"", {}},
      // Two blanks give an empty word; a trailing blank an empty last one.
      {"a  b", {"a", "", "b"}},
      {"a b ", {"a", "b", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.text), c.words) << '"' << c.text << '"';
}

TEST(TokenTest, TheNewerLookIsTheOnlyLookHere) {
  // "ForceWin95Mode" is 0 in a fresh settings store.
  EXPECT_TRUE(IsXPOrLater(true));
  EXPECT_FALSE(IsXPOrLater(false));
}

}  // namespace
