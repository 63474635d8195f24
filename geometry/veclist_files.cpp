// Element runs of layout files: raw 28-byte element records and packed
// 26-byte records, written in one block and read back in one block.
#include <cstdint>
#include <string>
#include <vector>

#include "core/FormatText.h"
#include "core/undo/HistoryLogging.h"
#include "exchange/BinFile.h"
#include "geometry/veclist.h"
#include "geometry/vecpack.h"
#include "ui/BusyCursor.h"

namespace {

// Throws unless count records of the size are left in the file.
void CheckRunFits(CBinFile& file, LONG count, std::size_t recordSize) {
  if (count < 0 || static_cast<std::uint64_t>(count) * recordSize >
                       static_cast<std::uint64_t>(file.Remaining())) {
    file.Fail("a run of " + std::to_string(count) + " vector elements does not fit the " +
              std::to_string(file.Remaining()) + " bytes left in the file");
  }
}

}  // namespace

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
  AnimateBusyCursor();
  const std::size_t written = file.Write(bytes.data(), bytes.size());
  if (written < bytes.size()) {
    LogHistoryText(
        FormatTemp("VECLIST::WriteVecsL() failed to write %d vectors (only %d written), "
                   "returning -1",
                   count, static_cast<int>(written / VEC::kStoredSize)));
    return -1;
  }
  return count;
}

int VECLIST::ReadVecs(CBinFile& file, LONG count) {
  CheckRunFits(file, count, VEC::kStoredSize);
  if (count == 0) return 0;
  std::vector<BYTE> bytes(static_cast<std::size_t>(count) * VEC::kStoredSize);
  file.ReadExact(bytes.data(), bytes.size());
  AnimateBusyCursor();
  for (LONG i = 0; i < count; ++i) AddVec(VEC::FromBytes(&bytes[i * VEC::kStoredSize]));
  return count;
}

int VECLIST::WritePackedVecs(CBinFile& file) {
  int count = 0;
  for (VEC* v = GetFirst(); v; v = GetNext(v)) {
    BYTE record[VECPACK::kStoredSize];
    VECPACK::FromVec(*v).ToBytes(record);
    if (file.Write(record, sizeof record) < sizeof record) return -1;
    ++count;
  }
  AnimateBusyCursor();
  return count;
}

int VECLIST::ReadPackedVecs(CBinFile& file, LONG count) {
  CheckRunFits(file, count, VECPACK::kStoredSize);
  for (LONG i = 0; i < count; ++i) {
    BYTE record[VECPACK::kStoredSize];
    file.ReadExact(record, sizeof record);
    AddVec(VECPACK::FromBytes(record).ToVec());
  }
  AnimateBusyCursor();
  return count;
}
