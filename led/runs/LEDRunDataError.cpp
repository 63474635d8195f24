/*
 * Turns bad counts in stored LED runs into exceptions before memory is reserved for them. One
 * check serves binary records and throws CLEDRunDataError, the other serves archives and throws
 * CArchiveException.
 */
#include "led/runs/LEDRunDataError.h"

#include "core/logs/Trace.h"
#include "platform/files/ArchiveException.h"

CLEDRunDataError::CLEDRunDataError(const std::string& detail)
    : CFileFormatError(kLEDRunDataMessage), detail_(detail) {
  // The detail goes to the trace here because the exception's own message holds just the fixed
  // text.
  if (!detail_.empty()) TraceMsg("%s: %s", kLEDRunDataMessage, detail_.c_str());
}

namespace {

constexpr long long kMaxCount = 1LL << 22;

}  // namespace

void CheckRunDataCount(long long count, long long bytesLeft, long long bytesEach,
                       const char* what) {
  // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 20 bytes
  // left and 8 per element, 20 / 8 is 2, so a count of 3 is refused.
  if (count < 0 || count > kMaxCount || (bytesEach > 0 && count > bytesLeft / bytesEach))
    throw CLEDRunDataError(std::string("a count of ") + std::to_string(count) + " " + what +
                           " with " + std::to_string(bytesLeft) + " bytes left");
}

void CheckRunArchiveCount(unsigned long long count, unsigned long long bytesLeft,
                          long long bytesEach, const char* what) {
  if (count > static_cast<unsigned long long>(kMaxCount) ||
      (bytesEach > 0 && count > bytesLeft / static_cast<unsigned long long>(bytesEach)))
    throw CArchiveException(CArchiveException::badIndex,
                            std::string(kLEDRunDataMessage) + ": a count of " +
                                std::to_string(count) + " " + what + " with " +
                                std::to_string(bytesLeft) + " bytes left");
}
