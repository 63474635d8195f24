/*
 * Carries out drawing calls in a GDI device context and fills the bitmap behind it from cached BMP
 * pictures. Prepare has to come first: it is the one place that gives the driver a DC, and it
 * drops any brush made before it, so the colour is set after it. Path calls then build up state
 * inside that DC, which Fill, Stroke or the clip call uses up. The finished bitmap goes out
 * through BlitTo or StretchTo. LoadThumbnail takes the other way in, passing the file through
 * ReadLogoThumbnail and copying its pixels into the prepared bitmap.
 */
#include "render/GDIRenderer.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "exchange/PackedDib.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/system/GlobalMemory.h"
#include "render/offscreen/OffscreenBitmap.h"

namespace {

constexpr int kMaxThumbnailSide = 32768;

// Assembles the little-endian value byte by byte, so p needs no alignment. The top byte is widened
// to unsigned before the shift, because 0x80 or more would not fit a signed int.
std::uint32_t Read32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

// Every check comes before the first write to out, so a rejected file leaves out as it was.
bool ReadLogoThumbnail(const std::uint8_t* data, std::size_t size, LogoThumbnailPixels& out) {
  constexpr std::size_t kFileHeader = 14;
  if (!data || size < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint64_t offBits = Read32(data + 10);
  const std::uint64_t infoSize = Read32(data + 14);
  if (infoSize < 40 || kFileHeader + infoSize > size) return false;
  const std::int32_t width = static_cast<std::int32_t>(Read32(data + 18));
  const std::int32_t rawHeight = static_cast<std::int32_t>(Read32(data + 22));
  const int bitCount = Read16(data + 28);
  const std::uint32_t compression = Read32(data + 30);
  // Bounding the height on both sides before it is negated keeps the most negative 32-bit value
  // away from the minus sign below.
  if (compression != 0 || width <= 0 || width > kMaxThumbnailSide || rawHeight == 0 ||
      rawHeight < -kMaxThumbnailSide || rawHeight > kMaxThumbnailSide)
    return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
    return false;
  const bool topDown = rawHeight < 0;
  const int height = topDown ? -rawHeight : rawHeight;
  // A full colour table is demanded, for example 256 entries or 1024 bytes at 8 bits, so no index
  // read from a pixel can point past it.
  const std::uint64_t colors = bitCount <= 8 ? (1ull << bitCount) : 0;
  const std::uint64_t tableAt = kFileHeader + infoSize;
  if (tableAt + colors * 4 > size) return false;
  // BMP rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
  // so 16 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
  // offBits is compared with size first, so the subtraction cannot wrap below zero.
  if (offBits < tableAt + colors * 4 || offBits > size || stride * height > size - offBits)
    return false;

  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  const std::uint8_t* table = data + tableAt;
  for (int y = 0; y < height; ++y) {
    // In a bottom-up file of 3 rows, y = 0 reads stored row 2.
    const std::uint8_t* row = data + offBits + stride * (topDown ? y : height - 1 - y);
    std::uint32_t* target = out.pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      std::uint32_t index = 0;
      switch (bitCount) {
        // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
        case 1: index = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
        case 4: index = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF; break;
        case 8: index = row[x]; break;
        // Direct colours skip the table lookup after the switch; the continue moves on to the next
        // x.
        case 24: target[x] = row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16); continue;
        default: target[x] = Read32(row + x * 4) & 0x00FFFFFF; continue;
      }
      const std::uint8_t* entry = table + index * 4;
      target[x] = entry[0] | (entry[1] << 8) | (entry[2] << 16);
    }
  }
  return true;
}

CGDIRenderer::CGDIRenderer() = default;

// The brush goes first, while the bitmap's DC still exists to take its former brush back.
CGDIRenderer::~CGDIRenderer() {
  ReleaseBrush();
  m_pBitmap.reset();
}

// GDI does not delete a brush that is selected into a DC, so the replaced one is put back before
// DeleteObject.
void CGDIRenderer::ReleaseBrush() {
  if (!m_hBrush) return;
  if (m_hDC && m_hReplacedBrush) SelectObject(m_hDC, m_hReplacedBrush);
  DeleteObject(m_hBrush);
  m_hBrush = nullptr;
  m_hReplacedBrush = nullptr;
}

// Answers 0 whatever happens, unlike the path calls, which pass on GDI's result. Without a DC the
// brush is made but not selected.
int CGDIRenderer::SetRGBColor(COLORREF color) {
  ReleaseBrush();
  m_hBrush = CreateSolidBrush(color);
  if (m_hDC && m_hBrush) m_hReplacedBrush = SelectObject(m_hDC, m_hBrush);
  return 0;
}

