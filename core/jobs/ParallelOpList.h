// CParallelOpList: the owning list of the jobs of one parallel run, in the
// order they were added, which is also the order in which they are
// numbered, started and finished. Callers build it on their stack, add jobs
// made with new, call ParallelProcess once and let it go out of scope; the
// list destroys every job it holds, also when ParallelProcess never ran.
#pragma once

#include <vector>

class CParallelOp;

class CParallelOpList {
 public:
  // The most jobs that run at the same time; longer lists run in waves.
  static constexpr int kMaxThreads = 64;

  CParallelOpList() = default;
  ~CParallelOpList();
  CParallelOpList(const CParallelOpList&) = delete;
  CParallelOpList& operator=(const CParallelOpList&) = delete;

  // Appends the job; the list owns it from now on. Null entries are kept
  // and passed over.
  void Add(CParallelOp* job) { jobs_.push_back(job); }
  int GetCount() const { return static_cast<int>(jobs_.size()); }
  CParallelOp* GetAt(int index) const { return jobs_[static_cast<std::size_t>(index)]; }

  // Parallel: numbers the jobs 1, 2, ..., starts each on its own thread,
  // waits until all have finished, then runs every Finish on the calling
  // thread in list order. Serial: every Do in list order on the calling
  // thread, then every Finish; numbers stay as they are. The jobs stay in
  // the list.
  void ParallelProcess(bool parallel);

 private:
  std::vector<CParallelOp*> jobs_;
};
