// One picture of the image-fill library: its name, category and source,
// the small copies kept in the cache folder (a working copy of at most 1000
// pixels on its long side for drawing, an 80-pixel-wide thumbnail for the
// pickers), the full-size image loaded for output, and the modified copies
// the raster fills make with hue, saturation and contrast changes. A picture
// made from bytes a layout embedded lives in memory only: it keeps those
// bytes and writes no cache files. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CArchive;
class CBinFile;
class CLeadBitmap;
class ImageFillEntry;

class CTiledImage {
 public:
  // A modified copy and the changes it was made with.
  struct ModImage {
    std::unique_ptr<CLeadBitmap> image;
    double hue = 0, saturation = 0, contrast = 0;
  };

  CTiledImage(const std::string& sourcePath, int size);
  ~CTiledImage();
  CTiledImage(const CTiledImage&) = delete;
  CTiledImage& operator=(const CTiledImage&) = delete;

  const std::string& GetName() const { return name_; }
  const std::string& GetCategory() const { return category_; }
  const std::string& GetSourcePath() const { return sourcePath_; }
  int GetSize() const { return size_; }
  bool IsEmbedded() const { return embedded_; }
  const std::string& GetRawBytes() const { return raw_; }
  // The embedded record of the picture: N and the raw bytes of an
  // embedded picture, else the source file behind its length. False, with
  // a message, when the bytes could not be written or the file copied
  // nothing.
  bool WriteEmbeddedFile(CBinFile& file) const;
  bool WriteEmbeddedFile(CArchive& archive) const;
  // The file copied into the archive in blocks of 100000 bytes, behind its
  // 32-bit length when asked; the bytes copied (0 when it cannot be read).
  static std::size_t CopyFileToArchive(const std::string& path, bool withLength, CArchive& archive);

  // The cache paths, worked out on first use; with createFolders the
  // category's cache folder and its "Thumbs" or "Working" folder are made
  // when missing.
  const std::string& GetThumbPath(bool createFolders);
  const std::string& GetWorkingPath(bool createFolders);

  // False when the thumbnail or the source file is missing, or the
  // thumbnail is older than the source.
  bool IsThumbUpToDate();
  // The thumbnail file read at its own depth; a 32-bit one is flattened
  // onto white.
  void LoadThumbFile();
  // The thumbnail (and with makeWorking the working copy) made and saved
  // when out of date, else the thumbnail read; for an embedded picture both
  // are made in memory. False when the source cannot be read.
  bool CreateSmallImages(HWND dialog, int position, bool makeWorking);
  // The working copy (a copy of the picture scaled to at most 1000 pixels
  // on its long side) and the thumbnail from it; with save both written.
  void MakeWorkingAndThumb(const CLeadBitmap& picture, bool save);
  // The thumbnail straight from the picture; with save written.
  void MakeThumb(const CLeadBitmap& picture, bool save);
  // The working copy made from the source (the full-size image of an
  // embedded picture) and saved; false when the source cannot be read.
  bool CreateWorkingImage();
  // The full-size image read from the source file (kept as it is for an
  // embedded picture); null when it cannot be read.
  CLeadBitmap* LoadFullsizeFile();
  // The working image read from its file, made again from the source when
  // the file cannot be read.
  CLeadBitmap* LoadWorkingFile();
  void SaveWorkingFile(int bitsPerPixel);
  void SaveThumbFile();

  CLeadBitmap* GetThumbnail() const { return thumb_.get(); }
  // Only the tests call it; defined in tests/support/probes.
  CLeadBitmap* GetWorkingImage() const;
  CLeadBitmap* GetFullsizeImage() const;
  RECT GetThumbRect() const;
  int GetThumbHeight() const;
  // The thumbnail on black, at its own size, centred vertically.
  void PaintThumb(HDC dc, const RECT& rect) const;
  // The working copy fitted into the rectangle keeping its aspect.
  void PaintWorkingFit(HDC dc, const RECT& rect);

  // The modified copies of the working (fullsize false) or full-size image,
  // each made with a hue (degrees), saturation and contrast change.
  // AddModImage appends a copy of the base with the changes that are not 0
  // (contrast and saturation x 1000, every amount truncated) and its engine
  // surface made again, and answers it; FindModImage answers the first copy
  // made with exactly these changes or null; FreeLast frees the first copy
  // made with them, false when there is none.
  CLeadBitmap* AddModImage(bool fullsize, const CLeadBitmap& base, double hue, double saturation,
                           double contrast);
  CLeadBitmap* FindModImage(bool fullsize, double hue, double saturation, double contrast) const;
  bool FreeLast(bool fullsize, double hue, double saturation, double contrast);
  // The picture to draw with these changes: the full-size image for
  // output, else the working image, each loaded when missing; the image
  // itself when the three are 0, else its copy with the changes, made on
  // the first request. A caller passes the changes of its previous request
  // too (0, 0, 0 for none): when they differ, their copy is freed first.
  // Null when the picture cannot be read; what it answers stays the
  // entry's.
  CLeadBitmap* GetModifiedImage(bool output, double hue, double saturation, double contrast,
                                double previousHue, double previousSaturation,
                                double previousContrast);
  // Only the tests call it; defined in tests/support/probes.
  std::size_t GetModImageCount(bool fullsize) const;

  // A failed imaging operation: the warning box the user may turn off,
  // else a trace line.
  static void ShowImageError(int code, const char* operation, const std::string& path);

 private:
  std::string name_, category_, sourcePath_;
  std::string thumbPath_, workingPath_;
  int size_ = 0;
  bool embedded_ = false;
  std::string raw_;
  std::unique_ptr<CLeadBitmap> thumb_, working_;
  // The full-size image, loaded as the raster engine loads it.
  std::unique_ptr<ImageFillEntry> fullsize_;
  // An embedded picture's full-size image, kept in memory.
  std::unique_ptr<CLeadBitmap> embeddedFullsize_;
  std::vector<ModImage> workingMods_, fullsizeMods_;
};

// The category of a picture: the name of the folder that directly holds
// it; "." for a picture in the cache folder "TilesCache".
std::string TiledImageCategory(const std::string& sourcePath);
