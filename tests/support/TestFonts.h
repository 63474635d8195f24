// The private font configuration of the outline-font tests: only the fonts
// of the packages fonts-liberation2 and fonts-dejavu-core and the fixture
// fonts of tests/fixtures/fonts are installed while it is in use.
#pragma once

#include <string>

inline constexpr const char* kLiberationFolder = "/usr/share/fonts/truetype/liberation2";
inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// Writes the configuration into the test's data folder (once) and makes the
// drawing layer use it; false when it cannot be loaded.
bool UseTestFontConfiguration();
// The path of a package font or fixture font file.
std::string LiberationFont(const char* file);
std::string DejaVuFont(const char* file);
std::string FixtureFont(const char* file);
