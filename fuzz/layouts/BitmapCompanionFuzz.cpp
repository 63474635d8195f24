// Fuzzes the bitmap companion reader: the input as a whole ".kvb" file, and
// as the first index entry and the pixel blocks behind a sound version
// word, so that the entry checks and the block reads are reached. Entries
// 0, 1 and 999 are read (ReadIndex, then ReadBitmap).
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "document/xmllayout/BitmapCompanionFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A folder of this process's own, holding "fuzz.kvb" beside "fuzz.lm".
const std::string& LayoutName() {
  static const std::string name = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("lumaform-kvb-fuzz-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    return (folder / "fuzz.lm").string();
  }();
  return name;
}

void ReadCompanion(const std::string& bytes) {
  const std::string layout = LayoutName();
  {
    std::ofstream out(CBitmapCompanionFile::CompanionName(layout), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  CBitmapCompanionFile file;
  for (int index : {0, 1, 999}) std::unique_ptr<CLeadBitmap> read(file.ReadBitmap(layout, index));
  MessageBoxScript::Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartFuzzPlatform(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadCompanion(std::string(reinterpret_cast<const char*>(data), size));
  constexpr std::size_t kEntry = CBitmapCompanionFile::kEntryBytes;
  if (size >= kEntry) {
    std::string file(CBitmapCompanionFile::kHeaderBytes, '\0');
    file[0] = static_cast<char>(CBitmapCompanionFile::kVersion & 0xFF);
    file[1] = static_cast<char>(CBitmapCompanionFile::kVersion >> 8);
    std::memcpy(&file[2], data, kEntry);
    file.append(reinterpret_cast<const char*>(data) + kEntry, size - kEntry);
    ReadCompanion(file);
  }
  return 0;
}
