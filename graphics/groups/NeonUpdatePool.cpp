/*
 * Queues graphics in two parallel vectors and rebuilds their neon data in one run. Pass objects
 * count their nesting in passes_; the outermost one clears the queue on entry and flushes it on
 * exit. While processing_ is set, Add and Clear refuse to work, so the vectors cannot change under
 * the loop in Flush.
 */
#include "graphics/groups/NeonUpdatePool.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"

namespace {

constexpr DWORD kUpdateLeavePool = 0x100000;

void InvalidatePlace(CGraphicHost* host, CGraphic* graphic) {
  const CRealWnd* window = host ? host->GetMappingWindow() : nullptr;
  if (!window) return;
  RECT rect{0, 0, 0, 0};
  graphic->GetDeviceBounds(rect, window, 0, false);
  host->InvalidateDeviceRect(rect, false);
}

}  // namespace

CNeonUpdatePool& CNeonUpdatePool::Get() {
  static CNeonUpdatePool pool;
  return pool;
}

void CNeonUpdatePool::Add(CGraphic* graphic, bool repaint) {
  if (!graphic) return;
  if (processing_) {
    TraceMsg("CNeonUpdatePool::Add when processing!");
    return;
  }
  // Each source once, with the repaint flag of its first pooling.
  if (std::find(graphics_.begin(), graphics_.end(), graphic) != graphics_.end()) return;
  graphics_.push_back(graphic);
  repaint_.push_back(repaint ? 1 : 0);
}

void CNeonUpdatePool::Clear() {
  if (processing_) {
    TraceMsg("CNeonUpdatePool::Clear when processing!");
    return;
  }
  graphics_.clear();
  repaint_.clear();
}

CNeonUpdatePool::Pass::Pass() : outermost_(Get().passes_++ == 0) {
  if (outermost_) Get().Clear();
}

CNeonUpdatePool::Pass::~Pass() {
  CNeonUpdatePool& pool = Get();
  // The updates that the flush makes are nested in this pass.
  if (outermost_ && !pool.processing_) pool.Flush();
  // Lowered only after the flush: a pass opened during it finds a nonzero count and so is not the
  // outermost.
  --pool.passes_;
}

void CNeonUpdatePool::Flush() {
  if (processing_ || repaint_.empty()) return;
  processing_ = true;
  // Resets the flag on an exception as well; otherwise the pool would refuse every later Add.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{processing_};
  CGraphicHost* host = CGraphicHost::GetCurrent();
  for (std::size_t i = 0; i < graphics_.size() && i < repaint_.size(); ++i) {
    CGraphic* graphic = graphics_[i];
    // The queue holds plain pointers, so a graphic may have gone since it was added.
    if (!CGraphic::IsValidGraphic(graphic)) continue;
    const bool repaint = repaint_[i] != 0;
    if (repaint) InvalidatePlace(host, graphic);
    if (host) host->CreateNeonData(graphic, false, false);
    if (repaint) {
      // Invalidated a second time because the new neon data may change the device bounds.
      InvalidatePlace(host, graphic);
      graphic->Update(kUpdateLeavePool, 0);
    }
  }
  processing_ = false;
  graphics_.clear();
  repaint_.clear();
}
