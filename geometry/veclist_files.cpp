// Element runs of layout files (raw 28-byte element records and packed
// 26-byte records, written in one block and read back in one block) and of
// the program's fonts (fixed and variable records, geometry/forms/FontRun.h).
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/undo/HistoryLogging.h"
#include "geometry/forms/FontRun.h"
#include "geometry/veclist.h"
#include "geometry/vecpack.h"

namespace {

// Throws unless count records of the size are left in the file.
void CheckRunFits(CBinFile& file, LONG count, std::size_t recordSize) {
  // Widening the count to 64 bits before multiplying keeps the product from wrapping: 200,000,000
  // records of 28 bytes are 5,600,000,000 bytes, more than 32 bits hold. A run that exactly fills
  // the rest of the file passes.
  if (count < 0 || static_cast<std::uint64_t>(count) * recordSize >
                       static_cast<std::uint64_t>(file.Remaining())) {
    file.Fail("a run of " + std::to_string(count) + " vector elements does not fit the " +
              std::to_string(file.Remaining()) + " bytes left in the file");
  }
}

}  // namespace

// Returns the number of elements written, 0 for an empty list, which leaves the file untouched, or
// -1 after a short write. Callers have to tell -1 from a count.
int VECLIST::WriteVecsL(CBinFile& file) {
  const int count = GetCount();
  if (count == 0) {
    LogHistoryText("VECLIST::WriteVecsL() not writing any vectors for 0 length VECLIST");
    return 0;
  }
  std::vector<BYTE> bytes;
  bytes.reserve(static_cast<std::size_t>(count) * VEC::kStoredSize);
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    BYTE record[VEC::kStoredSize];
    v->ToBytes(record);
    bytes.insert(bytes.end(), record, record + sizeof record);
  }
  ProgramProgress().AnimateBusy();
  const std::size_t written = file.Write(bytes.data(), bytes.size());
  if (written < bytes.size()) {
    // The division counts whole records only: 60 bytes written at 28 a record are reported as 2.
    LogHistoryText(
        FormatTemp("VECLIST::WriteVecsL() failed to write %d vectors (only %d written), "
                   "returning -1",
                   count, static_cast<int>(written / VEC::kStoredSize)));
    return -1;
  }
  return count;
}

// Appends to whatever the list already holds. The count is checked before the buffer is sized from
// it, so a damaged count fails there instead of asking for a huge allocation.
int VECLIST::ReadVecs(CBinFile& file, LONG count) {
  CheckRunFits(file, count, VEC::kStoredSize);
  if (count == 0) return 0;
  std::vector<BYTE> bytes(static_cast<std::size_t>(count) * VEC::kStoredSize);
  file.ReadExact(bytes.data(), bytes.size());
  ProgramProgress().AnimateBusy();
  for (LONG i = 0; i < count; ++i) AddVec(VEC::FromBytes(&bytes[i * VEC::kStoredSize]));
  return count;
}

int VECLIST::WritePackedVecs(CBinFile& file) {
  // The packed record has room for the low 16 flag bits only (the format of
  // older layouts and of letter archives): VT_NEONTUBESUPPORT, VT_DIM_PT,
  // VT_LED_END_MODULE, VT_NEWCOLOR and every higher bit are dropped here.
  int count = 0;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    BYTE record[VECPACK::kStoredSize];
    VECPACK::FromVec(*v).ToBytes(record);
    // Records go out one at a time, so a -1 here leaves the earlier ones already in the file.
    if (file.Write(record, sizeof record) < sizeof record) return -1;
    ++count;
  }
  ProgramProgress().AnimateBusy();
  return count;
}

int VECLIST::ReadPackedVecs(CBinFile& file, LONG count) {
  // Checking the whole run first means that a count too large for the file fails before the list
  // gains an element.
  CheckRunFits(file, count, VECPACK::kStoredSize);
  for (LONG i = 0; i < count; ++i) {
    BYTE record[VECPACK::kStoredSize];
    file.ReadExact(record, sizeof record);
    AddVec(VECPACK::FromBytes(record).ToVec());
  }
  ProgramProgress().AnimateBusy();
  return count;
}

