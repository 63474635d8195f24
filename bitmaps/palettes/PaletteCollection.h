// The palettes the program knows, by name, and the lookup of a colour in
// one of them. A colour record names the palette it was picked from in its
// second text; print and export paths look the print variant of a colour up
// through it. Palettes are held in memory; a palette that is not held yet
// is asked of the loader the first time it is named: the one set, else the
// palette file of that name in the data folder's palette folder, read once
// and without messages, its print colours in place.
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
  void SetLoader(Loader loader) {
    loader_ = std::move(loader);
    missing_.clear();
  }
  // Forgets every palette and the loader.
  // Only the tests call it; defined in tests/support/probes.
  void Clear();
  int GetCount() const { return static_cast<int>(palettes_.size()); }

 private:
  std::vector<CPalette> palettes_;
  // Names the loader had no palette for: asked once only.
  std::vector<std::string> missing_;
  Loader loader_;
};

class CColorPalette;

// Brings the layout's working palette up to date with the colours its
// graphics use: editing code calls it with (1, 0) to defer the work, the
// layout painting with (0, 1) to do deferred work, commands that show the
// result at once with (0, 0). The editor layer registers the refresher
// (it knows the layout and the job palette strip); without one nothing
// happens.
void RefreshWorkingPalette(int defer, int onlyIfPending);
using WorkingPaletteRefresher = std::function<void(int defer, int onlyIfPending)>;
void SetWorkingPaletteRefresher(WorkingPaletteRefresher refresher);
// The layout's working palette (marked as such), and its colours: the
// colours a graphic's palette index counts (index 1 is the first).
CColorPalette& GetWorkingColorPalette();
std::vector<CColor6>& GetWorkingPalette();
