/*
 * Keeps one shared job list and removes an owner's jobs after waiting for the idle state.
 */
#include "render/RenderQueue.h"

RenderQueue& RenderQueue::Global() {
  static RenderQueue queue;
  return queue;
}

void RenderQueue::WaitUntilIdle() {
  std::unique_lock<std::mutex> guard(lock_);
  // An idle queue keeps its state, so the wait returns at once.
  if (state_ != kIdle) state_ = kStopRequested;
  changed_.wait(guard, [this] { return state_ == kIdle; });
}

void RenderQueue::CancelJobsOf(const void* owner) {
  WaitUntilIdle();
  std::lock_guard<std::mutex> guard(lock_);
  for (auto it = jobs_.begin(); it != jobs_.end();)
    it = (*it)->owner == owner ? jobs_.erase(it) : it + 1;
}
