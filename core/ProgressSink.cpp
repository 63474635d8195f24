/*
 * Holds the installed progress sink and falls back to a shared silent one, while CProgressScope
 * pairs Open with Close on the sink it was given.
 */
#include "core/ProgressSink.h"

#include <atomic>

namespace {

std::atomic<CProgressSink*> g_programSink{nullptr};

}  // namespace

CProgressSink& SilentProgress() {
  static CProgressSink silent;
  return silent;
}

CProgressSink& ProgramProgress() {
  // Loaded once, so the null test and the use see the same pointer.
  CProgressSink* sink = g_programSink.load();
  return sink ? *sink : SilentProgress();
}

CProgressSink* SetProgramProgress(CProgressSink* sink) { return g_programSink.exchange(sink); }

CProgressScope::CProgressScope(CProgressSink& sink, const char* caption, int range, bool show)
    : sink_(sink), open_(show) {
  if (open_) sink_.Open(caption, range);
}

CProgressScope::~CProgressScope() {
  if (open_) sink_.Close();
}
