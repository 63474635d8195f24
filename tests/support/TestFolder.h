// A folder of the running test's own under the system's temporary folder,
// "lumaform-<tag>-<process id>-<test name>", made empty (what an earlier
// run left there is removed). The shared main removes the folders made when
// the test program ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// The folders FreshTestFolder made in this test program.
inline std::vector<std::filesystem::path>& TestFoldersMade() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

inline std::filesystem::path FreshTestFolder(const std::string& tag) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("lumaform-" + tag + "-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  TestFoldersMade().push_back(folder);
  return folder;
}

// A folder of the test program's own, "lumaform-<tag>-<process id>", made
// when first asked for and removed with the others at the end.
inline std::filesystem::path ProcessTestFolder(const std::string& tag) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("lumaform-" + tag + "-" + std::to_string(::getpid()));
  if (!std::filesystem::exists(folder)) {
    std::filesystem::create_directories(folder);
    TestFoldersMade().push_back(folder);
  }
  return folder;
}
