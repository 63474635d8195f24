/*
 * Derives the small and recoloured copies of one source picture and keeps the small ones as PNG
 * files in a cache. A picture loaded from the source is scaled to the working copy, the thumbnail
 * is usually scaled from that, and both are saved through WritePng; later calls read the cached
 * files and return to the source when one is stale or unreadable. An embedded picture branches off
 * early and works from its image in memory. GetModifiedImage builds recoloured copies on demand,
 * in one list for each base image. The pointers handed out stay the object's own, and a reload or
 * a freed copy ends them.
 */
#include "bitmaps/imagefills/TiledImage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/StringHelpers.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "raster/fills/ImageFillEntry.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPngFormat = 75;
constexpr int kTraceTagTiles = 14;  // "TIL"
constexpr std::size_t kMaxText = 199;
constexpr int kThumbWidth = 80;
constexpr float kWorkingLimit = 1000.0f;

std::string Cut(std::string text) {
  if (text.size() > kMaxText) text.resize(kMaxText);
  return text;
}

// The picture's copy scaled so that its long side is at most 1000 pixels.
void MakeWorkingCopy(const CLeadBitmap& picture, CLeadBitmap& working) {
  // The library form only: a surface the picture has would keep the copy
  // at the picture's size.
  working.CopyLibraryData(picture);
  working.DeleteSurface();
  const int width = picture.GetWidth(), height = picture.GetHeight();
  if (width <= 0 || height <= 0) return;
  // A 4000 x 3000 picture gives f = 0.25 and a 1000 x 750 copy; one whose long side is 1000 or
  // less keeps its size. Truncation could bring a thin picture to 0, as 20000 x 10 gives a height
  // of 0.5, so each side is held at 1 or more.
  const float f = kWorkingLimit / static_cast<float>(width > height ? width : height);
  if (f < 1)
    working.Resample(std::max(1, static_cast<int>(static_cast<float>(width) * f)),
                     std::max(1, static_cast<int>(static_cast<float>(height) * f)));
}

// The old file is removed before the new one is saved. Errors from making the folder or removing
// the file are ignored here, and only the result of the save is reported. Depths other than 32
// bits are all written as 24.
void WritePng(CLeadBitmap& image, const std::string& path, int bitsPerPixel,
              const char* operation) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  fs::remove(path, error);
  const int result = image.SaveFile(path, kPngFormat, bitsPerPixel == 32 ? 32 : 24, 2, false);
  if (result != LEAD_SUCCESS) CTiledImage::ShowImageError(result, operation, path);
}

}  // namespace

// A picture at "Tiles/Wood/oak.png" gets "Wood". The comparison with the cache folder's name
// ignores case.
std::string TiledImageCategory(const std::string& sourcePath) {
  const std::string folder = fs::path(sourcePath).parent_path().filename().string();
  return EqualsNoCase(folder, "TilesCache") ? std::string(".") : folder;
}

CTiledImage::CTiledImage(const std::string& sourcePath, int size)
    : name_(Cut(fs::path(sourcePath).filename().string())),
      category_(Cut(TiledImageCategory(sourcePath))),
      sourcePath_(Cut(sourcePath)),
      size_(size),
      fullsize_(std::make_unique<ImageFillEntry>(sourcePath)) {}

CTiledImage::~CTiledImage() = default;

// The path is worked out once and then kept, but the folders are made on each call that asks for
// them, so a cache folder deleted meanwhile comes back before a save.
const std::string& CTiledImage::GetThumbPath(bool createFolders) {
  if (thumbPath_.empty()) thumbPath_ = Cut(GetThumbFilePath(category_, name_));
  if (createFolders) CreateCacheFolders(category_);
  return thumbPath_;
}

const std::string& CTiledImage::GetWorkingPath(bool createFolders) {
  if (workingPath_.empty()) workingPath_ = Cut(GetWorkingFilePath(category_, name_));
  if (createFolders) CreateCacheFolders(category_);
  return workingPath_;
}

bool CTiledImage::IsThumbUpToDate() {
  std::error_code error;
  const std::string& thumb = GetThumbPath(false);
  const auto thumbTime = fs::last_write_time(thumb, error);
  if (error) {
    TraceMsg("Thumb '%s' not found", thumb.c_str());
    return false;
  }
  const auto sourceTime = fs::last_write_time(sourcePath_, error);
  // A missing source counts as out of date, so CreateSmallImages goes on to load it and reports
  // the error there.
  if (error) return false;
  // Equal times count as up to date.
  return thumbTime >= sourceTime;
}

