// One image of the image-fill library as the raster engine draws it: the
// full-size image read from its file and the working image, a copy of at
// most 1000 pixels on its longer side kept as a PNG file of its own in the
// library's "Working" folder and made again from the full-size file when
// that file is missing or unreadable. Each image, once loaded, has its
// engine surface attached. A failed load is reported by
// ReportImageFillError: a warning box the user can turn off, then trace
// lines. User-interface thread only.
#pragma once

#include <memory>
#include <string>

class CLeadBitmap;

class ImageFillEntry {
 public:
  explicit ImageFillEntry(std::string fullsizePath);
  ~ImageFillEntry();
  ImageFillEntry(const ImageFillEntry&) = delete;
  ImageFillEntry& operator=(const ImageFillEntry&) = delete;

  const std::string& GetFullsizePath() const { return fullsizePath_; }
  // Built on first use (GetImageFillWorkingPath).
  const std::string& GetWorkingPath();
  CLeadBitmap* GetFullsizeImage() const { return fullsize_.get(); }
  CLeadBitmap* GetWorkingImage() const { return working_.get(); }
  // Set: LoadFullsizeFile keeps the image it has and only attaches its
  // surface.
  bool keepFullsize = false;

  // (Re)loads the full-size image; on failure the entry has none and the
  // error is reported ("LoadFullsizeFile").
  void LoadFullsizeFile();
  // (Re)loads the working image, derived again (and saved) from the
  // full-size file when its own file cannot be read; when that fails too
  // the error is reported ("LoadWorkingFile") and the image left empty.
  void LoadWorkingFile();
  // Reads the full-size file and makes the working image from it: scaled
  // by 1000 / the longer side when that side exceeds 1000 pixels, else
  // copied; with save written as the working file. False, the working
  // image unchanged, when the full-size file cannot be read.
  bool DeriveWorkingImage(bool save);
  // Deletes the old working file and writes the working image as PNG, 32
  // bits per pixel when bitsPerPixel is 32, else 24. Nothing without a
  // working image; a failed write is only traced.
  void SaveWorkingFile(int bitsPerPixel);
  // The images let go (and with them their surfaces).
  void ReleaseWorkingImage();
  void ReleaseFullsizeImage();
  // The last load's result: LEAD_SUCCESS or the error reported.
  int GetLastError() const { return lastError_; }

 private:
  std::string fullsizePath_;
  std::string workingPath_;
  std::unique_ptr<CLeadBitmap> fullsize_;
  std::unique_ptr<CLeadBitmap> working_;
  int lastError_ = 0;
};

// The imaging result of a file that does not exist or cannot be opened.
constexpr int kImageFillFileNotFound = -10;

// A file read into the bitmap (its own depth, blue first): LEAD_SUCCESS,
// kImageFillFileNotFound, or the decoder's error.
int LoadImageFillFile(CLeadBitmap& bitmap, const std::string& path);
// The text of an imaging result code.
const char* ImageFillErrorText(int code);

// A failed load: while the switch is on, the warning "<operation>(<path>):
// <reason>" with the question whether to go on seeing such errors (Yes and
// No; No turns the switch off); while it is off the same text is traced.
void ReportImageFillError(int code, const char* operation, const char* path);
// Only the tests call it; defined in tests/support/probes.
bool AreImageFillErrorsShown();
// Only the tests, benchmarks and fuzz targets call it; defined in tests/support/harness.
void SetImageFillErrorsShown(bool shown);
