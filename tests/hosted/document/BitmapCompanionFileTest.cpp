// The bitmap companion file (".kvb"): bitmaps stored and read back pixel
// for pixel, the header and index as stored, no file for a save without
// bitmaps, the old file replaced in one step, and damaged or crafted files
// refused with one message; an XML layout in companion mode names its
// bitmaps by index, and one the full index cannot take stays inline.
#include "document/xmllayout/BitmapCompanionFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/LayoutFileFactory.h"
#include "document/LayoutIO.h"
#include "document/xml/XmlStream.h"
#include "graphics/Graphic.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/hosted/document/RecordingLayoutEditor.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedGlobal.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one case, holding nothing.
std::string Folder(const std::string& name) {
  const std::string folder = TempPath("kvb-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

unsigned PixelOf(int x, int y, int seed) {
  return static_cast<unsigned>((x * 37 + y * 11 + seed * 101) & 0xFF) << 24 |
         static_cast<unsigned>(x * 7 + seed) << 16 | static_cast<unsigned>(y * 5) << 8 |
         static_cast<unsigned>(seed);
}

std::unique_ptr<CLeadBitmap> MakeBitmap(int width, int height, int seed) {
  auto bitmap = std::make_unique<CLeadBitmap>();
  EXPECT_EQ(bitmap->Create(width, height, 32), LEAD_SUCCESS);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap->SetPixel(x, y, PixelOf(x, y, seed));
  return bitmap;
}

std::uint64_t Field(const std::string& bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

void SetField(std::string& bytes, std::size_t at, int size, std::uint64_t value) {
  for (int i = 0; i < size; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// The index entry's place in the file.
std::size_t EntryAt(int index) { return 2 + static_cast<std::size_t>(index) * 40; }

class BitmapCompanionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    SetBitmapCompanionMode(false);
  }
  // Writes the bitmaps as the companion of folder/name.lm.
  std::string WriteCompanion(const std::string& folder, const std::vector<CLeadBitmap*>& bitmaps) {
    const std::string layout = folder + "/layout.lm";
    CBitmapCompanionFile file;
    EXPECT_TRUE(file.Open(layout));
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
      int index = -1;
      EXPECT_TRUE(file.AddBitmap(*bitmaps[i], index));
      EXPECT_EQ(index, static_cast<int>(i));
    }
    EXPECT_TRUE(file.Commit());
    return layout;
  }
};

TEST_F(BitmapCompanionFileTest, ThreeBitmapsComeBackPixelForPixel) {
  const std::string folder = Folder("three");
  auto a = MakeBitmap(3, 2, 1), b = MakeBitmap(1, 1, 2), c = MakeBitmap(17, 5, 3);
  const std::string layout = WriteCompanion(folder, {a.get(), b.get(), c.get()});
  // The bitmaps in memory are as they were before the scrambled write.
  EXPECT_EQ(a->GetPixel(2, 1), PixelOf(2, 1, 1));

  const std::string bytes = ReadBytes(folder + "/layout.kvb");
  ASSERT_EQ(bytes.size(), 40002u + (6 + 1 + 85) * 4);
  EXPECT_EQ(Field(bytes, 0, 2), 10001u);
  // First entry: offset, size, 1, width, height, depth, flags, reserved.
  const std::uint64_t first[] = {40002, 24, 1, 3, 2, 32, 4, 0};
  const int sizes[] = {8, 8, 4, 4, 4, 4, 4, 4};
  std::size_t at = EntryAt(0);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Field(bytes, at, sizes[i]), first[i]) << "field " << i;
    at += static_cast<std::size_t>(sizes[i]);
  }
  EXPECT_EQ(Field(bytes, EntryAt(2), 8), 40002u + 24 + 4);
  // An unused entry: 1, no depth, flags 4.
  EXPECT_EQ(Field(bytes, EntryAt(3) + 16, 4), 1u);
  EXPECT_EQ(Field(bytes, EntryAt(3) + 28, 4), 0u);
  EXPECT_EQ(Field(bytes, EntryAt(3) + 32, 4), 4u);
  // The block is stored scrambled.
  // The block is stored scrambled: not the first pixel's blue, green, red
  // and alpha.
  EXPECT_NE(bytes.substr(40002, 4), std::string("\x01\x00\x01\x65", 4));

  CBitmapCompanionFile reader;
  const CLeadBitmap* originals[] = {a.get(), b.get(), c.get()};
  // Read out of order: the file stays open between calls.
  for (int index : {2, 0, 1}) {
    std::unique_ptr<CLeadBitmap> read(reader.ReadBitmap(layout, index));
    ASSERT_TRUE(read) << index;
    const CLeadBitmap& want = *originals[index];
    ASSERT_EQ(read->GetWidth(), want.GetWidth());
    ASSERT_EQ(read->GetHeight(), want.GetHeight());
    EXPECT_EQ(read->GetBitsPerPixel(), 32);
    for (int y = 0; y < want.GetHeight(); ++y)
      for (int x = 0; x < want.GetWidth(); ++x)
        ASSERT_EQ(read->GetPixel(x, y), want.GetPixel(x, y)) << index << ": " << x << "," << y;
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(BitmapCompanionFileTest, ScramblePassesUndoInReverseOrder) {
  const std::vector<std::uint8_t> plain = {0, 1, 2, 3, 250, 251, 252, 253, 254, 255, 9, 9, 9};
  for (int level = 0; level <= 3; ++level) {
    std::vector<std::uint8_t> bytes = plain;
    CBitmapCompanionFile::Scramble(bytes, level);
    EXPECT_EQ(bytes == plain, level == 0) << level;
    CBitmapCompanionFile::Unscramble(bytes, level);
    EXPECT_EQ(bytes, plain) << level;
  }
  struct {
    std::uint32_t flags;
    int level;
  } levels[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {6, 2}, {8, 3}, {14, 3}};
  for (const auto& c : levels) EXPECT_EQ(CBitmapCompanionFile::ScrambleLevel(c.flags), c.level);
}

TEST_F(BitmapCompanionFileTest, CommitLeavesNoFileWithoutBitmapsAndReplacesTheOldOne) {
  const std::string folder = Folder("commit");
  const std::string layout = folder + "/layout.lm";
  {
    CBitmapCompanionFile file;
    ASSERT_TRUE(file.Open(layout));
    EXPECT_TRUE(file.Commit());
  }
  // Not even the temporary file stays.
  EXPECT_TRUE(fs::is_empty(folder));

  WriteTemp("kvb-commit/layout.kvb", "old companion");
  auto one = MakeBitmap(2, 2, 4);
  WriteCompanion(folder, {one.get()});
  EXPECT_EQ(ReadBytes(folder + "/layout.kvb").size(), 40002u + 16);
  {
    // A save that never commits leaves the old file and no temporary one.
    CBitmapCompanionFile file;
    ASSERT_TRUE(file.Open(layout));
    int index = -1;
    ASSERT_TRUE(file.AddBitmap(*one, index));
  }
  EXPECT_EQ(ReadBytes(folder + "/layout.kvb").size(), 40002u + 16);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);

  // No write file: nothing to commit.
  CBitmapCompanionFile none;
  EXPECT_FALSE(none.Commit());
}

TEST_F(BitmapCompanionFileTest, TheIndexHoldsAThousandBitmaps) {
  const std::string folder = Folder("full");
  CBitmapCompanionFile file;
  ASSERT_TRUE(file.Open(folder + "/layout.lm"));
  auto dot = MakeBitmap(1, 1, 5);
  int index = -1;
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(file.AddBitmap(*dot, index));
  EXPECT_EQ(index, 999);
  index = -7;
  EXPECT_FALSE(file.AddBitmap(*dot, index));
  EXPECT_EQ(index, -7);

  // A graphic written now keeps its bitmap inline, not under an index its
  // blend may already have had.
  SetBitmapCompanionMode(true);
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  if (!g.Blender) g.Blender = new CBlender;
  g.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(g.Blender->Bitmap->Create(2, 1, 32), LEAD_SUCCESS);
  g.Blender->m_nBitmapIndex = 3;
  std::ostringstream out;
  {
    CXmlStream xml(out);
    WriteGraphicXML(xml, g, &file);
  }
  EXPECT_EQ(out.str().find("swbindex"), std::string::npos);
  EXPECT_NE(out.str().find("encoding=\"ASCIIHexDecode\""), std::string::npos);
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(fs::file_size(folder + "/layout.kvb"), 40002u + 4000);
}

TEST_F(BitmapCompanionFileTest, DamagedFilesGiveNoBitmapAndOneMessage) {
  const std::string folder = Folder("damaged");
  auto a = MakeBitmap(4, 3, 6), b = MakeBitmap(2, 2, 7);
  const std::string layout = WriteCompanion(folder, {a.get(), b.get()});
  const std::string good = ReadBytes(folder + "/layout.kvb");

  struct Case {
    const char* name;
    std::string bytes;
    int index;
    const char* message;  // null: none
  };
  auto with = [&](std::size_t at, int size, std::uint64_t value) {
    std::string bytes = good;
    SetField(bytes, at, size, value);
    return bytes;
  };
  const std::size_t second = EntryAt(1);
  std::string largest = with(second + 20, 4, 65535);
  SetField(largest, second + 24, 4, 65535);
  SetField(largest, second + 8, 8, (65535ull * 65535 * 4) & 0xFFFFFFFFu);
  const Case cases[] = {
      {"index 1000", good, 1000, nullptr},
      {"index -1", good, -1, nullptr},
      {"wrong version word", with(0, 2, 10000), 0, "Error reading file index header"},
      {"index cut short", good.substr(0, 30000), 0, "Error reading file index header"},
      {"unused entry", good, 2, "damaged entry 2"},
      {"size past the end", with(second + 8, 8, 1u << 20), 1, "damaged entry 1"},
      {"offset past the end", with(second, 8, good.size() - 8), 1, "damaged entry 1"},
      {"offset inside the index", with(second, 8, 100), 1, "damaged entry 1"},
      {"huge width", with(second + 20, 4, 0x7FFFFFFF), 1, "damaged entry 1"},
      // The largest sides, with the size their product gives in 32 bits.
      {"wrapping size", largest, 1, "damaged entry 1"},
      {"size not width x height x 4", with(second + 8, 8, 15), 1, "damaged entry 1"},
      {"blocks of another depth", with(second + 28, 4, 24), 1, "damaged entry 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBoxScript::Clear();
    WriteTemp("kvb-damaged/case.kvb", c.bytes);
    CBitmapCompanionFile reader;
    std::unique_ptr<CLeadBitmap> read(reader.ReadBitmap(folder + "/case.lm", c.index));
    EXPECT_FALSE(read);
    const auto shown = MessageBoxScript::Shown();
    if (!c.message) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(c.message), std::string::npos) << shown[0].text;
    // The entries that hold together still read after a damaged one.
    if (c.index == 1) {
      EXPECT_TRUE(std::unique_ptr<CLeadBitmap>(reader.ReadBitmap(folder + "/case.lm", 0)));
    }
  }

  MessageBoxScript::Clear();
  CBitmapCompanionFile missing;
  EXPECT_FALSE(missing.ReadBitmap(folder + "/missing.lm", 0));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Unable to open bitmap companion file"),
            std::string::npos);
  // Later bitmaps of the same load add no message.
  EXPECT_FALSE(missing.ReadBitmap(folder + "/missing.lm", 1));
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

// An editor whose layer list is its own, as the XML reader needs.
class CCompanionTestEditor : public CRecordingLayoutEditor {
 public:
  CLayerList& GetLayerList() override { return layers; }
  CLayerList layers;
};

TEST_F(BitmapCompanionFileTest, AnXmlLayoutInCompanionModeNamesItsBitmapsByIndex) {
  const std::string folder = Folder("layout");
  const std::string path = folder + "/sign.lm";
  CCompanionTestEditor editor;
  for (int i = 0; i < 2; ++i) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Blender = g.Blender ? g.Blender : new CBlender;
    g.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
    g.Blender->Bitmap->CopyFrom(*MakeBitmap(3 + i, 2, 8 + i));
    editor.parts.AppendGraphic(g);
  }
  SetBitmapCompanionMode(true);
  {
    CLayoutFile7XML file(&editor);
    file.Open(path, DBFILE::create, &editor);
    std::string error;
    ASSERT_EQ(file.AltSaveLayoutData(path, "", error), 1);
    EXPECT_EQ(error, "");
  }
  SetBitmapCompanionMode(false);
  EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
  const std::string text = ReadBytes(path);
  EXPECT_NE(text.find("swbindex=\"0\""), std::string::npos);
  EXPECT_NE(text.find("swbindex=\"1\""), std::string::npos);
  EXPECT_EQ(text.find("CDATA"), std::string::npos);
  ASSERT_TRUE(fs::exists(folder + "/sign.kvb"));

  CCompanionTestEditor again;
  {
    CLayoutFile7XML file(&again);
    file.Open(path, DBFILE::readExisting, &again);
    ASSERT_EQ(file.Load(&again, path), 1);
  }
  ASSERT_EQ(again.Graphics().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const CBlender* blend = again.Graphics()[i]->Blender;
    ASSERT_TRUE(blend && blend->Bitmap) << i;
    EXPECT_EQ(blend->m_nBitmapIndex, i);
    ASSERT_EQ(blend->Bitmap->GetWidth(), 3 + i);
    EXPECT_EQ(blend->Bitmap->GetPixel(2, 1), PixelOf(2, 1, 8 + i));
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // Without the companion the layout loads, its blends without bitmaps.
  fs::remove(folder + "/sign.kvb");
  CCompanionTestEditor without;
  {
    CLayoutFile7XML file(&without);
    file.Open(path, DBFILE::readExisting, &without);
    ASSERT_EQ(file.Load(&without, path), 1);
  }
  ASSERT_EQ(without.Graphics().size(), 2u);
  EXPECT_FALSE(without.Graphics()[0]->Blender && without.Graphics()[0]->Blender->Bitmap);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

// A file class whose header cannot be written, as a full disk stops the
// layout text half way.
class CHeaderFailingXML : public CLayoutFile7XML {
 public:
  void WriteHeader(CXmlStream& xml) override {
    (void)xml;
    throw std::runtime_error("disk is full");
  }
};

class CHeaderFailingFactory : public CLayoutFileFactory {
 public:
  std::unique_ptr<CLayoutFile> Make(LayoutFileKind kind) override {
    if (kind == LayoutFileKind::XML) return std::make_unique<CHeaderFailingXML>();
    return CLayoutFileFactory::Make(kind);
  }
};

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A save through the front end in companion mode puts the layout and its
// ".kvb" in place together: a failure at any step leaves both old ones,
// nothing temporary behind, and a save that says it failed.
TEST_F(BitmapCompanionFileTest, TheLayoutAndItsCompanionAreReplacedTogether) {
  CCompanionTestEditor editor;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Blender = g.Blender ? g.Blender : new CBlender;
  g.Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  g.Blender->Bitmap->CopyFrom(*MakeBitmap(4, 3, 5));
  editor.parts.AppendGraphic(g);
  SetBitmapCompanionMode(true);
  ScopedGlobal backups{Globals.CreateBackupFiles, 0};
  ScopedGlobalOf<std::string> backupPath{Globals.BackupPath, ""};
  // The longest name a layout may have: its companion's is one too long.
  const std::string longName(252, 'n');
  enum Step { kLayoutText, kBackupDeclined, kCompanionRename, kLayoutRename };
  struct Case {
    Step step;
    std::string layout;  // the file name in the case's folder
    const char* told;    // part of the last message the save shows
  } cases[] = {
      {kLayoutText, "sign.lm", "disk is full"},
      {kBackupDeclined, "sign.lm", ""},
      {kCompanionRename, longName + ".lm", "Renaming temp .kvb file"},
      // A folder stands where the layout goes.
      {kLayoutRename, "folder.lm", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const std::string folder = Folder("together");
    const std::string path = folder + "/" + c.layout;
    const std::string companion = CBitmapCompanionFile::CompanionName(path);
    if (c.step == kLayoutRename)
      fs::create_directories(path + "/inside");
    else
      WriteTemp("kvb-together/" + c.layout, "old layout");
    const std::string companionName = fs::path(companion).filename().string();
    if (companionName.size() <= 255) WriteTemp("kvb-together/" + companionName, "old companion");
    const std::vector<std::string> before = Names(folder);


    MessageBoxScript::Clear();
    CHeaderFailingFactory failing;
    if (c.step == kLayoutText) CLayoutFileFactory::SetCurrent(&failing);
    if (c.step == kBackupDeclined) {
      Globals.CreateBackupFiles = 1;
      // A backup folder inside a file cannot be made; the user then
      // declines to save without a backup.
      Globals.BackupPath = path + "/backups";
      MessageBoxScript::Push(IDOK);
      MessageBoxScript::Push(IDNO);
    }
    const int saved = SaveLayout(editor, path.c_str(), 7, 1, 1, 0, 1, 0, "");
    CLayoutFileFactory::SetCurrent(nullptr);
    Globals.CreateBackupFiles = 0;
    Globals.BackupPath.clear();

    EXPECT_EQ(saved, 0);
    if (c.step != kLayoutRename) EXPECT_EQ(ReadBytes(path), "old layout");
    if (companionName.size() <= 255) EXPECT_TRUE(ReadBytes(companion) == "old companion");
    EXPECT_EQ(Names(folder), before) << "nothing new is left beside the layout";
    const std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().text.find(c.told), std::string::npos) << shown.back().text;
  }

  // Without a failure both are new, and the layout reads its bitmap back.
  const std::string folder = Folder("together");
  const std::string path = folder + "/sign.lm";
  WriteTemp("kvb-together/sign.lm", "old layout");
  WriteTemp("kvb-together/sign.kvb", "old companion");
  MessageBoxScript::Clear();
  ASSERT_EQ(SaveLayout(editor, path.c_str(), 7, 1, 1, 0, 1, 0, ""), 1);
  SetBitmapCompanionMode(false);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"sign.kvb", "sign.lm"}));
  EXPECT_EQ(ReadBytes(folder + "/sign.kvb").size(), 40002u + 4 * 3 * 4);
  CCompanionTestEditor again;
  {
    CLayoutFile7XML file(&again);
    file.Open(path, DBFILE::readExisting, &again);
    ASSERT_EQ(file.Load(&again, path), 1);
  }
  ASSERT_EQ(again.Graphics().size(), 1u);
  ASSERT_TRUE(again.Graphics()[0]->Blender && again.Graphics()[0]->Blender->Bitmap);
  EXPECT_EQ(again.Graphics()[0]->Blender->Bitmap->GetPixel(3, 2), PixelOf(3, 2, 5));
}

}  // namespace
