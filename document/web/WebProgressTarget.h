// What a web request reports its progress to: the range (the expected byte
// count), the position (the bytes received) and whether the user cancelled.
// The program's progress reporters implement it.
#pragma once

class CWebProgressTarget {
 public:
  virtual ~CWebProgressTarget() = default;
  virtual void SetRange(int total) = 0;
  virtual void SetPos(int position) = 0;
  // May dispatch one pending message of the progress window.
  virtual bool IsCancelled() = 0;
};
