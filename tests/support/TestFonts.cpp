#include "tests/support/TestFonts.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/gdi/GdiText.h"

namespace {

std::string WriteConfiguration() {
  const char* data = std::getenv("LUMAFORM_DATA");
  const std::filesystem::path folder =
      std::filesystem::path(data ? data : std::filesystem::temp_directory_path().string()) /
      "test-fonts";
  std::error_code ec;
  std::filesystem::create_directories(folder / "cache", ec);
  // Every test process writes the same file; writing a process's own copy and
  // renaming it over the shared one means no process reads it half written.
  const std::string config = (folder / "fonts.conf").string();
  const std::string own = config + "." + std::to_string(::getpid());
  {
    std::ofstream out(own);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        << "  <dir>" << kLiberationFolder << "</dir>\n"
        << "  <dir>" << kDejaVuFolder << "</dir>\n"
        << "  <dir>" << LUMAFORM_FIXTURES << "/fonts</dir>\n"
        << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
  }
  std::filesystem::rename(own, config, ec);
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
  return std::string(LUMAFORM_FIXTURES) + "/fonts/" + file;
}
