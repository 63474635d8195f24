// Loading image files into the blend record: into the library form or
// into a 32-bit engine surface, both through COVBitmapImporter, and the
// embedded colour profile taken over.
// A failed or stopped load leaves the record's bitmap as it was.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/ImageStamp.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/OVBitmapImporter.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/colormanagement/ICCProfileEntry.h"
#include "bitmaps/colormanagement/ICCProfilesList.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "document/web/ProgressLink.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrImportCaption = 7669;  // "Import"
constexpr const char* kDefaultProfile = "sRGB IEC61966-2.1";
constexpr std::uint32_t kRgbSpace = 0x52474220;  // 'RGB '
constexpr std::size_t kXmpSearchBytes = 65000;

// The file the loaders read: the path given (kept in the record) or the
// record's own.
std::string TakeFileName(char (&fileName)[260], const char* path) {
  if (path && path != fileName) {
    std::strncpy(fileName, path, sizeof fileName - 1);
    fileName[sizeof fileName - 1] = '\0';
  }
  return fileName;
}

void KeepFileName(char (&fileName)[260], const std::string& path) {
  std::strncpy(fileName, path.c_str(), sizeof fileName - 1);
  fileName[sizeof fileName - 1] = '\0';
}

// The progress of one load: the bar when one is given, else a Process
// dialog of its own, closed when the load ends.
class LoadProgress {
 public:
  LoadProgress(bool show, HWND bar, const std::string& path) {
    if (!show) return;
    if (bar) {
      link_.AttachBar(bar);
    } else {
      const std::string name = std::filesystem::path(path).filename().string();
      link_.OpenDialog(GetFocus(), TranslateText(GetResString(kStrImportCaption)), name.c_str(), 0);
      own_ = true;
    }
    used_ = true;
  }
  ~LoadProgress() {
    if (own_) link_.Close();
  }
  CProgressLink* Link() { return used_ ? &link_ : nullptr; }
  // Whether a Process dialog shows the load.
  bool OwnDialog() const { return own_; }
  void SetStage(const char* text) {
    if (own_) link_.SetStage(text);
  }

 private:
  CProgressLink link_;
  bool used_ = false;
  bool own_ = false;
};

// One file into a new surface; null with the outcome in result otherwise.
std::unique_ptr<COVBitmap> LoadSurface(const std::string& path, int page, LoadProgress& progress,
                                       int& result, ImageFileInfo& info, std::string& icc,
                                       std::string* error) {
  auto surface = std::make_unique<COVBitmap>();
  COVBitmapImporter importer(path, progress.Link(), 0, surface.get(), 0);
  result = importer.Load(page, error);
  info = importer.GetInfo();
  icc = importer.GetIccProfile();
  if (result != kBitmapLoadDone) return nullptr;
  return surface;
}

}  // namespace

bool FindPhotoshopProfileName(const char* path, std::string& name) {
  std::ifstream file(path ? path : "", std::ios::binary);
  if (!file) return false;
  std::string head(kXmpSearchBytes, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(file.gcount()));
  if (head.empty()) return false;
  static const std::string kOpen = "<photoshop:ICCProfile>";
  static const std::string kClose = "</photoshop:ICCProfile>";
  const std::size_t open = head.find(kOpen);
  if (open == std::string::npos) return false;
  const std::size_t from = open + kOpen.size();
  const std::size_t close = head.find(kClose, from);
  if (close == std::string::npos) return false;
  name = head.substr(from, close - from);
  return true;
}

