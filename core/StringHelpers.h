// Text helpers: splitting, joining, trimming, searching texts and string
// arrays (std::vector<std::string>).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when the texts are equal ignoring ASCII letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Replaces the array's content by the pieces of the text between any of the
// delimiter characters; empty pieces are dropped; each piece is trimmed of
// white space when asked.
void SplitString(std::vector<std::string>& pieces, const char* text, const char* delimiters,
                 bool trim);
// Replaces the vector's content by the pieces of a copy of the text (at most
// 1999 characters) split at every occurrence of the separator; empty pieces
// are kept.
void SplitStringToList(std::vector<std::string>& pieces, const char* text, char separator);

// Appends the content of every top-level pair of parentheses of the text;
// a parenthesis after a backslash does not count; inner parentheses stay
// part of the content.
void ParseStringInParens(std::vector<std::string>& parts, const char* text);
// "(" and ")" written as "\(" and "\)", so that a text stays one part of
// the parenthesised forms; UnescapeParens undoes it.
std::string EscapeParens(const std::string& text);
std::string UnescapeParens(const std::string& text);
// Every occurrence of what replaced by with, left to right.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with);

// Removes leading and trailing white space in place.
void TrimText(char* buffer);
// The text without leading and trailing blanks, tabs, line ends, vertical
// tabs and form feeds.
std::string StrippedText(const std::string& text);
// Turn carriage returns and line feeds into the two-character texts "\r" and
// "\n" and back, in place. Texts are taken and given back cut to 300
// characters, so the buffer must hold 301 bytes.
void EscapeCRLF(char* text);
void UnescapeCRLF(char* text);

// True when the text is an item (exact, case-sensitive).
bool StringArrayContains(const std::vector<std::string>& items, const char* text);
