// Border corner files: the bytes the writer stores (the header, the
// elements moved to the origin, the corner marker), what the border tool's
// reader makes of them, and the files both refuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exchange/filters/FilterTable.h"
#include "exchange/filters/Filters.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/TestFolder.h"
#include "tools/CornerFile.h"

namespace {

namespace fs = std::filesystem;

// Checks border corner files from both sides: what WriteCornerFile stores is compared byte by byte
// and read again with ReadCornerFile, and hand-made byte images test what the reader refuses. A
// file is a header of 10 bytes, with the version at 0, the kind at 4 and the element count at 6,
// followed by records of kCornerElementSize bytes. Message boxes go to MessageBoxScript, so a
// refusal is seen as a failed result plus one recorded message, and that record is cleared before
// each new expectation.
std::vector<unsigned char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the bytes because fields lie at unaligned offsets, such as the count at 6. The offset
// plus the size of T must lie within the bytes.
template <typename T>
T At(const std::vector<unsigned char>& bytes, std::size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A header and count records, each a line element to (i, 2i).
std::vector<unsigned char> CornerBytes(std::uint32_t version, std::int32_t count, int records) {
  // The size follows records while the header stores count, so the two can disagree: count 1000000
  // with 2 records makes a file that ends far too early. Bytes not set below stay zero.
  std::vector<unsigned char> bytes(10 + records * kCornerElementSize, 0);
  std::memcpy(bytes.data(), &version, 4);
  const std::uint16_t kind = kBorderCornerKind;
  std::memcpy(bytes.data() + 4, &kind, 2);
  std::memcpy(bytes.data() + 6, &count, 4);
  for (int i = 0; i < records; ++i) {
    unsigned char* r = bytes.data() + 10 + i * kCornerElementSize;
    const std::uint16_t flags = i == 0 ? VT_START : VT_LINE;
    const float x = static_cast<float>(i), y = 2.0f * i;
    std::memcpy(r, &flags, 2);
    std::memcpy(r + 2, &x, 4);
    std::memcpy(r + 6, &y, 4);
  }
  return bytes;
}

class CornerFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the script on, messages are recorded for the checks instead of waiting for a user.
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    folder_ = FreshTestFolder("corner");
    path_ = folder_ / "CNR0.CNR";
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    fs::remove_all(folder_);
  }

  fs::path folder_;
  fs::path path_;
};

// An open corner piece from (2, 3): a start, a line, an arc and a Bezier,
// none flagged as the corner.
void Piece(VECLIST& list) {
  list.AddVec(VEC(VT_START, 2, 3));
  list.AddVec(VEC(VT_LINE, 5, 3));
  VEC arc;
  // A quarter turn about (5, 4), from the line's end at (5, 3) to (6, 4).
  arc.SetArc(FPOINT(6, 4), FPOINT(5, 4), 1.5707963, VT_ARC);
  list.AddVec(arc);
  VEC bezier;
  bezier.SetBezier(FPOINT(6, 5), FPOINT(5, 6), FPOINT(4, 6));
  // Added to the flags that SetBezier set, so the element keeps its type.
  bezier.flags |= VT_END;
  list.AddVec(bezier);
}

