// The background render queue: raster render jobs that the screen drawing
// would hand to a worker thread when the program's background-rendering
// switch is on. The switch is off and nothing adds jobs, so the queue stays
// empty; a tool that goes still cancels the jobs made for it.
//
// Threads: the user-interface thread cancels; the state word is the
// hand-over with a worker, which is waited for until it reports idle.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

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
  RenderQueue(const RenderQueue&) = delete;
  RenderQueue& operator=(const RenderQueue&) = delete;

  // The program's queue.
  static RenderQueue& Global();

  // Removes the waiting jobs of the owner (a draining worker first stopped).
  void CancelJobsOf(const void* owner);

  int GetState() const { return state_.load(); }

 private:
  // Stops a draining worker and waits until it reports idle.
  void WaitUntilIdle();

  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<CRasterRenderJob*> jobs_;
  std::atomic<int> state_{kIdle};
};
