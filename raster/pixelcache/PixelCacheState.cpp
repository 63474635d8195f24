/*
 * Keeps pixel caches within a memory limit by dropping the least recently touched first. Each
 * touch moves a graphic to the back of the list and counts its bytes anew. Record and state point
 * at each other, so whichever is destroyed first must undo the link.
 */
#include "raster/pixelcache/PixelCacheState.h"

#include "graphics/Graphic.h"
#include "raster/pixelcache/AGGPathStore.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"

void PixelCacheRecordDeleter::operator()(PixelCacheRecord* record) const { delete record; }

PixelCacheRecord::PixelCacheRecord() = default;

PixelCacheRecord::~PixelCacheRecord() {
  if (owner) owner->Forget(*this);
}

// Forget comes first, while the record is still listed with its counted bytes. The path store and
// node key stay.
void PixelCacheRecord::DropPixels() {
  if (owner) owner->Forget(*this);
  pixbuf.reset();
  ownSurface.reset();
  alphaImage.reset();
  surface = nullptr;
  shared = false;
}

PixelCacheRecord& PixelCacheOf(CGraphic& graphic) {
  if (!graphic.PixelCache) graphic.PixelCache.reset(new PixelCacheRecord);
  return *graphic.PixelCache;
}

std::size_t DefaultPixelCacheLimitBytes() {
  const long long mb = Globals.PixelCacheLimitMB > 0 ? Globals.PixelCacheLimitMB : 512;
  // Megabytes to bytes: 512 becomes 536870912.
  return static_cast<std::size_t>(mb) << 20;
}

PixelCacheState::PixelCacheState() = default;

PixelCacheState::~PixelCacheState() {
  // Records can outlive the state; a remaining owner would be called by their destructors.
  for (CGraphic* g : drawn)
    if (g->PixelCache) g->PixelCache->owner = nullptr;
}

void PixelCacheState::Forget(PixelCacheRecord& record) {
  if (record.owner != this) return;
  drawn.erase(record.position);
  totalBytes -= record.bytes;
  record.bytes = 0;
  record.owner = nullptr;
}

void PixelCacheState::Touch(CGraphic& graphic) {
  PixelCacheRecord& record = PixelCacheOf(graphic);
  // Removes the old entry and bytes, so repeated touches are not counted twice.
  Forget(record);
  std::size_t bytes = 0;
  if (record.pixbuf) bytes += record.pixbuf->MemoryBytes();
  if (record.ownSurface) bytes += static_cast<std::size_t>(record.ownSurface->GetBufferSize());
  if (record.alphaImage) bytes += static_cast<std::size_t>(record.alphaImage->GetBufferSize());
  record.bytes = bytes;
  record.owner = this;
  record.position = drawn.insert(drawn.end(), &graphic);
  totalBytes += bytes;
  const std::size_t limit = limitBytes ? limitBytes : DefaultPixelCacheLimitBytes();
  // The touched graphic is last, so it is kept even when it alone exceeds the limit.
  while (totalBytes > limit && drawn.front() != &graphic) {
    CGraphic* oldest = drawn.front();
    oldest->PixelCache->DropPixels();
    ++dropped;
  }
}

void PixelCacheState::DropAll() {
  while (!drawn.empty()) drawn.front()->PixelCache->DropPixels();
}
