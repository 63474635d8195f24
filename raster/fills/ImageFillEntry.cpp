/*
 * Loads the two forms of a library image and attaches their engine surfaces. LoadWorkingFile tries
 * the small PNG first and falls back on DeriveWorkingImage, which scales the full-size file and
 * saves the result for next time. Load results go to lastError_, and failures to
 * ReportImageFillError, whose on/off switch is shared by all entries.
 */
#include "raster/fills/ImageFillEntry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "raster/fills/ImageFillEntryInternals.h"

namespace {

bool g_showImageFillErrors = true;

constexpr int kPngFormat = 75;

// Attaches the engine surface of a loaded image that has none.
void AttachSurface(CLeadBitmap* image) {
  if (image && !image->GetSurface() && image->HasContent()) image->LoadSurface(false);
}

}  // namespace

int LoadImageFillFile(CLeadBitmap& bitmap, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return kImageFillFileNotFound;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file is answered as a format error without asking the decoder.
  if (bytes.empty()) return LEAD_ERROR_FILE_FORMAT;
  std::string why;
  return bitmap.LoadMemory(bytes, &why);
}

const char* ImageFillErrorText(int code) {
  switch (code) {
    case LEAD_SUCCESS:
      return "No error";
    case LEAD_ERROR_NO_MEMORY:
      return "Not enough memory";
    case LEAD_ERROR_NO_BITMAP:
      return "No image";
    case LEAD_ERROR_FILE_FORMAT:
      return "Invalid file format";
    case kImageFillFileNotFound:
      return "File not found";
    case IMAGE_ERROR_FILE_WRITE:
      return "Error writing file";
    default:
      return "Image error";
  }
}

// The switch, under the name the tests read it by.
bool& image_fill_entry_internals::g_showImageFillErrors = ::g_showImageFillErrors;

// A null operation or path is shown as empty text. A missing a.png gives "LoadWorkingFile(a.png):
// File not found", before translation of the reason.
void ReportImageFillError(int code, const char* operation, const char* path) {
  const std::string text = std::string(operation ? operation : "") + "(" + (path ? path : "") +
                           "): " + TranslateText(ImageFillErrorText(code));
  if (!g_showImageFillErrors) {
    TraceMsg("%s", text.c_str());
    return;
  }
  const std::string question =
      text + "\r\n\r\n" + TranslateText("Do you want to continue seeing errors?");
  if (AppMessageBox(question.c_str(), nullptr, MB_YESNO | MB_ICONWARNING) == IDNO)
    g_showImageFillErrors = false;
}

ImageFillEntry::ImageFillEntry(std::string fullsizePath) : fullsizePath_(std::move(fullsizePath)) {}

ImageFillEntry::~ImageFillEntry() = default;

const std::string& ImageFillEntry::GetWorkingPath() {
  // An empty path doubles as the mark for not built yet.
  if (workingPath_.empty()) workingPath_ = GetImageFillWorkingPath(fullsizePath_);
  return workingPath_;
}

void ImageFillEntry::ReleaseWorkingImage() { working_.reset(); }
void ImageFillEntry::ReleaseFullsizeImage() { fullsize_.reset(); }

void ImageFillEntry::LoadFullsizeFile() {
  // Returns before any file is read and leaves lastError_ as it was; without an image nothing
  // happens.
  if (keepFullsize) {
    AttachSurface(fullsize_.get());
    return;
  }
  // An existing bitmap object is emptied and reused, so its address survives a reload that
  // succeeds; a failed one destroys it.
  if (fullsize_) {
    fullsize_->Free();
  } else {
    fullsize_ = std::make_unique<CLeadBitmap>();
  }
  lastError_ = LoadImageFillFile(*fullsize_, fullsizePath_);
  if (lastError_ == LEAD_SUCCESS) {
    AttachSurface(fullsize_.get());
    return;
  }
  fullsize_.reset();
  ReportImageFillError(lastError_, "LoadFullsizeFile", fullsizePath_.c_str());
}

void ImageFillEntry::LoadWorkingFile() {
  if (working_) {
    working_->Free();
  } else {
    working_ = std::make_unique<CLeadBitmap>();
  }
  lastError_ = LoadImageFillFile(*working_, GetWorkingPath());
  if (lastError_ != LEAD_SUCCESS) {
    // On failure DeriveWorkingImage has replaced lastError_ with the full-size file's error, so
    // that is the code reported, beside the working file's path.
    if (DeriveWorkingImage(true)) {
      lastError_ = LEAD_SUCCESS;
    } else {
      ReportImageFillError(lastError_, "LoadWorkingFile", GetWorkingPath().c_str());
    }
  }
  // A failed load comes through here too; an image without content gets no surface.
  AttachSurface(working_.get());
}

bool ImageFillEntry::DeriveWorkingImage(bool save) {
  CLeadBitmap source;
  const int result = LoadImageFillFile(source, fullsizePath_);
  if (result != LEAD_SUCCESS) {
    lastError_ = result;
    return false;
  }
  if (!working_) working_ = std::make_unique<CLeadBitmap>();
  working_->CopyFrom(source);
  const int width = source.GetWidth(), height = source.GetHeight();
  // 4000 x 3000 gives 0.25 and a copy of 1000 x 750. 800 x 600 gives 1.25 and keeps its size, as
  // images are never enlarged.
  const float scale = 1000.0f / static_cast<float>(std::max(width, height));
  if (scale < 1) {
    // The floor of 1 keeps very thin images alive: 5000 x 3 would otherwise scale to a height of
    // 0.
    working_->Resample(std::max(1, static_cast<int>(width * scale)),
                       std::max(1, static_cast<int>(height * scale)));
  }
  // The depth comes from the source as read, so a 32-bit original is saved with 32 bits.
  if (save) SaveWorkingFile(source.GetBitsPerPixel());
  return true;
}

void ImageFillEntry::SaveWorkingFile(int bitsPerPixel) {
  if (!working_) return;
  const std::string& path = GetWorkingPath();
  std::error_code error;
  // Errors of the removal and of making the folder are ignored; if they matter, SaveFile fails and
  // its result is traced. The image in memory stays usable either way.
  std::filesystem::remove(path, error);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  const int result =
      working_->SaveFile(path, kPngFormat, bitsPerPixel == 32 ? 32 : 24, 0, false);
  if (result != LEAD_SUCCESS)
    TraceMsg("SaveWorkingFile(%s): %s", path.c_str(), ImageFillErrorText(result));
}
