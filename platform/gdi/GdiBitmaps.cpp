#include "platform/gdi/GdiBitmaps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/files/MappedFile.h"
#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/GdiColorSpaces.h"
#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/GdiPixelOps.h"

namespace {

GdiObjectRegistry& Reg() { return GdiObjectRegistry::Instance(); }

HBITMAP NewBitmap(int width, int height, int bpp, bool topDown, bool dib) {
  auto* b = new BitmapObject;
  if (!b->surface.Allocate(width, height, bpp, topDown)) {
    delete b;
    return nullptr;
  }
  b->dibSection = dib;
  return Reg().Add(b, GdiKind::Bitmap);
}

int PaletteSize(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  const int full = 1 << h.biBitCount;
  return h.biClrUsed ? std::min<int>(static_cast<int>(h.biClrUsed), full) : full;
}

bool SupportedHeader(const BITMAPINFOHEADER& h) {
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0) return false;
  if (h.biPlanes != 1) return false;
  if (h.biCompression == BI_BITFIELDS) return h.biBitCount == 32;
  if (h.biCompression != BI_RGB) return false;
  return h.biBitCount == 8 || h.biBitCount == 24 || h.biBitCount == 32;
}

// A read-only view over DIB bits described by a header.
bool WrapDib(const BITMAPINFO* info, const void* bits, PixelSurface& view) {
  if (!info || !bits || !SupportedHeader(info->bmiHeader)) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const int height = std::abs(h.biHeight);
  view.Wrap(static_cast<std::uint8_t*>(const_cast<void*>(bits)), h.biWidth, height, h.biBitCount,
            PixelSurface::RowBytes(h.biWidth, h.biBitCount), h.biHeight < 0);
  if (h.biBitCount == 8) {
    const RGBQUAD* colors = info->bmiColors;
    view.Palette().assign(256, 0);
    for (int i = 0; i < PaletteSize(h); ++i) {
      view.Palette()[static_cast<std::size_t>(i)] =
          colors[i].rgbBlue | (colors[i].rgbGreen << 8) |
          (static_cast<std::uint32_t>(colors[i].rgbRed) << 16);
    }
  }
  return true;
}

struct Rect {
  int x, y, w, h;  // w, h may be negative: mirrored
};

