// The background render queue: the screen drawing hands raster render jobs
// to a worker thread, which renders them and then asks the layout editor's
// window for a redraw with a posted message (kMsgRenderQueueRedraw); the
// worker never touches the window itself. The program's switch for it is
// off, so the screen drawing never starts the worker; the queue works as
// described when it is used.
//
// Threads: the user-interface thread enqueues; the worker drains. The state
// word is the hand-over: Enqueue appends only after the worker has reported
// idle, so the job list is never changed by both at once. Destroying the
// queue stops and joins the worker; jobs still waiting are dropped, never
// run.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/windows/WinTypes.h"

// The message the worker posts to the editor window when its jobs are done
// (the editor redraws); the tool base's redraw message is the same.
constexpr UINT kMsgRenderQueueRedraw = 0x84D;

// A raster render job: what the raster engine renders off the
// user-interface thread. The queue does not own its jobs.
class CRasterRenderJob {
 public:
  virtual ~CRasterRenderJob() = default;
  virtual void Render() = 0;
  // The tool or view the job was made for (null: none); a tool that goes
  // cancels its jobs first (RenderQueue::CancelJobsOf).
  const void* owner = nullptr;
};

class RenderQueue {
 public:
  enum State { kRunning = 0, kStopRequested = 1, kIdle = 3 };

  RenderQueue() = default;
  ~RenderQueue();
  RenderQueue(const RenderQueue&) = delete;
  RenderQueue& operator=(const RenderQueue&) = delete;

  // The program's queue.
  static RenderQueue& Global();

  // Adds the job at the back once the worker is idle (asking a draining
  // worker to stop after its current job and waiting for it); answers the
  // number of waiting jobs.
  int Enqueue(CRasterRenderJob* job);
  bool HasJobs() const;
  // Renders the waiting jobs, oldest first, until none waits or a stop is
  // requested; answers how many it rendered.
  int Drain();
  // Renders the job at once on the calling thread and counts it finished.
  void RenderJobNow(CRasterRenderJob* job);
  // Starts the worker (a previous one is joined first): with no job waiting
  // it ends at once and posts nothing; else it drains, waits 250 ms and
  // posts kMsgRenderQueueRedraw to the window.
  void StartWorker();
  // Waits for the worker to end.
  void JoinWorker();
  // Asks a running Drain to stop after the job in progress.
  // Only the tests call it; defined in tests/support/probes.
  void RequestStop();
  // Removes the waiting jobs of the owner (the worker first stopped).
  void CancelJobsOf(const void* owner);

  // The window the redraw goes to (null: the user-interface thread's queue).
  void SetRedrawWindow(HWND window) { window_ = window; }
  int GetProcessed() const { return processed_.load(); }
  int GetState() const { return state_.load(); }

 private:
  // Stops a draining worker and waits until it reports idle.
  void WaitUntilIdle();
  void WorkerMain();

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<CRasterRenderJob*> jobs_;
  std::atomic<int> processed_{0};
  std::atomic<int> state_{kIdle};
  int outstanding_ = 0;
  std::atomic<bool> closing_{false};
  std::thread worker_;
  HWND window_ = nullptr;
};
