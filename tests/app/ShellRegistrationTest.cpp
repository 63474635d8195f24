#include "platform/system/ShellRegistration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/files/FileHelpers.h"
#include "tests/app/UserFoldersForTest.h"

namespace {

ShellFileType LayoutType() {
  return {"Lumaform.Layout", "application/x-lumaform-layout", "Lumaform Layout", ".lyt",
          "/opt/Lumaform Apps/$lumaform%"};
}

TEST(ShellRegistrationTest, WritesTheMimeTypeAndDesktopEntryUnderTheUserDataFolder) {
  UserFoldersForTest folders;
  ASSERT_TRUE(PlatformRegisterFileType(LayoutType()));
  std::filesystem::path share = folders.Root() / "share";
  EXPECT_EQ(ShellMimePackagePath("Lumaform.Layout"),
            (share / "mime" / "packages" / "lumaform-layout.xml").string());
  std::string mime = ReadFileToString(ShellMimePackagePath("Lumaform.Layout").c_str());
  EXPECT_NE(mime.find("<mime-type type=\"application/x-lumaform-layout\">"), std::string::npos);
  EXPECT_NE(mime.find("<comment>Lumaform Layout</comment>"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.lyt\"/>"), std::string::npos);

  std::string desktop = ReadFileToString(ShellDesktopEntryPath("Lumaform.Layout").c_str());
  EXPECT_EQ(ShellDesktopEntryPath("Lumaform.Layout"),
            (share / "applications" / "lumaform-layout.desktop").string());
  EXPECT_NE(desktop.find("MimeType=application/x-lumaform-layout;\n"), std::string::npos);
  EXPECT_NE(desktop.find("Exec=\"/opt/Lumaform Apps/\\\\$lumaform%%\" %f\n"), std::string::npos)
      << desktop;
}

TEST(ShellRegistrationTest, RefusesFieldsUnfitForFileNames) {
  UserFoldersForTest folders;
  ShellFileType type = LayoutType();
  type.typeId = "../Lumaform.Layout";
  EXPECT_FALSE(PlatformRegisterFileType(type));
  type = LayoutType();
  type.extension = "lyt";
  EXPECT_FALSE(PlatformRegisterFileType(type));
  type = LayoutType();
  type.mimeType = "application/x\"y";
  EXPECT_FALSE(PlatformRegisterFileType(type));
  EXPECT_FALSE(std::filesystem::exists(folders.Root() / "share" / "mime"));
}

}  // namespace

namespace {

TEST(ShellRegistrationTest, WritesOnlyWhatIsMissingOrDifferent) {
  UserFoldersForTest folders;
  namespace fs = std::filesystem;
  ASSERT_TRUE(PlatformRegisterFileType(LayoutType()));
  fs::path mime = ShellMimePackagePath("Lumaform.Layout");
  fs::path desktop = ShellDesktopEntryPath("Lumaform.Layout");
  // A marker time well in the past shows whether a file was written again.
  auto past = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(mime, past);
  fs::last_write_time(desktop, past);

  ASSERT_TRUE(PlatformRegisterFileType(LayoutType()));
  EXPECT_EQ(fs::last_write_time(mime), past);
  EXPECT_EQ(fs::last_write_time(desktop), past);

  ShellFileType moved = LayoutType();
  moved.programPath = "/opt/lumaform/lumaform";
  ASSERT_TRUE(PlatformRegisterFileType(moved));
  EXPECT_EQ(fs::last_write_time(mime), past) << "the MIME type did not change";
  EXPECT_NE(fs::last_write_time(desktop), past);
  EXPECT_NE(ReadFileToString(desktop.c_str()).find("/opt/lumaform/lumaform"), std::string::npos);

  fs::remove(mime);
  ASSERT_TRUE(PlatformRegisterFileType(moved));
  EXPECT_TRUE(fs::exists(mime));
}

}  // namespace
