// The background render queue: draining, stopping early, the worker's
// redraw request, and a queue destroyed with jobs waiting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/windows/MessageQueue.h"
#include "render/RenderQueue.h"

namespace {

// The counter is atomic because Render may run on the worker thread while the test owns the count.
class CountingJob : public CRasterRenderJob {
 public:
  explicit CountingJob(std::atomic<int>& count) : count_(count) {}
  void Render() override { ++count_; }

 private:
  std::atomic<int>& count_;
};

// Asks its queue to stop while it renders.
class StoppingJob : public CRasterRenderJob {
 public:
  explicit StoppingJob(RenderQueue& queue) : queue_(queue) {}
  void Render() override { queue_.RequestStop(); }

 private:
  RenderQueue& queue_;
};

// Blocks until released, telling when it started.
class BlockingJob : public CRasterRenderJob {
 public:
  // Setting started before the wait lets a test know that the job is in progress and not merely
  // queued.
  void Render() override {
    started = true;
    while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::atomic<bool> started{false};
  std::atomic<bool> released{false};
};

// Takes every waiting redraw request off the thread's queue; how many.
int TakeRedrawRequests() {
  int count = 0;
  MSG msg{};
  // Equal lower and upper bounds pick out this one message. PeekMessage sees only the calling
  // thread's queue, so this must run on the thread that the requests are posted to.
  while (PeekMessage(&msg, nullptr, kMsgRenderQueueRedraw, kMsgRenderQueueRedraw, PM_REMOVE))
    ++count;
  return count;
}

TEST(RenderQueueTest, DrainRendersEveryJobAndAStopEndsEarly) {
  RenderQueue queue;
  std::atomic<int> count{0};
  std::vector<std::unique_ptr<CountingJob>> jobs;
  for (int i = 0; i < 100; ++i) {
    jobs.push_back(std::make_unique<CountingJob>(count));
    // The queue gets a bare pointer; the vector keeps the jobs alive until they are drained.
    EXPECT_EQ(queue.Enqueue(jobs.back().get()), i + 1);
  }
  EXPECT_EQ(queue.Drain(), 100);
  EXPECT_EQ(count, 100);
  EXPECT_FALSE(queue.HasJobs());
  EXPECT_EQ(queue.GetState(), RenderQueue::kIdle);

  StoppingJob stop(queue);
  queue.Enqueue(jobs[0].get());
  queue.Enqueue(&stop);
  queue.Enqueue(jobs[1].get());
  // The stop takes effect once the job that asked for it has finished: jobs[0] and stop are
  // counted, jobs[1] stays queued.
  EXPECT_EQ(queue.Drain(), 2);
  EXPECT_TRUE(queue.HasJobs());
  // The processed count runs on across drains: 100 + 2.
  EXPECT_EQ(queue.GetProcessed(), 102);
}

TEST(RenderQueueTest, WorkerPostsARedrawOnlyAfterRenderingJobs) {
  // Requests left on this thread by earlier tests would spoil the counts below.
  TakeRedrawRequests();
  RenderQueue queue;
  queue.StartWorker();
  queue.JoinWorker();
  EXPECT_EQ(TakeRedrawRequests(), 0);

  std::atomic<int> count{0};
  CountingJob job(count);
  queue.Enqueue(&job);
  queue.StartWorker();
  // Joining first makes the count and the posted request final before they are read.
  queue.JoinWorker();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(TakeRedrawRequests(), 1);
}

TEST(RenderQueueTest, EnqueueWaitsForTheJobInProgress) {
  RenderQueue queue;
  BlockingJob first;
  std::atomic<int> count{0};
  CountingJob later(count);
  queue.Enqueue(&first);
  queue.StartWorker();
  while (!first.started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Enqueue blocks this thread, so another one has to release the job.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    first.released = true;
  });
  // Returns once the worker has finished the blocking job and gone idle.
  queue.Enqueue(&later);
  EXPECT_EQ(queue.GetState(), RenderQueue::kIdle);
  releaser.join();
  queue.JoinWorker();
  // The worker had already gone idle when later was queued, so it is still waiting and this thread
  // renders it.
  EXPECT_EQ(queue.Drain(), 1);
  // The worker's request for the first job is removed here so that it doesn't reach the next test.
  TakeRedrawRequests();
}

TEST(RenderQueueTest, DestroyedQueueRunsNoneOfItsWaitingJobs) {
  auto queue = std::make_unique<RenderQueue>();
  BlockingJob first;
  std::atomic<int> count{0};
  CountingJob second(count), third(count);
  queue->Enqueue(&first);
  queue->Enqueue(&second);
  queue->Enqueue(&third);
  queue->StartWorker();
  while (!first.started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Must be running before the queue is reset: a destructor that waits for the job in progress
  // would hold this thread, leaving nobody to release it.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    first.released = true;
  });
  queue.reset();
  releaser.join();
  EXPECT_EQ(count, 0);
  // Destruction suppresses the redraw request even though the first job was rendered.
  EXPECT_EQ(TakeRedrawRequests(), 0);
}

TEST(RenderQueueTest, CancelledJobsOfAnOwnerAreNotRendered) {
  RenderQueue queue;
  std::atomic<int> count{0};
  CountingJob kept(count), dropped(count);
  int tool = 0;
  // The owner serves as an identity to match on, so the address of any local will do.
  dropped.owner = &tool;
  queue.Enqueue(&dropped);
  queue.Enqueue(&kept);
  queue.CancelJobsOf(&tool);
  EXPECT_EQ(queue.Drain(), 1);
}

}  // namespace
