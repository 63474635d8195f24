#include "render/RenderQueue.h"

#include <chrono>

#include "core/logs/Trace.h"
#include "platform/windows/MessageQueue.h"

namespace {

// The worker's pause between its last job and the redraw it asks for.
constexpr auto kRedrawDelay = std::chrono::milliseconds(250);

}  // namespace

RenderQueue::~RenderQueue() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    closing_ = true;
    if (state_ == kRunning) state_ = kStopRequested;
    // Waiting jobs are dropped, never run on what made them.
    jobs_.clear();
  }
  changed_.notify_all();
  JoinWorker();
}

RenderQueue& RenderQueue::Global() {
  static RenderQueue queue;
  return queue;
}

void RenderQueue::WaitUntilIdle() {
  std::unique_lock<std::mutex> guard(lock_);
  if (state_ != kIdle) state_ = kStopRequested;
  changed_.wait(guard, [this] { return state_ == kIdle; });
}

int RenderQueue::Enqueue(CRasterRenderJob* job) {
  WaitUntilIdle();
  std::lock_guard<std::mutex> guard(lock_);
  if (job) jobs_.push_back(job);
  return static_cast<int>(jobs_.size());
}

bool RenderQueue::HasJobs() const {
  std::lock_guard<std::mutex> guard(lock_);
  return !jobs_.empty();
}

int RenderQueue::Drain() {
  int rendered = 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    state_ = kRunning;
  }
  for (;;) {
    CRasterRenderJob* job = nullptr;
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (state_ == kStopRequested || jobs_.empty()) break;
      job = jobs_.front();
    }
    job->Render();
    ++processed_;
    ++rendered;
    std::lock_guard<std::mutex> guard(lock_);
    if (!jobs_.empty() && jobs_.front() == job) jobs_.pop_front();
  }
  {
    std::lock_guard<std::mutex> guard(lock_);
    state_ = kIdle;
  }
  changed_.notify_all();
  return rendered;
}

void RenderQueue::RenderJobNow(CRasterRenderJob* job) {
  if (job) job->Render();
  std::lock_guard<std::mutex> guard(lock_);
  --outstanding_;
}

void RenderQueue::CancelJobsOf(const void* owner) {
  WaitUntilIdle();
  std::lock_guard<std::mutex> guard(lock_);
  for (auto it = jobs_.begin(); it != jobs_.end();)
    it = (*it)->owner == owner ? jobs_.erase(it) : it + 1;
}

void RenderQueue::StartWorker() {
  JoinWorker();
  worker_ = std::thread([this] { WorkerMain(); });
}

void RenderQueue::JoinWorker() {
  if (worker_.joinable()) worker_.join();
}

void RenderQueue::WorkerMain() {
  if (!HasJobs()) return;
  Drain();
  std::unique_lock<std::mutex> guard(lock_);
  // A closing queue does not wait for the pause, nor ask for a redraw.
  if (changed_.wait_for(guard, kRedrawDelay, [this] { return closing_.load(); })) return;
  guard.unlock();
  TraceMsg("RenderQueue: jobs done, redraw");
  PostMessage(window_, kMsgRenderQueueRedraw, 0, 0);
}
