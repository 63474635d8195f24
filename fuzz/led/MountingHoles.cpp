// Fuzzes the mounting-hole text import and the binary preset list: what the
// text gives is saved and must load back the same, and the binary reader
// takes the input itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/holes/CustomMountingHoles.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  CCustomMountingHoles list;
  list.ImportTextFile(path.c_str());
  for (std::size_t i = 0; i < list.Count(); ++i)
    if (list[i].GetName().size() >= kMountingHoleNameSize || !(list[i].size > 0)) std::abort();
  const std::string saved = path + ".dat";
  list.SetFileName(saved.c_str());
  if (list.Count() > 0 && list.Save()) {
    CCustomMountingHoles again;
    again.SetFileName(saved.c_str());
    if (!again.Load() || again.Count() != list.Count()) std::abort();
    for (std::size_t i = 0; i < list.Count(); ++i)
      if (std::memcmp(&again[i], &list[i], sizeof(MountingHole)) != 0) std::abort();
  }
  std::remove(saved.c_str());
  // The same bytes as a binary list.
  CCustomMountingHoles binary;
  binary.SetFileName(path.c_str());
  binary.Load();
  MessageBoxScript::Clear();
  return 0;
}
