/*
 * Chooses the surfaces a blend's fill is cached on and copies rectangles between them and other
 * device contexts. Create first drops an outdated loan, then borrows the lent strip surfaces or
 * keeps or allocates an own surface; the copy methods work on what it set up. Caches share two
 * file-wide states: the lent set with its loan counter, and the three screen scratch pointers. A
 * cache remembers the counter from when it borrowed, and a difference tells it that its pointers
 * are out of date.
 */
#include "bitmaps/blends/BlenderCache.h"

#include "core/logs/FuncTrace.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiBitmaps.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"

namespace {

const BLENDOUTPUTSURFACES* g_outputSurfaces = nullptr;
// Counts the loans of strip surfaces: a cache holding surfaces of an older
// loan holds surfaces the renderer has taken back.
unsigned g_loan = 0;
long long g_failedCacheBytes = 0;
CDIBRenderSurface* g_screenScratch[3] = {nullptr, nullptr, nullptr};

// A screen scratch surface when it has pixels and covers the client area.
CDIBRenderSurface* ScreenScratch(int i, int width, int height) {
  CDIBRenderSurface* s = g_screenScratch[i];
  // A scratch that is too small in either direction counts as none, and the back scratch copies
  // then report success without copying.
  if (!s || !s->IsAllocated() || !s->GetMemDC() || s->GetWidth() < width || s->GetHeight() < height)
    return nullptr;
  return s;
}

bool Blt(HDC destination, const RECT& to, HDC source, const RECT& from, DWORD rop) {
  if (!destination || !source) return false;
  return BitBlt(destination, to.left, to.top, to.right - to.left, to.bottom - to.top, source,
                from.left, from.top, rop) != 0;
}

}  // namespace

CBlenderCache::~CBlenderCache() {
  if (ownsSurface_) delete pSurface;
}

RECT CBlenderCache::ToBand(const RECT& rect) const {
  // With nBandTop 200, rows 250 to 300 of the window become rows 50 to 100 of the strip; columns
  // stay as they are.
  return RECT{rect.left, rect.top - nBandTop, rect.right, rect.bottom - nBandTop};
}

RECT* CBlenderCache::ToBandSlot(const RECT& rect, int slot) const {
  thread_local RECT slots[10];
  // The second modulo brings negative slots into range: -3 gives -3, then 7. The returned pointer
  // keeps its values only until the same thread uses that slot again.
  RECT* target = &slots[((slot % 10) + 10) % 10];
  *target = ToBand(rect);
  return target;
}

bool CBlenderCache::BltIntoCache(const RECT& rect, HDC source, DWORD rop) const {
  return Blt(hdc, ToBand(rect), source, rect, rop);
}

bool CBlenderCache::BltFromCache(const RECT& rect, HDC destination, DWORD rop) const {
  return Blt(destination, rect, hdc, ToBand(rect), rop);
}

bool CBlenderCache::BltIntoBackScratch(const RECT& rect, HDC source, DWORD rop) const {
  if (!pBackScratch) return true;
  return Blt(pBackScratch->GetMemDC(), ToBand(rect), source, rect, rop);
}

bool CBlenderCache::BltFromBackScratch(const RECT& rect, HDC destination, DWORD rop) const {
  if (!pBackScratch) return true;
  return Blt(destination, rect, pBackScratch->GetMemDC(), ToBand(rect), rop);
}

bool CBlenderCache::IsStripRendering() {
  return IsRenderingForOutput() || (g_outputSurfaces && g_outputSurfaces->Cache);
}

void CBlenderCache::DropStaleLoan() {
  // Only the counters are compared; the old surface is not read, because the renderer need not
  // keep it alive once it has taken it back.
  if (ownsSurface_ || !pSurface || loan_ == g_loan) return;
  pSurface = pBackScratch = pMaskScratch = pAlphaScratch = nullptr;
  hdc = nullptr;
  bValid = 0;
}

int CBlenderCache::Create(const RECT& rect, const RECT& client) {
  CFuncTrace trace("CBlender::CreateCache", nullptr);
  DropStaleLoan();
  if (IsStripRendering()) {
    Delete(nullptr);
    const BLENDOUTPUTSURFACES* lent = g_outputSurfaces;
    // Output mode can be on with nothing lent, since IsRenderingForOutput alone is enough to turn
    // it on.
    if (!lent || !lent->Cache) return 0;
    nBandTop = lent->BandTop;
    rcCache = rect;
    pSurface = lent->Cache;
    pBackScratch = lent->BackScratch;
    pMaskScratch = lent->MaskScratch;
    pAlphaScratch = lent->AlphaScratch;
    hdc = pSurface->GetMemDC();
    loan_ = g_loan;
    return 1;
  }
  const bool freed = Delete(&client);
  rcCache = rect;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (!freed && pSurface) {
    // The scratch pointers are looked up again even for a kept surface, as SetScreenScratch may
    // have replaced them since the last call.
    pBackScratch = ScreenScratch(0, width, height);
    pMaskScratch = ScreenScratch(1, width, height);
    pAlphaScratch = ScreenScratch(2, width, height);
    return 1;
  }
  auto* surface = new CDIBRenderSurface;
  // A client rectangle without area never reaches the surface's own Create and takes the failure
  // path below.
  if (width > 0 && height > 0 && surface->Create(width, height, 0, nullptr) &&
      surface->GetMemDC()) {
    pSurface = surface;
    ownsSurface_ = true;
    hdc = surface->GetMemDC();
    nBandTop = 0;
    pBackScratch = ScreenScratch(0, width, height);
    pMaskScratch = ScreenScratch(1, width, height);
    pAlphaScratch = ScreenScratch(2, width, height);
    return 1;
  }
  delete surface;
  g_failedCacheBytes = static_cast<long long>(width) * height * 4;
  Delete(nullptr);
  return 0;
}

bool CBlenderCache::Delete(const RECT* keep) {
  TraceMsg("CBlender::DeleteCache(pCache = %p)", static_cast<void*>(pSurface));
  DropStaleLoan();
  if (!ownsSurface_ && pSurface) {
    // Lent strip surfaces stay with the output renderer.
    bValid = 0;
    // False tells the caller that the lent surface is still attached; outside output mode the
    // pointers are forgotten instead and the cache counts as empty.
    if (IsStripRendering()) return false;
    pSurface = pBackScratch = pMaskScratch = pAlphaScratch = nullptr;
    hdc = nullptr;
    return true;
  }
  if (!pSurface) return true;
  if (keep && keep->left == rcCache.left && keep->top == rcCache.top &&
      keep->right == rcCache.right && keep->bottom == rcCache.bottom)
    return false;
  delete pSurface;
  pSurface = nullptr;
  ownsSurface_ = false;
  hdc = nullptr;
  bValid = 0;
  return true;
}

void CBlenderCache::SetOutputSurfaces(const BLENDOUTPUTSURFACES* surfaces) {
  g_outputSurfaces = surfaces;
  // Counted even when null or the same pointer is passed, so every earlier loan goes stale and the
  // next Create reads the band's top row afresh.
  ++g_loan;
}

const BLENDOUTPUTSURFACES* CBlenderCache::GetOutputSurfaces() { return g_outputSurfaces; }

void CBlenderCache::SetScreenScratch(CDIBRenderSurface* back, CDIBRenderSurface* mask,
                                     CDIBRenderSurface* alpha) {
  g_screenScratch[0] = back;
  g_screenScratch[1] = mask;
  g_screenScratch[2] = alpha;
}

