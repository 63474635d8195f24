#include "core/jobs/ParallelOpList.h"

#include <algorithm>

#include "core/logs/Trace.h"
#include "core/jobs/ParallelOp.h"

CParallelOpList::~CParallelOpList() {
  for (CParallelOp* job : jobs_) delete job;
}

void CParallelOpList::ParallelProcess(bool parallel) {
  int n = GetCount();
  if (!parallel) {
    for (CParallelOp* job : jobs_)
      if (job) job->Do();
    for (CParallelOp* job : jobs_)
      if (job) job->Finish();
    return;
  }

  TraceMsgUngated("[@PP] ParallelProcess: %d threads...", n);
  // One wave of at most kMaxThreads jobs at a time; every job of a wave is
  // started before the caller waits for any of them.
  for (int first = 0; first < n; first += kMaxThreads) {
    int end = std::min(n, first + kMaxThreads);
    for (int i = first; i < end; ++i) {
      if (CParallelOp* job = jobs_[static_cast<std::size_t>(i)]) {
        job->number = i + 1;
        job->Start();
      }
    }
    TraceMsgUngated("[@PP] %d threads processing...", end - first);
    for (int i = first; i < end; ++i) {
      if (CParallelOp* job = jobs_[static_cast<std::size_t>(i)]) job->WaitDone();
    }
  }
  TraceMsgUngated("[@PP] All %d threads complete", n);
  for (int i = 0; i < n; ++i) {
    if (CParallelOp* job = jobs_[static_cast<std::size_t>(i)]) {
      TraceMsgUngated("[@PP] Thread %d: Done = %d", i, 1);
      job->Finish();
    }
  }
  TraceMsgUngated("[@PP] ParallelProcess: Exit");
}
