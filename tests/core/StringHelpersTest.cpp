/*
 * Pins the edge cases of the string helpers: which empty pieces survive a split, what counts as a
 * group in parentheses, and where long text is cut. The list arguments are reused from call to
 * call on purpose, which shows whether a helper replaces the contents or adds to them.
 */
#include "core/StringHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/logs/TraceCapture.h"

namespace {

using Strings = std::vector<std::string>;

TEST(StringHelpers, SplitStringVariants) {
  Strings pieces{"old"};
  // The old entry goes even though a text of nothing but separators yields no pieces.
  SplitString(pieces, ",,,", ",", false);
  EXPECT_TRUE(pieces.empty());
  SplitString(pieces, " a , b;c ,", ",;", true);
  EXPECT_EQ(pieces, (Strings{"a", "b", "c"}));
  SplitString(pieces, " a , b", ",", false);
  EXPECT_EQ(pieces, (Strings{" a ", " b"}));

  // Unlike SplitString, this one keeps empty pieces: three commas separate four of them.
  SplitStringToList(pieces, ",,,", ',');
  EXPECT_EQ(pieces, (Strings{"", "", "", ""}));
  SplitStringToList(pieces, "a,,b", ',');
  EXPECT_EQ(pieces, (Strings{"a", "", "b"}));
  // A piece is cut at 1999 characters.
  SplitStringToList(pieces, std::string(2500, 'x').c_str(), ',');
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), 1999u);
}

TEST(StringHelpers, ParseStringInParens) {
  TraceCapture capture;
  Strings parts{"kept"};
  // Adds to the list, so "kept" stays. Inner parentheses belong to the outer group, an escaped one
  // does not close it, and the unclosed "(open" gives no entry.
  ParseStringInParens(parts, "x(1,(2,3))y (a\\)b) z(open");
  EXPECT_EQ(parts, (Strings{"kept", "1,(2,3)", "a\\)b"}));
  EXPECT_EQ(capture.Connection(),
            "[@Parse] ParseStringInParens(x(1,(2,3))y (a\\)b) z(open)\n"
            "[@Parse] ParseStringInParens(): Adding '1,(2,3)'\n"
            "[@Parse] ParseStringInParens(): Adding 'a\\)b'\n");
  parts.clear();
  ParseStringInParens(parts, "\\(not) (yes)");
  EXPECT_EQ(parts, (Strings{"yes"}));
}

TEST(StringHelpers, TrimAndEscape) {
  char text[301] = " \t text \r\n";
  TrimText(text);
  EXPECT_STREQ(text, "text");

  TraceCapture capture;
  char crlf[301] = "a\r\nb";
  EscapeCRLF(crlf);
  EXPECT_STREQ(crlf, "a\\r\\nb");
  UnescapeCRLF(crlf);
  EXPECT_STREQ(crlf, "a\r\nb");
  EXPECT_EQ(capture.Connection(), "a\r\nb -> a\\r\\nb\na\\r\\nb -> a\r\nb\n");
  // Escaping 300 line feeds would take 600 characters. The 150 pairs kept fill the 300 places
  // before the terminator, with no pair split.
  char longText[301];
  std::string lines(300, '\n');
  std::copy(lines.begin(), lines.end(), longText);
  longText[300] = '\0';
  EscapeCRLF(longText);
  std::string expected;
  for (int i = 0; i < 150; ++i) expected += "\\n";
  EXPECT_EQ(std::string(longText), expected);  // cut to 300 characters
}

TEST(StringHelpers, ArraysAndSearch) {
  Strings items{"b", "a"};
  EXPECT_TRUE(StringArrayContains(items, "a"));
  EXPECT_FALSE(StringArrayContains(items, "A"));
  EXPECT_TRUE(EqualsNoCase("LED", "led"));
}

}  // namespace
