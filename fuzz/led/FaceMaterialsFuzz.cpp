// Fuzzes the reader of the face-material lists ("PlexFaces.xml",
// "VinylFaces.xml"): the text read as either list, every face's texts
// formed, and a list that loaded written and read back to the same count.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "led/faces/FaceMaterialList.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* root : {"plexfaces", "vinylfaces"}) {
    FaceMaterialList list;
    if (!list.ReadText(text, root)) continue;
    for (const FaceMaterial& face : list) face.GetPlexText(true);
    FaceMaterialList back;
    if (!back.ReadText(list.WriteText(root), root) || back.size() != list.size()) __builtin_trap();
  }
  return 0;
}
