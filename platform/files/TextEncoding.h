// Conversions between the UTF-8 texts held in memory and the encodings of
// stored files: single-byte Windows-1252 and UTF-16 little-endian.
#pragma once

#include <string>
#include <string_view>

// Every byte maps to one character; the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same number, as the system's own conversion does.
std::string Cp1252ToUtf8(std::string_view bytes);

// Converts to Windows-1252. A character that has no byte there (or a byte
// that is not valid UTF-8) becomes '?' and the result is false.
bool Utf8ToCp1252(std::string_view text, std::string& out);

// Whether every byte belongs to a well-formed UTF-8 character.
bool IsValidUtf8(std::string_view text);
// Converts to Windows-1252, dropping every character that has no byte there.
std::string Utf8ToCp1252Dropping(std::string_view text);

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view units);

// UTF-8 to UTF-16 code units; an invalid byte becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// The text cut to at most limit bytes without splitting a UTF-8 character.
std::string Utf8Prefix(std::string_view text, std::size_t limit);