int CGDIRenderer::BeginPathNV() { return BeginPath(); }
int CGDIRenderer::BeginPath() { return ::BeginPath(m_hDC); }
int CGDIRenderer::EndPath() { return ::EndPath(m_hDC); }
int CGDIRenderer::ClosePath() { return CloseFigure(m_hDC); }
int CGDIRenderer::ClipToPath() { return SelectClipPath(); }
int CGDIRenderer::Stroke(int) { return StrokePath(m_hDC); }
int CGDIRenderer::Fill() { return FillPath(m_hDC); }
int CGDIRenderer::MoveTo(LONG x, LONG y) { return MoveToEx(m_hDC, x, y, nullptr); }
int CGDIRenderer::MoveToPt(POINT point) { return MoveTo(point.x, point.y); }
int CGDIRenderer::LineTo(LONG x, LONG y) { return ::LineTo(m_hDC, x, y); }
int CGDIRenderer::LineToPt(POINT point) { return LineTo(point.x, point.y); }

int CGDIRenderer::CurveTo(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) {
  const POINT points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return PolyBezierTo(m_hDC, points, 3);
}

int CGDIRenderer::CurveToNV(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) {
  return CurveTo(x1, y1, x2, y2, x3, y3);
}

int CGDIRenderer::Rectangle(LONG left, LONG top, LONG right, LONG bottom) {
  return ::Rectangle(m_hDC, left, top, right, bottom);
}

int CGDIRenderer::PolyPolygon(const POINT* points, const int* counts, int polygons) {
  return ::PolyPolygon(m_hDC, points, counts, polygons);
}

int CGDIRenderer::Polyline(const POINT* points, int count) {
  return ::Polyline(m_hDC, points, count);
}

// RGN_COPY replaces the clip region; it does not intersect with the one already set.
int CGDIRenderer::SelectClipPath() { return ::SelectClipPath(m_hDC, RGN_COPY); }

int CGDIRenderer::Polygon(const POINT* points, int count) {
  return ::Polygon(m_hDC, points, count);
}

// A failed call leaves neither bitmap nor DC, since the old ones are dropped before the size is
// checked.
bool CGDIRenderer::Prepare(int width, int height, HDC reference) {
  ReleaseBrush();
  m_pBitmap.reset();
  m_hDC = nullptr;
  if (width <= 0 || height <= 0 || width > kMaxThumbnailSide || height > kMaxThumbnailSide)
    return false;
  auto bitmap = std::make_unique<COffscreenBitmap>();
  bitmap->Create(width, height, reference);
  if (!bitmap->IsCreated() || !bitmap->GetDC()) return false;
  m_pBitmap = std::move(bitmap);
  SetBounds(0, 0, width, height);
  m_hDC = m_pBitmap->GetDC();
  PatBlt(m_hDC, 0, 0, width, height, WHITENESS);
  return true;
}

void CGDIRenderer::BlitTo(HDC dc, int x, int y) {
  if (!m_pBitmap || !dc) return;
  m_pBitmap->BlitTo(dc, x, y);
}

void CGDIRenderer::StretchTo(HDC dc, const RECT& rect) {
  if (!m_pBitmap || !dc) return;
  m_pBitmap->StretchTo(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

std::string CGDIRenderer::ThumbnailPath(const std::string& file) {
  return std::filesystem::path(file).replace_extension(".LGS").string();
}

// The file is opened before Prepare, so a missing one leaves the present bitmap alone. After
// Prepare succeeds, a 0 for an unreadable or differently sized picture still leaves a white bitmap
// of the asked size to draw into.
int CGDIRenderer::LoadThumbnail(const std::string& file, int width, int height, HDC reference) {
  const std::string path = ThumbnailPath(file);
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  if (!Prepare(width, height, reference)) return 0;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  LogoThumbnailPixels picture;
  if (!ReadLogoThumbnail(bytes.data(), bytes.size(), picture)) return 0;
  if (picture.width != width || picture.height != height) return 0;
  // The picture's rows are top-down; the bitmap takes them bottom-up.
  std::vector<std::uint32_t> rows(picture.pixels.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(rows.data() + static_cast<std::size_t>(height - 1 - y) * width,
                picture.pixels.data() + static_cast<std::size_t>(y) * width,
                static_cast<std::size_t>(width) * 4);
  m_pBitmap->SetPixels(rows.data());
  return 1;
}
