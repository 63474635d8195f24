// The progress of a web request read line by line: the expected and the
// received byte counts, reported to a progress target when one is given.
#pragma once

#include <cstdint>
#include <string>

#include "document/web/WebProgressTarget.h"

class CWebLineProgress {
 public:
  explicit CWebLineProgress(CWebProgressTarget* link = nullptr) : link_(link) {}

  // Stores the expected count; with a target, it becomes the target's range.
  void SetExpected(std::int32_t expected);
  // Adds the line's length in bytes to the received count; with a target,
  // the new count becomes the target's position.
  void AddLine(const std::string& text);
  // True when a target is set and it reports a cancel.
  bool IsCancelled();

  std::int32_t GetExpected() const { return expected_; }
  std::int32_t GetReceived() const { return received_; }

 private:
  CWebProgressTarget* link_;
  std::int32_t expected_ = 0;
  std::int32_t received_ = 0;
};
