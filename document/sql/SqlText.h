// Text helpers of the local SQL layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>


// A table or column name as it goes into a statement: a plain name (a letter
// or underscore, then letters, digits and underscores) as it is, anything
// else as a quoted identifier, so no name can change a statement's meaning.
std::string SqlIdentifier(const std::string& name);

// True when the text is a number as SQL writes it: an optional sign, digits
// with an optional decimal point and an optional exponent.
bool SqlIsNumberText(const std::string& text);

// Remove leading, trailing or both leading and trailing white space in place.
std::string& SqlTrimLeft(std::string& text);
std::string& SqlTrimRight(std::string& text);
std::string& SqlTrim(std::string& text);
