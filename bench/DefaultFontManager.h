// A font manager over a private font folder holding the default data's
// HELVM.FNT, made once per benchmark program in a temporary folder named
// after it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/TestPaths.h"
#include "text/fonts/FontManager.h"

inline CFontManager& DefaultFontManager(const char* program) {
  static std::unique_ptr<CFontManager> manager = [program] {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / (std::string("lumaform-bench-") + program);
    fs::create_directories(root / "data");
    fs::create_directories(root / "Fonts");
    std::error_code ec;
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root / "Fonts" / "HELVM.FNT", fs::copy_options::overwrite_existing, ec);
    return std::make_unique<CFontManager>((root / "data").string(), (root / "Fonts").string());
  }();
  return *manager;
}
