// Drawing a blend fill through its cache: the fill is rendered once into a
// surface of the client area (or the output renderer's strip), kept while
// the graphic does not change, moved inside the surface when the graphic
// only moved, stretched in preview mode, mixed over the background when the
// graphic is transparent, feathered or a transparent bitmap, and copied
// into the device context, which the caller clipped to the outline.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/BlendVisibility.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/TransCompositor.h"
#include "core/SystemError.h"
#include "core/logs/FuncTrace.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/Metafile.h"
#include "platform/system/LastError.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"

namespace {

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }
bool IsEmpty(const RECT& r) { return Width(r) <= 0 || Height(r) <= 0; }
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
RECT Grown(const RECT& r, LONG by) {
  return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}
RECT Meet(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (IsEmpty(r)) r = RECT{0, 0, 0, 0};
  return r;
}

// A failed step as a printing line of the session history log.
void LogPrinting(const char* text) {
  CHistoryLog& log = GetSessionHistoryLog();
  if (log.IsOpen()) log.LogDoFormatted(text, "Printing: %s");
  TraceMsg("%s", text);
}

// In output mode a failure stops the print or export with its text.
void FailForOutput(const char* text) {
  if (IsRenderingForOutput()) throw std::runtime_error(text);
}

// Moves the pixels of a size-wide rectangle inside one surface (rows in
// surface coordinates), overlapping or not.
void MoveInside(CDIBRenderSurface& surface, POINT from, POINT to, SIZE size) {
  const LONG w = surface.GetWidth(), h = surface.GetHeight();
  // Only the columns and rows both ends have on the surface move.
  const LONG left = std::max<LONG>({0, -from.x, -to.x});
  const LONG right = std::min<LONG>({size.cx, w - from.x, w - to.x});
  const LONG top = std::max<LONG>({0, -from.y, -to.y});
  const LONG bottom = std::min<LONG>({size.cy, h - from.y, h - to.y});
  if (right <= left || bottom <= top || !surface.IsAllocated()) return;
  const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(DWORD);
  // Rows are taken in the order that reads each before it is overwritten.
  const bool down = to.y > from.y;
  for (LONG i = 0; i < bottom - top; ++i) {
    const LONG row = down ? bottom - 1 - i : top + i;
    DWORD* source =
        surface.GetPixelPtr(static_cast<int>(from.x + left), static_cast<int>(from.y + row));
    DWORD* target =
        surface.GetPixelPtr(static_cast<int>(to.x + left), static_cast<int>(to.y + row));
    if (source && target) std::memmove(target, source, bytes);
  }
}

}  // namespace

bool CBlender::NeedsCombine() const { return Type != 0 || Feather != 0 || IsAnyAGGDrawingEngine(); }

