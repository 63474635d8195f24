// Numbers to and from text with the C rules (decimal point, no grouping),
// whatever locale the process runs under: stored files and SQL texts must
// read the same on every system.
#pragma once

#include <cstdint>
#include <string>

// The value of the longest number at the start of the text, as C atof reads
// it: leading white space, a sign, digits with one decimal point and an
// optional exponent (or a hexadecimal number, inf or nan). 0 when the text
// has no number; out-of-range values give an infinity or 0 as atof does.
// When end is given it receives the first character after the number (the
// start of the text when there is none).
double NumberTextToDouble(const char* text, const char** end = nullptr);
// True, with its value, when the whole text is a plain decimal: an optional
// "-", 1 to 15 digits and at most one point ("12", "-0.375"); such a text
// is read exactly, as NumberTextToDouble reads it. False for any other text.
bool PlainDecimalToDouble(const char* text, double& value);
// The same read directly as a float, as C scanf's "%f" does.
float NumberTextToFloat(const char* text, const char** end = nullptr);

// The value of the integer at the start of the text, as C strtoll reads it:
// leading white space, a sign and decimal digits, up to the first other
// character; 0 when there are none. Values beyond 64 bits saturate.
std::int64_t NumberTextToInt64(const char* text);

// The value with the given number of decimals, as printf's "%.<n>f" writes
// it in the C locale.
std::string NumberToFixedText(double value, int decimals);
// Appends the value with that many decimals, as printf's "%.*f" writes it,
// and an integer as "%d" writes it, without a text of their own.
void AppendFixedText(std::string& text, double value, int decimals);
void AppendIntText(std::string& text, long long value);
