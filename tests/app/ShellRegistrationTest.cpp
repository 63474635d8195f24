/*
 * Checks the desktop integration files written below the user's data folder (MIME package, desktop
 * entry and thumbnailer entry) and the command-line mode that the thumbnailer entry calls. Tests
 * that register something construct UserFoldersForTest first, because the paths follow the
 * XDG_DATA_HOME it sets. LayoutType gives a valid description, which tests copy and spoil or
 * change in one field. Whether a file was rewritten is seen by setting its time a day back and
 * comparing afterwards. For the picture test, small helpers build a bitmap and read numbers from a
 * PNG byte by byte.
 */
#include "platform/system/ShellRegistration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup/CommandLine.h"
#include "core/files/FileHelpers.h"
#include "tests/app/UserFoldersForTest.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// The program path holds a space, a dollar sign and a percent sign on purpose: each needs its own
// treatment in an Exec line.
ShellFileType LayoutType() {
  return {"Lumaform.Layout", "application/x-lumaform-layout", "Lumaform Layout", ".lyt",
          "/opt/Lumaform Apps/$lumaform%"};
}

TEST(ShellRegistrationTest, WritesTheMimeTypeAndDesktopEntryUnderTheUserDataFolder) {
  UserFoldersForTest folders;
  ASSERT_TRUE(PlatformRegisterFileType(LayoutType()));
  std::filesystem::path share = folders.Root() / "share";
  // File names come from the type id in lower case, with the dot turned into a hyphen.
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
  // The space needs the quotes. The dollar sign gets two backslashes in the file, as one level is
  // undone when the string is read and the other when the quoted argument is. The percent sign is
  // doubled so that it is no field code, unlike the closing %f, which stands for the file to open.
  EXPECT_NE(desktop.find("Exec=\"/opt/Lumaform Apps/\\\\$lumaform%%\" %f\n"), std::string::npos)
      << desktop;
}

TEST(ShellRegistrationTest, RefusesFieldsUnfitForFileNames) {
  UserFoldersForTest folders;
  ShellFileType type = LayoutType();
  // The id becomes part of a file name, so a path in it could lead out of the packages folder.
  type.typeId = "../Lumaform.Layout";
  EXPECT_FALSE(PlatformRegisterFileType(type));
  type = LayoutType();
  // The extension must bring its dot: the pattern "*.lyt" is made from it.
  type.extension = "lyt";
  EXPECT_FALSE(PlatformRegisterFileType(type));
  type = LayoutType();
  // A quote would end the type attribute in the MIME package early.
  type.mimeType = "application/x\"y";
  EXPECT_FALSE(PlatformRegisterFileType(type));
  // Refusal comes before any writing; not even the folder was made by the three attempts.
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
  // The program path appears only in the desktop entry, so the two files have to be compared
  // separately: one is rewritten and the other keeps its time.
  moved.programPath = "/opt/lumaform/lumaform";
  ASSERT_TRUE(PlatformRegisterFileType(moved));
  EXPECT_EQ(fs::last_write_time(mime), past) << "the MIME type did not change";
  EXPECT_NE(fs::last_write_time(desktop), past);
  EXPECT_NE(ReadFileToString(desktop.c_str()).find("/opt/lumaform/lumaform"), std::string::npos);

  // A missing file is written again although the description is the same as in the last call.
  fs::remove(mime);
  ASSERT_TRUE(PlatformRegisterFileType(moved));
  EXPECT_TRUE(fs::exists(mime));
}

