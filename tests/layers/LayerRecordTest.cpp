// The stored layer records of binary layouts: the version-5 record with a
// screen colour (117 bytes) and the record of versions 6 and 7 with the
// colour record (170 bytes), read from hand-made fixtures and written back
// byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "tests/support/FileBytes.h"

namespace {

// Exactly 100 characters, the longest name the field holds in front of its terminator.
const std::string kLongName =
    "Channel letter returns and faces, lit by LED modules on the second run of the sign "
    "cabinet, west end";

struct Kind {
  const char* fixture;
  std::size_t size;
  // Chooses between the two pairs of read and write methods, and between the expected values in
  // the tests.
  bool v5;
};
const Kind kKinds[] = {{"layers/layer-record-v5.bin", CLayer::kRecord5Size, true},
                       {"layers/layer-record-v6.bin", CLayer::kRecordSize, false}};

// Reads the bytes as one record of the kind into the layer.
bool ReadRecordBytes(const Kind& kind, const std::string& bytes, CLayer& layer,
                     const CLayerList* list = nullptr) {
  const std::string path = WriteTemp("layer-record-in.bin", bytes);
  std::unique_ptr<CBinFile> file = CBinFile::Open(path, 0);
  EXPECT_NE(file, nullptr);
  // The result tells whether the identifier had to change. Without a list there is nothing to
  // clash with, so the stored one is kept.
  const bool moved = kind.v5 ? layer.ReadRecord5(*file, list) : layer.ReadRecord(*file, list);
  EXPECT_EQ(file->Tell(), static_cast<std::int64_t>(kind.size)) << "the whole record was read";
  CBinFile::Close(file);
  return moved;
}

std::string WrittenBytes(const Kind& kind, const CLayer& layer) {
  const std::string path = TempPath("layer-record-out.bin");
  std::unique_ptr<CBinFile> file = CBinFile::Open(path, CBinFile::kOpenCreate);
  EXPECT_NE(file, nullptr);
  // The two report success differently: the record writers return 0, Close returns 1.
  EXPECT_EQ(kind.v5 ? layer.WriteRecord5(*file) : layer.WriteRecord(*file), 0);
  // Closed before the file is read back, so that no written bytes are still held by the open file.
  EXPECT_EQ(CBinFile::Close(file), 1);
  return ReadBytes(path);
}

TEST(LayerRecord, FixturesReadAndWriteBackByteForByte) {
  ASSERT_EQ(kLongName.size(), 100u);
  for (const Kind& kind : kKinds) {
    const std::string bytes = ReadFixture(kind.fixture);
    ASSERT_EQ(bytes.size(), kind.size) << kind.fixture;
    CLayer layer("Default", false);
    EXPECT_FALSE(ReadRecordBytes(kind, bytes, layer));
    EXPECT_EQ(std::string(layer.GetName()), kLongName) << kind.fixture;
    // 0x3FF is the ten lowest bits set, so a flag dropped on reading would show here.
    EXPECT_EQ(layer.Flags, 0x3FFu) << "every flag";
    EXPECT_EQ(layer.GetId(), kind.v5 ? 78 : 77);
    EXPECT_EQ(layer.GetPenStyle(), kind.v5 ? 1 : 2);
    if (kind.v5) {
      EXPECT_TRUE(layer.Color.IsRGB()) << "a screen colour reads as RGB";
      // A COLORREF keeps red in its lowest byte, so this is red 0xDA, green 0x29, blue 0x1C.
      EXPECT_EQ(layer.Color.ToCOLORREF(), 0x001C29DAu);
    } else {
      EXPECT_TRUE(layer.Color.IsSpot());
      EXPECT_STREQ(layer.Color.name, "PMS 485 C");
      EXPECT_STREQ(layer.Color.palette, "Pantone Solid");
    }
    // Comparing whole records also covers bytes that none of the getters above expose.
    EXPECT_EQ(WrittenBytes(kind, layer), bytes) << kind.fixture;
  }
}

TEST(LayerRecord, ARecordCutShortFailsAndLeavesTheLayer) {
  for (const Kind& kind : kKinds) {
    const std::string bytes = ReadFixture(kind.fixture);
    // The lengths run from an empty file through 3 bytes, which end before the version-5 name at
    // byte 4, and 57, where the name of the later record starts, to a record lacking just its last
    // byte.
    for (std::size_t keep :
         {std::size_t{0}, std::size_t{3}, std::size_t{57}, kind.size - 12, kind.size - 1}) {
      CLayer layer("Default", false);
      const LONG id = layer.GetId();
      const std::string path = WriteTemp("layer-record-cut.bin", bytes.substr(0, keep));
      std::unique_ptr<CBinFile> file = CBinFile::Open(path, 0);
      ASSERT_NE(file, nullptr);
      try {
        kind.v5 ? layer.ReadRecord5(*file) : layer.ReadRecord(*file);
        // Reached only if the read did not throw; the failure is recorded and the checks below
        // still run.
        ADD_FAILURE() << kind.fixture << " cut to " << keep << " bytes was read";
      } catch (const CFileFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("the layer record is cut short"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("layer-record-cut.bin"), std::string::npos)
            << "the message names the file";
      }
      // The position must be back at the start as well, so a caller that catches the error finds
      // the file where it was.
      EXPECT_EQ(file->Tell(), 0) << "nothing was read";
      EXPECT_STREQ(layer.GetName(), "Default") << "no partial layer";
      EXPECT_EQ(layer.GetId(), id);
      EXPECT_EQ(layer.Flags, LF_NEW_LAYER);
      EXPECT_EQ(layer.Color.ToCOLORREF(), 0u);
      CBinFile::Close(file);
    }
  }
}

TEST(LayerRecord, ANameFillingItsFieldKeepsOneHundredCharacters) {
  for (const Kind& kind : kKinds) {
    std::string bytes = ReadFixture(kind.fixture);
    // The name starts at byte 4 in version 5 and at byte 57 in the later record, so its terminator
    // sits at 104 or 157.
    const std::size_t nameEnd = (kind.v5 ? 4 : 57) + 100;
    bytes[nameEnd] = 'X';  // no terminator inside the field
    CLayer layer("Default", false);
    ReadRecordBytes(kind, bytes, layer);
    EXPECT_EQ(std::string(layer.GetName()), kLongName) << kind.fixture;
    // The terminator in memory must come from the reader, since the file no longer supplies one.
    EXPECT_EQ(layer.Name[100], '\0');
  }
}

TEST(LayerRecord, AnIdentifierTakenInTheListMovesPastTheHighest) {
  for (const Kind& kind : kKinds) {
    CLayerList list;
    CLayer* holder = list.Add(new CLayer("Holder", false));
    // Gives the holder exactly the identifier stored in the fixture, which forces the clash.
    holder->AddToId((kind.v5 ? 78 : 77) - holder->GetId());
    CLayer* high = list.Add(new CLayer("High", false));
    CLayer* read = list.Add(new CLayer("Default", false));
    const LONG stored = kind.v5 ? 78 : 77;
    EXPECT_TRUE(ReadRecordBytes(kind, ReadFixture(kind.fixture), *read, &list)) << kind.fixture;
    // The identifier of "High" depends on how many layers were made before, hence the maximum.
    // With 78 stored, a "High" of 12 gives 79 and one of 200 gives 201.
    EXPECT_EQ(read->GetId(), std::max(stored, high->GetId()) + 1) << "the highest + 1";
    EXPECT_EQ(holder->GetId(), kind.v5 ? 78 : 77) << "the layer already there keeps its own";

    // No clash: the identifier stays as stored.
    CLayerList other;
    // This list holds just the default layer with 0 besides the one being read, so 77 or 78 is
    // free.
    CLayer* fresh = other.Add(new CLayer("Default", false));
    EXPECT_FALSE(ReadRecordBytes(kind, ReadFixture(kind.fixture), *fresh, &other));
    EXPECT_EQ(fresh->GetId(), kind.v5 ? 78 : 77);
  }
}

}  // namespace
