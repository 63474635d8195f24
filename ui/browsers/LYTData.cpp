#include "ui/browsers/LYTData.h"

#include "platform/gdi/GdiTypes.h"

CLYTData::CLYTData() { picture_.Create(1, 1, 1); }

void CLYTData::Unload() {
  picture_.Create(1, 1, 1);
  loaded_ = false;
}

bool CLYTData::Load() {
  loaded_ = LoadPicture(picture_, path_);
  return loaded_;
}

void CLYTData::Draw(HDC dc, int x, int y) {
  DrawFitted(picture_, dc, x, y, thumbnailSize_, picture_.GetWidth(), picture_.GetHeight(),
             RGB(255, 255, 255));
}

void CLYTData::DrawScaled(HDC dc, int x, int y, int w, int h) {
  DrawFitted(picture_, dc, x, y, w, w, h, RGB(0, 0, 0));
}
