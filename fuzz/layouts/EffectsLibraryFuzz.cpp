// Fuzzes the reader of the effects library "EFFECTS.DAT": every input is
// loaded as the library file (an outdated one is moved to its backup, and
// no default lies beside it); what was loaded is saved and loaded again,
// which must give as many entries, unless an entry holds something the
// record cannot carry and the save refuses.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "effects/EffectsLibrary.h"
#include "fuzz/FuzzSupport.h"

namespace {

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made =
        std::filesystem::temp_directory_path() /
        ("lumaform-fuzz-effects-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(made);
    return made;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MessageBoxScript::Clear();
  const std::string path = (ScratchFolder() / "EFFECTS.DAT").string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  CEffectsLibrary library(path);
  const int loaded = library.Load();
  if (loaded != library.GetCount()) std::abort();
  const std::string again = (ScratchFolder() / "AGAIN.DAT").string();
  std::filesystem::remove(again);
  CEffectsLibrary copy(again);
  for (int i = 0; i < library.GetCount(); ++i) copy.Insert(*library.GetAt(i), copy.GetCount());
  if (copy.Save() == loaded && loaded > 0) {
    CEffectsLibrary back(again);
    if (back.Load() != loaded) std::abort();
  }
  return 0;
}
