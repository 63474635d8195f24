/*
 * Passes tickets from the queueing thread to one worker through queue_, guarded by lock_.
 * QueueSurface appends and wakes; Run writes the front ticket with the lock released and removes
 * it only afterwards. Stop sets a flag that Run obeys once the queue is empty, so tickets already
 * queued are still handled.
 */
#include "bitmaps/SurfaceFlusher.h"

#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "graphics/Graphic.h"
#include "render/DIBRenderSurface.h"

CSurfaceFlusher::~CSurfaceFlusher() { Stop(); }

CSurfaceFlusher& CSurfaceFlusher::Get() {
  static CSurfaceFlusher flusher;
  return flusher;
}

void CSurfaceFlusher::Start() {
  std::lock_guard<std::mutex> hold(lock_);
  // A running worker makes a second call do nothing; after Stop has joined it, Start can make a
  // new one.
  if (worker_.joinable()) return;
  stop_ = false;
  worker_ = std::thread([this] { Run(); });
}

void CSurfaceFlusher::Stop() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!worker_.joinable()) return;
    stop_ = true;
  }
  // Waking and joining happen outside the lock, because Run needs it to empty the queue and see
  // stop_; joining with it held would deadlock.
  wake_.notify_all();
  worker_.join();
}

bool CSurfaceFlusher::Queue(CGraphic* graphic) {
  CBlender* blender = graphic ? graphic->Blender.Get() : nullptr;
  CLeadBitmap* bitmap = blender ? blender->GetLeadBitmap() : nullptr;
  return bitmap && QueueSurface(bitmap->GetSurface());
}

bool CSurfaceFlusher::QueueSurface(CDIBRenderSurface* surface) {
  std::shared_ptr<CSurfaceFlushTicket> ticket = surface ? surface->HandOverPixels() : nullptr;
  if (!ticket) return false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    queue_.push_back(std::move(ticket));
  }
  wake_.notify_one();
  return true;
}

void CSurfaceFlusher::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    wake_.wait(hold, [this] { return stop_ || !queue_.empty(); });
    while (!queue_.empty()) {
      std::shared_ptr<CSurfaceFlushTicket> ticket = queue_.front();
      busy_ = true;
      // Released for the write, so that queueing another surface does not wait for the disk.
      hold.unlock();
      bool cancelled = false;
      {
        std::lock_guard<std::mutex> state(ticket->lock);
        cancelled = ticket->state == CSurfaceFlushTicket::Cancelled;
      }
      const bool written = WriteFlushTicket(*ticket);
      hold.lock();
      queue_.pop_front();
      if (written) ++written_;
      if (cancelled) ++dropped_;
      busy_ = false;
    }
    idle_.notify_all();
    if (stop_) return;
  }
}
