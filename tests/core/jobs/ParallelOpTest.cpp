// Parallel jobs: every Do runs once, on worker threads in parallel mode and
// on the caller in serial mode; every Finish runs on the calling thread, in
// list order, after the last Do; the list owns and frees its jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/jobs/ParallelOp.h"
#include "core/jobs/ParallelOpList.h"

namespace {

// What the jobs of one run saw.
struct RunLog {
  std::mutex lock;
  std::vector<std::thread::id> doThreads;
  std::vector<std::thread::id> finishThreads;
  std::vector<int> finishOrder;  // the job's index in the list
  std::vector<int> finishNumbers;
  std::atomic<int> dosDone{0};
  std::atomic<int> active{0};
  std::atomic<int> mostActive{0};
  bool finishBeforeLastDo = false;
  int destroyed = 0;
};

class RecordingOp : public CParallelOp {
 public:
  RecordingOp(RunLog& log, int index, int sleepMs = 0)
      : log_(log), index_(index), sleep_(sleepMs) {}
  ~RecordingOp() override { ++log_.destroyed; }

  void Do() override {
    int now = ++log_.active;
    int seen = log_.mostActive.load();
    while (now > seen && !log_.mostActive.compare_exchange_weak(seen, now)) {
    }
    if (sleep_) std::this_thread::sleep_for(std::chrono::milliseconds(sleep_));
    {
      std::lock_guard<std::mutex> hold(log_.lock);
      log_.doThreads.push_back(std::this_thread::get_id());
    }
    --log_.active;
    ++log_.dosDone;
  }
  void Finish() override {
    std::lock_guard<std::mutex> hold(log_.lock);
    if (log_.dosDone.load() != static_cast<int>(expected)) log_.finishBeforeLastDo = true;
    log_.finishThreads.push_back(std::this_thread::get_id());
    log_.finishOrder.push_back(index_);
    log_.finishNumbers.push_back(number);
  }

  std::size_t expected = 0;

 private:
  RunLog& log_;
  int index_;
  int sleep_;
};

void Fill(CParallelOpList& list, RunLog& log, int n, int sleepMs) {
  for (int i = 0; i < n; ++i) {
    auto* op = new RecordingOp(log, i, sleepMs);
    op->expected = static_cast<std::size_t>(n);
    list.Add(op);
  }
}

TEST(ParallelOps, ParallelRunsEachJobOnceOnWorkersAndFinishesOnTheCaller) {
  // 70 jobs exceed the 64 that run at once: they run in two waves.
  for (int n : {1, 4, 70}) {
    SCOPED_TRACE(n);
    RunLog log;
    {
      CParallelOpList list;
      Fill(list, log, n, n == 70 ? 30 : 5);
      list.ParallelProcess(true);
      EXPECT_EQ(log.destroyed, 0);  // the jobs stay in the list
    }
    EXPECT_EQ(log.destroyed, n);
    ASSERT_EQ(static_cast<int>(log.doThreads.size()), n);
    for (std::thread::id id : log.doThreads) EXPECT_NE(id, std::this_thread::get_id());
    ASSERT_EQ(static_cast<int>(log.finishThreads.size()), n);
    for (std::thread::id id : log.finishThreads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(log.finishBeforeLastDo);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(log.finishOrder[static_cast<std::size_t>(i)], i);
      EXPECT_EQ(log.finishNumbers[static_cast<std::size_t>(i)], i + 1);
    }
    EXPECT_LE(log.mostActive.load(), CParallelOpList::kMaxThreads);
    if (n == 70) {
      EXPECT_GT(log.mostActive.load(), 1);
    }
  }
}

TEST(ParallelOps, SerialRunsEveryDoOnTheCallerBeforeTheFirstFinish) {
  RunLog log;
  CParallelOpList list;
  Fill(list, log, 3, 0);
  list.ParallelProcess(false);
  ASSERT_EQ(log.doThreads.size(), 3u);
  for (std::thread::id id : log.doThreads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_FALSE(log.finishBeforeLastDo);
  EXPECT_EQ(log.finishOrder, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(log.finishNumbers, (std::vector<int>{0, 0, 0}));
}

TEST(ParallelOps, ListFreesItsJobsUnrunAndSkipsNullEntries) {
  RunLog log;
  {
    CParallelOpList list;
    list.Add(new RecordingOp(log, 0));
    list.Add(nullptr);
    list.Add(new RecordingOp(log, 2));
    EXPECT_EQ(list.GetCount(), 3);
  }
  EXPECT_EQ(log.destroyed, 2);
  EXPECT_TRUE(log.doThreads.empty());

  RunLog ran;
  CParallelOpList list;
  auto* op = new RecordingOp(ran, 0);
  op->expected = 1;
  list.Add(nullptr);
  list.Add(op);
  list.ParallelProcess(true);
  EXPECT_EQ(ran.doThreads.size(), 1u);
  EXPECT_EQ(ran.finishNumbers, (std::vector<int>{2}));
}

// A job that runs a list of its own is the calling thread of that list:
// the inner jobs finish on the outer job's worker thread.
class OuterOp : public CParallelOp {
 public:
  explicit OuterOp(RunLog& inner) : inner_(inner) {}
  void Do() override {
    thread = std::this_thread::get_id();
    CParallelOpList list;
    Fill(list, inner_, 3, 1);
    list.ParallelProcess(true);
  }
  std::thread::id thread;

 private:
  RunLog& inner_;
};

TEST(ParallelOps, NestedListFinishesOnTheOuterWorker) {
  RunLog inner;
  CParallelOpList list;
  auto* outer = new OuterOp(inner);
  list.Add(outer);
  list.ParallelProcess(true);
  EXPECT_NE(outer->thread, std::this_thread::get_id());
  ASSERT_EQ(inner.finishThreads.size(), 3u);
  for (std::thread::id id : inner.finishThreads) EXPECT_EQ(id, outer->thread);
  EXPECT_EQ(inner.doThreads.size(), 3u);
}

class ThrowingOp : public CParallelOp {
 public:
  void Do() override { throw std::runtime_error("no memory"); }
  void Finish() override { finished = true; }
  bool finished = false;
};

TEST(ParallelOps, FailingJobStillSignalsAndIsFinished) {
  CParallelOpList list;
  auto* op = new ThrowingOp;
  list.Add(op);
  list.ParallelProcess(true);
  EXPECT_TRUE(op->finished);
}

}  // namespace