Rect DeviceRectOf(DeviceContextRecord* dc, int x, int y, int w, int h) {
  const PointD a = dc->ToDevice(x, y);
  const PointD b = dc->ToDevice(static_cast<double>(x) + w, static_cast<double>(y) + h);
  const int x0 = static_cast<int>(std::floor(a.x + 0.5));
  const int y0 = static_cast<int>(std::floor(a.y + 0.5));
  const int x1 = static_cast<int>(std::floor(b.x + 0.5));
  const int y1 = static_cast<int>(std::floor(b.y + 0.5));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Copies, stretches and mixes source pixels (or only the pattern and the
// destination) into the destination rectangle, clipped to what is visible.
// Destination pixels whose source pixel lies outside the source are left.
// A negative extent mirrors; the rectangle then runs from its start pixel
// back, so x = w - 1 with width -w covers 0 .. w - 1.
void Transfer(DeviceContextRecord* dst, Rect d, const PixelSurface* src, Rect s, DWORD rop,
              const BrushObject* pattern) {
  PixelSurface* target = dst->Surface();
  if (!target || d.w == 0 || d.h == 0) return;
  bool mirrorX = false, mirrorY = false;
  if (d.w < 0) {
    d.x += d.w + 1;
    d.w = -d.w;
    mirrorX = !mirrorX;
  }
  if (d.h < 0) {
    d.y += d.h + 1;
    d.h = -d.h;
    mirrorY = !mirrorY;
  }
  const bool usesSource = Rop3UsesSource(rop);
  if (usesSource) {
    if (!src || s.w == 0 || s.h == 0) return;
    if (s.w < 0) {
      s.x += s.w + 1;
      s.w = -s.w;
      mirrorX = !mirrorX;
    }
    if (s.h < 0) {
      s.y += s.h + 1;
      s.h = -s.h;
      mirrorY = !mirrorY;
    }
  }
  PaintSource patternSource;
  const bool usesPattern = Rop3UsesPattern(rop) && pattern && pattern->style != BS_NULL;
  if (usesPattern) patternSource = dst->SourceForBrush(pattern);
  const bool halftone = usesSource && dst->St().stretchMode == HALFTONE && (s.w > d.w || s.h > d.h);
  const bool direct = usesSource && rop == SRCCOPY && !mirrorX && !mirrorY && s.w == d.w &&
                      s.h == d.h && src->BitsPerPixel() == 32 && target->BitsPerPixel() == 32;
  // A blit within one surface reads from a copy so overlapping areas move intact.
  std::vector<std::uint32_t> copy;
  PixelSurface copyView;
  if (usesSource && src->Bits() == target->Bits()) {
    const int cw = s.w, ch = s.h;
    copy.assign(static_cast<std::size_t>(cw) * ch, 0);
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        const int sx = s.x + x, sy = s.y + y;
        if (sx >= 0 && sy >= 0 && sx < src->Width() && sy < src->Height())
          copy[static_cast<std::size_t>(y) * cw + x] = src->Read(sx, sy);
        else
          copy[static_cast<std::size_t>(y) * cw + x] = 0;
      }
    copyView.Wrap(reinterpret_cast<std::uint8_t*>(copy.data()), cw, ch, 32, cw * 4, true);
    src = &copyView;
    s.x = 0;
    s.y = 0;
  }
  int left = d.x + d.w, top = d.y + d.h, right = d.x, bottom = d.y;
  for (int row = 0; row < d.h; ++row) {
    const int y = d.y + row;
    const int rowIndex = mirrorY ? d.h - 1 - row : row;
    int sy0 = 0, sy1 = 1;
    if (usesSource) {
      if (halftone) {
        sy0 = s.y + static_cast<int>(static_cast<long long>(rowIndex) * s.h / d.h);
        sy1 = s.y + static_cast<int>(static_cast<long long>(rowIndex + 1) * s.h / d.h);
        if (sy1 <= sy0) sy1 = sy0 + 1;
      } else {
        sy0 = s.y + static_cast<int>((2LL * rowIndex + 1) * s.h / (2LL * d.h));
        sy1 = sy0 + 1;
      }
      if (sy0 < 0 || sy0 >= src->Height()) continue;
      sy1 = std::min(sy1, src->Height());
    }
    dst->ForEachVisibleSpan(target, y, d.x, d.x + d.w, [&](int a, int b) {
      left = std::min(left, a);
      right = std::max(right, b);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
      if (direct) {
        // Columns of the span that have source pixels.
        const int first = std::max(a, d.x - s.x);
        const int last = std::min(b, d.x - s.x + src->Width());
        if (first < last) {
          std::memcpy(reinterpret_cast<std::uint32_t*>(target->Row(y)) + first,
                      reinterpret_cast<const std::uint32_t*>(src->Row(sy0)) + (first - d.x + s.x),
                      static_cast<std::size_t>(last - first) * 4);
        }
        return;
      }
      for (int x = a; x < b; ++x) {
        std::uint32_t sv = 0;
        if (usesSource) {
          const int colIndex = mirrorX ? d.w - 1 - (x - d.x) : x - d.x;
          if (halftone) {
            int sx0 = s.x + static_cast<int>(static_cast<long long>(colIndex) * s.w / d.w);
            int sx1 = s.x + static_cast<int>(static_cast<long long>(colIndex + 1) * s.w / d.w);
            if (sx1 <= sx0) sx1 = sx0 + 1;
            if (sx0 < 0 || sx0 >= src->Width()) continue;
            sx1 = std::min(sx1, src->Width());
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned n = 0;
            for (int yy = sy0; yy < sy1; ++yy)
              for (int xx = sx0; xx < sx1; ++xx) {
                const std::uint32_t p = src->Read(xx, yy);
                for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
                ++n;
              }
            for (int c = 0; c < 4; ++c) sv |= ((sum[c] + n / 2) / n) << (8 * c);
          } else {
            const int sx = s.x + static_cast<int>((2LL * colIndex + 1) * s.w / (2LL * d.w));
            if (sx < 0 || sx >= src->Width()) continue;
            sv = src->Read(sx, sy0);
          }
        }
        std::uint32_t pv = 0;
        if (usesPattern && !patternSource.At(x, y, &pv)) {
          // A transparent hatch gap leaves the destination.
          continue;
        }
        target->Write(x, y, Rop3Apply(rop, pv, sv, target->Read(x, y)));
      }
    });
  }
  dst->Touch(left, top, right, bottom);
}

// Fills the rectangle with one value straight along the rows of a 32-bit
// surface, for the raster operations whose result is the solid brush colour,
// black or white whatever the destination holds. False leaves the work to
// Transfer (hatched brushes, other operations, other pixel formats).
bool FillSolid(DeviceContextRecord* dc, Rect d, DWORD rop) {
  if (rop != PATCOPY && rop != BLACKNESS && rop != WHITENESS) return false;
  PixelSurface* target = dc->Surface();
  if (!target || target->BitsPerPixel() != 32) return false;
  std::uint32_t value = rop == WHITENESS ? 0xffffffffu : 0u;
  if (rop == PATCOPY) {
    const BrushObject* brush = dc->Brush();
    if (brush && brush->style != BS_NULL) {
      const PaintSource source = dc->SourceForBrush(brush);
      if (source.hatched) return false;
      value = source.fg;
    }
  }
  if (d.w < 0) {
    d.x += d.w + 1;
    d.w = -d.w;
  }
  if (d.h < 0) {
    d.y += d.h + 1;
    d.h = -d.h;
  }
  const int y0 = std::max(d.y, 0), y1 = std::min(d.y + d.h, target->Height());
  int left = d.x + d.w, top = d.y + d.h, right = d.x, bottom = d.y;
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(target->Row(y));
    dc->ForEachVisibleSpan(target, y, d.x, d.x + d.w, [&](int a, int b) {
      left = std::min(left, a);
      right = std::max(right, b);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
      std::fill(row + a, row + b, value);
    });
  }
  dc->Touch(left, top, right, bottom);
  return true;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (!DcFromHandle(hdc) || width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) return NewBitmap(1, 1, 32, true, false);
  return NewBitmap(width, height, 32, true, false);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || width <= 0 || height <= 0) return nullptr;
  if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return nullptr;
  HBITMAP handle = NewBitmap(width, height, bitsPerPixel == 24 ? 24 : 32, true, false);
  if (!handle) return handle;
  BitmapObject* b = Reg().Find<BitmapObject>(handle, GdiKind::Bitmap);
  b->monochrome = bitsPerPixel == 1;
  if (!bits) return handle;
  // Device bitmap rows are padded to 16 bits.
  const int rowBytes =
      static_cast<int>(((static_cast<long long>(width) * bitsPerPixel + 15) / 16) * 2);
  const auto* in = static_cast<const std::uint8_t*>(bits);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = in + static_cast<std::ptrdiff_t>(y) * rowBytes;
    if (bitsPerPixel == 1) {
      for (int x = 0; x < width; ++x) {
        const bool set = (row[x / 8] >> (7 - x % 8)) & 1;
        b->surface.Write(x, y, set ? 0x00FFFFFFu : 0u);
      }
    } else {
      std::memcpy(b->surface.Row(y), row, static_cast<std::size_t>(width) * (bitsPerPixel / 8));
    }
  }
  return handle;
}