void CBlender::TakeOverEmbeddedProfile(const char* path, const std::string& icc) {
  if (!icc.empty()) {
    const std::uint32_t space = ProfileDataColorSpace(icc.data(), icc.size());
    if (space != 0) {
      ICCProfileEntry entry;
      const std::string description = entry.LoadFromMemory(icc.data(), icc.size());
      // A profile without a description names nothing to take over.
      if (description.empty()) return;
      const std::string found = CICCProfilesList::Get().FindProfile(description.c_str());
      if (!found.empty())
        TraceMsg("Embedded profile loaded - using existing '%s'", found.c_str());
      else
        TraceMsg("Embedded profile loaded (new): %s", description.c_str());
      if (space == kRgbSpace && Owner) Owner->SetColorProfile(description.c_str(), false, false);
      return;
    }
  }
  std::string name;
  if (FindPhotoshopProfileName(path, name)) {
    if (Owner) Owner->SetColorProfile(name.c_str(), false, false);
  } else if (Owner) {
    Owner->SetColorProfile(kDefaultProfile, false, false);
  }
  if (!icc.empty())
    AppMessageBox(TranslateText("This file contains an invalid ICC Profile."), nullptr,
                  MB_OK | MB_ICONWARNING);
}

int CBlender::LoadImageFile(const char* path, int page, HWND progressBar, bool decipher,
                            bool showProgress, bool toSurface, std::string* error,
                            ImageFileInfo* read) {
  const std::string file = TakeFileName(m_szFileName, path);
  std::string icc;
  const int result =
      ReplaceBitmapFromFile(file, page, progressBar, decipher, showProgress, toSurface, error, read,
                            &icc);
  if (result != kBitmapLoadDone) return result;
  TakeOverEmbeddedProfile(file.c_str(), icc);
  KeepFileName(m_szFileName, file);
  Invalidate();
  return kBitmapLoadDone;
}

int CBlender::ReplaceBitmapFromFile(const std::string& file, int page, HWND progressBar,
                                    bool decipher, bool showProgress, bool toSurface,
                                    std::string* error, ImageFileInfo* read, std::string* icc) {
  LoadProgress progress(showProgress, progressBar, file);
  const bool raster = toSurface && IsSurfaceMode();
  if (showProgress && raster) {
    // Cached renderings give their memory back before a large image comes.
    if (CEditorLink* editor = CEditorLink::GetCurrent()) editor->ReclaimMemory();
    progress.SetStage(TranslateText(GetResString(kStrImportCaption)));
  }
  int result = kBitmapLoadFailed;
  ImageFileInfo info;
  std::string profile;
  std::unique_ptr<COVBitmap> surface =
      LoadSurface(file, page, progress, result, info, profile, error);
  if (read) *read = info;
  if (icc) *icc = profile;
  if (!surface) return result;

  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  if (!bitmap) {
    if (error) *error = "no bitmap for the image";
    return kBitmapLoadFailed;
  }
  const int xResolution = surface->m_nResolution;
  const int yResolution = info.yResolution > 0 ? info.yResolution : xResolution;
  COVBitmap* pixels = surface.release();
  bitmap->SetSurface(pixels);
  if (raster && decipher) bitmap->DecryptSurface(3);
  if (info.bitsPerPixel < 32) bitmap->MakeSurfaceOpaque();
  pixels->UpdateHasAlpha();
  pixels->ClearStale();
  if (raster) {
    // The surface holds the pixels; the placeholder's own go.
    bitmap->FreeImageData();
  } else {
    // The library form is what draws without the raster engine, and what
    // the callers of the library form read: 32 bits with alpha where the
    // file has it, else 24.
    bitmap->FlushSurface(true);
    if (info.bitsPerPixel < 32) bitmap->ColorRes(24);
  }
  bitmap->SetResolution(xResolution, yResolution);
  FreeBitmap();
  SetBitmap(bitmap);
  if (Owner && raster) Owner->SetBitmapDimensionsFromSurface(xResolution, 0, 0, true, true, false);
  return kBitmapLoadDone;
}

int CBlender::LoadStamp(const char* path) {
  if (!path) return 0;
  FreeBitmap();
  if (!NewBitmap(1, 1, 1) || !Bitmap) return 0;
  if (!ReadImageStamp(path, *Bitmap)) return 0;
  Invalidate();
  return 1;
}