void CTiledImage::LoadThumbFile() {
  if (!thumb_) thumb_ = std::make_unique<CLeadBitmap>();
  thumb_->Free();
  const int result = LoadImageFillFile(*thumb_, GetThumbPath(false));
  // The object is dropped on failure, so that a null thumb_ means there is no thumbnail to paint.
  if (result != LEAD_SUCCESS) {
    thumb_.reset();
    ShowImageError(result, "LoadThumbFile", GetThumbPath(false));
    return;
  }
  if (thumb_->GetBitsPerPixel() != 32) return;
  // Pickers paint thumbnails opaque: a transparent one is mixed with white.
  thumb_->LoadSurface(false);
  COVBitmap* surface = thumb_->GetSurface();
  if (!surface) return;
  for (int y = 0; y < surface->GetHeight(); ++y) {
    BYTE* p = reinterpret_cast<BYTE*>(surface->GetScanLine(y));
    for (int x = 0; x < surface->GetWidth(); ++x, p += 4) {
      const int a = p[3];
      // Each channel is weighted by its alpha and the rest filled with white: a value of 100 at
      // alpha 128 becomes (12800 + 32385) / 255 = 177. Alpha 0 gives pure white and alpha 255
      // leaves the value alone.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>((p[c] * a + 255 * (255 - a)) / 255);
      p[3] = 255;
    }
  }
}

// The progress position moves only when images have to be made, not when an existing thumbnail is
// merely read. An up-to-date thumbnail ends the work even with makeWorking set; the working copy
// is then left to LoadWorkingFile, which makes it when its file cannot be read.
bool CTiledImage::CreateSmallImages(HWND dialog, int position, bool makeWorking) {
  if (embedded_) {
    if (dialog) ProcessDialogSetPos(dialog, position);
    if (CLeadBitmap* picture = GetFullsizeImage()) MakeWorkingAndThumb(*picture, false);
    return true;
  }
  if (IsThumbUpToDate()) {
    LoadThumbFile();
    return true;
  }
  if (dialog) ProcessDialogSetPos(dialog, position);
  CLeadBitmap picture;
  const int result = LoadImageFillFile(picture, sourcePath_);
  if (result != LEAD_SUCCESS) {
    ShowImageError(result, "CreateSmallImages", sourcePath_);
    return false;
  }
  if (makeWorking) {
    MakeWorkingAndThumb(picture, true);
  } else {
    MakeThumb(picture, true);
  }
  return true;
}

void CTiledImage::MakeWorkingAndThumb(const CLeadBitmap& picture, bool save) {
  if (!working_) working_ = std::make_unique<CLeadBitmap>();
  MakeWorkingCopy(picture, *working_);
  // The depth comes from the source picture, so that a 32-bit source keeps its alpha channel in
  // the cached file.
  if (save && !embedded_) SaveWorkingFile(picture.GetBitsPerPixel());
  // Made from the reduced copy, which spares a second resampling of the full picture. The working
  // copy's surface is loaded last, once the library data is final.
  MakeThumb(*working_, save);
  working_->LoadSurface(false);
}

void CTiledImage::MakeThumb(const CLeadBitmap& picture, bool save) {
  DebugTrace(kTraceTagTiles, "Creating thumb image '%s' for '%s'", GetThumbPath(false).c_str(),
             name_.c_str());
  if (!thumb_) thumb_ = std::make_unique<CLeadBitmap>();
  thumb_->CopyLibraryData(picture);
  thumb_->DeleteSurface();
  const int width = picture.GetWidth(), height = picture.GetHeight();
  if (width > 0 && height > 0) {
    // The width is fixed and the height follows: 400 x 300 gives 80 x 60. A very flat picture such
    // as 1000 x 5 would give 0.4, so the height is held at 1. Pictures narrower than 80 pixels are
    // enlarged.
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    thumb_->Resample(kThumbWidth,
                     std::max(1, static_cast<int>(static_cast<float>(kThumbWidth) * ratio)));
  }
  if (save && !embedded_) SaveThumbFile();
}

