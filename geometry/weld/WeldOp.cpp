/*
 * Queues segments and their numbers in two parallel vectors, then welds them in Do; no lock guards
 * the vectors, so adding must end before Do starts.
 */
#include "geometry/weld/WeldOp.h"

#include "core/logs/Trace.h"
#include "geometry/veclist.h"

namespace {
constexpr int kTraceTagPP = 59;
}  // namespace

CWeldOp::CWeldOp(DWORD flags, int jobNumber, bool withSetAside, int maxPasses)
    : flags_(flags), maxPasses_(maxPasses) {
  number = jobNumber;
  if (withSetAside) setAside_.reset(VECLIST::NewResultList());
}

// Defined here, where VECLIST is complete, because unique_ptr must delete it.
CWeldOp::~CWeldOp() = default;

void CWeldOp::AddSegment(VECLIST* segment, int segmentNumber) {
  segments_.push_back(segment);
  segmentNumbers_.push_back(segmentNumber);
}

void CWeldOp::Do() {
  DebugTrace(kTraceTagPP, "CWeldOp::Do(%d): enter", number);
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    int segment = segmentNumbers_[i];
    TraceMsgTagged2("[@MTWeld][%d] CWeldOp: welding segment %d of thread %d", number, segment,
                    number);
    // Segments returning 1 and 2 leave 3; the set-aside pointer is null when the job was made
    // without a list.
    result_ |= segments_[i]->WeldVectors2(flags_, setAside_.get(), FALSE, maxPasses_);
    TraceMsgTagged2("[@MTWeld][%d] CWeldOp: welding segment %d DONE of thread %d", number, segment,
                    number);
  }
  DebugTrace(kTraceTagPP, "CWeldOp::Do(%d): exit", number);
}
