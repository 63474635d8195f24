// The running test's own data folder: "<tag>/<test name>" below the test
// program's, made empty with an "LED" folder in it, is the data folder
// (LUMAFORM_DATA) while the scope lasts; the program's comes back at its
// end. A parametrised test's "/" becomes "_" in the name.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class OwnDataFolderScope {
 public:
  explicit OwnDataFolderScope(const std::string& tag) : saved_(std::getenv("LUMAFORM_DATA")) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::path(saved_) / tag / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "LED");
    setenv("LUMAFORM_DATA", path_.c_str(), 1);
  }
  ~OwnDataFolderScope() { setenv("LUMAFORM_DATA", saved_.c_str(), 1); }
  OwnDataFolderScope(const OwnDataFolderScope&) = delete;
  OwnDataFolderScope& operator=(const OwnDataFolderScope&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::string saved_;
  std::filesystem::path path_;
};
