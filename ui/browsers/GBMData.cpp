/*
 * Decodes a picture file, scales it so that its longer side equals the thumbnail size, and draws
 * the result or copies it into a GDI bitmap.
 */
#include "ui/browsers/GBMData.h"

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"

CGBMData::CGBMData(const std::string& path, int size) {
  Init(path, size);
  // The item is made with its whole picture, whatever the file's size.
  if (LoadPicture(picture_, path_)) FitToSize(thumbnailSize_);
  loaded_ = true;
}

bool CGBMData::Load() {
  picture_.Create(1, 1, 24);
  loaded_ = false;
  const std::int64_t size = FileSize();
  // The limit itself is excluded: at 100000 a file of 99999 bytes loads, while one of 100000
  // leaves the 1 by 1 picture.
  if (size <= 0 || size >= MaxPreviewFileSize()) return false;
  if (!LoadPicture(picture_, path_)) return false;
  FitToSize(thumbnailSize_);
  TraceMsg("GBM::Render");
  loaded_ = true;
  return true;
}

void CGBMData::Unload() {
  picture_.Create(1, 1, 24);
  loaded_ = false;
}

void CGBMData::FitToSize(int size) {
  const int width = picture_.GetWidth();
  const int height = picture_.GetHeight();
  if (size <= 0 || width <= 0 || height <= 0) return;
  // The longer side becomes size and the other follows in proportion: 400 by 300 at size 100 gives
  // 100 by 75. Smaller pictures are enlarged the same way.
  int w = size;
  int h = size;
  if (width > height)
    h = static_cast<int>(static_cast<long long>(size) * height / width);
  else
    w = static_cast<int>(static_cast<long long>(size) * width / height);
  // Integer division can reach zero: 1000 by 3 at size 100 gives height 0, raised to 1.
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  if (w == width && h == height) return;
  picture_.Resample(w, h);
}

// The caller owns the returned bitmap and has to delete it. It is deselected before returning,
// because GDI lets a bitmap be selected into only one DC at a time.
HBITMAP CGBMData::GetBitmap(HDC dc) {
  const int width = picture_.GetWidth();
  const int height = picture_.GetHeight();
  if (width <= 0 || height <= 0) return nullptr;
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  if (!bitmap) return nullptr;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT all{0, 0, width, height};
  PrintLeadBitmap(&picture_, memory, all);
  SelectObject(memory, old);
  DeleteDC(memory);
  return bitmap;
}

void CGBMData::Draw(HDC dc, int x, int y) {
  DrawFitted(picture_, dc, x, y, thumbnailSize_, picture_.GetWidth(), picture_.GetHeight(),
             RGB(255, 255, 255));
}

void CGBMData::DrawScaled(HDC dc, int x, int y, int w, int h) {
  DrawFitted(picture_, dc, x, y, w, w, h, RGB(0, 0, 0));
}
