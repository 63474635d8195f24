// Fuzzes the housings library reader, and saves what it read, which must
// load again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "neon/Housings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  CHousingList list;
  if (LoadHousingsFile(list, path.c_str()) == 1) {
    const std::string saved = path + ".dat";
    if (list.Save(saved.c_str()) == 1) {
      CHousingList again;
      if (LoadHousingsFile(again, saved.c_str()) != 1) std::abort();
    }
    std::remove(saved.c_str());
  }
  MessageBoxScript::Clear();
  return 0;
}
