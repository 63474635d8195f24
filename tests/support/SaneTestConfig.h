// A scanner configuration of the test's own: the folder names only SANE's
// "test" backend, so a test never reaches a real device, and that backend
// scans a grey grid of 80 by 100 mm at 50 dots per inch. The library keeps
// the configuration it first read for the whole process: one per test
// program.
#pragma once

#include <filesystem>

class SaneTestConfig {
 public:
  SaneTestConfig(const std::filesystem::path& folder, int devices);
  ~SaneTestConfig();
  SaneTestConfig(const SaneTestConfig&) = delete;
  SaneTestConfig& operator=(const SaneTestConfig&) = delete;
};
