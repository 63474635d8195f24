#include "core/logs/TimedTrace.h"

#include "core/logs/Trace.h"

namespace {
int g_depth = 0;
}

CTimedTrace::CTimedTrace(const char* name, const char* detail, bool flag)
    : name_(name ? name : ""),
      detail_(detail ? detail : ""),
      flag_(flag),
      start_(std::chrono::steady_clock::now()) {
  ++g_depth;
  if (Tracing()) TraceMsgUngated("%s '%s' : enter", name_.c_str(), detail_.c_str());
}

CTimedTrace::~CTimedTrace() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start_)
                      .count();
  if (Tracing())
    TraceMsgUngated("~%s '%s' : %d - time %d ms", name_.c_str(), detail_.c_str(), g_depth,
                    static_cast<int>(ms));
  --g_depth;
}

int CTimedTrace::GetDepth() { return g_depth; }

bool CTimedTrace::Tracing() const { return flag_ || GetAllowDebugOutput() != 0; }