TEST_F(CornerFileTest, TheWriterStoresTheElementsFromTheOriginAndMarksTheLastAsTheCorner) {
  VECLIST piece("VEC");
  Piece(piece);
  ASSERT_EQ(WriteCornerFile(path_.c_str(), &piece, kBorderCornerKind), 1);
  const auto bytes = Bytes(path_);
  ASSERT_EQ(bytes.size(), 10u + 4 * kCornerElementSize);
  EXPECT_EQ(At<std::uint32_t>(bytes, 0), 1u);
  // The number itself and not kBorderCornerKind, so a changed constant would show as a changed
  // file format.
  EXPECT_EQ(At<std::uint16_t>(bytes, 4), 1664);
  EXPECT_EQ(At<std::int32_t>(bytes, 6), 4);

  // The list given is left as it was.
  EXPECT_FLOAT_EQ(piece.GetFirst()->end.x, 2.0f);
  EXPECT_FALSE(piece.GetLast()->flags & VT_SHARP_TURN);

  // The shift is taken from the left and bottom of the bounds. With these at (2, 3), the start is
  // stored as (0, 0), the line's end as (3, 0) and the arc's end as (4, 1).
  const FRECT bounds = piece.GetBounds();
  int i = 0;
  for (VEC* v = piece.GetFirst(); v; v = piece.GetNext(v), ++i) {
    const std::size_t r = 10 + i * kCornerElementSize;
    // A record has 16 bits for the flags, so higher bits are cut off. The piece has no corner of
    // its own, so the last element, i == 3, gets the marker.
    const DWORD expectedFlags = (v->flags | (i == 3 ? VT_SHARP_TURN : 0)) & 0xFFFF;
    EXPECT_EQ(At<std::uint16_t>(bytes, r), expectedFlags) << i;
    EXPECT_FLOAT_EQ(At<float>(bytes, r + 2), v->end.x - bounds.left) << i;
    EXPECT_FLOAT_EQ(At<float>(bytes, r + 6), v->end.y - bounds.bottom) << i;
  }
  // The arc keeps its sweep, moved centre and all.
  EXPECT_FLOAT_EQ(At<float>(bytes, 10 + 2 * kCornerElementSize + 10), 5.0f - bounds.left);
  EXPECT_DOUBLE_EQ(At<double>(bytes, 10 + 2 * kCornerElementSize + 18), 1.5707963);

  WORD kind = 0;
  // The caller owns the list that the reader returns.
  std::unique_ptr<VECLIST> read(ReadCornerFile(path_.c_str(), &kind));
  ASSERT_TRUE(read);
  EXPECT_EQ(kind, kBorderCornerKind);
  ASSERT_EQ(read->GetCount(), 4);
  // The reader's box is of the end points alone, which here start at the
  // same corner as the bounds.
  VEC* w = read->GetFirst();
  i = 0;
  for (VEC* v = piece.GetFirst(); v; v = piece.GetNext(v), w = read->GetNext(w), ++i) {
    EXPECT_NEAR(w->end.x, v->end.x - 2, 1e-5);
    EXPECT_NEAR(w->end.y, v->end.y - 3, 1e-5);
    if (i < 2) continue;  // the arc's centre and the Bezier's control point
    EXPECT_NEAR(w->aux.x, v->aux.x - 2, 1e-5);
    EXPECT_NEAR(w->aux.y, v->aux.y - 3, 1e-5);
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(CornerFileTest, TheFileEndsAtTheFirstCornerMarkerAndColourElementsAreCountedNotKept) {
  VECLIST list("VEC");
  VEC colour;
  colour.SetColor(0x0000FF);
  list.AddVec(colour);
  list.AddVec(VEC(VT_START, 0, 0));
  list.AddVec(VEC(VT_LINE | VT_SHARP_TURN, 1, 1));
  list.AddVec(VEC(VT_LINE | VT_END, 2, 0));
  // Of the four elements, the colour, the start and the marked line are stored; the line after the
  // marker is dropped.
  ASSERT_EQ(WriteCornerFile(path_.c_str(), &list, kBorderCornerKind), 1);
  const auto bytes = Bytes(path_);
  EXPECT_EQ(At<std::int32_t>(bytes, 6), 3);
  EXPECT_EQ(bytes.size(), 10u + 3 * kCornerElementSize);
  // The colour element still takes a record, with flags 0, so the count in the header matches the
  // records that follow.
  EXPECT_EQ(At<std::uint16_t>(bytes, 10), 0);

  // The kind is optional: null is accepted when the caller does not need it.
  std::unique_ptr<VECLIST> read(ReadCornerFile(path_.c_str(), nullptr));
  ASSERT_TRUE(read);
  // Three records less the colour element.
  ASSERT_EQ(read->GetCount(), 2);
  EXPECT_EQ(read->GetLast()->flags, VT_LINE | VT_SHARP_TURN);
}

TEST_F(CornerFileTest, TheExportEntryWritesABorderCornerUnlessTheFlagsSkipIt) {
  const FILTERSPEC& row = *GetFilterSpec(30);
  // Makes sure that index 30 is still the corner row before its entry is called.
  ASSERT_EQ(row.nameId, 7155u);
  ASSERT_TRUE(row.CanExport());
  EXPECT_FALSE(row.CanImport());  // corner files are not imported
  VECLIST piece("VEC");
  Piece(piece);
  EXPECT_EQ(
      row.exportEntry(nullptr, &piece, 0, 0, 0, 0, path_.c_str(), "", kCornerExportSkipFlag, 0), 0);
  // A skipped export returns 0 without creating the file, so the file checked below comes from the
  // second call alone.
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_EQ(row.exportEntry(nullptr, &piece, 0, 0, 0, 0, path_.c_str(), "", row.flags, 0), 1);
  EXPECT_EQ(At<std::uint16_t>(Bytes(path_), 4), 1664);
}

TEST_F(CornerFileTest, TheWriterRefusesWhatNoBorderCanUseAndAFileItCannotCreate) {
  VECLIST one("VEC");
  // A single element has no second node to make a corner; the list is refused before any file is
  // created.
  one.AddVec(VEC(VT_START, 0, 0));
  EXPECT_EQ(WriteCornerFile(path_.c_str(), &one, kBorderCornerKind), 0);
  EXPECT_FALSE(fs::exists(path_));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Objects to Export"), std::string::npos);

  MessageBoxScript::Clear();
  VECLIST piece("VEC");
  Piece(piece);
  // The folder "missing" is never made, so creating the file fails although the piece itself is
  // good.
  const fs::path nowhere = folder_ / "missing" / "CNR1.CNR";
  EXPECT_EQ(WriteCornerFile(nowhere.c_str(), &piece, kBorderCornerKind), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Cannot create file: " + nowhere.string() +
                ".\n\nIt may be marked as read-only or the path may be invalid.");
}

TEST_F(CornerFileTest, TheReaderRefusesBadFilesAndDeletesOnesWithoutACorner) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* message;  // the start of the message shown
    // Whether the reader removes the file as well as refusing it.
    bool deleted;
  };
  // A count below two nodes, here 1 and -5, gets the file deleted; a wrong version or a file that
  // ends too early leaves it in place.
  const std::vector<Case> cases = {
      {"version 2", CornerBytes(2, 3, 3), "File ", false},
      {"one node", CornerBytes(1, 1, 1), "Invalid corner file (1 nodes): ", true},
      {"negative count", CornerBytes(1, -5, 0), "Invalid corner file (-5 nodes): ", true},
      {"count past the end", CornerBytes(1, 1000000, 2), "File ", false},
      {"cut in a record",
       [] {
         auto b = CornerBytes(1, 3, 3);
         // The header still promises three records, but the third is 5 bytes short.
         b.resize(b.size() - 5);
         return b;
       }(),
       "File ", false},
      {"cut in the header", {1, 0, 0, 0, 0x80}, "File ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageBoxScript::Clear();
    // Written anew each round, as the reader may have deleted the file in the round before.
    WriteBytes(path_, c.bytes);
    EXPECT_EQ(ReadCornerFile(path_.c_str(), nullptr), nullptr);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    // A search backwards from position 0 can match only at the start, so this tests the beginning
    // of the message.
    EXPECT_EQ(MessageBoxScript::Shown()[0].text.rfind(c.message, 0), 0u)
        << MessageBoxScript::Shown()[0].text;
    EXPECT_EQ(fs::exists(path_), !c.deleted);
  }
  MessageBoxScript::Clear();
  // The last case leaves its file in place; it has to go for the open itself to fail.
  fs::remove(path_);
  EXPECT_EQ(ReadCornerFile(path_.c_str(), nullptr), nullptr);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text.rfind("Cannot open file: ", 0), 0u);

  // Two good records read back from the origin of their end points.
  WriteBytes(path_, CornerBytes(1, 2, 2));
  // Two nodes are enough, and the corner marker is not required for reading. The end points (0, 0)
  // and (1, 2) already start at the origin, so the last y stays 2.
  std::unique_ptr<VECLIST> read(ReadCornerFile(path_.c_str(), nullptr));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetCount(), 2);
  EXPECT_FLOAT_EQ(read->GetLast()->end.y, 2.0f);
}

}  // namespace