LONG MonochromeRowBytes(int width) {
  return static_cast<LONG>(((static_cast<long long>(width) + 15) / 16) * 2);
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits) {
  const BitmapObject* b = Reg().Find<BitmapObject>(bitmap, GdiKind::Bitmap);
  if (!b || !bits || count <= 0) return 0;
  const PixelSurface& s = b->surface;
  auto* out = static_cast<std::uint8_t*>(bits);
  const LONG rowBytes = b->monochrome ? MonochromeRowBytes(s.Width()) : s.BytesPerRow();
  LONG written = 0;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
  for (int y = 0; y < s.Height() && written < count; ++y) {
    if (b->monochrome) {
      std::fill(row.begin(), row.end(), 0);
      for (int x = 0; x < s.Width(); ++x) {
        const std::uint32_t v = s.Read(x, y);
        // A light pixel is a set bit, as the background of a 1-bit bitmap.
        const int luma = (((v >> 16) & 0xFF) * 30 + ((v >> 8) & 0xFF) * 59 + (v & 0xFF) * 11) / 100;
        if (luma >= 128)
          row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    } else {
      std::memcpy(row.data(), s.Row(y), static_cast<std::size_t>(rowBytes));
    }
    const LONG n = std::min(rowBytes, count - written);
    std::memcpy(out + written, row.data(), static_cast<std::size_t>(n));
    written += n;
  }
  return written;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  if (!section && offset != 0) return nullptr;
  if (hdc && !DcFromHandle(hdc)) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (!SupportedHeader(h)) return nullptr;
  if (h.biCompression == BI_BITFIELDS) {
    // Only the plain B,G,R masks describe the layout this layer draws.
    const auto* masks = reinterpret_cast<const DWORD*>(info->bmiColors);
    if (masks[0] != 0x00FF0000 || masks[1] != 0x0000FF00 || masks[2] != 0x000000FF) return nullptr;
  }
  HBITMAP handle = nullptr;
  if (section) {
    // The pixels are the mapped bytes from the offset on, as they are.
    auto* mapping = static_cast<MappedFile*>(section);
    const int height = std::abs(h.biHeight);
    const int stride = PixelSurface::RowBytes(h.biWidth, h.biBitCount);
    const std::size_t need = static_cast<std::size_t>(offset) +
                             static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (!mapping->IsOpen() || offset % 4 != 0 || need > mapping->Size()) return nullptr;
    if (static_cast<std::int64_t>(h.biWidth) * height >= (std::int64_t{1} << 30)) return nullptr;
    auto* b = new BitmapObject;
    b->surface.Wrap(mapping->Data() + offset, h.biWidth, height, h.biBitCount, stride,
                    h.biHeight < 0);
    if (h.biBitCount == 8) b->surface.Palette().assign(256, 0);
    b->dibSection = true;
    handle = Reg().Add(b, GdiKind::Bitmap);
  } else {
    handle = NewBitmap(h.biWidth, std::abs(h.biHeight), h.biBitCount, h.biHeight < 0, true);
  }
  if (!handle) return nullptr;
  BitmapObject* b = Reg().Find<BitmapObject>(handle, GdiKind::Bitmap);
  if (h.biBitCount == 8) {
    for (int i = 0; i < PaletteSize(h); ++i) {
      const RGBQUAD& q = info->bmiColors[i];
      b->surface.Palette()[static_cast<std::size_t>(i)] =
          q.rgbBlue | (q.rgbGreen << 8) | (static_cast<std::uint32_t>(q.rgbRed) << 16);
    }
  }
  if (bits) *bits = b->surface.Bits();
  return handle;
}

HBITMAP CreateDIBSectionOverBits(HDC hdc, const BITMAPINFO* info, void* bits) {
  if (!info || !bits) return nullptr;
  if (hdc && !DcFromHandle(hdc)) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (!SupportedHeader(h) || h.biBitCount != 32 || h.biCompression != BI_RGB) return nullptr;
  const int height = std::abs(h.biHeight);
  if (static_cast<std::int64_t>(h.biWidth) * height >= (std::int64_t{1} << 30)) return nullptr;
  auto* b = new BitmapObject;
  b->surface.Wrap(static_cast<std::uint8_t*>(bits), h.biWidth, height, 32,
                  PixelSurface::RowBytes(h.biWidth, 32), h.biHeight < 0);
  b->dibSection = true;
  return Reg().Add(b, GdiKind::Bitmap);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || Rop3UsesSource(rop)) return FALSE;
  const Rect d = DeviceRectOf(dc, x, y, width, height);
  if (dc->recorder && dc->recorder->TakesBlits()) {
    // A page takes the rectangle as a fill: of the brush, or of white or
    // black; other raster operations have no page equivalent.
    BrushObject brush;
    if (rop == WHITENESS) brush.color = 0x00FFFFFF;
    else if (rop == BLACKNESS) brush.color = 0;
    else if (rop == PATCOPY && dc->Brush()) brush = *dc->Brush();
    else return TRUE;
    const double l = d.w < 0 ? d.x + d.w : d.x, t = d.h < 0 ? d.y + d.h : d.y;
    const double r = l + std::abs(d.w), b = t + std::abs(d.h);
    dc->recorder->Fill({Figure2D{{{l, t}, {r, t}, {r, b}, {l, b}}, true}}, false, brush);
    return TRUE;
  }
  if (d.w == 0 || d.h == 0 || FillSolid(dc, d, rop)) return TRUE;
  Transfer(dc, DeviceRectOf(dc, x, y, width, height), nullptr, Rect{0, 0, 0, 0}, rop, dc->Brush());
  return TRUE;
}

BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
                int ySource, int widthSource, int heightSource, DWORD rop) {
  DeviceContextRecord* dst = DcFromHandle(destination);
  if (!dst) return FALSE;
  if (!Rop3UsesSource(rop)) return PatBlt(destination, x, y, width, height, rop);
  DeviceContextRecord* src = DcFromHandle(source);
  if (!src) return FALSE;
  PixelSurface* pixels = src->Surface();
  if (!pixels) return FALSE;
  if (dst->recorder && dst->recorder->TakesBlits()) {
    // A page takes the source pixels as a bitmap over the device rectangle.
    const Rect d = DeviceRectOf(dst, x, y, width, height);
    Rect s = DeviceRectOf(src, xSource, ySource, widthSource, heightSource);
    if (s.w < 0) s.x += s.w, s.w = -s.w;
    if (s.h < 0) s.y += s.h, s.h = -s.h;
    s.w = std::min(s.w, pixels->Width() - s.x);
    s.h = std::min(s.h, pixels->Height() - s.y);
    if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0) return FALSE;
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(s.w) * s.h);
    for (int yy = 0; yy < s.h; ++yy)
      for (int xx = 0; xx < s.w; ++xx)
        rows[static_cast<std::size_t>(yy) * s.w + xx] = pixels->Read(s.x + xx, s.y + yy);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = s.w;
    info.bmiHeader.biHeight = -s.h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dst->recorder->Dib(RECT{d.x, d.y, d.x + d.w, d.y + d.h}, RECT{0, 0, s.w, s.h}, info,
                       rows.data(), rows.size() * 4, rop);
    return TRUE;
  }
  PixelSurface matched;
  Transfer(dst, DeviceRectOf(dst, x, y, width, height), MatchSourceColors(dst, pixels, matched),
           DeviceRectOf(src, xSource, ySource, widthSource, heightSource), rop, dst->Brush());
  return TRUE;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
            int ySource, DWORD rop) {
  DeviceContextRecord* dst = DcFromHandle(destination);
  DeviceContextRecord* src = DcFromHandle(source);
  if (!dst) return FALSE;
  if (!Rop3UsesSource(rop)) return PatBlt(destination, x, y, width, height, rop);
  if (!src) return FALSE;
  // The source extent in the source's own logical units.
  const double w = width * dst->ScaleX() / src->ScaleX();
  const double h = height * dst->ScaleY() / src->ScaleY();
  return StretchBlt(destination, x, y, width, height, source, xSource, ySource,
                    static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), rop);
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSource, int ySource,
                  int widthSource, int heightSource, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop) {
  DeviceContextRecord* dc = DcFromHandle(hdc);
  if (!dc || usage != DIB_RGB_COLORS) return 0;
  if (dc->recorder) {
    // A recording DC keeps the bitmap as it came, over its device rectangle.
    if (!info || !bits || info->bmiHeader.biWidth <= 0 || info->bmiHeader.biHeight == 0) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const std::size_t row = (static_cast<std::size_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    const std::size_t size = row * static_cast<std::size_t>(std::abs(h.biHeight));
    const PointD a = dc->ToDevice(x, y);
    const PointD b = dc->ToDevice(static_cast<double>(x) + width, static_cast<double>(y) + height);
    const RECT device{static_cast<LONG>(std::lround(a.x)), static_cast<LONG>(std::lround(a.y)),
                      static_cast<LONG>(std::lround(b.x)), static_cast<LONG>(std::lround(b.y))};
    dc->recorder->Dib(device, RECT{xSource, ySource, xSource + widthSource, ySource + heightSource},
                      *info, bits, size, rop);
    return std::abs(heightSource);
  }
  PixelSurface view;
  if (Rop3UsesSource(rop) && !WrapDib(info, bits, view)) return 0;
  Rect s{xSource, ySource, widthSource, heightSource};
  if (view.IsValid() && !view.TopDown()) {
    // Bottom-up DIBs measure the source from their bottom row.
    s.y = view.Height() - ySource - heightSource;
  }
  PixelSurface matched;
  Transfer(dc, DeviceRectOf(dc, x, y, width, height),
           view.IsValid() ? MatchSourceColors(dc, &view, matched) : nullptr, s, rop, dc->Brush());
  return std::abs(heightSource);
}

namespace {

// The 256 colours written for 8-bit requests: a 6x6x6 cube and 40 greys.
void FillHalftonePalette(RGBQUAD* colors, std::vector<std::uint32_t>& palette) {
  palette.clear();
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette.push_back(static_cast<std::uint32_t>(b * 51) | (g * 51) << 8 |
                          static_cast<std::uint32_t>(r * 51) << 16);
  for (int i = 0; i < 40; ++i) {
    const std::uint32_t v = static_cast<std::uint32_t>((i + 1) * 255 / 41);
    palette.push_back(v | v << 8 | v << 16);
  }
  for (int i = 0; i < 256; ++i) {
    const std::uint32_t p = palette[static_cast<std::size_t>(i)];
    colors[i] =
        RGBQUAD{static_cast<BYTE>(p), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p >> 16), 0};
  }
}

}  // namespace

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
  BitmapObject* b = Reg().Find<BitmapObject>(bitmap, GdiKind::Bitmap);
  if (!DcFromHandle(hdc) || !b || !info || usage != DIB_RGB_COLORS) return 0;
  const PixelSurface& s = b->surface;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
  if (!bits) {
    if (h.biBitCount == 0) {
      h.biWidth = s.Width();
      h.biHeight = s.TopDown() && b->dibSection ? -s.Height() : s.Height();
      h.biPlanes = 1;
      h.biBitCount = static_cast<WORD>(s.BitsPerPixel());
      h.biCompression = BI_RGB;
    }
    h.biSizeImage =
        static_cast<DWORD>(PixelSurface::RowBytes(h.biWidth, h.biBitCount) * std::abs(h.biHeight));
    return s.Height();
  }
  if (h.biWidth != s.Width() || h.biPlanes != 1 || h.biCompression != BI_RGB) return 0;
  if (h.biBitCount != 8 && h.biBitCount != 24 && h.biBitCount != 32) return 0;
  const bool topDown = h.biHeight < 0;
  const long long first = startScan;
  const long long end = std::min<long long>(first + lines, s.Height());
  if (first >= end) return 0;
  PixelSurface out;
  out.Wrap(static_cast<std::uint8_t*>(bits), s.Width(), static_cast<int>(end - first), h.biBitCount,
           PixelSurface::RowBytes(s.Width(), h.biBitCount), true);
  if (h.biBitCount == 8) FillHalftonePalette(info->bmiColors, out.Palette());
  for (long long scan = first; scan < end; ++scan) {
    const int y = topDown ? static_cast<int>(scan) : s.Height() - 1 - static_cast<int>(scan);
    // Buffer row 0 holds scan line startScan.
    const int memoryRow = static_cast<int>(scan - first);
    for (int x = 0; x < s.Width(); ++x) out.Write(x, memoryRow, s.Read(x, y));
  }
  return static_cast<int>(end - first);
}

