// CWeldOp: one worker's share of a parallel weld. It welds its segments one
// after the other on its own thread; the segments belong to the weld that
// made the job, the set-aside list to the job.
#pragma once

#include <memory>
#include <vector>

#include "core/jobs/ParallelOp.h"
#include "platform/windows/WinTypes.h"

class VECLIST;

class CWeldOp : public CParallelOp {
 public:
  // With withSetAside the job keeps its own set-aside list for the loops
  // its welds set aside.
  CWeldOp(DWORD flags, int number, bool withSetAside, int maxPasses);
  ~CWeldOp() override;

  // Welds every segment in order (VECLIST::WeldVectors2) and ORs the
  // results together.
  void Do() override;

  // The segments to weld, with their numbers in the whole weld.
  void AddSegment(VECLIST* segment, int segmentNumber);
  int GetSegmentCount() const { return static_cast<int>(segments_.size()); }

  int GetResult() const { return result_; }
  VECLIST* GetSetAside() const { return setAside_.get(); }

 private:
  std::vector<VECLIST*> segments_;
  std::vector<int> segmentNumbers_;
  DWORD flags_;
  int maxPasses_;
  int result_ = 0;
  std::unique_ptr<VECLIST> setAside_;
};
