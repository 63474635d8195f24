#include "raster/fills/DrawImageDirect.h"

#include <algorithm>
#include <cstdint>

#include "bitmaps/colormanagement/BitmapCM.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/EngineClipState.h"
#include "raster/fills/BitmapPlacement.h"
#include "raster/fills/FillSteps.h"
#include "render/DIBRenderSurface.h"

namespace {

// d moved toward s by the opacity a: (d x 65536 + (s - d) x (a x 256)) >> 16.
inline std::uint8_t Lerp(int d, int s, int a) {
  return static_cast<std::uint8_t>((d * 65536 + (s - d) * (a * 256)) >> 16);
}

struct Rows {
  CDIBRenderSurface& target;
  CDIBRenderSurface& source;
  RECT p;  // placement
  RECT c;  // clipped
  float sy;
  const int* columns;
  const std::uint32_t* table;  // colour map, or null
};

inline EnginePixel Read(const DWORD* row, int column, const std::uint32_t* table) {
  const DWORD v = row[column];
  EnginePixel px{static_cast<std::uint8_t>(v & 255), static_cast<std::uint8_t>((v >> 8) & 255),
                 static_cast<std::uint8_t>((v >> 16) & 255),
                 static_cast<std::uint8_t>((v >> 24) & 255)};
  if (table) {
    const std::uint32_t e = table[CBitmapCM::TableIndex(px.r, px.g, px.b)];
    px.b = static_cast<std::uint8_t>(e & 255);
    px.g = static_cast<std::uint8_t>((e >> 8) & 255);
    px.r = static_cast<std::uint8_t>((e >> 16) & 255);
  }
  return px;
}

// Walks the clipped rows; per row the source row under it (skipped when the
// source has none) and per column the source pixel, read again only when
// the source column advances. pixel(d, s, x, y) mixes one pixel.
template <class Pixel>
void Walk(const Rows& r, Pixel&& pixel) {
  DWORD* out = r.target.SetScanRow(r.c.top, r.c.bottom);
  for (int y = r.c.top; y < r.c.bottom && out; ++y, out = r.target.NextScanRow()) {
    const int sourceRow = static_cast<int>((y - r.p.top) * r.sy);
    const DWORD* in = r.source.GetScanLine(sourceRow);
    if (!in || sourceRow >= r.source.GetHeight()) continue;
    int previous = r.columns[0] - 1;
    EnginePixel s{};
    DWORD* d = out + r.c.left;
    for (int x = r.c.left; x < r.c.right; ++x, ++d) {
      const int column = r.columns[x - r.c.left];
      if (column > previous) s = Read(in, column, r.table);
      previous = column;
      pixel(*d, s, x, y);
    }
  }
}

inline void Store(DWORD& d, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
  d = static_cast<DWORD>(b) | (static_cast<DWORD>(g) << 8) | (static_cast<DWORD>(r) << 16) |
      (static_cast<DWORD>(a) << 24);
}

// Mixes one pixel by the mode with the opacity a; c holds the colour bytes
// after the step, s the source's first byte for the grey modes.
inline void Mix(DWORD& d, const EnginePixel& c, int a, WORD mode, COLORREF colour) {
  const int d0 = d & 255, d1 = (d >> 8) & 255, d2 = (d >> 16) & 255, d3 = (d >> 24) & 255;
  if (mode & kDirectSilhouette) {
    Store(d, Lerp(d0, (colour >> 16) & 255, a), Lerp(d1, (colour >> 8) & 255, a),
          Lerp(d2, colour & 255, a), Lerp(d3, a, a));
  } else if (mode & kDirectGreyOpaque) {
    Store(d, Lerp(d0, c.b, a), Lerp(d1, c.b, a), Lerp(d2, c.b, a), 255);
  } else if (mode & kDirectGrey) {
    Store(d, Lerp(d0, c.b, a), Lerp(d1, c.b, a), Lerp(d2, c.b, a), Lerp(d3, a, a));
  } else {
    Store(d, Lerp(d0, c.b, a), Lerp(d1, c.g, a), Lerp(d2, c.r, a), Lerp(d3, a, a));
  }
}

// The plain set at full opacity: as over an opaque destination, or a copy.
void DrawPlain(const Rows& r, bool useSourceAlpha, WORD mode) {
  if (!useSourceAlpha) {
    Walk(r, [](DWORD& d, const EnginePixel& s, int, int) { Store(d, s.b, s.g, s.r, s.a); });
    return;
  }
  const bool grey = (mode & kDirectGrey) && !(mode & (kDirectSilhouette | kDirectGreyOpaque));
  Walk(r, [grey](DWORD& d, const EnginePixel& s, int, int) {
    const int a = s.a;
    const int d0 = d & 255, d1 = (d >> 8) & 255, d2 = (d >> 16) & 255;
    const std::uint8_t alpha = Lerp(255, a, a);
    if (grey)
      Store(d, Lerp(d0, s.b, a), Lerp(d1, s.b, a), Lerp(d2, s.b, a), alpha);
    else
      Store(d, Lerp(d0, s.b, a), Lerp(d1, s.g, a), Lerp(d2, s.r, a), alpha);
  });
}

template <class Step, class Mask>
void DrawWithSteps(const Rows& r, CAGGEngine2& engine, const TransparencyParams& params,
                   bool useSourceAlpha, WORD mode, COLORREF colour) {
  ClipMaskStep clipMask;
  if constexpr (!Mask::kNone) clipMask.mask = MakeMaskView(engine.OVE2_MaskBuffer);
  Walk(r, [&](DWORD& d, const EnginePixel& s, int x, int y) {
    EnginePixel c = s;
    c.a = useSourceAlpha ? s.a : 255;
    // The masked set without a step scales the opacity by 255 first.
    if constexpr (Step::kNone && !Mask::kNone) c.a = static_cast<std::uint8_t>(((c.a + 1) * 255) >> 8);
    Step::Apply(params, c, x, y);
    Mask::Apply(clipMask, c, x, y);
    Mix(d, c, c.a, mode, colour);
  });
}

}  // namespace