bool CBlender::Draw(HDC dc, DWORD flags) {
  CFuncTrace trace("CBlender::Draw", nullptr);
  const CRealWnd* window = GetWindow();
  if (!window || !dc) return false;
  m_Cache.DropStaleLoan();
  const bool output = CBlenderCache::IsStripRendering();
  const RECT client = window->GetClientRect();
  // The area that may be painted: the rows of the strip being rendered, or
  // the paint's update rectangle (the client area when none is set).
  CDrawingEngine* engine = GetDrawingEngine();
  const BLENDOUTPUTSURFACES* strip = CBlenderCache::GetOutputSurfaces();
  if (output && strip && strip->Cache) {
    m_rcBlend = RECT{0, strip->BandTop, strip->Cache->GetWidth(),
                     strip->BandTop + strip->Cache->GetHeight()};
  } else {
    m_rcBlend = engine ? engine->GetUpdateRect() : RECT{0, 0, 0, 0};
    if (IsEmpty(m_rcBlend)) m_rcBlend = output ? window->GetDeviceRect() : client;
  }
  const RECT area = output ? m_rcBlend : client;

  RECT B{0, 0, 0, 0};
  Owner->GetEffectDeviceRect(B, 4);
  if (IsEmpty(B)) B = window->RealToWindowRect(Owner->GetRotatedBounds());
  const LONG w = Width(B), h = Height(B);
  m_rcDevice = Grown(B, 2);
  const RECT V = Meet(B, area);
  if (IsEmpty(V)) return true;
  m_rcDevice = Grown(V, 2);

  CBlenderCache& cache = m_Cache;
  // A change of the record or of its owner (its rotation, its bitmap's
  // adjustments, a regeneration) marks the record: its rendering is made
  // again at this draw, and only its own.
  if (RebuildMark) cache.bValid = 0;
  // Only moved: the cached pixels move inside the cache surface.
  if (cache.bValid && cache.hdc && !Same(B, cache.rcCache)) {
    if (std::abs(w - Width(cache.rcCache)) > 1 || std::abs(h - Height(cache.rcCache)) > 1) {
      Invalidate();
    } else if (cache.pSurface) {
      const RECT from = cache.ToBand(cache.rcCache);
      const RECT to = cache.ToBand(V);
      MoveInside(*cache.pSurface, POINT{from.left - 1, from.top - 1},
                 POINT{to.left - 1, to.top - 1}, SIZE{Width(V) + 2, Height(V) + 2});
      cache.rcCache = V;
      cache.bValid = 1;
    }
  }

  // Preview: the old rendering stretched over the graphic.
  if ((Owner->Flags3 & PF3_PREVIEWMODE) && cache.hdc) {
    const RECT from = cache.ToBand(cache.rcCache);
    const BOOL done = StretchBlt(dc, B.left, B.top, w, h, cache.hdc, from.left, from.top,
                                 Width(from), Height(from), SRCCOPY);
    if (!done) TraceMsg("FAILED: StretchBlt() = %s", GetSystemErrorText(GetLastError()));
    return done != 0;
  }

  if (g_bPrinting && g_bDirectBitmapPrint && HasImage()) {
    DrawBitmap(dc, m_rcBlend);
    return true;
  }

  if (!cache.bValid) {
    if (HasOutputDriver()) return false;
    if (!CreateCache(V.left, V.top, V.right, V.bottom)) {
      LogPrinting("ERROR: Blender Draw: cannot create cache");
      FailForOutput("Create cache failed");
      return false;
    }
    cache.rcCache = V;
    cache.BltIntoCache(V, dc, SRCCOPY);
    DrawBlendType2(cache.hdc, V, 0);
    cache.bValid = 1;
    RebuildMark = 0;
  }

  // A metafile has no pixels to mix with: the rendering goes in as it is.
  const bool combine =
      ((IsTileFound() && IsTransparencyShown(Owner)) || Owner->HasTransBitmap() ||
       NeedsCombine()) &&
      !(GetEditor() && (GetEditor()->GetViewFlags() & VIEW_HIDE_TRANSPARENCY) && !output) &&
      !(flags & (DE_FASTDRAW | DE_META)) && !IsMetaFileDC(dc);
  if (combine) {
    cache.BltIntoBackScratch(V, dc, SRCCOPY);
    if (!CombineTransparently(B, V)) {
      LogPrinting("ERROR: CombineTransparently failed");
      FailForOutput("Transparent combine 2 failed");
      return false;
    }
    const bool copied = cache.BltFromBackScratch(V, dc, SRCCOPY);
    // The scratch now holds the mix: the next draw renders the cache again.
    cache.bValid = 0;
    if (!copied) FailForOutput("Transparent 2 blt combine failed");
    return true;
  }

  if (!cache.BltFromCache(V, dc, SRCCOPY)) {
    LogPrinting("ERROR: Cache.BltFrom failed");
    TraceMsg("FAILED: BitBlt() = %s", GetSystemErrorText(GetLastError()));
    FailForOutput("Draw blend bitflt failed");
    return false;
  }
  return true;
}

int CBlender::DrawBlendType2(HDC dc, const RECT& rect, DWORD flags) {
  CFuncTrace trace("DrawBlendType2", nullptr);
  Owner->ConfigCM(dc, nullptr);
  CDIBRenderSurface* surface = m_Cache.pSurface;
  if (!surface) return 0;
  const bool fast = (flags & DE_FASTDRAW) != 0;
  const bool gradient = IsGradientShown(Owner) && !fast;
  const DWORD fill = Owner->GetFillScreenColorRGB();
  if (gradient &&
      (Kind == BLEND_KIND_LINEAR || Kind == BLEND_KIND_HORIZONTAL || Kind == BLEND_KIND_VERTICAL))
    return RenderLinearGradient(*surface);
  if (gradient && Kind == BLEND_KIND_CIRCULAR) return RenderCircularGradient(*surface);
  if (gradient && Kind == BLEND_KIND_ELLIPTICAL)
    return IsRenderingForOutput() ? RenderEllipticalGradientPrecise(*surface)
                                  : RenderEllipticalGradient(*surface);
  if (gradient && Kind == BLEND_KIND_COLOR_SLOT) {
    FillBlendRect(*surface, m_Cache.rcCache, GetFirstColor().ToRGBValue());
    return 1;
  }
  if (Type == BLEND_TRANS_SOFT_SHADOW) {
    FillBlendRect(*surface, rect, fill);
    return 1;
  }
  if (Kind == BLEND_KIND_BITMAP && HasBitmap() && !fast) return DrawBitmap(dc, rect) ? 1 : 0;
  if (Kind == BLEND_KIND_CMYK_PLANES && HasPlanes() && !fast)
    return DrawCMYKBitmap(dc, rect, false) ? 1 : 0;
  if (Kind == BLEND_KIND_IMAGE_FILL) {
    // Without its tile picture the fill shows the owner's colour.
    if (!fast && DrawImageFill(dc, rect)) return 1;
    FillBlendRect(*surface, m_Cache.rcCache, fill);
    return 1;
  }
  if (Type != BLEND_TRANS_UNIFORM || fast) {
    // A record without a first colour (a plain fill made transparent)
    // shows the owner's fill, not white.
    FillBlendRect(*surface, m_Cache.rcCache, Colors[0].IsSet() ? Colors[0].ToRGBValue() : fill);
    return 1;
  }
  FillBlendRect(*surface, rect, fill);
  return 1;
}

