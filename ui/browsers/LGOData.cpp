/*
 * Loads a logo's ready-made thumbnail picture and prints it, either at its own size or stretched;
 * until Load has succeeded both ways of drawing do nothing.
 */
#include "ui/browsers/LGOData.h"

#include "bitmaps/blends/Blender.h"
#include "core/files/PathHelpers.h"

void CLGOData::Unload() {
  picture_.Free();
  loaded_ = false;
}

bool CLGOData::Load() {
  Unload();
  const std::string cache = ChangeFileExtension(path_.c_str(), ".LGS");
  // With a thumbnail size of 100 only a picture of 101 by 101 is accepted.
  if (!LoadPicture(picture_, cache) || picture_.GetWidth() != thumbnailSize_ + 1 ||
      picture_.GetHeight() != thumbnailSize_ + 1) {
    picture_.Free();
    return false;
  }
  loaded_ = true;
  return true;
}

void CLGOData::Draw(HDC dc, int x, int y) {
  if (!loaded_) return;
  const RECT at{x, y, x + picture_.GetWidth(), y + picture_.GetHeight()};
  PrintLeadBitmap(&picture_, dc, at);
}

void CLGOData::DrawScaled(HDC dc, int x, int y, int w, int h) {
  if (!loaded_) return;
  const RECT at{x, y, x + w, y + h};
  PrintLeadBitmap(&picture_, dc, at);
}