void DrawImageDirect(CAGGEngine2& engine, CGraphic& graphic, CDIBRenderSurface& target,
                     const EngineClipState& view, CDIBRenderSurface& source, bool useSourceAlpha,
                     const RECT* rect, int, WORD mode, COLORREF colour, TransparencyKind kind,
                     bool masked) {
  RECT p{0, 0, 0, 0};
  if (rect) {
    p = *rect;
  } else if (CNodeArray* nodes = ScreenDrawNodes(graphic)) {
    p = MapRealRectToDevice(view, nodes->CalcBounds());
  }
  RECT c{std::max<LONG>(p.left, view.clip[0]), std::max<LONG>(p.top, view.clip[1]),
         std::min<LONG>(p.right, view.clip[2]), std::min<LONG>(p.bottom, view.clip[3])};
  const TransparencyParams params = ParamsFor(kind, graphic, engine, masked);
  const float dw = static_cast<float>(p.right - p.left), dh = static_cast<float>(p.bottom - p.top);
  if (c.right <= c.left || c.bottom <= c.top || dw <= 0 || dh <= 0 || source.GetWidth() <= 0 ||
      !source.GetBits() || !target.GetBits())
    return;
  const float sx = static_cast<float>(source.GetWidth() / dw);
  const float sy = static_cast<float>(source.GetHeight() / dh);
  if (c.right - c.left > CAGGEngine2::kColumnTableSize)
    c.right = c.left + CAGGEngine2::kColumnTableSize;
  engine.columnTable.resize(CAGGEngine2::kColumnTableSize);
  for (int x = c.left; x < c.right; ++x) {
    // A column past the image (rounding at the right edge) reads its last.
    const int column = static_cast<int>((x - p.left) * sx);
    engine.columnTable[x - c.left] = std::min(column, source.GetWidth() - 1);
  }
  const CBitmapCM* transform = BitmapColourTransform(graphic);
  const Rows rows{target, source, p, c, sy, engine.columnTable.data(),
                  transform ? transform->ColorMap() : nullptr};

  const bool plain = !masked && (kind == TransparencyKind::None ||
                                 (kind == TransparencyKind::Uniform && params.uniform.f == 255));
  if (plain) {
    DrawPlain(rows, useSourceAlpha, mode);
    return;
  }
  WithSteps(kind, masked, [&]<class Step, class Mask>() {
    DrawWithSteps<Step, Mask>(rows, engine, params, useSourceAlpha, mode, colour);
  });
}