void CBlender::EnsureFeatherMask(const RECT& bounds) {
  if (m_bFeatherDone && m_pFeatherBitmap) return;
  if (!m_pFeatherBitmap) m_pFeatherBitmap = CBitmapPool::Get().NewBitmap();
  MakeFeatherMask(bounds, false);
  m_bFeatherDone = 1;
}

int CBlender::CombineTransparently(const RECT& bounds, const RECT& visible) {
  CBlenderCache& cache = m_Cache;
  if (!cache.pSurface || !cache.pBackScratch || !cache.pMaskScratch || !cache.pAlphaScratch)
    return 0;
  const RECT meet = Meet(bounds, visible);
  const CRealWnd* window = GetWindow();
  if (IsEmpty(meet) || !window) return 0;
  POINT t0 = Owner->LocalToWindow(ControlPoints[1][0], *window);
  POINT t1 = Owner->LocalToWindow(ControlPoints[1][1], *window);
  const POINT t2 = Owner->LocalToWindow(ControlPoints[1][2], *window);

  // The mask: the soft shadow's bitmap or the feather, stretched over the
  // graphic's bounds.
  bool masked = false;
  HDC maskDC = cache.pMaskScratch->GetMemDC();
  const RECT* toBounds = cache.ToBandSlot(bounds, 0);
  const RECT* toVisible = cache.ToBandSlot(visible, 1);
  const auto paintMask = [&](const CLeadBitmap* bitmap) {
    if (!bitmap || !bitmap->IsAllocated() || !maskDC) return;
    const RECT all{0, 0, bitmap->GetWidth(), bitmap->GetHeight()};
    PaintLeadBitmap(bitmap, maskDC, all, all, *toBounds, *toVisible, SRCCOPY);
    masked = true;
  };
  if (Type == BLEND_TRANS_SOFT_SHADOW && !(Owner->Flags6 & PF6_HIDE_SOFT_SHADOW)) {
    TransparencyStrength = 1;
    Transparency = 1 - Owner->SoftShadow.Opacity;
    paintMask(Bitmap);
  } else if (Feather != 0) {
    EnsureFeatherMask(bounds);
    paintMask(m_pFeatherBitmap);
  }

  const bool shown = IsTransparencyShown(Owner);
  const double t = shown ? Transparency : 0.0;
  const int opacity = std::clamp(static_cast<int>(std::trunc((1 - t) * 256)), 0, 255);
  const int level =
      static_cast<int>(std::trunc(std::clamp(std::fabs(TransparencyStrength), 0.0f, 1.0f) * 255));
  const double dx = static_cast<double>(t1.x) - t0.x, dy = static_cast<double>(t1.y) - t0.y;
  const double r2 = dx * dx + dy * dy;

  // The alpha scratch holds this bitmap's inverted alpha only for a
  // transparent bitmap (DrawBitmap paints it then).
  const bool alpha = m_InvAlpha.Valid && m_InvAlpha.Mask && Owner->HasTransBitmap();
  CTransCompositor compositor;
  compositor.Init(cache.pSurface, cache.pBackScratch, masked ? cache.pMaskScratch : nullptr,
                  alpha ? cache.pAlphaScratch : nullptr, cache.nBandTop);
  const BYTE o = static_cast<BYTE>(opacity);
  if (shown && (Type == 2 || Type == BLEND_TRANS_VERTICAL || Type == BLEND_TRANS_HORIZONTAL)) {
    if (TransparencyReverse) std::swap(t0, t1);
    compositor.CompositeLinear(level, o, meet, t0, t1);
  } else if (shown && (Type == 3 || Type == BLEND_TRANS_THREE_POINT)) {
    compositor.CompositeRadial(TransparencyReverse != 0, r2, Type == BLEND_TRANS_THREE_POINT, level,
                               o, meet, t0, t1, t2);
  } else {
    compositor.CompositeUniform(opacity * 256, (255 - opacity) * 256, o, meet, meet.top,
                                meet.bottom);
  }
  return 1;
}
