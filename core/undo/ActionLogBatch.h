#pragma once

#include <memory>

class CLogFile;

// The log every added action writes a line to.
inline constexpr const char* kAddActionLogName = "add-action.log";

// While a batch lives on a thread, the actions that thread adds write their
// lines to "add-action.log" through one log kept open, handed to the file
// when the batch ends, instead of opening and closing the log for every
// action: a fill hands thousands of actions over at once. Batches nest; the
// outermost one opens and closes the log. The lines are the same, in the
// same order.
class CActionLogBatch {
 public:
  CActionLogBatch();
  ~CActionLogBatch();
  CActionLogBatch(const CActionLogBatch&) = delete;
  CActionLogBatch& operator=(const CActionLogBatch&) = delete;

  // The open log of this thread's batch, or nullptr outside one.
  static CLogFile* Current();

 private:
  std::unique_ptr<CLogFile> log_;  // the outermost batch's only
};
