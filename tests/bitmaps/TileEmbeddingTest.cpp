// Embedded tiles: a library picture written into a layout as its length
// and file bytes and restored from it into another library, never over a
// different file; names that leave the library and bytes that are no
// picture refused with a message; pictures kept in memory write back
// exactly their bytes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "core/files/BinFile.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"
#include "raster/fills/ImageFillEntry.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Png(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TileEmbeddingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals.ImageFillsPath;
    base_ = FreshTestFolder("embedding");
    UseLibrary("here");
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetImageFillErrorsShown(true);
  }
  void TearDown() override {
    theImageFillLibrary.Clear();
    MessageBoxScript::Clear();
    Globals.ImageFillsPath = saved_;
  }
  // Another computer's library: a folder of its own, scanned anew.
  void UseLibrary(const std::string& name) {
    library_ = base_ / name;
    fs::create_directories(library_);
    Globals.ImageFillsPath = library_.string();
    theImageFillLibrary.Clear();
  }
  void Put(const std::string& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(library_ / folder);
    std::ofstream(library_ / folder / name, std::ios::binary) << bytes;
  }
  // The archive record the library writes for the tile.
  std::string Record(const std::string& name, const std::string& folder) {
    CArchive out(CArchive::store);
    theImageFillLibrary.WriteEmbeddedTileToArchive(name, folder, out);
    return std::string(out.Bytes().begin(), out.Bytes().end());
  }
  int Read(const std::string& record, std::string& name, std::string& folder) {
    CArchive in(record.data(), record.size());
    return theImageFillLibrary.ReadEmbeddedTileFromArchive(name, folder, in);
  }

  std::string saved_;
  fs::path base_, library_;
};

}  // namespace

TEST_F(TileEmbeddingTest, RecordsRestoreNeverOverADifferentFile) {
  const std::string oak = Png(6, 4, 0xFF806040u);
  Put("Wood", "Oak.png", oak);
  const std::string record = Record("Oak.png", "Wood");
  ASSERT_EQ(record.size(), 4 + oak.size());
  EXPECT_EQ(record.substr(4), oak);

  // Elsewhere: restored where it was named.
  UseLibrary("there");
  std::string name = "Oak.png", folder = "Wood";
  EXPECT_EQ(Read(record, name, folder), static_cast<int>(oak.size()));
  EXPECT_EQ(ReadBytes(library_ / "Wood" / "Oak.png"), oak);
  EXPECT_EQ(name + "|" + folder, "Oak.png|Wood");
  EXPECT_EQ(CImageFillLibrary::FindImage("Oak.png", "Wood"),
            (library_ / "Wood" / "Oak.png").string());
  // Read again: the same bytes are there, nothing is written.
  const auto written = fs::last_write_time(library_ / "Wood" / "Oak.png");
  EXPECT_EQ(Read(record, name, folder), static_cast<int>(oak.size()));
  EXPECT_EQ(fs::last_write_time(library_ / "Wood" / "Oak.png"), written);
  EXPECT_FALSE(fs::exists(library_ / "Embedded"));

  // A third library holds a different Oak.png, and "Embedded" another
  // one: both stay, the tile takes the first free name.
  UseLibrary("third");
  const std::string other = Png(6, 4, 0xFF102030u);
  Put("Wood", "Oak.png", other);
  Put("Embedded", "Oak.png", Png(2, 2, 0xFFFFFFFFu));
  name = "Oak.png", folder = "Wood";
  Read(record, name, folder);
  EXPECT_EQ(ReadBytes(library_ / "Wood" / "Oak.png"), other);
  EXPECT_EQ(ReadBytes(library_ / "Embedded" / "Oak1.png"), oak);
  EXPECT_EQ(name + "|" + folder, "Oak1.png|Embedded");
  EXPECT_NE(theImageFillLibrary.FindEntry("Oak1.png", "Embedded"), nullptr);
  // The same record once more finds its copy and writes no second one.
  name = "Oak.png", folder = "Wood";
  Read(record, name, folder);
  EXPECT_EQ(name + "|" + folder, "Oak1.png|Embedded");
  EXPECT_FALSE(fs::exists(library_ / "Embedded" / "Oak2.png"));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(TileEmbeddingTest, BadRecordsAreRefused) {
  const std::string oak = Png(4, 4, 0xFF806040u);
  Put("Wood", "Oak.png", oak);
  const std::string record = Record("Oak.png", "Wood");
  UseLibrary("there");
  const struct {
    const char* name;
    const char* folder;
    std::string record;
  } refused[] = {
      {"../Oak.png", "Wood", record},
      {"Oak.png", "../Wood", record},
      {"a/Oak.png", "Wood", record},
      {"a\\Oak.png", "Wood", record},
      {"..", "Wood", record},
      {"Oak.png", "/tmp", record},
      {"Oak.png", "Wood", std::string("\x05\0\0\0hello", 9)},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.folder);
    MessageBoxScript::Clear();
    std::string name = c.name, folder = c.folder;
    Read(c.record, name, folder);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  }
  EXPECT_FALSE(fs::exists(library_ / "Wood" / "Oak.png"));
  EXPECT_FALSE(fs::exists(library_ / "Embedded" / "Oak.png"));
  EXPECT_FALSE(fs::exists(base_ / "Oak.png"));

  // No picture: a length of 0 or less is the whole record.
  for (const LONG length : {0, -5}) {
    CArchive out(CArchive::store);
    out << length;
    out << static_cast<LONG>(1234);
    const std::string bytes(out.Bytes().begin(), out.Bytes().end());
    CArchive in(bytes.data(), bytes.size());
    std::string name = "Oak.png", folder = "Wood";
    EXPECT_EQ(theImageFillLibrary.ReadEmbeddedTileFromArchive(name, folder, in), 0);
    EXPECT_EQ(in.BytesLeft(), 4u);
  }
  // A length past the end is a damaged layout.
  std::string name = "Oak.png", folder = "Wood";
  EXPECT_THROW(Read(record.substr(0, record.size() - 1), name, folder), CArchiveException);
  // A tile the library lacks writes a record without a picture.
  EXPECT_EQ(Record("Missing.png", "Wood"), std::string(4, '\0'));
}

TEST_F(TileEmbeddingTest, ABlendRecordCarriesItsTileToAnotherLibrary) {
  const std::string oak = Png(8, 8, 0xFF8040C0u);
  Put("Wood", "Oak.png", oak);
  CBlender source;
  source.Kind = BLEND_KIND_IMAGE_FILL;
  source.SetTilePath("Oak.png", "Wood");
  source.FileSettings.TilingFlags = 1;
  const std::string path = (base_ / "blend.bin").string();
  {
    auto file = CBinFile::Open(path, CBinFile::kOpenCreate);
    ASSERT_EQ(source.Write(*file, 7, nullptr), 0);
    CBinFile::Close(file);
  }
  UseLibrary("there");
  CBlender copy;
  {
    auto file = CBinFile::Open(path, 0);
    ASSERT_EQ(copy.Read(*file, nullptr), 0);
    EXPECT_EQ(file->Remaining(), 0);
    CBinFile::Close(file);
  }
  EXPECT_EQ(copy.GetTileFileName(), "Oak.png");
  EXPECT_EQ(copy.GetTileFolder(), "Wood");
  EXPECT_EQ(ReadBytes(library_ / "Wood" / "Oak.png"), oak);
  EXPECT_EQ(CImageFillLibrary::FindImage("Oak.png", "Wood"),
            (library_ / "Wood" / "Oak.png").string());
}
