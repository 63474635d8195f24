// The background surface flusher: one worker thread that writes the pixels
// of bitmap surfaces to scratch files, so that the bitmaps of parts that
// left the layout for the undo history leave memory.
//
// Queue runs on the user-interface thread: it hands the pixels of the
// graphic's main surface over (CDIBRenderSurface::HandOverPixels: a
// private copy taken now, the surface's own memory freed) and appends the
// ticket under the queue's lock. The worker never touches the surface or
// the graphic: it writes the ticket, which the surface cancels when it is
// freed first (then nothing is written) or when it needs its pixels back
// before the write. A ticket that cannot be written keeps its pixels in
// memory. Nothing is queued while "Globals.FlushBitmapsToDisk" is off.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class CDIBRenderSurface;
class CGraphic;
struct CSurfaceFlushTicket;

class CSurfaceFlusher {
 public:
  CSurfaceFlusher() = default;
  // Stops the worker after what is queued.
  ~CSurfaceFlusher();
  CSurfaceFlusher(const CSurfaceFlusher&) = delete;
  CSurfaceFlusher& operator=(const CSurfaceFlusher&) = delete;

  // The program's flusher, started by the program's start-up.
  static CSurfaceFlusher& Get();

  // Starts the worker (once).
  void Start();
  // Lets the worker finish the queue and end.
  void Stop();
  // Queues the main surface of the graphic's blend bitmap; false when
  // there is none, it has no pixels or flushing is off.
  bool Queue(CGraphic* graphic);
  bool QueueSurface(CDIBRenderSurface* surface);
  // Waits until the queue is empty and no ticket is being written.
  // Only the tests call it; defined in tests/support/probes.
  void WaitUntilIdle();
  // Tickets written to their files, and dropped unwritten (cancelled).
  // Only the tests call it; defined in tests/support/probes.
  int GetWrittenCount() const;
  // Only the tests call it; defined in tests/support/probes.
  int GetDroppedCount() const;

 private:
  void Run();

  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::shared_ptr<CSurfaceFlushTicket>> queue_;
  bool busy_ = false;
  bool stop_ = false;
  int written_ = 0;
  int dropped_ = 0;
  std::thread worker_;
};
