// The high-quality engine's per-graphic cache records and the state of one
// engine: its update rectangle, its clip mapping, its target, the caches it
// keeps in the order they were last drawn, and their byte budget.
//
// Ownership: a graphic owns its PixelCacheRecord (CGraphic::PixelCache);
// the record owns its AGGPixBuf, its cache surface (unless it uses the
// state's shared small-graphic surface), its alpha-image surface and its
// path store. A record registered with a state unlinks itself when freed;
// a state that ends first unlinks every record it holds. The least recently
// drawn caches are freed when the total passes the budget.
// User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "raster/pixelcache/ClipMapping.h"

class AGGPixBuf;
class AGGPathStore;
class CDIBRenderSurface;
class CGraphic;
struct EngineClipState;
struct PixelCacheState;

struct PixelCacheRecord {
  PixelCacheRecord();
  ~PixelCacheRecord();

  std::unique_ptr<AGGPixBuf> pixbuf;
  std::unique_ptr<CDIBRenderSurface> ownSurface;  // null while shared
  CDIBRenderSurface* surface = nullptr;           // own or the shared one
  bool shared = false;
  std::unique_ptr<CDIBRenderSurface> alphaImage;
  std::unique_ptr<AGGPathStore> paths;
  // The generated nodes' device positions relative to the device
  // rectangle at the last regeneration: the same set again is a move by
  // whole pixels, which re-keys the cache instead of rendering it.
  std::vector<float> nodeKey;
  // The effect rectangle of the last draw (empty before the first) and the
  // milliseconds that draw took once the cache was up to date.
  RECT previousDevice{0, 0, 0, 0};
  LONG drawTimeAfterPrepare = 0;
  std::size_t bytes = 0;  // what the budget counts for this record

  PixelCacheState* owner = nullptr;
  std::list<CGraphic*>::iterator position;

  // The surface and the pixel buffer freed (the path store and the node
  // key stay); unlinked from the budget.
  void DropPixels();
};

// The record of the graphic, made on first use.
PixelCacheRecord& PixelCacheOf(CGraphic& graphic);

struct PixelCacheState {
  PixelCacheState();
  ~PixelCacheState();
  PixelCacheState(const PixelCacheState&) = delete;
  PixelCacheState& operator=(const PixelCacheState&) = delete;

  // The update rectangle caches are cut to (device pixels).
  RECT update{0, 0, 0, 0};
  // The surface caches composite onto; its transparent flag is copied into
  // new caches.
  CDIBRenderSurface* target = nullptr;
  pixelcache::ClipMapping mapping;
  // The raster engine's view of the current paint or band, which the
  // bitmap painter places images through; null outside a draw.
  const EngineClipState* view = nullptr;
  // The shared surface of graphics under 5 x 5 pixels.
  std::unique_ptr<CDIBRenderSurface> sharedSurface;

  // Caches by the time they were last drawn, oldest first.
  std::list<CGraphic*> drawn;
  std::size_t totalBytes = 0;
  // The budget: "Globals.PixelCacheLimitMB" MiB unless set here.
  std::size_t limitBytes = 0;

  // Counters for the paint: cache renders, re-keys and drops.
  int renders = 0;
  int rekeys = 0;
  int dropped = 0;
  int fallbacks = 0;

  // The graphic's cache counted with its current size and moved to the
  // newest end; older caches are dropped while the total is over budget.
  void Touch(CGraphic& graphic);
  void Forget(PixelCacheRecord& record);
  // Every cache this state holds dropped.
  void DropAll();
};

// The budget of the caches in bytes from "Globals.PixelCacheLimitMB".
std::size_t DefaultPixelCacheLimitBytes();
