// Set-up shared by the fuzz targets: the offscreen platform, so that the
// readers' message boxes are recorded instead of shown, and a scratch file
// for readers that work on files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/images/ImageFileReader.h"
#include "platform/windows/PlatformApp.h"

inline void StartFuzzPlatform(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  PlatformStart(*argc, *argv);
  MessageBoxScript::Enable();
}

// One scratch file per process (a random name, so that parallel runs do not
// share it), overwritten with every input.
inline const std::string& WriteFuzzInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() /
       ("lumaform-fuzz-" + std::to_string(std::random_device{}()) + ".bin"))
          .string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

// The image readers take images up to the program's bound (about a billion
// pixels, four gigabytes of surface), more than the fuzzer's memory limit:
// a file whose first image states more pixels than this is left out, so
// that a short header asking for a huge image is not reported as running
// out of memory. The bound itself is the readers' tests' to check.
constexpr std::uint64_t kFuzzMaxImagePixels = std::uint64_t{64} << 20;
inline bool FuzzImageTooLarge(const std::string& path) {
  ImageFileReader reader(path);
  ImageFileInfo info;
  if (!reader.ReadInfo(0, info, nullptr)) return false;
  if (info.width < 0 || info.height < 0) return true;
  return static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(info.height) >
         kFuzzMaxImagePixels;
}
