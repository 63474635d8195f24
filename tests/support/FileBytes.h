// Whole files as byte strings for the record tests: read a file, name a
// file in the test's fresh data folder, write bytes there.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TestPaths.h"

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string TempPath(const std::string& name) {
  return (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / name).string();
}

inline std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = TempPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

inline std::string ReadFixture(const std::string& name) {
  return ReadBytes(FixturesFolder() + "/" + name);
}
