// The palettes the program knows, by name, and the lookup of a colour in
// one of them. A colour record names the palette it was picked from in its
// second text; print and export paths look the print variant of a colour up
// through it. Palettes are held in memory; a palette that is not held yet
// is asked of the loader, when one is set, the first time it is named.
// User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"

class CPalette {
 public:
  // The first colour whose name equals the text, letter case aside; null
  // when there is none or the text is null.
  const CColor6* FindColor(const char* colorName) const;

  std::string Name;
  std::vector<CColor6> Colors;
};

class CPaletteCollection {
 public:
  // Fills the palette of the name; false when there is no such palette.
  using Loader = std::function<bool(const std::string& name, CPalette& out)>;

  // The program's collection.
  static CPaletteCollection& Get();

  // Adds the palette, replacing a held one of the same name (letter case
  // aside); answers the held copy.
  CPalette& Add(CPalette palette);
  // The held palette of the name, else the one the loader gives (then held
  // from now on); null for an empty or null name and when neither has it.
  const CPalette* Find(const char* name);
  // The colour of the name in the palette of the name; null when either is
  // missing.
  const CColor6* FindColor(const char* paletteName, const char* colorName);
  void SetLoader(Loader loader) { loader_ = std::move(loader); }
  // Forgets every palette and the loader.
  void Clear();
  int GetCount() const { return static_cast<int>(palettes_.size()); }

 private:
  std::vector<CPalette> palettes_;
  Loader loader_;
};

// Rebuilds the working palette from the layout's colours (rebuild 1). The
// working palette is the colour tab's; while the program has none this
// does nothing.
void RefreshWorkingPalette(int rebuild, int option);
// The working palette: the colours a graphic's palette index counts
// (index 1 is the first). Empty until the colour tab fills it.
std::vector<CColor6>& GetWorkingPalette();
