// CBrowserFileThumbnailData: one file of a browsed folder and the picture
// its thumbnail shows. Each kind of file knows where its picture is found
// (LGOData.h, LYTData.h, EPSData.h, JPGData.h, GBMData.h); pictures are
// loaded on first drawing, dropped by Unload and loaded again at the next.
// A picture that cannot be read leaves the item unloaded and it draws a
// blank cell. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/GdiTypes.h"

class CLeadBitmap;

class CBrowserFileThumbnailData {
 public:
  CBrowserFileThumbnailData();
  virtual ~CBrowserFileThumbnailData() = default;
  CBrowserFileThumbnailData(const CBrowserFileThumbnailData&) = delete;
  CBrowserFileThumbnailData& operator=(const CBrowserFileThumbnailData&) = delete;

  virtual bool IsBitmapKind() const { return false; }
  // A new bitmap of the picture for the device context (the caller deletes
  // it); null for the kinds other than plain pictures.
  virtual HBITMAP GetBitmap(HDC) { return nullptr; }
  virtual bool IsLoaded() const { return loaded_; }
  // The extension of the kind's own files, and of the file its picture
  // comes from (a layout's comes from its ".LSS" snapshot).
  virtual const char* GetKindExtension() const { return ""; }
  virtual const char* GetThumbnailExtension() const { return ""; }
  virtual void FitToSize(int) {}
  virtual int GetWidth() const { return 0; }
  virtual int GetHeight() const { return 0; }
  virtual void Unload() { loaded_ = false; }
  virtual bool Load() { return false; }
  // The picture fitted into the square cell of the thumbnail size at (x, y).
  virtual void Draw(HDC, int, int) {}
  // The picture fitted into a w-wide cell at (x, y).
  virtual void DrawScaled(HDC, int, int, int, int) {}
  // The path with the kind's extension: the file the user picked (for a
  // layout the layout, not its snapshot), in the letter case it has on disk.
  virtual std::string GetSourcePath() const;

  // Path and thumbnail size; reads the last write time of the path.
  void Init(const std::string& path, int thumbnailSize);
  const std::string& GetPath() const { return path_; }
  std::uint64_t GetLastWriteTime() const { return lastWriteTime_; }
  int GetThumbnailSize() const { return thumbnailSize_; }
  void SetThumbnailSize(int size) { thumbnailSize_ = size; }
  bool picked = false;

  // "_nMaxBrowserPreviewFileSize": files of this many bytes or more are not
  // loaded whole for a thumbnail; read at every construction.
  static std::int64_t MaxPreviewFileSize();

 protected:
  // The size of the file at the path in bytes; -1 when it does not exist.
  std::int64_t FileSize() const;
  // Paints the picture into the square cell of side s at (x, y), centred
  // and fitted to the proportions w : h of the picture, over a square of
  // side s + 2 filled with the background.
  static void DrawFitted(const CLeadBitmap& picture, HDC dc, int x, int y, int s, int w, int h,
                         COLORREF background);
  // Reads the whole file at the path into the picture; false, the picture
  // reset to 1 x 1, when it is no image.
  static bool LoadPicture(CLeadBitmap& picture, const std::string& path);

  std::string path_;
  std::uint64_t lastWriteTime_ = 0;
  int thumbnailSize_ = 1;
  bool loaded_ = false;
};

// The item of the scan's type code (1 logo, 2 EPS, 3 JPEG, 4 layout, 5 other
// picture) for the path at the size; null for another code.
std::unique_ptr<CBrowserFileThumbnailData> CreateBrowserThumbnailData(int type,
                                                                      const std::string& path,
                                                                      int size);