int SetDIBits(HDC hdc, HBITMAP bitmap, UINT startScan, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
  BitmapObject* b = Reg().Find<BitmapObject>(bitmap, GdiKind::Bitmap);
  if ((hdc && !DcFromHandle(hdc)) || !b || usage != DIB_RGB_COLORS) return 0;
  PixelSurface view;
  if (!WrapDib(info, bits, view)) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  PixelSurface& s = b->surface;
  const long long first = startScan;
  const long long end =
      std::min<long long>({first + lines, static_cast<long long>(std::abs(h.biHeight)),
                           static_cast<long long>(s.Height())});
  if (first >= end) return 0;
  const bool topDown = h.biHeight < 0;
  const int width = std::min(s.Width(), view.Width());
  for (long long scan = first; scan < end; ++scan) {
    const int y = topDown ? static_cast<int>(scan) : s.Height() - 1 - static_cast<int>(scan);
    // The bits begin with scan line startScan.
    const int memoryRow = static_cast<int>(scan - first);
    const std::uint8_t* row =
        view.Bits() + static_cast<std::ptrdiff_t>(memoryRow) * view.BytesPerRow();
    for (int x = 0; x < width; ++x) {
      std::uint32_t v;
      if (h.biBitCount == 32) {
        std::memcpy(&v, row + 4 * x, 4);
      } else if (h.biBitCount == 24) {
        v = row[3 * x] | (row[3 * x + 1] << 8) | (static_cast<std::uint32_t>(row[3 * x + 2]) << 16);
      } else {
        v = view.Palette()[row[x]];
      }
      s.Write(x, y, v);
    }
  }
  return static_cast<int>(end - first);
}

