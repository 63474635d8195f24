/*
 * Converts texts between UTF-8, Windows-1252 and UTF-16 by way of single code points. Code that
 * reads UTF-8 steps through it with NextUtf8, which moves at least one byte forward even on bad
 * input, so the loops end; code that makes UTF-8 sends its code points through AppendUtf8. One
 * table serves both directions of the Windows-1252 conversion. Utf8Prefix works on the bytes
 * alone.
 */
#include "platform/files/TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace {

// Characters of the bytes 0x80 to 0x9F; the rest of the upper half is
// Latin-1.
constexpr char32_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Lies above U+10FFFF, so it can never be mistaken for a decoded character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Writes the shortest form: U+20AC takes the three-byte branch and gives E2 82 AC. Surrogates are
// not checked here, so callers must replace them first.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one character at i and advances i; kInvalid (advancing one byte)
// for a malformed, overlong or surrogate sequence.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
  // The index must be below the size on entry.
  auto b0 = static_cast<std::uint8_t>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra;
  char32_t c;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    // The least code point for this length is kept to refuse overlong forms: C0 80 would decode to
    // 0, which is below 0x80.
    extra = 1, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kInvalid;
  }
  // The last byte of the sequence must lie inside the text: E2 82 at the end needs index 2 of a
  // two-byte text and is refused.
  if (i + extra >= s.size()) {
    ++i;
    return kInvalid;
  }
  for (int k = 1; k <= extra; ++k) {
    auto b = static_cast<std::uint8_t>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is read again: C3 41
      // gives one invalid mark and then "A".
      ++i;
      return kInvalid;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kInvalid;
  }
  i += extra + 1;
  return c;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<std::uint8_t>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (b < 0xA0) {
      AppendUtf8(out, kHigh1252[b - 0x80]);
    } else {
      // From 0xA0 up the byte value is the code point itself, so E9 becomes U+00E9.
      AppendUtf8(out, b);
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    // Runs of ASCII, the bulk of layout files, are checked eight bytes at a
    // time.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, sizeof word);
      // The mask tests the top bit of all eight bytes at once; a set bit means some non-ASCII
      // character, left to NextUtf8 below.
      if (word & 0x8080808080808080ULL) break;
      i += 8;
    }
    // The fast loop can end exactly at the end of the text, where NextUtf8 must not be called.
    if (i >= n) break;
    if (NextUtf8(text, i) == kInvalid) return false;
  }
  return true;
}

std::string Utf8ToCp1252Dropping(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = NextUtf8(text, i);
    if (c == kInvalid) continue;
    std::string one;
    // Each character is converted alone, so a false result concerns just this one and its "?" is
    // never added.
    if (Utf8ToCp1252(text.substr(start, i - start), one)) out += one;
  }
  return out;
}

bool Utf8ToCp1252(std::string_view text, std::string& out) {
  // The output is emptied before the text is read, so the text must not be a view of that same
  // string.
  out.clear();
  out.reserve(text.size());
  bool exact = true;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = NextUtf8(text, i);
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    int found = -1;
    for (int k = 0; k < 32; ++k) {
      // The position in the table gives the byte: U+20AC is entry 0 and becomes 0x80. An invalid
      // sequence matches no entry and ends as "?".
      if (kHigh1252[k] == c) {
        found = 0x80 + k;
        break;
      }
    }
    if (found < 0) {
      out += '?';
      exact = false;
    } else {
      out += static_cast<char>(found);
    }
  }
  return exact;
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The second
      // unit is then skipped.
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = NextUtf8(text, i);
    if (c == kInvalid) c = 0xFFFD;
    if (c >= 0x10000) {
      // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper ten bits give D83D and
      // lower ten DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string Utf8Prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // The byte at the cut is the first one left out; while it is a continuation byte the cut moves
  // back. For "a" followed by E2 82 AC and limit 2 it goes from 2 to 1, leaving "a".
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}
