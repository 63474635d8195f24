// The rendering a blend record keeps of its fill: a surface the size of
// the editor's client area holding the fill at the window rectangle it was
// drawn for, so that an unchanged graphic is painted by one copy and a
// moved one by a copy inside the surface. With it go the scratch surfaces
// the transparency combine works in (background, mask, alpha).
//
// On the screen the cache surface is the record's own and the scratch
// surfaces are the layout editor's (SetScreenScratch); while printing or
// rendering the layout for output the surfaces are the output renderer's
// current strip surfaces (SetOutputSurfaces), never freed here, and every
// rectangle is moved up by the strip's top row (`nBandTop`).
//
// A copy of a record never shares its cache: copying a cache gives an
// empty one. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CDIBRenderSurface;

// The surfaces the output renderer lends the blend caches for its current
// strip, and that strip's top row.
struct BLENDOUTPUTSURFACES {
  CDIBRenderSurface* Cache = nullptr;
  CDIBRenderSurface* BackScratch = nullptr;
  CDIBRenderSurface* MaskScratch = nullptr;
  CDIBRenderSurface* AlphaScratch = nullptr;
  LONG BandTop = 0;
};

class CBlenderCache {
 public:
  CBlenderCache() = default;
  CBlenderCache(const CBlenderCache&) {}
  CBlenderCache& operator=(const CBlenderCache&) { return *this; }
  // Frees an own cache surface.
  ~CBlenderCache();

  // The window rectangle moved up by the band's top row, and the same into
  // one of ten rectangles kept per thread (the slot is taken modulo 10).
  RECT ToBand(const RECT& rect) const;
  RECT* ToBandSlot(const RECT& rect, int slot) const;
  // Copies with the raster operation: the window rectangle of the source
  // into the cache (rows moved by the band), the cache's pixels of the
  // rectangle into the destination, and the same with the background
  // scratch (which succeed doing nothing without one). False when a copy
  // fails or there is no cache surface.
  bool BltIntoCache(const RECT& rect, HDC source, DWORD rop) const;
  bool BltFromCache(const RECT& rect, HDC destination, DWORD rop) const;
  bool BltIntoBackScratch(const RECT& rect, HDC source, DWORD rop) const;
  bool BltFromBackScratch(const RECT& rect, HDC destination, DWORD rop) const;

  // Prepares the cache for the window rectangle inside the client
  // rectangle: in output mode the lent strip surfaces (0 when none are
  // lent); on the screen the surface kept when the client rectangle is the
  // one cached, else a new surface of the client size. 1 when a surface
  // and its device context are there; 0 with the cache emptied otherwise.
  int Create(const RECT& rect, const RECT& client);
  // Frees an own surface unless keep equals the cached rectangle; in
  // output mode only marks the cache invalid. Whether it was freed (also
  // true with no surface).
  bool Delete(const RECT* keep);
  bool HasSurface() const { return pSurface != nullptr; }

  // The strip surfaces the output renderer lends while it renders (null:
  // none); the renderer keeps them alive until it takes them back.
  static void SetOutputSurfaces(const BLENDOUTPUTSURFACES* surfaces);
  static const BLENDOUTPUTSURFACES* GetOutputSurfaces();
  // The screen's scratch surfaces (background, mask, alpha) the layout
  // editor keeps at its window's size; a screen cache takes them when they
  // have pixels and cover the client area (null: none).
  static void SetScreenScratch(CDIBRenderSurface* back, CDIBRenderSurface* mask,
                               CDIBRenderSurface* alpha);
  // Printing or rendering for output, or an off-screen render of the
  // layout that lends strip surfaces: caches then use the lent surfaces.
  static bool IsStripRendering();
  // Forgets lent surfaces the output renderer has taken back since this
  // cache borrowed them (the cache becomes empty and invalid).
  void DropStaleLoan();

  CDIBRenderSurface* pSurface = nullptr;
  CDIBRenderSurface* pBackScratch = nullptr;
  CDIBRenderSurface* pMaskScratch = nullptr;
  CDIBRenderSurface* pAlphaScratch = nullptr;
  HDC hdc = nullptr;
  RECT rcCache{0, 0, 0, 0};
  LONG bValid = 0;
  LONG nBandTop = 0;

 private:
  // The cache surface is this record's (not lent by the output renderer).
  bool ownsSurface_ = false;
  // The loan of the lent surfaces in use (SetOutputSurfaces counts them).
  unsigned loan_ = 0;
};
