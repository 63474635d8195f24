// The text engine against the default native font HELVM.FNT for a scope:
// the font is copied from the program's data/ into a private font folder
// under the root, and the engine's font manager is set back to none at the
// end.
#pragma once

#include <filesystem>
#include <memory>

#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"

class NativeFontScope {
 public:
  explicit NativeFontScope(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    UseTestFontConfiguration();
    fs::create_directories(root / "data");
    fs::create_directories(root / "Fonts");
    std::error_code ec;
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root / "Fonts" / "HELVM.FNT", fs::copy_options::overwrite_existing, ec);
    manager_ = std::make_unique<CFontManager>((root / "data").string(), (root / "Fonts").string());
    CTextEngine::Instance().SetFontManager(manager_.get());
  }
  ~NativeFontScope() { CTextEngine::Instance().SetFontManager(nullptr); }
  NativeFontScope(const NativeFontScope&) = delete;
  NativeFontScope& operator=(const NativeFontScope&) = delete;

 private:
  std::unique_ptr<CFontManager> manager_;
};
