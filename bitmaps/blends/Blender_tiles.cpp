// The image fill drawn into the blend cache: the tile picture of the
// image-fill library repeated over the owner by the image tiler.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/ImageTiler.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "render/OutputRendering.h"

namespace {

// The last tile read, kept while its file, its size and time stay the same
// and the same form (working or full size) is asked for: redrawing a fill
// does not read and decode the picture again.
struct LoadedTile {
  std::string path;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time;
  bool full = false;
  std::unique_ptr<CLeadBitmap> image;
};

const CLeadBitmap* LoadTile(const std::string& path, bool full) {
  static LoadedTile last;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return nullptr;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return nullptr;
  if (last.image && last.path == path && last.size == size && last.time == time &&
      last.full == full)
    return last.image.get();
  last.image.reset();
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = std::make_unique<CLeadBitmap>();
  std::string why;
  if (bytes.empty() || image->LoadMemory(bytes, &why) != LEAD_SUCCESS) {
    TraceMsg("Image fill %s not read: %s", path.c_str(), why.c_str());
    return nullptr;
  }
  // The working size: at most 1000 pixels on the longer side.
  const int longer = std::max(image->GetWidth(), image->GetHeight());
  if (!full && longer > 1000) {
    const double f = 1000.0 / longer;
    image->Resample(std::max(1, static_cast<int>(image->GetWidth() * f)),
                    std::max(1, static_cast<int>(image->GetHeight() * f)));
  }
  last.path = path;
  last.size = size;
  last.time = time;
  last.full = full;
  last.image = std::move(image);
  return last.image.get();
}

}  // namespace

CLeadBitmap* CBlender::GetLevelledTile(bool output) {
  const BLENDFILESETTINGS& s = FileSettings;
  const double hue = s.TilingLevelHue;
  const double saturation = s.TilingLevelSaturation / 100.0;
  const double contrast = s.TilingLevelContrast / 100.0;
  const double previousHue = m_Tiling.StoredValue;
  const double previousSaturation = m_Tiling.Stored[0] / 100.0;
  const double previousContrast = m_Tiling.Stored[1] / 100.0;
  if (hue == 0 && saturation == 0 && contrast == 0 && previousHue == 0 &&
      previousSaturation == 0 && previousContrast == 0)
    return nullptr;
  CTiledImage* entry = theImageFillLibrary.FindEntry(GetTileFileName(), GetTileFolder());
  // A picture the library could not read has no thumbnail: the plain
  // path reports it, once per file.
  if (!entry || !entry->GetThumbnail()) return nullptr;
  m_Tiling.StoredValue = s.TilingLevelHue;
  m_Tiling.Stored[0] = s.TilingLevelSaturation;
  m_Tiling.Stored[1] = s.TilingLevelContrast;
  return entry->GetModifiedImage(output, hue, saturation, contrast, previousHue,
                                 previousSaturation, previousContrast);
}

bool CBlender::DrawImageFill(HDC dc, const RECT& clip) {
  const CRealWnd* window = GetWindow();
  if (!Owner || !window) return false;
  const bool output = CBlenderCache::IsStripRendering() || IsRenderingForOutput();
  const CLeadBitmap* tile = GetLevelledTile(output);
  if (!tile) {
    const std::string path = CImageFillLibrary::FindImage(GetTileFileName(), GetTileFolder());
    if (path.empty()) return false;
    tile = LoadTile(path, output);
  }
  if (!tile || tile->GetWidth() < 1 || tile->GetHeight() < 1) return false;

  const RECT A = window->RealToWindowRect(CBaseGraphic::GetBaseBoundsNormalized(Owner));
  const int iw = tile->GetWidth(), ih = tile->GetHeight();
  const double scale = static_cast<double>(A.bottom - A.top) / (ih > 2 ? ih - 2 : ih) * ImageScale;
  const int w = static_cast<int>(iw * scale), h = static_cast<int>(ih * scale);
  // The offset in the owner's units, as window pixels.
  const POINT shift = Owner->ToDevicePoint(ImageOffset.x, ImageOffset.y);
  const POINT origin = Owner->ToDevicePoint(0, 0);

  const RECT bandA = m_Cache.ToBand(A);
  const RECT bandClip = m_Cache.ToBand(clip);
  CImageTiler tiler(tile, w, h, bandA, bandClip, shift.x - origin.x, shift.y - origin.y,
                    Owner->Rotation);
  tiler.Tile(dc, bandClip);
  return true;
}
