#include "core/jobs/ParallelOp.h"

#include <exception>
#include <system_error>
#include <thread>

#include "core/logs/Trace.h"

void CParallelOp::Start() {
  ResetDone();
  try {
    // The thread object is not kept: the thread ends with its Do.
    std::thread(ParallelOpThreadProc, static_cast<void*>(this)).detach();
  } catch (const std::system_error& e) {
    TraceMsgUngated("[@PP] CParallelOp(%d): no worker thread (%s); running on the caller", number,
                    e.what());
    ParallelOpThreadProc(this);
  }
}

void CParallelOp::SignalDone() {
  // Notified under the lock: once the waiter sees the flag it may destroy
  // the job, so the worker must not touch it after releasing the lock.
  std::lock_guard<std::mutex> hold(doneLock_);
  done_ = true;
  doneEvent_.notify_all();
}

void CParallelOp::ResetDone() {
  std::lock_guard<std::mutex> hold(doneLock_);
  done_ = false;
}

void CParallelOp::WaitDone() {
  std::unique_lock<std::mutex> hold(doneLock_);
  doneEvent_.wait(hold, [this] { return done_; });
  done_ = false;
}

unsigned ParallelOpThreadProc(void* job) {
  if (auto* op = static_cast<CParallelOp*>(job)) {
    // A job that fails still signals, so the caller's wait ends; an
    // exception must not leave a worker thread.
    try {
      op->Do();
    } catch (const std::exception& e) {
      TraceMsgUngated("[@PP] CParallelOp(%d) failed: %s", op->number, e.what());
    } catch (...) {
      TraceMsgUngated("[@PP] CParallelOp(%d) failed", op->number);
    }
    op->SignalDone();
  }
  return 0;
}
