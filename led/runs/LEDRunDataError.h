// The failure of a reader of stored LED runs: a run marker that is not the
// validity stamp, a count that the bytes left in the record cannot hold, or
// a record that ends too early. The layout readers catch it per graphic,
// keep the runs read before it and tell the user once per file.
#pragma once

#include <string>

#include "core/files/FileFormatError.h"

class CLEDRunDataError : public CFileFormatError {
 public:
  // The message is kLEDRunDataMessage; detail goes to the trace only.
  explicit CLEDRunDataError(const std::string& detail = std::string());

  // What went wrong, for the trace.
  const std::string& GetDetail() const { return detail_; }

 private:
  std::string detail_;
};

// The text of every corrupt-run failure, shown to the user.
inline constexpr const char* kLEDRunDataMessage = "This file contains corrupt LED run data";

// Refuses a count read from a record (CLEDRunDataError) when it is below 0,
// above a sane bound of 4,194,304, or larger than the bytes left in the
// record can hold at bytesEach bytes per element.
void CheckRunDataCount(long long count, long long bytesLeft, long long bytesEach, const char* what);
// The same for a count read from an archive, which throws
// CArchiveException (badIndex) as the archive's own readers do.
void CheckRunArchiveCount(unsigned long long count, unsigned long long bytesLeft,
                          long long bytesEach, const char* what);
