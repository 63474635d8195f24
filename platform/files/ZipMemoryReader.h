// Reads the entries of a ZIP archive held in memory (over the minizip
// library), for readers of packaged formats such as .xlsx. Nothing is ever
// extracted to disk. Every size is bounded: the number of entries, each
// entry's uncompressed size (as declared and as actually inflated) and the
// total inflated by one reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The archive bytes and the read position minizip moves.
struct ZipMemoryStream {
  const std::string* bytes = nullptr;
  std::size_t position = 0;
};

class ZipMemoryReader {
 public:
  struct Limits {
    std::size_t maxEntries = 10000;
    std::size_t maxEntrySize = 64u << 20;   // 64 MiB
    std::size_t maxTotalSize = 256u << 20;  // 256 MiB
  };

  ZipMemoryReader() = default;
  ~ZipMemoryReader();
  ZipMemoryReader(const ZipMemoryReader&) = delete;
  ZipMemoryReader& operator=(const ZipMemoryReader&) = delete;

  // Opens the archive over the bytes (which must outlive the reader) and
  // lists its entries. False, with the reason in Error(), when it is no ZIP
  // archive or holds more entries than the limits allow.
  bool Open(const std::string& bytes, const Limits& limits);
  bool Open(const std::string& bytes) { return Open(bytes, Limits{}); }

  // The entries' names in archive order.
  const std::vector<std::string>& Names() const { return names_; }
  bool Has(const std::string& name) const;

  // The inflated content of the entry. False, with the reason in Error(),
  // when it is missing, damaged or larger than the limits.
  bool Read(const std::string& name, std::string& content);

  const std::string& Error() const { return error_; }

 private:
  void* zip_ = nullptr;
  ZipMemoryStream memory_;
  Limits limits_;
  std::size_t total_ = 0;
  std::vector<std::string> names_;
  std::string error_;
};
