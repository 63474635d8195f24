// An array of fixed-size records kept whole in a binary file of its own:
// a 16-bit tag (when the tag is not 0), whatever the extra header holds, a
// signed 32-bit count, then the records, each in its stored form; all
// little-endian. The record type describes its stored form through
// FixedRecordTraits<Record>: kSize, Write (appends kSize bytes), Read (from
// kSize bytes) and IsSet (false for a record Compact removes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/PlatformFiles.h"

template <class Record>
struct FixedRecordTraits;

template <class Record, std::uint16_t Tag>
class FixedPersistentArray {
 public:
  using Traits = FixedRecordTraits<Record>;

  // Loads the file at once when a name is given.
  explicit FixedPersistentArray(const char* fileName = nullptr) {
    SetFileName(fileName);
    if (!path_.empty()) Load();
  }
  virtual ~FixedPersistentArray() {
    if (saveOnDestroy_) Save();
  }

  void SetFileName(const char* name) { path_ = name ? name : ""; }
  const std::string& FileName() const { return path_; }
  void SetSaveOnDestroy(bool on) { saveOnDestroy_ = on; }
  // With this set, saving an empty array writes a file of count 0 instead
  // of leaving the old file, so that records removed since stay removed.
  void SetSaveWhenEmpty(bool on) { saveWhenEmpty_ = on; }
  // With this set, a file whose count does not give exactly the bytes that
  // follow it (a short record, a negative count, bytes left over) counts as
  // foreign: the array stays empty and Load answers false.
  void SetStrictLoad(bool on) { strictLoad_ = on; }
  bool IsDirty() const { return dirty_; }

  void Add(const Record& record) {
    records_.push_back(record);
    dirty_ = true;
  }
  // Removes the record at the index; the array counts as changed.
  void RemoveAt(std::size_t index) {
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    dirty_ = true;
  }
  // Records an edit made through operator[]; the array counts as changed.
  void MarkChanged() { dirty_ = true; }
  // Removes every record; the array counts as changed.
  void Clear() {
    records_.clear();
    dirty_ = true;
  }
  // Removes every record without counting as a change, so that a Load
  // that follows reads the file.
  void ClearUnchanged() {
    records_.clear();
    dirty_ = false;
  }
  std::size_t Count() const { return records_.size(); }
  Record& operator[](std::size_t i) { return records_[i]; }
  const Record& operator[](std::size_t i) const { return records_[i]; }

  // Removes the records the record type reports as unset.
  void Compact() {
    std::erase_if(records_, [](const Record& r) { return !Traits::IsSet(r); });
  }

  // Compacts; with no record left nothing is written (a file on disk stays
  // as it was, unless SetSaveWhenEmpty asks for a file of count 0) and the
  // answer is true. Otherwise the file is replaced whole; false when it
  // cannot be written.
  bool Save() {
    Compact();
    if (records_.empty() && !saveWhenEmpty_) return true;
    std::vector<std::uint8_t> bytes;
    if (Tag != 0) PutLittleEndian(bytes, Tag, 2);
    if (!WriteExtraHeader(bytes)) return false;
    PutLittleEndian(bytes, static_cast<std::uint32_t>(records_.size()), 4);
    for (const Record& record : records_) Traits::Write(record, bytes);
    if (!PlatformWriteFileAtomically(path_, bytes.data(), bytes.size())) return false;
    dirty_ = false;
    return true;
  }

  // With unsaved additions nothing is read (true). A missing file, or one
  // with another tag, gives false; the records are then kept, or emptied
  // for a wrong tag. Only records the file holds whole are read (with
  // SetStrictLoad, a file that does not hold exactly its count is foreign).
  bool Load() {
    if (dirty_) return true;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    records_.clear();
    const std::uint8_t* p = bytes.data();
    const std::uint8_t* end = p + bytes.size();
    if (Tag != 0) {
      if (end - p < 2 || (p[0] | (p[1] << 8)) != Tag) return false;
      p += 2;
    }
    const bool header = ReadExtraHeader(p, end);
    if (strictLoad_ && (!header || end - p < 4)) return false;
    if (header && end - p >= 4) {
      auto count = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) |
                                             (static_cast<std::uint32_t>(p[3]) << 24));
      p += 4;
      if (strictLoad_ && (count < 0 || static_cast<std::size_t>(end - p) !=
                                           static_cast<std::size_t>(count) * Traits::kSize))
        return false;
      for (std::int32_t i = 0; i < count && static_cast<std::size_t>(end - p) >= Traits::kSize;
           ++i, p += Traits::kSize) {
        Record record{};
        Traits::Read(record, p);
        records_.push_back(record);
      }
    }
    dirty_ = false;
    Compact();
    return true;
  }

 protected:
  // A record type may keep a header of its own between the tag and the
  // count; the base keeps none. Read advances p past it.
  virtual bool WriteExtraHeader(std::vector<std::uint8_t>& /*out*/) { return true; }
  virtual bool ReadExtraHeader(const std::uint8_t*& /*p*/, const std::uint8_t* /*end*/) {
    return true;
  }

 private:
  static void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  std::vector<Record> records_;
  std::string path_;
  bool dirty_ = false;
  bool saveOnDestroy_ = false;
  bool saveWhenEmpty_ = false;
  bool strictLoad_ = false;
};
