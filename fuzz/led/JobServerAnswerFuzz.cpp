// Fuzzes the reader of the job server's answer: any text gives a job or a
// reason, never both.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/edition/KradoLoginDlg.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const KradoNewJob job = ReadKradoNewJob(text);
  if (job.ok == !job.error.empty()) __builtin_trap();
  return 0;
}
