/*
 * Keeps the surface a blend draws into and copies back from, in one of two modes. For the screen,
 * Create allocates a surface of the client's size and owns it; while rendering for output it
 * borrows the surfaces registered through SetOutputSurfaces. The copy methods take unshifted
 * rectangles and subtract nBandTop to find the matching rows of the surface. ownsSurface_ decides
 * whether Delete frees the surface or merely lets go of it.
 */
#include "bitmaps/BlenderCache.h"

#include "core/logs/FuncTrace.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiBitmaps.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"

namespace {

// Only the pointer is kept, so the structure must live for as long as it is registered.
const BLENDOUTPUTSURFACES* g_outputSurfaces = nullptr;
long long g_failedCacheBytes = 0;

bool Blt(HDC destination, const RECT& to, HDC source, const RECT& from, DWORD rop) {
  if (!destination || !source) return false;
  return BitBlt(destination, to.left, to.top, to.right - to.left, to.bottom - to.top, source,
                from.left, from.top, rop) != 0;
}

}  // namespace

CBlenderCache::~CBlenderCache() {
  if (ownsSurface_) delete pSurface;
}

// With nBandTop at 200, rows 250 to 300 become rows 50 to 100 of the surface; columns are not
// shifted.
RECT CBlenderCache::ToBand(const RECT& rect) const {
  return RECT{rect.left, rect.top - nBandTop, rect.right, rect.bottom - nBandTop};
}

// The result points into a per-thread array: it must not be freed, and the next call with the same
// slot on that thread overwrites it.
RECT* CBlenderCache::ToBandSlot(const RECT& rect, int slot) const {
  thread_local RECT slots[10];
  // The double remainder keeps negative slots inside the array: -3 gives 7, and 12 gives 2.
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
  // Having no back scratch counts as success, whereas a null device context makes Blt return
  // false.
  if (!pBackScratch) return true;
  return Blt(pBackScratch->GetMemDC(), ToBand(rect), source, rect, rop);
}

bool CBlenderCache::BltFromBackScratch(const RECT& rect, HDC destination, DWORD rop) const {
  if (!pBackScratch) return true;
  return Blt(destination, rect, pBackScratch->GetMemDC(), ToBand(rect), rop);
}

int CBlenderCache::Create(const RECT& rect, const RECT& client) {
  CFuncTrace trace("CBlender::CreateCache", nullptr);
  if (IsRenderingForOutput()) {
    // An owned screen surface must be freed before pSurface is overwritten; this also clears
    // ownsSurface_, so the lent surface is not deleted later.
    Delete(nullptr);
    const BLENDOUTPUTSURFACES* lent = g_outputSurfaces;
    if (!lent || !lent->Cache) return 0;
    nBandTop = lent->BandTop;
    rcCache = rect;
    pSurface = lent->Cache;
    pBackScratch = lent->BackScratch;
    pMaskScratch = lent->MaskScratch;
    pAlphaScratch = lent->AlphaScratch;
    hdc = pSurface->GetMemDC();
    return 1;
  }
  // Delete compares the client rectangle with the rcCache of the previous call, so it has to run
  // before rcCache is replaced. A false result with a surface present means that surface is
  // reused.
  const bool freed = Delete(&client);
  rcCache = rect;
  if (!freed && pSurface) return 1;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  auto* surface = new CDIBRenderSurface;
  if (width > 0 && height > 0 && surface->Create(width, height, 0, nullptr) &&
      surface->GetMemDC()) {
    pSurface = surface;
    ownsSurface_ = true;
    hdc = surface->GetMemDC();
    nBandTop = 0;
    // The screen has no scratch surfaces of its own yet.
    pBackScratch = pMaskScratch = pAlphaScratch = nullptr;
    return 1;
  }
  delete surface;
  // Four bytes per pixel, widened before multiplying so that a large size does not overflow: 1920
  // by 1080 gives 8294400.
  g_failedCacheBytes = static_cast<long long>(width) * height * 4;
  Delete(nullptr);
  return 0;
}

bool CBlenderCache::Delete(const RECT* keep) {
  TraceMsg("CBlender::DeleteCache(pCache = %p)", static_cast<void*>(pSurface));
  if (!ownsSurface_ && pSurface) {
    // Lent strip surfaces stay with the output renderer.
    bValid = 0;
    if (IsRenderingForOutput()) return false;
    pSurface = pBackScratch = pMaskScratch = pAlphaScratch = nullptr;
    hdc = nullptr;
    return true;
  }
  if (!pSurface) return true;
  // An owned surface survives, with bValid untouched, only when all four edges match; a null keep
  // forces the deletion.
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
}

const BLENDOUTPUTSURFACES* CBlenderCache::GetOutputSurfaces() { return g_outputSurfaces; }

long long CBlenderCache::GetFailedCacheBytes() { return g_failedCacheBytes; }