bool CTiledImage::CreateWorkingImage() {
  if (embedded_) {
    CLeadBitmap* picture = GetFullsizeImage();
    if (!picture) return false;
    if (!working_) working_ = std::make_unique<CLeadBitmap>();
    MakeWorkingCopy(*picture, *working_);
    working_->LoadSurface(false);
    return true;
  }
  // The source is read into a local picture first, so a failed read leaves an existing working
  // copy as it was.
  CLeadBitmap picture;
  const int result = LoadImageFillFile(picture, sourcePath_);
  if (result != LEAD_SUCCESS) {
    ShowImageError(result, "CreateWorkingImage", sourcePath_);
    return false;
  }
  if (!working_) working_ = std::make_unique<CLeadBitmap>();
  MakeWorkingCopy(picture, *working_);
  SaveWorkingFile(picture.GetBitsPerPixel());
  working_->LoadSurface(false);
  return true;
}

// For a picture from a file this reads the source, while GetFullsizeImage answers only what has
// been loaded so far and can be null before this call.
CLeadBitmap* CTiledImage::LoadFullsizeFile() {
  if (embedded_) return embeddedFullsize_.get();
  fullsize_->LoadFullsizeFile();
  return fullsize_->GetFullsizeImage();
}

CLeadBitmap* CTiledImage::LoadWorkingFile() {
  if (embedded_) {
    if (!working_) CreateWorkingImage();
    return working_.get();
  }
  if (!working_) working_ = std::make_unique<CLeadBitmap>();
  working_->Free();
  if (LoadImageFillFile(*working_, GetWorkingPath(false)) == LEAD_SUCCESS) {
    working_->LoadSurface(false);
    return working_.get();
  }
  // Dropped before the copy is made again, so that null is answered if the source cannot be read
  // either. Pointers from an earlier call are no longer valid after this method has read the file
  // or replaced the object.
  working_.reset();
  CreateWorkingImage();
  return working_.get();
}

void CTiledImage::SaveWorkingFile(int bitsPerPixel) {
  if (!working_ || embedded_) return;
  WritePng(*working_, GetWorkingPath(true), bitsPerPixel, "SaveWorkingFile");
}

void CTiledImage::SaveThumbFile() {
  if (!thumb_ || embedded_) return;
  WritePng(*thumb_, GetThumbPath(true), thumb_->GetBitsPerPixel(), "SaveThumbFile");
}

CLeadBitmap* CTiledImage::GetFullsizeImage() const {
  return embedded_ ? embeddedFullsize_.get() : fullsize_->GetFullsizeImage();
}

RECT CTiledImage::GetThumbRect() const {
  return RECT{0, 0, thumb_ ? thumb_->GetWidth() : 0, thumb_ ? thumb_->GetHeight() : 0};
}

int CTiledImage::GetThumbHeight() const { return thumb_ ? thumb_->GetHeight() : 100; }

void CTiledImage::PaintThumb(HDC dc, const RECT& rect) const {
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  FillRect(dc, &rect, black);
  DeleteObject(black);
  if (!thumb_) return;
  const RECT source = GetThumbRect();
  // In a rectangle from 0 to 100 a thumbnail 60 high starts at 50 - 30 = 20. A taller thumbnail
  // starts above the rectangle, since it is not scaled.
  const int top = rect.top + (rect.bottom - rect.top) / 2 - source.bottom / 2;
  const RECT target{rect.left, top, rect.left + source.right, top + source.bottom};
  PaintLeadBitmap(thumb_.get(), dc, source, source, target, target, SRCCOPY);
}

void CTiledImage::PaintWorkingFit(HDC dc, const RECT& rect) {
  if (!working_) LoadWorkingFile();
  if (!working_ || working_->GetWidth() <= 0 || working_->GetHeight() <= 0) return;
  const int rw = rect.right - rect.left, rh = rect.bottom - rect.top;
  if (rw <= 0 || rh <= 0) return;
  // q compares the picture's height-to-width ratio with the rectangle's; above 1 the height is the
  // limit and the width shrinks. A 1000 x 500 picture in a 200 x 200 rectangle has q = 0.5, so it
  // is drawn 200 x 100, centred with 50 free above and below.
  const double q = (static_cast<double>(working_->GetHeight()) / working_->GetWidth()) /
                   (static_cast<double>(rh) / rw);
  int w = rw, h = rh;
  if (q > 1) {
    w = static_cast<int>(rw / q);
  } else {
    h = static_cast<int>(rh * q);
  }
  const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  const RECT source{0, 0, working_->GetWidth(), working_->GetHeight()};
  const RECT target{cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h};
  PaintLeadBitmap(working_.get(), dc, source, source, target, target, SRCCOPY);
}