// ---- Font runs.

namespace {

// One setting shared by all lists. Font runs carry it into both writing and reading, so it has to
// be set to the run's version before either starts.
std::atomic<int> g_fontRunVersion{0};

// Feeds the font run reader from a file. The pointer from Next() is into a buffer that the
// following call overwrites, so a record must be decoded before the next is fetched.
class CFileRunSource : public CFontRunSource {
 public:
  explicit CFileRunSource(CBinFile& file) : file_(file) {}
  std::size_t Left() const override { return static_cast<std::size_t>(file_.Remaining()); }
  [[noreturn]] void Fail(const std::string& what) override { file_.Fail(what); }
  const BYTE* Next(std::size_t n) override {
    buffer_.resize(n);
    file_.ReadExact(buffer_.data(), n);
    return buffer_.data();
  }

 private:
  CBinFile& file_;
  std::vector<BYTE> buffer_;
};

// Feeds the same reader from the caller's memory without copying, so that memory must outlive the
// source.
class CMemoryRunSource : public CFontRunSource {
 public:
  CMemoryRunSource(const BYTE* start, std::size_t length) : start_(start), length_(length) {}
  std::size_t Left() const override { return length_ - used_; }
  [[noreturn]] void Fail(const std::string& what) override {
    throw CFileFormatError("font data in memory: " + what + " (at byte " + std::to_string(used_) +
                           ")");
  }
  // n must not exceed Left(): the position advances unconditionally, and Left() is an unsigned
  // difference.
  const BYTE* Next(std::size_t n) override {
    const BYTE* p = start_ + used_;
    used_ += n;
    return p;
  }
  std::size_t Used() const { return used_; }

 private:
  const BYTE* start_;
  std::size_t length_;
  std::size_t used_ = 0;
};

}  // namespace

// Returns the version just set, not the previous one.
int VECLIST::SetFontRunVersion(int version) {
  g_fontRunVersion = version;
  return version;
}

int VECLIST::GetFontRunVersion() { return g_fontRunVersion; }

int VECLIST::WriteFontRun(CBinFile& file) {
  // Read once, so that the run keeps a single version even if the setting changes during the loop.
  const int version = g_fontRunVersion;
  int count = 0;
  std::vector<BYTE> record;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    // Records are appended to the buffer, so without this each write would repeat the elements
    // before it.
    record.clear();
    try {
      AppendFontRunRecord(*v, version, record);
    } catch (const CFileFormatError& error) {
      file.Fail(error.what());
    }
    if (file.Write(record.data(), record.size()) < record.size()) return -1;
    ++count;
  }
  ProgramProgress().AnimateBusy();
  return count;
}

int VECLIST::ReadFontRun(CBinFile& file, LONG count) {
  CFileRunSource source(file);
  // The run is decoded completely before anything is added, so a failure while decoding leaves the
  // list as it was.
  std::vector<VEC> elements = ReadFontRunElements(source, count, g_fontRunVersion);
  for (const VEC& v : elements) AddVec(v);
  ProgramProgress().AnimateBusy();
  return count;
}

int VECLIST::ReadFontRunFromMemory(const BYTE** position, std::size_t length, LONG count) {
  // A null position, or one that points to null, becomes a source with no bytes left.
  CMemoryRunSource source(position ? *position : nullptr, position && *position ? length : 0);
  std::vector<VEC> elements = ReadFontRunElements(source, count, g_fontRunVersion);
  for (const VEC& v : elements) AddVec(v);
  // The caller's pointer moves only after decoding succeeds, and by the bytes consumed rather than
  // by length: with 100 bytes given and 60 used it advances 60, ready for what follows the run.
  if (position && *position) *position += source.Used();
  ProgramProgress().AnimateBusy();
  return count;
}
