// Base64 in the standard alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/")
// with "=" padding, as the protected texts of the LED data use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One line, padded with "=" to a multiple of four characters.
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
// Decodes up to the first "=" or the first character outside the alphabet
// (so a line break ends the data); a last group of a single character
// carries no whole byte and is dropped.
std::vector<std::uint8_t> Base64Decode(const std::string& text);
// A letter, digit, "+" or "/".
bool IsBase64Char(char c);
