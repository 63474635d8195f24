// Fuzzes the cabinet reader (the data cabinets an install ships): any
// file either opens or not, and whatever it holds lands inside the folder
// it is unpacked in.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/CabinetFile.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path root = fs::temp_directory_path() / ("cabfuzz-" + std::to_string(getpid()));
  const fs::path folder = root / "out";
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(folder, ec);
  const fs::path cabinet = root / "in.cab";
  std::ofstream(cabinet, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CabinetExtractResult result = CabinetFile::ExtractAll(cabinet.string(), folder.string());
  for (const std::string& name : result.extracted)
    if (!CabinetFile::IsSafeEntryName(name)) std::abort();
  // Nothing lands beside the folder.
  for (const auto& entry : fs::directory_iterator(root, ec))
    if (entry.path() != folder && entry.path() != cabinet) std::abort();
  fs::remove_all(root, ec);
  return 0;
}
