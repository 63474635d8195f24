/*
 * Looks up palettes and their colours by name and keeps the program-wide objects: the collection,
 * the working palette and its refresher, each a function-local static built on first use. A lookup
 * goes through the held palettes, then the names known to be missing, and only then to the loader
 * or the palette folder.
 */
#include "bitmaps/palettes/PaletteCollection.h"

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/PaletteFiles.h"
#include "core/StringHelpers.h"

namespace {

WorkingPaletteRefresher& Refresher() {
  static WorkingPaletteRefresher refresher;
  return refresher;
}

// A palette file of the palette folder, print colours in place.
bool LoadFromPaletteFolder(const std::string& name, CPalette& out) {
  CColorPalette file;
  if (!LoadPaletteFile(file, name.c_str(), true, false)) return false;
  // Loading has split the print colours off; without this step a lookup by name would not find
  // them.
  MergePrintColors(file);
  out.Colors = file.GetColors();
  return true;
}

}  // namespace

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
  // Growing the vector can move the held palettes, so a pointer or reference from an earlier Add
  // or Find must not be used after a new palette is added.
  palettes_.push_back(std::move(palette));
  return palettes_.back();
}

const CPalette* CPaletteCollection::Find(const char* name) {
  if (!name || !*name) return nullptr;
  for (const CPalette& held : palettes_)
    if (EqualsNoCase(held.Name, name)) return &held;
  // Checked after the held palettes, so a palette added later under a missing name is still found.
  for (const std::string& missing : missing_)
    if (EqualsNoCase(missing, name)) return nullptr;
  CPalette loaded;
  if (!(loader_ ? loader_(name, loaded) : LoadFromPaletteFolder(name, loaded))) {
    missing_.push_back(name);
    return nullptr;
  }
  // The name asked for replaces one the loader may have set, so that the next Find matches the
  // held copy.
  loaded.Name = name;
  return &Add(std::move(loaded));
}

const CColor6* CPaletteCollection::FindColor(const char* paletteName, const char* colorName) {
  const CPalette* palette = Find(paletteName);
  return palette ? palette->FindColor(colorName) : nullptr;
}

void RefreshWorkingPalette(int defer, int onlyIfPending) {
  if (Refresher()) Refresher()(defer, onlyIfPending);
}

void SetWorkingPaletteRefresher(WorkingPaletteRefresher refresher) {
  Refresher() = std::move(refresher);
}

CColorPalette& GetWorkingColorPalette() {
  static CColorPalette palette = [] {
    CColorPalette working;
    working.SetWorkingPalette(true);
    return working;
  }();
  return palette;
}

std::vector<CColor6>& GetWorkingPalette() { return GetWorkingColorPalette().GetColors(); }