CLeadBitmap* CTiledImage::AddModImage(bool fullsize, const CLeadBitmap& base, double hue,
                                      double saturation, double contrast) {
  auto image = std::make_unique<CLeadBitmap>();
  image->CopyFrom(base);
  TraceMsg("AddModImage(Hue %f  Sat %f, Cont %f)", hue, saturation, contrast);
  // The engine takes whole numbers: a contrast of 0.25 becomes 250, and a hue of 29.9 becomes 29.
  // The record below keeps the amounts as requested, because FindModImage compares them exactly.
  if (contrast != 0) image->ChangeContrast(static_cast<int>(contrast * 1000));
  if (saturation != 0) image->ChangeSaturation(static_cast<int>(saturation * 1000));
  if (hue != 0) image->ChangeHue(static_cast<int>(hue));
  ModImage mod;
  mod.image = std::move(image);
  mod.hue = hue;
  mod.saturation = saturation;
  mod.contrast = contrast;
  std::vector<ModImage>& mods = fullsize ? fullsizeMods_ : workingMods_;
  mods.push_back(std::move(mod));
  // The list holds pointers to the images, so the address answered stays good when the list grows,
  // until FreeLast erases the entry.
  CLeadBitmap* made = mods.back().image.get();
  made->LoadSurface(false);
  return made;
}

CLeadBitmap* CTiledImage::FindModImage(bool fullsize, double hue, double saturation,
                                       double contrast) const {
  for (const ModImage& mod : fullsize ? fullsizeMods_ : workingMods_)
    if (mod.hue == hue && mod.saturation == saturation && mod.contrast == contrast)
      return mod.image.get();
  return nullptr;
}

bool CTiledImage::FreeLast(bool fullsize, double hue, double saturation, double contrast) {
  std::vector<ModImage>& mods = fullsize ? fullsizeMods_ : workingMods_;
  for (auto it = mods.begin(); it != mods.end(); ++it) {
    if (it->hue != hue || it->saturation != saturation || it->contrast != contrast) continue;
    TraceMsg("FreeLast(Hue %f  Sat %f, Cont %f)", hue, saturation, contrast);
    mods.erase(it);
    return true;
  }
  return false;
}

CLeadBitmap* CTiledImage::GetModifiedImage(bool output, double hue, double saturation,
                                           double contrast, double previousHue,
                                           double previousSaturation, double previousContrast) {
  // A previous request of 0, 0, 0 had no copy of its own, so nothing is freed for it. Going from
  // hue 30 to hue 45 frees the copy at 30 and then finds or makes the one at 45; the pointer
  // answered for 30 must not be used after that.
  const bool stale = !(previousHue == 0 && previousSaturation == 0 && previousContrast == 0) &&
                     (previousHue != hue || previousSaturation != saturation ||
                      previousContrast != contrast);
  const bool plain = hue == 0 && saturation == 0 && contrast == 0;
  CLeadBitmap* base = nullptr;
  if (output) {
    base = GetFullsizeImage();
    if (!base) base = LoadFullsizeFile();
    if (stale) FreeLast(true, previousHue, previousSaturation, previousContrast);
    if (CLeadBitmap* found = FindModImage(true, hue, saturation, contrast)) return found;
    if (plain) return base;
  } else {
    base = working_ ? working_.get() : LoadWorkingFile();
    if (stale) FreeLast(false, previousHue, previousSaturation, previousContrast);
    if (plain) return base;
    if (CLeadBitmap* found = FindModImage(false, hue, saturation, contrast)) return found;
  }
  // Tested only here because a copy made earlier can be answered without a base, while a new one
  // cannot be made without it.
  if (!base) return nullptr;
  return AddModImage(output, *base, hue, saturation, contrast);
}

void CTiledImage::ShowImageError(int code, const char* operation, const std::string& path) {
  ReportImageFillError(code, operation, path.c_str());
}
