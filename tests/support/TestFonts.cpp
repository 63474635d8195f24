/*
 * Gives the tests a fontconfig setup that lists just three font folders, with its own cache folder
 * beside it. The first call of UseTestFontConfiguration writes the file through
 * WriteConfiguration, and each call hands its path to the drawing layer. The three path functions
 * join a file name to the same folders, so a font opened by path is also one the configuration
 * lists.
 */
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/gdi/text/GdiText.h"

namespace {

std::string WriteConfiguration() {
  const char* data = std::getenv("LUMAFORM_DATA");
  const std::filesystem::path folder =
      std::filesystem::path(data ? data : std::filesystem::temp_directory_path().string()) /
      "test-fonts";
  // With the error code a failure to make the folders does not throw.
  std::error_code ec;
  std::filesystem::create_directories(folder / "cache", ec);
  const std::string config = (folder / "fonts.conf").string();
  std::ofstream out(config);
  out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
      << "  <dir>" << kLiberationFolder << "</dir>\n"
      << "  <dir>" << kDejaVuFolder << "</dir>\n"
      << "  <dir>" << FixturesFolder() << "/fonts</dir>\n"
      << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
  return config;
}

}  // namespace

bool UseTestFontConfiguration() {
  static const std::string config = WriteConfiguration();
  return UseFontConfiguration(config.c_str());
}

std::string LiberationFont(const char* file) { return std::string(kLiberationFolder) + "/" + file; }
std::string DejaVuFont(const char* file) { return std::string(kDejaVuFolder) + "/" + file; }
std::string FixtureFont(const char* file) {
  return FixturesFolder() + "/fonts/" + file;
}
