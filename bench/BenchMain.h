// The main of the benchmarks that need the platform layer: the offscreen
// Qt platform, message boxes answered by script, then Google Benchmark's
// own run over the registered benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/PlatformApp.h"

inline int RunPlatformBenchmarks(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformStart(argc, argv);
  MessageBoxScript::Enable();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
