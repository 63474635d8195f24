/*
 * Turns font picture records into fixed-size little-endian bytes and back, and looks them up by
 * file name. Write and Read must agree field by field, because the records carry no field tags.
 * The constructor loads the file and the destructor saves it if something changed; in between,
 * Find, Put and Remove work on the array in memory with a linear search.
 */
#include "text/fonts/FNSCache.h"

#include <cstring>

namespace {

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetLE(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}

// Copies at most bytes - 1 characters and fills up with zeros, so the field has its exact width
// and ends in a NUL.
void PutText(std::vector<std::uint8_t>& out, const char* text, std::size_t bytes) {
  const std::size_t n = strnlen(text, bytes - 1);
  out.insert(out.end(), text, text + n);
  out.insert(out.end(), bytes - n, 0);
}

void GetText(char* out, const std::uint8_t* in, std::size_t bytes) {
  std::memcpy(out, in, bytes);
  // Ends the name even if the file filled the whole field.
  out[bytes - 1] = 0;
}

}  // namespace

// Multiplies in 64 bits so that two large header values cannot overflow, and refuses negative
// ones. 100 rows of 99 bytes fit; 100 rows of 100 bytes make 10000 and do not.
bool FNS::HasBits() const {
  const auto rows = static_cast<std::int64_t>(Bitmap.bmHeight);
  const auto rowBytes = static_cast<std::int64_t>(Bitmap.bmWidthBytes);
  return rows >= 0 && rowBytes >= 0 && rows * rowBytes < static_cast<std::int64_t>(kBitsBytes);
}

// The sizes add up to 41 + 128 + 24 + 10000 = 10193 bytes. The bits field is written in full even
// when HasBits is false, since the record size is fixed.
void FixedRecordTraits<FNS>::Write(const FNS& record, std::vector<std::uint8_t>& out) {
  PutText(out, record.DisplayName, FNS::kDisplayNameBytes);
  PutText(out, record.FileName, FNS::kFileNameBytes);
  const BITMAP& bm = record.Bitmap;
  PutLE(out, static_cast<std::uint32_t>(bm.bmType), 4);
  PutLE(out, static_cast<std::uint32_t>(bm.bmWidth), 4);
  PutLE(out, static_cast<std::uint32_t>(bm.bmHeight), 4);
  PutLE(out, static_cast<std::uint32_t>(bm.bmWidthBytes), 4);
  PutLE(out, bm.bmPlanes, 2);
  PutLE(out, bm.bmBitsPixel, 2);
  PutLE(out, 0, 4);  // the bits pointer means nothing on file
  out.insert(out.end(), record.Bits, record.Bits + FNS::kBitsBytes);
}

void FixedRecordTraits<FNS>::Read(FNS& record, const std::uint8_t* in) {
  GetText(record.DisplayName, in, FNS::kDisplayNameBytes);
  in += FNS::kDisplayNameBytes;
  GetText(record.FileName, in, FNS::kFileNameBytes);
  in += FNS::kFileNameBytes;
  BITMAP& bm = record.Bitmap;
  bm.bmType = static_cast<LONG>(GetLE(in, 4));
  bm.bmWidth = static_cast<LONG>(GetLE(in + 4, 4));
  bm.bmHeight = static_cast<LONG>(GetLE(in + 8, 4));
  bm.bmWidthBytes = static_cast<LONG>(GetLE(in + 12, 4));
  bm.bmPlanes = static_cast<WORD>(GetLE(in + 16, 2));
  bm.bmBitsPixel = static_cast<WORD>(GetLE(in + 18, 2));
  // A pointer from an earlier run would be meaningless; the picture is in Bits.
  bm.bmBits = nullptr;
  in += FNS::kBitmapHeaderBytes;
  std::memcpy(record.Bits, in, FNS::kBitsBytes);
}

FNSCache::FNSCache(const char* fileName) {
  // Both settings come before Load, so that the strict check already applies to it.
  SetSaveWhenEmpty(true);
  SetStrictLoad(true);
  SetFileName(fileName);
  if (!FileName().empty()) Load();
}

FNSCache::~FNSCache() {
  if (IsDirty() && !FileName().empty()) Save();
}

bool FNSCache::Find(const char* fileName, FNS& out) const {
  if (!fileName) return false;
  for (std::size_t i = 0; i < Count(); ++i) {
    if (std::strcmp((*this)[i].FileName, fileName) == 0) {
      out = (*this)[i];
      return true;
    }
  }
  return false;
}

void FNSCache::Put(const FNS& record) {
  for (std::size_t i = 0; i < Count(); ++i) {
    if (std::strcmp((*this)[i].FileName, record.FileName) == 0) {
      (*this)[i] = record;
      // The overwrite leaves the count as it was, so the change is announced here; the destructor
      // saves only a dirty cache.
      MarkChanged();
      return;
    }
  }
  Add(record);
}

bool FNSCache::Remove(const char* fileName) {
  if (!fileName) return false;
  for (std::size_t i = 0; i < Count(); ++i) {
    if (std::strcmp((*this)[i].FileName, fileName) == 0) {
      RemoveAt(i);
      return true;
    }
  }
  return false;
}
