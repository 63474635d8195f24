#include "bitmaps/palettes/PaletteCollection.h"

#include "core/StringHelpers.h"

const CColor6* CPalette::FindColor(const char* colorName) const {
  if (!colorName) return nullptr;
  for (const CColor6& c : Colors)
    if (EqualsNoCase(c.name, colorName)) return &c;
  return nullptr;
}

CPaletteCollection& CPaletteCollection::Get() {
  static CPaletteCollection collection;
  return collection;
}

CPalette& CPaletteCollection::Add(CPalette palette) {
  for (CPalette& held : palettes_)
    if (EqualsNoCase(held.Name, palette.Name)) return held = std::move(palette);
  palettes_.push_back(std::move(palette));
  return palettes_.back();
}

const CPalette* CPaletteCollection::Find(const char* name) {
  if (!name || !*name) return nullptr;
  for (const CPalette& held : palettes_)
    if (EqualsNoCase(held.Name, name)) return &held;
  if (!loader_) return nullptr;
  CPalette loaded;
  if (!loader_(name, loaded)) return nullptr;
  loaded.Name = name;
  return &Add(std::move(loaded));
}

const CColor6* CPaletteCollection::FindColor(const char* paletteName, const char* colorName) {
  const CPalette* palette = Find(paletteName);
  return palette ? palette->FindColor(colorName) : nullptr;
}

void CPaletteCollection::Clear() {
  palettes_.clear();
  loader_ = nullptr;
}

void RefreshWorkingPalette(int, int) {}

std::vector<CColor6>& GetWorkingPalette() {
  static std::vector<CColor6> palette;
  return palette;
}
