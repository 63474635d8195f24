/*
 * Searches the held palettes by base name before loading a file, and holds each in its own
 * unique_ptr, so pointers handed out stay good while the list grows.
 */
#include "bitmaps/palettes/LoadedPalettes.h"

#include <string>

#include "bitmaps/palettes/PaletteFiles.h"
#include "core/StringHelpers.h"

const CColorPalette* CLoadedPalettes::Get(const char* name) {
  if (!name) return nullptr;
  const std::string base = PaletteBaseName(name);
  for (const auto& held : palettes_)
    if (EqualsNoCase(PaletteBaseName(held->GetName()), base)) return held.get();
  auto loaded = std::make_unique<CColorPalette>();
  // A failed load is not remembered: the next request tries the file and reports again.
  if (!loaded->LoadByName(name, true)) return nullptr;
  palettes_.push_back(std::move(loaded));
  return palettes_.back().get();
}

void CLoadedPalettes::ReloadAll() {
  for (const auto& held : palettes_) held->Reload();
}

CLoadedPalettes& PickerPalettes() {
  static CLoadedPalettes palettes;
  return palettes;
}
