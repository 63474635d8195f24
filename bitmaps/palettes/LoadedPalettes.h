// A list of palettes loaded by name, each once, that owns them. The colour
// picker takes its palettes from one such list (PickerPalettes): it loads
// them with error reports and their print colours held apart, and reloads
// every palette it holds from its file when palette files may have changed
// (the picker's list of palettes is rebuilt, a palette strip starts, or a
// colour was added to a palette file).
// User-interface thread only.
#pragma once

#include <memory>
#include <vector>

#include "bitmaps/palettes/ColorPalette.h"

class CLoadedPalettes {
 public:
  // The held palette whose name has the base name of the name (letter case
  // aside), else the palette file of that name, loaded with error reports
  // and held from now on; null for a null name and when the file cannot be
  // loaded (the user was told).
  const CColorPalette* Get(const char* name);
  // Every held palette reads its file again; one whose file cannot be read
  // keeps its colours (the user was told).
  void ReloadAll();
  int GetCount() const { return static_cast<int>(palettes_.size()); }
  // Forgets every palette.
  // Only the tests call it; defined in tests/support/probes.
  void Clear();

 private:
  std::vector<std::unique_ptr<CColorPalette>> palettes_;
};

// The list the colour picker takes its palettes from.
CLoadedPalettes& PickerPalettes();
