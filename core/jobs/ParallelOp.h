// CParallelOp: one independent job of a parallel run (a dynamic outline
// layer, a share of a weld, a bevel cut). Its Do runs on a worker thread of
// its own, begun afresh by Start; when Do returns the thread signals the
// job's done event, and the caller that waited for every job of its list
// (CParallelOpList::ParallelProcess) then runs Finish on its own thread.
//
// A job's Do touches only data no other job of the same list touches and
// shows no user interface.
#pragma once

#include <condition_variable>
#include <mutex>

class CParallelOp {
 public:
  // Number 0, the done event not signalled.
  CParallelOp() = default;
  virtual ~CParallelOp() = default;
  CParallelOp(const CParallelOp&) = delete;
  CParallelOp& operator=(const CParallelOp&) = delete;

  // Resets the done event and begins a worker thread that runs Do and then
  // signals the event; returns at once. When no thread can be begun, Do
  // runs here on the calling thread instead, so that a wait for the event
  // never hangs.
  virtual void Start();
  // The job's work.
  virtual void Do() = 0;
  // Runs on the calling thread after every job of the list has finished;
  // publishes the job's result. Nothing in the base.
  virtual void Finish() {}

  // The done event: auto-reset, so Wait consumes the signal.
  void SignalDone();
  void ResetDone();
  void WaitDone();

  // The job's position in its list counted from 1, written just before a
  // parallel start; 0 from construction and in serial runs.
  int number = 0;

 private:
  std::mutex doneLock_;
  std::condition_variable doneEvent_;
  bool done_ = false;
};

// The worker-thread procedure: runs the job's Do (when the parameter is a
// job) and signals its done event. Returns 0 in every case.
unsigned ParallelOpThreadProc(void* job);
