// Points the user's configuration, data and home folders at fresh folders
// below the test run's data folder for the life of the object, so that the
// registry file, desktop registrations and default folders of a test never
// touch the real ones.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class UserFoldersForTest {
 public:
  UserFoldersForTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::path(std::getenv("LUMAFORM_DATA")) / "user" /
            (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(root_);
    Set("XDG_CONFIG_HOME", root_ / "config", 0);
    Set("XDG_DATA_HOME", root_ / "share", 1);
    Set("HOME", root_ / "home", 2);
  }
  ~UserFoldersForTest() {
    for (int i = 0; i < 3; ++i) {
      if (had_[i])
        setenv(names_[i], saved_[i].c_str(), 1);
      else
        unsetenv(names_[i]);
    }
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  void Set(const char* name, const std::filesystem::path& folder, int i) {
    names_[i] = name;
    const char* old = std::getenv(name);
    had_[i] = old != nullptr;
    saved_[i] = old ? old : "";
    std::filesystem::create_directories(folder);
    setenv(name, folder.c_str(), 1);
  }

  std::filesystem::path root_;
  const char* names_[3] = {};
  std::string saved_[3];
  bool had_[3] = {};
};
