/*
 * Splits, trims, escapes and compares texts, building new strings rather than editing in place.
 * SplitString and SplitStringToList replace the content of the caller's vector, while
 * ParseStringInParens adds to it. Escaped parentheses keep their backslashes in the parts
 * ParseStringInParens finds, until UnescapeParens removes them. The functions that change a char
 * buffer work on a copy and then store the result over the original.
 */
#include "core/StringHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/logs/Trace.h"

namespace {

constexpr const char* kWhiteSpace = " \t\r\n\v\f";
constexpr std::size_t kEscapeLimit = 300;
constexpr std::size_t kSplitListLimit = 1999;

std::string Trimmed(const std::string& text) {
  std::size_t begin = text.find_first_not_of(kWhiteSpace);
  if (begin == std::string::npos) return std::string();
  std::size_t end = text.find_last_not_of(kWhiteSpace);
  return text.substr(begin, end - begin + 1);
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower accepts only unsigned char values and EOF; a plain char may be negative, hence the
    // casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

void SplitString(std::vector<std::string>& pieces, const char* text, const char* delimiters,
                 bool trim) {
  pieces.clear();
  if (!text) return;
  std::string_view all(text);
  std::string_view delims(delimiters ? delimiters : "");
  std::size_t start = 0;
  while (start <= all.size()) {
    // With null or empty delimiters nothing is found, so the whole text becomes one piece.
    std::size_t end = all.find_first_of(delims, start);
    if (end == std::string_view::npos) end = all.size();
    // The test looks at the untrimmed piece: with trim, "a, ,b" split at "," gives "a", an empty
    // text and "b".
    if (end > start) {
      std::string piece(all.substr(start, end - start));
      pieces.push_back(trim ? Trimmed(piece) : piece);
    }
    start = end + 1;
  }
}

void SplitStringToList(std::vector<std::string>& pieces, const char* text, char separator) {
  pieces.clear();
  // Null counts as an empty text, which gives one empty piece; "a;;b" split at ";" gives "a", ""
  // and "b".
  std::string copy(text ? text : "");
  if (copy.size() > kSplitListLimit) copy.resize(kSplitListLimit);
  std::size_t start = 0;
  for (;;) {
    std::size_t end = copy.find(separator, start);
    if (end == std::string::npos) {
      pieces.push_back(copy.substr(start));
      return;
    }
    pieces.push_back(copy.substr(start, end - start));
    start = end + 1;
  }
}

void ParseStringInParens(std::vector<std::string>& parts, const char* text) {
  if (!text) return;
  TraceMsg("[@Parse] ParseStringInParens(%s)", text);
  int depth = 0;
  std::string part;
  for (const char* p = text; *p; ++p) {
    const bool escaped = p > text && p[-1] == '\\';
    if (*p == '(' && !escaped) {
      // The outermost parentheses are left out and inner ones kept: "x(a(b))(c)" adds "a(b)" and
      // "c". A group still open at the end of the text adds nothing.
      if (depth++ == 0) {
        part.clear();
        continue;
      }
    } else if (*p == ')' && !escaped && depth > 0) {
      if (--depth == 0) {
        TraceMsg("[@Parse] ParseStringInParens(): Adding '%s'", part.c_str());
        parts.push_back(part);
        continue;
      }
    }
    if (depth > 0) part += *p;
  }
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // An empty search text is found at every position, so the loop below would never end.
  if (what.empty()) return text;
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) {
    text.replace(at, what.size(), with);
    // Goes past the inserted text, so replacing "a" by "aa" does not find its own result again.
    at += with.size();
  }
  return text;
}

std::string EscapeParens(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '(' || c == ')') out += '\\';
    out += c;
  }
  return out;
}

std::string UnescapeParens(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the backslash is skipped; the next turn copies the parenthesis. A backslash before
    // another character stays.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '(' || text[i + 1] == ')'))
      continue;
    out += text[i];
  }
  return out;
}

void TrimText(char* buffer) {
  if (!buffer) return;
  std::string trimmed = Trimmed(buffer);
  // Trimming never lengthens the text, so it fits back with its terminator.
  std::memcpy(buffer, trimmed.c_str(), trimmed.size() + 1);
}

namespace {

// Writes the result back into the caller's buffer, cut to the escape limit.
void StoreCut(char* text, std::string result) {
  // Escaping can double a text: 200 line feeds become 400 characters, of which the first 300 are
  // stored.
  if (result.size() > kEscapeLimit) result.resize(kEscapeLimit);
  std::memcpy(text, result.c_str(), result.size() + 1);
}

std::string Cut(const char* text) {
  std::string copy(text);
  if (copy.size() > kEscapeLimit) copy.resize(kEscapeLimit);
  return copy;
}

}  // namespace

void EscapeCRLF(char* text) {
  if (!text) return;
  std::string before = Cut(text);
  std::string after;
  for (char c : before) {
    if (c == '\r')
      after += "\\r";
    else if (c == '\n')
      after += "\\n";
    else
      after += c;
  }
  StoreCut(text, after);
  TraceMsg("%s -> %s", before.c_str(), text);
}

void UnescapeCRLF(char* text) {
  if (!text) return;
  std::string before = Cut(text);
  std::string after;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == '\\' && i + 1 < before.size() &&
        (before[i + 1] == 'r' || before[i + 1] == 'n')) {
      after += before[i + 1] == 'r' ? '\r' : '\n';
      ++i;
    } else {
      after += before[i];
    }
  }
  StoreCut(text, after);
  TraceMsg("%s -> %s", before.c_str(), text);
}

bool StringArrayContains(const std::vector<std::string>& items, const char* text) {
  if (!text) return false;
  return std::find(items.begin(), items.end(), text) != items.end();
}

std::string StrippedText(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}
