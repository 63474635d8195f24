#pragma once
// The record helpers of PaletteFiles.cpp, shared with the functions of it
// that only the tests call (tests/support/probes).

#include <cstddef>
#include <string>

namespace palette_files_internals {

// A vinyl colour record's name field ends before this column, its text at
// the second.
inline constexpr std::size_t kVinylSeparatorChars = 27;
inline constexpr std::size_t kVinylTextEnd = 42;

// A printf-style text.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A fixed-width field's text, up to its first zero.
std::string FieldText(const char* field, std::size_t size);

}  // namespace palette_files_internals
