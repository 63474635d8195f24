// Two small scanners of the EPS reader over NUL-terminated texts.
#pragma once

#include <cstddef>

// Skips leading white space and takes the characters that can belong to a
// number (digits, "e", "-", "," and "."); the first 29 of them are read as a
// floating-point number into out (0 when they make none). Returns the
// position after the characters taken.
const char* ScanFloatText(const char* text, float& out);

// From the character after the first start character of the source (the
// terminator when there is none), copies up to the end character, the
// terminator or limit characters into destination, which holds limit + 1
// bytes and is always terminated. Returns the position where copying
// stopped.
const char* CopyTextBetween(const char* source, char start, char end, char* destination,
                            std::size_t limit);