BOOL AlphaBlend(HDC destination, int x, int y, int width, int height, HDC source, int xSource,
                int ySource, int widthSource, int heightSource, BLENDFUNCTION blend) {
  DeviceContextRecord* dst = DcFromHandle(destination);
  DeviceContextRecord* src = DcFromHandle(source);
  if (!dst || !src || blend.BlendOp != AC_SRC_OVER) return FALSE;
  if (width < 0 || height < 0 || widthSource < 0 || heightSource < 0) return FALSE;
  PixelSurface* target = dst->Surface();
  PixelSurface matched;
  const PixelSurface* pixels = MatchSourceColors(dst, src->Surface(), matched);
  if (!target || !pixels) return FALSE;
  const Rect d = DeviceRectOf(dst, x, y, width, height);
  const Rect s = DeviceRectOf(src, xSource, ySource, widthSource, heightSource);
  if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return d.w == 0 || d.h == 0;
  // The source rectangle must lie inside the source.
  if (s.x < 0 || s.y < 0 || s.x + s.w > pixels->Width() || s.y + s.h > pixels->Height())
    return FALSE;
  const unsigned constant = blend.SourceConstantAlpha;
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  int left = d.x + d.w, top = d.y + d.h, right = d.x, bottom = d.y;
  for (int row = 0; row < d.h; ++row) {
    const int yy = d.y + row;
    const int sy = s.y + static_cast<int>((2LL * row + 1) * s.h / (2LL * d.h));
    dst->ForEachVisibleSpan(target, yy, d.x, d.x + d.w, [&](int a, int b) {
      left = std::min(left, a);
      right = std::max(right, b);
      top = std::min(top, yy);
      bottom = std::max(bottom, yy + 1);
      for (int xx = a; xx < b; ++xx) {
        const int sx = s.x + static_cast<int>((2LL * (xx - d.x) + 1) * s.w / (2LL * d.w));
        const std::uint32_t sp = pixels->Read(sx, sy);
        const std::uint32_t dp = target->Read(xx, yy);
        std::uint32_t out = 0;
        if (perPixel) {
          // Premultiplied source scaled by the constant alpha, then over.
          const unsigned sa = ((sp >> 24) * constant + 127) / 255;
          for (int c = 0; c < 4; ++c) {
            const unsigned sc = (((sp >> (8 * c)) & 0xff) * constant + 127) / 255;
            const unsigned dc = (dp >> (8 * c)) & 0xff;
            const unsigned v = std::min(255u, sc + (dc * (255 - sa) + 127) / 255);
            out |= v << (8 * c);
          }
        } else {
          for (int c = 0; c < 4; ++c) {
            const unsigned sc = (sp >> (8 * c)) & 0xff;
            const unsigned dc = (dp >> (8 * c)) & 0xff;
            const unsigned v = (sc * constant + dc * (255 - constant) + 127) / 255;
            out |= v << (8 * c);
          }
        }
        target->Write(xx, yy, out);
      }
    });
  }
  dst->Touch(left, top, right, bottom);
  return TRUE;
}

HBITMAP CreateDIBSection32(int width, int height, void** bits) {
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (bits) *bits = pixels;
  return bitmap;
}
