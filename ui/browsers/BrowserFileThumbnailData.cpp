#include "ui/browsers/BrowserFileThumbnailData.h"

#include <filesystem>
#include <system_error>

#include "services/settings/SettingsStore2.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "ui/browsers/EPSData.h"
#include "ui/browsers/GBMData.h"
#include "ui/browsers/JPGData.h"
#include "ui/browsers/LGOData.h"
#include "ui/browsers/LMData.h"
#include "ui/browsers/LYTData.h"

namespace {

std::int64_t g_maxPreviewFileSize = 100000;

}  // namespace

CBrowserFileThumbnailData::CBrowserFileThumbnailData() {
  std::int32_t limit = 100000;
  if (CurrentSettingsStore)
    CurrentSettingsStore->GetInt(&limit, "_nMaxBrowserPreviewFileSize", "100000");
  g_maxPreviewFileSize = limit;
}

std::int64_t CBrowserFileThumbnailData::MaxPreviewFileSize() { return g_maxPreviewFileSize; }

void CBrowserFileThumbnailData::Init(const std::string& path, int thumbnailSize) {
  path_ = path;
  thumbnailSize_ = thumbnailSize;
  lastWriteTime_ = GetFileWriteTime(ResolvePathCase(path).c_str());
}

std::string CBrowserFileThumbnailData::GetSourcePath() const {
  const char* extension = GetKindExtension();
  const std::string path = *extension ? ChangeFileExtension(path_.c_str(), extension) : path_;
  // Names on disk keep their own letter case: "a.lyt" for the ".LYT" asked.
  return ResolvePathCase(path);
}

std::int64_t CBrowserFileThumbnailData::FileSize() const {
  std::error_code ec;
  const auto size = std::filesystem::file_size(ResolvePathCase(path_), ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

void CBrowserFileThumbnailData::DrawFitted(const CLeadBitmap& picture, HDC dc, int x, int y, int s,
                                           int w, int h, COLORREF background) {
  HBRUSH brush = CreateSolidBrush(background);
  const RECT cell{x - 1, y - 1, x + s + 1, y + s + 1};
  FillRect(dc, &cell, brush);
  DeleteObject(brush);
  if (w <= 0 || h <= 0 || !picture.IsAllocated()) return;
  const double ratio = static_cast<double>(h) / w;
  int halfWidth = s / 2;
  int halfHeight = s / 2;
  if (ratio < 1)
    halfHeight = static_cast<int>(ratio * s) / 2;
  else
    halfWidth = static_cast<int>(s / ratio) / 2;
  const int cx = x + s / 2;
  const int cy = y + s / 2;
  const RECT target{cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
  PrintLeadBitmap(&picture, dc, target);
}

bool CBrowserFileThumbnailData::LoadPicture(CLeadBitmap& picture, const std::string& path) {
  picture.Create(1, 1, 1);
  const std::string bytes = ReadFileToString(ResolvePathCase(path).c_str());
  if (bytes.empty()) return false;
  std::string error;
  if (picture.LoadMemory(bytes, &error) == LEAD_SUCCESS) return true;
  picture.Create(1, 1, 1);
  return false;
}

std::unique_ptr<CBrowserFileThumbnailData> CreateBrowserThumbnailData(int type,
                                                                      const std::string& path,
                                                                      int size) {
  std::unique_ptr<CBrowserFileThumbnailData> item;
  switch (type) {
    case 1:
      item = std::make_unique<CLGOData>();
      break;
    case 2:
      item = std::make_unique<CEPSData>();
      break;
    case 3:
      item = std::make_unique<CJPGData>();
      break;
    case 4:
      item = std::make_unique<CLYTData>();
      break;
    case 5:
      return std::make_unique<CGBMData>(path, size);
    case 6:
      item = std::make_unique<CLMData>();
      break;
    default:
      return nullptr;
  }
  item->Init(path, size);
  return item;
}
