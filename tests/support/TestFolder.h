// A folder of the running test's own under the system's temporary folder,
// "lumaform-<tag>-<process id>-<test name>", made empty (what an earlier
// run left there is removed).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path FreshTestFolder(const std::string& tag) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("lumaform-" + tag + "-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
