/*
 * Brackets a scope with an enter line and a closing line that gives its elapsed time, both
 * indented by the shared depth. The depth goes up and down whether or not tracing is on, so a
 * switch changed inside a scope can't unbalance it.
 */
#include "core/logs/TimedTrace.h"

#include <string>

#include "core/logs/Trace.h"

int CTimedTrace::depth_ = 0;

CTimedTrace::CTimedTrace(const char* name, const char* detail, bool flag)
    : name_(name ? name : ""),
      detail_(detail ? detail : ""),
      flag_(flag),
      start_(std::chrono::steady_clock::now()) {
  if (Tracing()) {
    WriteIndent();
    if (!detail_.empty())
      TraceMsgUngated("%s '%s' : enter", name_.c_str(), detail_.c_str());
    else
      TraceMsgUngated("%s : enter", name_.c_str());
  }
  // The enter line stands at the depth outside the scope, the lines inside
  // one step in.
  ++depth_;
  count_ = 0;
}

CTimedTrace::~CTimedTrace() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start_)
                      .count();
  ++count_;
  // Lowered before writing, so the closing line gets the same indent as its enter line.
  --depth_;
  if (Tracing()) {
    WriteIndent();
    if (!detail_.empty())
      TraceMsgUngated("~%s '%s' : %d - time %d ms", name_.c_str(), detail_.c_str(), count_,
                      static_cast<int>(ms));
    else
      TraceMsgUngated("~%s : %d - time %d ms", name_.c_str(), count_, static_cast<int>(ms));
  }
}

void CTimedTrace::WriteIndent() {
  if (depth_ <= 0) return;
  const std::string spaces(static_cast<std::size_t>(depth_) * 2, ' ');
  // The final "@" suppresses the line feed: at depth 2 four spaces go out and the next trace text
  // follows them.
  TraceMsgUngated("%s@", spaces.c_str());
}

bool CTimedTrace::Tracing() const { return flag_ || GetAllowDebugOutput() != 0; }
