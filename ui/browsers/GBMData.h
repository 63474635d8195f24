// CGBMData: the thumbnail of a plain picture file (".JPG", ".BMP", ".PCX",
// ".TGA", ".PSD", ".TIF"): the image itself, shrunk to fit the thumbnail
// size keeping its proportions. The item is made with the picture loaded;
// after an Unload it loads again only a file smaller than
// "_nMaxBrowserPreviewFileSize". User-interface thread only.
#pragma once

#include "bitmaps/LeadBitmap.h"
#include "ui/browsers/BrowserFileThumbnailData.h"

class CGBMData : public CBrowserFileThumbnailData {
 public:
  // Loads the whole picture at once; the item counts as loaded whatever
  // came of it.
  CGBMData(const std::string& path, int size);

  bool IsBitmapKind() const override { return true; }
  HBITMAP GetBitmap(HDC dc) override;
  void FitToSize(int size) override;
  int GetWidth() const override { return picture_.GetWidth(); }
  int GetHeight() const override { return picture_.GetWidth(); }
  void Unload() override;
  bool Load() override;
  void Draw(HDC dc, int x, int y) override;
  void DrawScaled(HDC dc, int x, int y, int w, int h) override;
  const CLeadBitmap& GetPicture() const { return picture_; }

 private:
  CLeadBitmap picture_;
};
