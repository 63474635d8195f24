// Text helpers of the local SQL layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string SqlIntToText(std::int32_t value);
std::string SqlInt64ToText(std::int64_t value);

// The text with every single quote doubled, for use inside an SQL string
// literal.
std::string SqlQuote(const std::string& text);

// A table or column name as it goes into a statement: a plain name (a letter
// or underscore, then letters, digits and underscores) as it is, anything
// else as a quoted identifier, so no name can change a statement's meaning.
std::string SqlIdentifier(const std::string& name);

// True when the text is a number as SQL writes it: an optional sign, digits
// with an optional decimal point and an optional exponent.
bool SqlIsNumberText(const std::string& text);

// Two lower-case hexadecimal digits per byte, no separators.
std::string SqlBytesToHex(const void* bytes, std::size_t count);

// The SHA-1 digest of the text's bytes as 40 lower-case hexadecimal digits.
std::string SqlHashText(const std::string& text);

// Remove leading, trailing or both leading and trailing white space in place.
std::string& SqlTrimLeft(std::string& text);
std::string& SqlTrimRight(std::string& text);
std::string& SqlTrim(std::string& text);
std::string SqlTrimmed(const std::string& text);

// Empties the list, then cuts the text at every run of separator characters
// (empty pieces are skipped) and appends each piece trimmed.
void SqlSplitToList(const std::string& text, std::vector<std::string>& list,
                    const char* separators);
