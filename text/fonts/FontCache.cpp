/*
 * Looks fonts up by file name in a list that owns them, and opens a font on a miss. GetFont asks
 * Find first, then the font manager for a TrueType font, and last opens the native file in the
 * font folder. The pointers handed out belong to the list and stay valid until Remove or the
 * destructor drops the font.
 */
#include "text/fonts/FontCache.h"

#include <cstring>

#include "core/files/PathHelpers.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/KestrovaFont.h"
#include "text/fonts/TrueTypeFont.h"

namespace {

std::string FileNameOf(const std::string& path) { return GetFileNameFromPath(path.c_str()); }

}  // namespace

CFontBase* CFontCache::GetFont(const char* name, bool preload, bool trueTypeOnly) {
  if (!name || !*name) return nullptr;
  const std::string path = GetFontPath(name);
  if (CFontBase* cached = Find(name)) {
    if (trueTypeOnly && !cached->IsTrueType()) return nullptr;
    return cached;
  }
  if (std::unique_ptr<CTrueTypeFont> trueType = manager_.GetTrueTypeFont(path.c_str())) {
    fonts_.push_back(std::move(trueType));
    return fonts_.back().get();
  }
  if (trueTypeOnly) return nullptr;
  auto font = std::make_unique<CKestrovaFont>();
  if (!font->OpenReadOnly(path)) return nullptr;
  font->ReadHeaderAndRecord();
  // Reading the header may leave the font closed; such a font is destroyed here and does not enter
  // the list.
  if (!font->IsOpen()) return nullptr;
  font->LoadMasterSpacingTable(preload);
  fonts_.push_back(std::move(font));
  return fonts_.back().get();
}

CFontBase* CFontCache::Find(const char* name) const {
  if (!name) return nullptr;
  const std::string wanted = FileNameOf(name);
  for (const auto& font : fonts_)
    if (FileNameOf(font->GetFontPath()) == wanted) return font.get();
  return nullptr;
}

std::string CFontCache::GetFontPath(const char* name) const {
  const std::string file = FileNameOf(name ? name : "");
  return JoinPath(manager_.GetFontFolder().c_str(), file.c_str());
}

bool CFontCache::Remove(const char* name) {
  CFontBase* font = Find(name);
  if (!font) return false;
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->get() != font) continue;
    (*it)->Close();
    // Erasing destroys the font and invalidates the iterator, so the loop ends at once.
    fonts_.erase(it);
    return true;
  }
  return false;
}

