// A graphic's image: its linked file, its 32-bit transparent bitmap,
// rendering it into a bitmap and releasing its cached pixels.
#include <chrono>
#include <cstring>
#include <filesystem>
#include <exception>
#include <memory>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "exchange/GraphicsMetafile.h"
#include "exchange/PackedDib.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/host/LayersPanelHook.h"
#include "graphics/host/RenderImage.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "raster/fills/ImageFillCache.h"
#include "render/DrawingEngine.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"
#include "render/UserCancel.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The last-write time of the file in milliseconds since 1970; false when
// it cannot be read.
bool FileWriteTime(const char* path, std::int64_t& out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return false;
  const auto system = std::chrono::file_clock::to_sys(written);
  out = std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
  return true;
}

}  // namespace

void CGraphic::SetLinkedImageFile(const char* path) {
  // The path may be this graphic's own field, so it is copied out first.
  const std::string text = path ? path : "";
  std::strncpy(LinkedImageFile, text.c_str(), sizeof LinkedImageFile - 1);
  LinkedImageFile[sizeof LinkedImageFile - 1] = '\0';
  ReadLinkedImageTime();
}

void CGraphic::ReadLinkedImageTime() {
  std::int64_t time = 0;
  if (LinkedImageFile[0] && FileWriteTime(LinkedImageFile, time)) LinkedImageTime = time;
}

bool CGraphic::IsTransparentBitmap32() {
  return Blender && Blender->GetBitsPerPixel() == 32 && (Flags4 & PF4_TRANSBITMAP);
}

bool RenderPixelSize(const FRECT& rect, int resolution, int pixelHeight, int& width, int& height) {
  const double w = rect.Width();
  const double h = rect.Height();
  if (!(w > 0) || !(h > 0)) return false;
  // Truncated to whole pixels, but a size that float layout units miss by a
  // rounding error (2.2 inches are 2.19999...) keeps its whole pixel.
  constexpr double kRounding = 1e-3;
  if (resolution > 0) {
    width = static_cast<int>(w * resolution + kRounding);
    height = static_cast<int>(h * resolution + kRounding);
  } else {
    // The width from the height and the aspect (height over width).
    height = pixelHeight;
    width = static_cast<int>(pixelHeight / static_cast<double>(rect.GetAspectRatio()) + kRounding);
  }
  return width > 0 && height > 0;
}

bool RenderRectThroughHost(CDIBRenderSurface& surface, int width, int height, const FRECT& rect,
                           DWORD flags, CBaseGraphic* current, bool exportOnlyIfOff) {
  CGraphicHost* host = CGraphicHost::GetCurrent();
  if (!host) return false;
  bool rendered = false;
  {
    COffscreenRenderScope offscreen(exportOnlyIfOff);
    CBaseGraphic* previous = current ? host->ExchangeCurrentObject(current) : nullptr;
    try {
      rendered = host->RenderRect(&surface, width, height, rect, flags) != 0;
    } catch (const UserCancel&) {
      TraceMsg("RenderToDIB(): User cancel");
      surface.EndDraw(false);
      rendered = surface.IsAllocated();
    } catch (const std::exception& error) {
      AppMessageBox(TranslateText(error.what()), "Render", MB_ICONWARNING);
      surface.EndDraw(false);
      rendered = surface.IsAllocated();
    }
    if (current) host->ExchangeCurrentObject(previous);
  }
  ResetRenderCaches();
  host->RegenAllGraphics(true, false);
  return rendered;
}

HGLOBAL CGraphic::RenderToDIB(int resolution, int pixelHeight, DWORD renderFlags, int* outWidth,
                              int* outHeight, bool forceRaster, float margin, int metafileOption) {
  // The metafile route has neither a margin nor a pixel height.
  if (CanRenderDirect() && !forceRaster && resolution > 0 && margin == 0)
    return RenderToDIBViaMetafile(resolution, renderFlags, outWidth, outHeight, metafileOption);
  FRECT bounds;
  CalcTrueBounds(bounds, 1, 1, 0, 0);
  // The height is the base of the margin in both directions.
  const float grow = bounds.Height() * margin;
  bounds.Inflate(grow, grow);
  int width = 0;
  int height = 0;
  if (!RenderPixelSize(bounds, resolution, pixelHeight, width, height)) return nullptr;
  if (outWidth) *outWidth = width;
  if (outHeight) *outHeight = height;
  const auto outOfMemory = [&] {
    AppMessageBox(FormatTemp(GetResString(6216), width, height), "Render", MB_OK);
    return nullptr;
  };
  if (static_cast<long long>(width) * height > CDIBRenderSurface::kMaxPixels) return outOfMemory();

  CDIBRenderSurface surface;
  RenderRectThroughHost(surface, width, height, bounds, renderFlags | DE_SELECTEDONLY, this, false);
  HGLOBAL dib = surface.CopyToPackedDIB();
  if (!dib) return outOfMemory();
  return dib;
}

