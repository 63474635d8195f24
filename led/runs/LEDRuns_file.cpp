// The run collection's stored forms: the runs records of binary layout
// files (first and second form), the archive form and the text dump.
#include <string>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "led/runs/LEDRunDataError.h"
#include "led/runs/LEDRuns.h"
#include "platform/files/Archive.h"

namespace {

// The fewest bytes of a run record of each binary form (point count,
// flags, stamp, module count; the second form adds its mark and the
// power-supply record), of a run's archive form (version, flags, loop
// number, letter, two counts: a run of version 1) and of the
// archive's list entries.
constexpr long long kRunBytes = 16;
constexpr long long kRunV2Bytes = 1 + kRunBytes + POWERSUPPLY_BINARY_SIZE;
// Comes to 23 bytes. Serialize hands it to the count check together with the bytes left, before
// any run is created.
constexpr long long kRunArchiveBytes = 1 + 4 + 4 + 10 + 2 + 2;

// The count goes out ahead of the elements, and each must write the same fields in the same order
// as the callback given to ReadList for that list.
template <class T, class Each>
void WriteList(CArchive& ar, const char* label, const std::vector<T>& list, Each each) {
  TraceMsg("[%s] Serialize write: %d count", label, static_cast<int>(list.size()));
  ar.WriteCount(list.size());
  for (const T& v : list) each(v);
}

// Replaces whatever the list held. bytesEach has to equal what each takes from the archive per
// element: 8 for a pair of 4-byte values, 4 for a single one.
template <class T, class Each>
void ReadList(CArchive& ar, const char* label, std::vector<T>& list, long long bytesEach,
              Each each) {
  const std::uint64_t count = ar.ReadCount();
  TraceMsg("[%s] Serialize read: %d count", label, static_cast<int>(count));
  // Stands before the resize so that a count from the file is held against the bytes left before
  // it decides how much memory is taken. The check gets the full 64-bit count; only the trace
  // narrows it to int.
  CheckRunArchiveCount(count, ar.BytesLeft(), bytesEach, label);
  list.resize(static_cast<std::size_t>(count));
  for (T& v : list) each(v);
}

}  // namespace

bool CLEDRuns::Write(CBinFile& out) const {
  bool ok = out.WriteI32(GetCount());
  // The &= does not short-circuit, so the remaining runs and the source data are still written
  // after a failure, and the result is true only if every write succeeded.
  for (const auto& run : runs_) ok &= run->Write(out);
  ok &= WriteSource(out);
  return ok;
}

bool CLEDRuns::WriteSource(CBinFile& out) const {
  bool ok = out.WriteI32(static_cast<LONG>(SrcPts.size()));
  for (const FPOINT& p : SrcPts) ok &= out.WriteF32(p.x) & out.WriteF32(p.y);
  ok &= out.WriteI32(static_cast<LONG>(Flags.size()));
  for (DWORD f : Flags) ok &= out.WriteU32(f);
  return ok;
}

// Static, so that a null collection can be stored too: it becomes the single byte 0. Otherwise a 1
// precedes the record, which is how ReadV2 knows whether one follows.
bool CLEDRuns::WriteV2(const CLEDRuns* runs, CBinFile& out) {
  if (!runs) return out.WriteU8(0);
  bool ok = out.WriteU8(1);
  ok &= out.WriteI32(runs->GetCount());
  for (const auto& run : runs->runs_) ok &= run->WriteV2(out);
  ok &= runs->WriteSource(out);
  return ok;
}

void CLEDRuns::Read(CBinFile& in) { ReadRecord(in, false); }

// A leading 0 leaves the collection as it was. Either way the answer is the stream position behind
// what was read, from which the caller can go on.
std::int64_t CLEDRuns::ReadV2(CBinFile& in) {
  try {
    if (in.ReadU8() != 0) ReadRecord(in, true);
  } catch (const CLEDRunDataError&) {
    // An error already of the run kind passes unchanged. Other format errors, such as one raised
    // by the leading byte outside ReadRecord, are turned into that kind with their text kept.
    throw;
  } catch (const CFileFormatError& error) {
    throw CLEDRunDataError(error.what());
  }
  return in.Tell();
}

