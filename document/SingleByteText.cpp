/*
 * Converts text between UTF-8 and a single-byte encoding, going through the code point of each
 * character. One direction maps a byte to its character and appends that as UTF-8; the other
 * decodes a character and looks for its byte. The two encodings differ only for bytes 0x80 to
 * 0x9F, where Windows-1252 uses the table. Every byte survives the trip to UTF-8 and back in the
 * same encoding.
 */
#include "document/SingleByteText.h"

#include <cstdint>

namespace {
// The characters of Windows-1252 bytes 0x80 to 0x9F; 0 where the code page
// defines none.
const char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t ByteToChar(unsigned char byte, SingleByteEncoding encoding) {
  if (encoding == SingleByteEncoding::Windows1252 && byte >= 0x80 && byte <= 0x9F) {
    char32_t c = kWindows1252High[byte - 0x80];
    // 0x80 becomes U+20AC, while the undefined 0x81 stays U+0081.
    return c ? c : byte;
  }
  return byte;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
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

// Decodes one UTF-8 character at i; returns its length, 0 when the bytes
// there are not a well-formed character.
std::size_t DecodeUtf8(const std::string& text, std::size_t i, char32_t& c) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // The index must lie inside the text; the caller's loop condition sees to that.
  unsigned char lead = byte(i);
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
  }
  // Also refuses a character cut off by the end of the text.
  if (length == 0 || i + length > text.size()) return 0;
  if (length == 1) {
    c = lead;
    return 1;
  }
  // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for lengths 2, 3 and 4.
  c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point.
  if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF)) {
    return 0;
  }
  return length;
}

int CharToByte(char32_t c, SingleByteEncoding encoding) {
  // ASCII must return before the table search, or NUL would match one of the table's 0 entries.
  if (c < 0x80) return static_cast<int>(c);
  if (encoding == SingleByteEncoding::Latin1) return c <= 0xFF ? static_cast<int>(c) : -1;
  if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    if (kWindows1252High[i] == c) return 0x80 + i;
  }
  // The undefined bytes read back as their C1 controls.
  if (c >= 0x80 && c <= 0x9F && kWindows1252High[c - 0x80] == 0) return static_cast<int>(c);
  return -1;
}
}  // namespace

std::string SingleByteToUtf8(const std::string& bytes, SingleByteEncoding encoding) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) AppendUtf8(out, ByteToChar(static_cast<unsigned char>(b), encoding));
  return out;
}

std::string Utf8ToSingleByte(const std::string& text, SingleByteEncoding encoding,
                             bool characterReferences) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    std::size_t length = DecodeUtf8(text, i, c);
    if (length == 0) {
      // A stray byte: kept as it is, the single-byte text it most likely was.
      out += text[i];
      ++i;
      continue;
    }
    i += length;
    int byte = CharToByte(c, encoding);
    if (byte >= 0) {
      out += static_cast<char>(byte);
    } else if (characterReferences) {
      // The reference is decimal: U+20AC written to Latin-1 gives "&#8364;".
      out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    } else {
      out += '?';
    }
  }
  return out;
}

bool IsValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    std::size_t length = DecodeUtf8(text, i, c);
    // Stops at the first malformed byte; an empty text counts as valid.
    if (length == 0) return false;
    i += length;
  }
  return true;
}