HGLOBAL CGraphic::RenderToDIBViaMetafile(int resolution, DWORD renderFlags, int* outWidth,
                                         int* outHeight, int option) {
  RECT device{0, 0, 0, 0};
  HENHMETAFILE metafile = RenderGraphicsToEMF(CGraphicHost::GetCurrent(), this, nullptr, &device,
                                              resolution, renderFlags, option);
  if (!metafile) return nullptr;
  const int width = device.right - device.left;
  const int height = device.bottom - device.top;
  if (outWidth) *outWidth = width;
  if (outHeight) *outHeight = height;
  HGLOBAL dib = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  // One row more than the rectangle, as the playing may touch its bottom
  // edge; the DIB keeps the rectangle's rows.
  HBITMAP bitmap = memory ? CreateDIBSection32(width, height + 1, &bits) : nullptr;
  if (bitmap && bits) {
    HGDIOBJ replaced = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, width, height + 1, WHITENESS);
    PlayEnhMetaFile(memory, metafile, &device);
    ImageBitmap pixels;
    if (pixels.LoadBgra32(static_cast<const unsigned char*>(bits), width, height,
                          static_cast<long>(width) * 4))
      dib = BitmapToDIB(pixels, 24);
    SelectObject(memory, replaced);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  DeleteEnhMetaFile(metafile);
  if (!dib) {
    AppMessageBox(FormatTemp(GetResString(6216), width, height), "Render", MB_OK);
    return nullptr;
  }
  // Pixels per metre from the graphic's size in inches.
  FRECT bounds;
  CalcTrueBounds(bounds, 1, 1, 0, 0);
  if (auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib))) {
    if (bounds.Width() > 0) header->biXPelsPerMeter = static_cast<LONG>(width / (bounds.Width() * 0.0254));
    if (bounds.Height() > 0)
      header->biYPelsPerMeter = static_cast<LONG>(height / (bounds.Height() * 0.0254));
    GlobalUnlock(dib);
  }
  return dib;
}

bool CGraphic::RenderToDIBAtHeight(CDIBRenderSurface& surface, int height, int* outWidth) {
  const FRECT bounds = GetRotatedBounds();
  if (height <= 0 || !(bounds.Width() > 0) || !(bounds.Height() > 0)) return false;
  const int width = static_cast<int>(height * (static_cast<double>(bounds.Width()) / bounds.Height()));
  if (width <= 0 || static_cast<long long>(width) * height > CDIBRenderSurface::kMaxPixels)
    return false;
  if (outWidth) *outWidth = width;
  return RenderRectThroughHost(surface, width, height, bounds, DE_SELECTEDONLY, this, false);
}

void CGraphic::FreeRenderCache() {
  if (Blender) Blender->DeleteCache(nullptr);
  FreeGraphicRasterCache();
  UpdateLayersPanel(0);
}

void CGraphic::FreeGraphicRasterCache() {
  // The cached pixels belong to the drawing engine: the graphic lets go of
  // them and draws afresh.
  RasterCacheGroup.ClearLinks();
  PixelCache.reset();
  // The adjusted copy of the image is made again from the current pixels.
  if (Blender) {
    Blender->m_ModifiedImage.Release();
    Blender->m_AdjustedPhotomask.Release();
  }
  // A library image fill's picture is read again from its files at the
  // next draw (the library entry stays, so a missing file is not reported
  // twice).
  if (Blender && Blender->Kind == BLEND_KIND_IMAGE_FILL) {
    const std::string path = ImageFillCache::PathOf(*Blender);
    if (!path.empty()) ImageFillCache::Get().Release(path);
  }
  RasterDirty = 1;
}

COVBitmap* CGraphic::GetImageBitmap() const {
  const CLeadBitmap* bitmap = Blender ? Blender->GetLeadBitmap() : nullptr;
  return bitmap ? bitmap->GetEditSurface() : nullptr;
}