// Reads both binary forms, which differ here only in the run reader used and the smallest run
// size. Runs are added to those already held, while SrcPts and Flags are replaced.
void CLEDRuns::ReadRecord(CBinFile& in, bool secondForm) {
  try {
    const LONG count = in.ReadI32();
    if (!secondForm) TraceMsg("CLEDRuns::Read(%d)", static_cast<int>(count));
    // The smallest run size bounds a believable count: 160 bytes left can hold at most 10 runs of
    // the first form.
    CheckRunDataCount(count, in.Remaining(), secondForm ? kRunV2Bytes : kRunBytes, "runs");
    for (LONG i = 0; i < count; ++i) {
      auto run = std::make_unique<CLEDRun>();
      const bool complete = secondForm ? run->ReadV2(in) : run->Read(in);
      // Points or modules alone are enough to keep a run; one with neither is read past and
      // dropped.
      if (complete && (run->GetPointCount() > 0 || run->GetModuleCount() > 0)) {
        // Done while run still owns the object. Moving the owner later does not move the CLEDRun
        // itself, so these back pointers stay right.
        for (const auto& module : run->Modules) module->Run = run.get();
        AppendValidRun(run);
      }
    }
    const LONG points = in.ReadI32();
    CheckRunDataCount(points, in.Remaining(), 8, "source points");
    SrcPts.resize(static_cast<std::size_t>(points));
    for (FPOINT& p : SrcPts) {
      p.x = in.ReadF32();
      p.y = in.ReadF32();
    }
    const LONG flags = in.ReadI32();
    CheckRunDataCount(flags, in.Remaining(), 4, "source flags");
    Flags.resize(static_cast<std::size_t>(flags));
    for (DWORD& f : Flags) f = in.ReadU32();
  } catch (const CLEDRunDataError&) {
    throw;
  } catch (const CFileFormatError& error) {
    throw CLEDRunDataError(error.what());
  }
}

void CLEDRuns::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    TraceMsg("[%s] Serialize write: %d count", "", GetCount());
    // This order of runs, four lists and threshold is the format: the reading half below must
    // follow it step by step.
    ar.WriteCount(runs_.size());
    for (const auto& run : runs_) run->Serialize(ar);
    WriteList(ar, "SrcPts", SrcPts, [&](const FPOINT& p) { ar << p.x << p.y; });
    WriteList(ar, "Flags", Flags, [&](DWORD f) { ar << f; });
    WriteList(ar, "SourceLoopNums", SourceLoopNums, [&](LONG n) { ar << n; });
    WriteList(ar, "LoopRuns", LoopRuns,
              [&](const std::pair<LONG, LONG>& e) { ar << e.first << e.second; });
    ar << aSharpThreshold;
    return;
  }
  const std::uint64_t count = ar.ReadCount();
  TraceMsg("[%s] Serialize read: %d count", "", static_cast<int>(count));
  CheckRunArchiveCount(count, ar.BytesLeft(), kRunArchiveBytes, "runs");
  // Cleared only after the count check, so the present runs survive if that throws.
  runs_.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    auto run = std::make_unique<CLEDRun>();
    run->Serialize(ar);
    // Pushed directly rather than through AppendValidRun, so the runs come back in the number and
    // order stored, empty ones included.
    runs_.push_back(std::move(run));
  }
  ReadList(ar, "SrcPts", SrcPts, 8, [&](FPOINT& p) { ar >> p.x >> p.y; });
  ReadList(ar, "Flags", Flags, 4, [&](DWORD& f) { ar >> f; });
  ReadList(ar, "SourceLoopNums", SourceLoopNums, 4, [&](LONG& n) { ar >> n; });
  ReadList(ar, "LoopRuns", LoopRuns, 8,
           [&](std::pair<LONG, LONG>& e) { ar >> e.first >> e.second; });
  ar >> aSharpThreshold;
}
