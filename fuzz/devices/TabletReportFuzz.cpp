// Fuzzes the report readers of the serial tablet drivers: every input is
// fed to each driver in its report modes, whole and in two pieces, as the
// bytes of a serial line arrive.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "devices/CalComp.h"
#include "devices/HIPAD.h"
#include "devices/Kurta.h"
#include "devices/Numonics.h"
#include "devices/Summa.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t half = size / 2;
  for (int form = 0; form < 2; ++form) {
    std::vector<std::unique_ptr<DIGITIZER>> drivers;
    drivers.push_back(std::make_unique<Summa>());
    drivers.push_back(std::make_unique<Kurta>());
    drivers.push_back(std::make_unique<CalComp>());
    drivers.push_back(std::make_unique<Numonics>());
    drivers.push_back(std::make_unique<HIPAD>());
    for (auto& driver : drivers) {
      driver->reportForm = form;
      driver->mode = form ? DRM_STREAM : DRM_POINT;
      driver->Feed(data, half);
      driver->Feed(data + half, size - half);
      driver->Feed(data, size);
    }
  }
  return 0;
}
