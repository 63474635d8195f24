// The worker-thread path of the weld: loops whose bounding rectangles
// overlap, directly or through others, form one segment; segments cannot
// touch one another, so each is welded on its own and no whole-list pass
// follows. Up to four jobs share the segments.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "core/jobs/ParallelOpList.h"
#include "geometry/weld/WeldOp.h"
#include "geometry/veclist.h"
#include "geometry/vecloop.h"

namespace {

constexpr int kTraceTagPP = 59;
constexpr int kMaxWeldJobs = 4;

// Splits the copy into segments of overlapping loops, in the order of each
// group's first loop.
std::vector<std::unique_ptr<VECLIST>> GroupIntoSegments(VECLIST* copy) {
  std::vector<VECLOOP> records;
  for (VEC* v = copy->GetFirst(); v; v = copy->GetNext(v)) {
    if (v->IsStart()) records.emplace_back(copy, v, 0);
  }
  std::vector<std::unique_ptr<VECLIST>> segments;
  std::vector<bool> moved(records.size(), false);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (moved[i]) continue;
    std::unique_ptr<VECLIST> segment(VECLIST::NewResultList());
    VECLIST::GroupOverlappingLoops(records, i);
    for (std::size_t j = i; j < records.size(); ++j) {
      if (moved[j] || !(records[j].flags & VECLOOP::kMarked)) continue;
      // Copied without marking the originals absent: the copy is freed
      // after the weld, and marking each element would cost a walk of the
      // whole list.
      copy->CopyLoopTo(segment.get(), records[j].first);
      moved[j] = true;
    }
    segments.push_back(std::move(segment));
  }
  return segments;
}

}  // namespace

int VECLIST::WeldVectorsParallel(VECLIST* copy, DWORD flags, VECLIST* setAside, int maxPasses,
                                 BOOL showProgress) {
  if (!copy) return 0;
  bool show = (showProgress & 0xFF) != 0;
  std::vector<std::unique_ptr<VECLIST>> segments = GroupIntoSegments(copy);
  int n = static_cast<int>(segments.size());
  if (show) ProgramProgress().SetRange2(2 * n);
  int result = 0;

  if (n == 1) {
    // One group: welded here, as the sequential weld does.
    auto started = std::chrono::steady_clock::now();
    std::unique_ptr<VECLIST> segmentAside(setAside ? NewResultList() : nullptr);
    if (show) ProgramProgress().SetPos2(1);
    result |= segments[0]->WeldVectors2(flags, segmentAside.get(), FALSE, maxPasses);
    if (show) ProgramProgress().SetPos2(2);
    MoveAllFrom(segments[0].get());
    if (setAside) setAside->MoveAllFrom(segmentAside.get());
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    DebugTrace(kTraceTagPP, "ST Weld Time: %d ms", static_cast<int>(elapsed.count()));
    return result;
  }
  if (n == 0) return 0;

  // Job k takes g segments from k * g; the last job also takes the rest.
  int share = std::max(1, n / kMaxWeldJobs);
  CParallelOpList jobs;
  int next = 0;
  for (int k = 0; k < kMaxWeldJobs && next < n; ++k) {
    auto* job = new CWeldOp(flags, k, setAside != nullptr, maxPasses);
    jobs.Add(job);
    int end = k == kMaxWeldJobs - 1 ? n : std::min(n, next + share);
    for (; next < end; ++next) {
      TraceMsgTagged2("[@MTWeld] Adding segment %d to thread %d", next, k);
      job->AddSegment(segments[static_cast<std::size_t>(next)].get(), next);
    }
  }
  jobs.ParallelProcess(true);

  for (auto& segment : segments) {
    MoveAllFrom(segment.get());
    segment.reset();
  }
  for (int k = 0; k < jobs.GetCount(); ++k) {
    auto* job = static_cast<CWeldOp*>(jobs.GetAt(k));
    if (setAside && job->GetSetAside()) setAside->MoveAllFrom(job->GetSetAside());
    result |= job->GetResult();
  }
  if (show) ProgramProgress().SetPos2(2 * n);
  return result;
}
