// The open fonts: native fonts and TrueType fonts are opened once and kept
// until they are removed or the cache is cleared. A font is known by the
// file-name part of its path (letter case counts), so the same name asked
// for from two folders gives the same object.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "text/fonts/FontBase.h"

class CFontManager;

class CFontCache {
 public:
  // The manager answers TrueType proxy names and gives the font folder.
  explicit CFontCache(CFontManager& manager) : manager_(manager) {}
  // Closes every font (the list then destroys them).
  ~CFontCache() {
    for (auto& font : fonts_) font->Close();
  }
  CFontCache(const CFontCache&) = delete;
  CFontCache& operator=(const CFontCache&) = delete;

  // The cached font of the name; else a TrueType font the manager knows
  // by that name (cached); else, unless trueTypeOnly is set, the native
  // font of that name in the font folder opened read-only, its header read
  // and preloaded with the flag (cached). A cached native font answers
  // none to a TrueType-only request. None when the file cannot be opened.
  CFontBase* GetFont(const char* name, bool preload, bool trueTypeOnly);
  CFontBase* GetPreloadedFont(const char* name) { return GetFont(name, true, false); }
  // The first cached font whose path's file name equals the name's.
  CFontBase* Find(const char* name) const;
  // The font folder joined with the name's file-name part.
  std::string GetFontPath(const char* name) const;
  // Closes, drops and destroys the font of the name; false when none.
  bool Remove(const char* name);
  std::size_t Count() const { return fonts_.size(); }

 private:
  CFontManager& manager_;
  std::list<std::unique_ptr<CFontBase>> fonts_;
};