// The thumbnailer entry: written once however often it is asked for,
// removed when switched off.
TEST(ShellRegistrationTest, TheThumbnailerEntryIsWrittenOnceAndRemoved) {
  UserFoldersForTest folders;
  const std::string path = ShellThumbnailerPath("Lumaform.Layout");
  EXPECT_EQ(path,
            (folders.Root() / "share" / "thumbnailers" / "lumaform-layout.thumbnailer").string());
  ASSERT_TRUE(PlatformRegisterThumbnailer("Lumaform.Layout", "application/x-lumaform-layout",
                                          "/opt/Lumaform Apps/lumaform"));
  const std::string entry = ReadFileToString(path.c_str());
  EXPECT_NE(entry.find("[Thumbnailer Entry]\n"), std::string::npos);
  // The desktop fills in input file, output file and size, the same order in which
  // RunThumbnailMode takes its arguments in the last test.
  EXPECT_NE(entry.find("Exec=\"/opt/Lumaform Apps/lumaform\" --thumbnail %i %o %s\n"),
            std::string::npos)
      << entry;
  EXPECT_NE(entry.find("MimeType=application/x-lumaform-layout;\n"), std::string::npos);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(path, old);
  ASSERT_TRUE(PlatformRegisterThumbnailer("Lumaform.Layout", "application/x-lumaform-layout",
                                          "/opt/Lumaform Apps/lumaform"));
  EXPECT_EQ(fs::last_write_time(path), old);
  // A space in the id is refused, as it would end up in the file name.
  EXPECT_FALSE(PlatformRegisterThumbnailer("Lumaform Layout", "application/x-lumaform-layout",
                                           "/opt/lumaform"));
  EXPECT_TRUE(PlatformUnregisterThumbnailer("Lumaform.Layout"));
  EXPECT_FALSE(fs::exists(path));
  // Removing an entry that is already gone counts as success, so switching off twice is no error.
  EXPECT_TRUE(PlatformUnregisterThumbnailer("Lumaform.Layout"));

  // The program's own layout type, as the Save page of the options asks.
  ASSERT_TRUE(SetLayoutThumbnailer(true));
  // Entries are counted in the folder instead of looked up by name, because SetLayoutThumbnailer
  // chooses the type id itself.
  int entries = 0;
  for (const auto& file : fs::directory_iterator(folders.Root() / "share" / "thumbnailers")) {
    ++entries;
    EXPECT_NE(ReadFileToString(file.path().string().c_str()).find(" --thumbnail %i %o %s"),
              std::string::npos);
  }
  EXPECT_EQ(entries, 1);
  ASSERT_TRUE(SetLayoutThumbnailer(false));
  // The folder itself has to remain, since is_empty throws for a path that does not exist.
  EXPECT_TRUE(fs::is_empty(folders.Root() / "share" / "thumbnailers"));
}

// A 24-bit bitmap file of the size, one colour.
std::string BitmapFile(int width, int height) {
  // Bitmap rows are padded to a multiple of four bytes. A width of 300 gives 900 with no padding;
  // a width of 5 would give 15, rounded up to 16.
  const int row = (width * 3 + 3) / 4 * 4;
  // The pixels follow a 14-byte file header and a 40-byte info header. For 300 by 100 the file has
  // 54 + 90000 = 90054 bytes.
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * height);
  std::string bytes(size, '\0');
  // Writes the number lowest byte first, as the format wants. Header fields that are not put stay
  // zero from the string's construction.
  auto put = [&bytes](std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(width), 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (std::uint32_t i = 54; i < size; ++i) bytes[i] = static_cast<char>(0x80);
  return bytes;
}

// Reads four bytes, highest first. The cast to an unsigned byte matters: the bytes 00 00 00 96
// make 150, but with a signed char the 0x96 would be extended and fill the upper bits with ones.
// The caller makes sure that four bytes follow the position.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

TEST(ShellRegistrationTest, TheThumbnailModeWritesTheLayoutsPictureScaledAsPng) {
  const fs::path folder = FreshTestFolder("thumbnail");
  const std::string layout = (folder / "sign.lyt").string();
  // The layout's content is no real layout, so the picture can only come from the bitmap beside
  // it, found despite its upper-case extension. Both temporary streams close at the end of their
  // statements, so the files are complete before they are read.
  std::ofstream(layout, std::ios::binary) << std::string(100, 'x');
  std::ofstream(folder / "sign.LSS", std::ios::binary) << BitmapFile(300, 100);
  const std::string png = (folder / "sign.png").string();
  EXPECT_EQ(RunThumbnailMode({"--thumbnail", layout, png, "150"}), 0);
  const std::string written = ReadFileToString(png.c_str());
  // Guards the reads below: width and height take up bytes 16 to 23 of a PNG.
  ASSERT_GT(written.size(), 24u);
  EXPECT_EQ(written.substr(1, 3), "PNG");
  // The picture fits the size, its shape kept.
  EXPECT_EQ(BigEndian(written, 16), 150u);
  // 300 wide fits into 150 at half scale, so the height goes from 100 to 50.
  EXPECT_EQ(BigEndian(written, 20), 50u);

  // A layout without a picture, and arguments of another mode.
  const std::string bare = (folder / "bare.lm").string();
  std::ofstream(bare) << "<layout/>";
  // The result tells a thumbnail request that failed, 1, from arguments that are no such request,
  // -1.
  EXPECT_EQ(RunThumbnailMode({"--thumbnail", bare, (folder / "bare.png").string(), "128"}), 1);
  EXPECT_FALSE(fs::exists(folder / "bare.png"));
  EXPECT_EQ(RunThumbnailMode({"sign.lyt"}), -1);
}

}  // namespace
