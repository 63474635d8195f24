// AGGPBContext: the high-quality engine's drawing context: whose clip set the
// clip scratch holds now and the mapping and bounds it was built for, the
// two clip scratch surfaces (the accumulated clip and the work surface, of
// the target's size) and the draw statistics. One global instance
// (TheAGGPBContext), user-interface thread only.
#pragma once

#include <memory>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CDIBRenderSurface;
struct PixelCacheState;

struct AGGPBContext {
  AGGPBContext();
  ~AGGPBContext();

  const CBaseGraphic* clipOwner = nullptr;
  RECT clipRect{0, 0, 0, 0};
  float clipMapping[4] = {0, 0, 0, 0};
  FRECT clipBounds;
  int clipDraws = 0;
  int scratchDraws = 0;
  int clipRequests = 0;
  int clipRebuilds = 0;

  // The surfaces the clip is built in, made (top-down, 32 bits) at the
  // size of the state's target; null without a target. While drawing for
  // print or export they are a second pair ("P clipping scratch 1" and
  // "2"), so that the screen's pair keeps its clip.
  CDIBRenderSurface* Accumulated(PixelCacheState& state);
  CDIBRenderSurface* Work(PixelCacheState& state);
  // The saved clip forgotten: the next clip request rebuilds the scratch.
  void Forget();

 private:
  CDIBRenderSurface* Sized(std::unique_ptr<CDIBRenderSurface>& surface, PixelCacheState& state,
                           const char* name);
  std::unique_ptr<CDIBRenderSurface> accumulated_;
  std::unique_ptr<CDIBRenderSurface> work_;
  std::unique_ptr<CDIBRenderSurface> outputAccumulated_;
  std::unique_ptr<CDIBRenderSurface> outputWork_;
};

AGGPBContext& TheAGGPBContext();

// The accumulated clip scratch of the global context for the state.
CDIBRenderSurface* AccumulatedClipScratch(PixelCacheState& state);
