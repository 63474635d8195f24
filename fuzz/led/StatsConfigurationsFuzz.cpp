// Fuzzes the reader of the statistics configurations file: the file read
// through StatsConfigurations::Load, then written and read again.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/stats/StatsConfigurations.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StatsConfigurations list;
  if (list.LoadFrom(WriteFuzzInput(data, size))) {
    StatsConfigurations again;
    again.ReadText(list.WriteText());
    if (StatsConfiguration* active = again.GetActive()) active->SortItemsByOrder();
  }
  return 0;
}
