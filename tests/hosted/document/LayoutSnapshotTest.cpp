// Layout snapshots: each placement found with its offset and kind, the
// marker's NUL and the exact JPEG start, trailing offsets that cannot be
// right; previews from binary layouts and side files; the pictures the
// editor writes with the Notes layer hidden or shown; a saved leading-JPEG
// layout that opens as a JPEG and as a layout.
#include "document/LayoutSnapshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/LeadBitmap.h"
#include "document/binary/LayoutFile7.h"
#include "document/LayoutIO.h"
#include "exchange/PackedDib.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ScopedGlobal.h"

namespace {

// An editor whose picture is a fixed 6 x 4 image: red, with a blue column
// when the Notes layer shows.
class CPictureEditor : public CMemoryLayoutEditor {
 public:
  // Notes starts out visible, so a picture without it proves that the snapshot code hid the layer,
  // not that it was off from the start.
  CPictureEditor() {
    layers.Reset();
    notes = layers.Add(new CLayer("Notes", false));
    notes->SetFlag(LF_VIEW, true);
  }
  CLayerList& GetLayerList() override { return layers; }
  // Notes the layer's visibility at the moment of painting. A test can then compare it with the
  // visibility after the call, which may differ because the snapshot code switches the layer
  // around the painting. The picture stays 6 x 4 whatever maxSize says.
  bool PaintSnapshotPixels(int maxSize, ImageBitmap& pixels) override {
    askedSize = maxSize;
    notesShown = notes->IsVisible();
    if (!pixels.Allocate(6, 4, 32)) return false;
    // Just the column x = 5 depends on the layer, so one pixel of a written file is enough to tell
    // whether Notes was drawn.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x)
        pixels.SetPixel(x, y, x == 5 && notesShown ? 0xFF0000FFu : 0xFFFF0000u);
    return true;
  }

  CLayerList layers;
  CLayer* notes = nullptr;
  int askedSize = 0;
  bool notesShown = false;
};

// Lowest byte first, as the snapshot trailer stores its numbers: 904 is 0x388 and becomes 88 03 00
// 00.
std::string Le32(std::uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
  return out;
}

// A layout file of a version-7 layout with one square.
std::string SavedLayout(CPictureEditor& editor, const std::string& name) {
  // The square stays in the caller's editor as well, because the file is written from the editor's
  // own graphics. InitNew has to come before the first Append, and Close ends the file.
  editor.AddSquare("Square", editor.layers.GetAt(0)->Id, 1, 1);
  const std::string path = TempPath(name);
  CLayoutFile7 file;
  file.Open(path, DBFILE::create, &editor);
  file.InitNew();
  for (CGraphic* g : editor.Graphics()) EXPECT_EQ(file.Append(g), 1);
  EXPECT_EQ(file.Close(), 1);
  return path;
}

class LayoutSnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared both before and after a test, so that neither queued answers nor recorded boxes pass
    // from one test to the next.
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

TEST_F(LayoutSnapshotTest, EachPlacementIsFoundWithItsOffsetAndKind) {
  // The round length makes the offsets easy to check: a picture behind the record starts at 200,
  // or at 204 when four JPEG bytes come first.
  const std::string record(200, 'r');
  // The explicit size keeps the NUL that ends the marker. Built from the pointer alone, the string
  // would stop before it and equal the case that must not be found.
  const std::string marker(kSnapshotMarker, kSnapshotMarkerSize);
  const std::string bmp = "BM" + std::string(120, 'b');
  // A trailing picture is reported through found and offset alone, and kind keeps its -1. For a
  // leading JPEG, size comes from the last four bytes: 904 is expected although that file has 4 +
  // 200 + 4 = 208 bytes.
  struct Case {
    const char* name;
    std::string bytes;
    int found;
    int kind;  // -1: left as it was
    LONG offset;
    DWORD size;
  } cases[] = {
      {"leading JPEG", "\xFF\xD8\xFF\xE0" + record + Le32(904), 1, kSnapshotLeadingJpeg, 0, 904},
      {"leading BMP", bmp + record, 1, kSnapshotLeadingBmp, 0, 0},
      {"trailing BMP", record + bmp + Le32(200) + marker, 1, -1, 200, 0},
      {"marker without its NUL", record + bmp + Le32(200) + marker.substr(0, 28), 0, -1, 0, 0},
      {"another JPEG start, trailing BMP", "\xFF\xD8\xFF\xE1" + record + bmp + Le32(204) + marker,
       1, -1, 204, 0},
      {"another JPEG start, nothing else", "\xFF\xD8\xFF\xE1" + record, 0, -1, 0, 0},
      {"offset beyond the file", record + bmp + Le32(90000) + marker, 0, -1, 0, 0},
      {"offset inside the record header", record + bmp + Le32(10) + marker, 0, -1, 0, 0},
      {"empty", "", 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteTemp("snapshot.lyt", c.bytes);
    LONG offset = 0;
    // The starting value -1 shows whether the detector wrote a kind at all, since the trailing
    // cases expect it untouched.
    int kind = -1;
    DWORD size = 0;
    EXPECT_EQ(DetectLayoutSnapshot(offset, path, kind, size), c.found);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(size, c.size);
  }
  LONG offset = 0;
  int kind = 0;
  DWORD size = 0;
  EXPECT_EQ(DetectLayoutSnapshot(offset, TempPath("missing.lyt"), kind, size), 0);
  EXPECT_EQ(GetSnapshotSideFilePath("/signs/Front.lyt"), "/signs/Front.LSS");
  EXPECT_EQ(GetFileSizeByName(WriteTemp("five.bin", "12345")), 5);
  // A missing file counts as 0 bytes, which lets a later test use 0 as the sign that nothing was
  // written.
  EXPECT_EQ(GetFileSizeByName(TempPath("missing.bin")), 0);
}

TEST_F(LayoutSnapshotTest, ATrailingSnapshotIsAnEightBitPictureWithoutNotes) {
  CPictureEditor editor;
  const std::string path = SavedLayout(editor, "trailing.lyt");
  // The length before the picture is added is also the offset at which the picture must start,
  // checked twice below.
  const std::int64_t before = GetFileSizeByName(path);
  ASSERT_TRUE(editor.AppendTrailingSnapshot(path, 400));
  EXPECT_EQ(editor.askedSize, 400);
  // Hidden during the painting and visible again afterwards: the call restores the layer it
  // switched off.
  EXPECT_FALSE(editor.notesShown);
  EXPECT_TRUE(editor.notes->IsVisible());

  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes.substr(before, 2), "BM");
  EXPECT_EQ(bytes.substr(bytes.size() - kSnapshotMarkerSize),
            std::string(kSnapshotMarker, kSnapshotMarkerSize));
  LONG offset = 0;
  int kind = 0;
  DWORD size = 0;
  ASSERT_EQ(DetectLayoutSnapshot(offset, path, kind, size), 1);
  EXPECT_EQ(offset, before);

  // The preview is the packed DIB: 8 bits, 6 x 4, rows of 8 bytes.
  HGLOBAL dib = ReadLayoutPreview(path, true);
  ASSERT_NE(dib, nullptr);
  const auto* info = static_cast<const std::uint8_t*>(GlobalLock(dib));
  // The handle starts with a BITMAPINFOHEADER, without the 14-byte file header. Byte 4 is the low
  // byte of the width, 8 of the height and 14 of the bits per pixel.
  EXPECT_EQ(info[4], 6);
  EXPECT_EQ(info[8], 4);
  EXPECT_EQ(info[14], 8);
  // Header, 256 palette entries of 4 bytes, then four rows of 6 pixels padded to 8 bytes: 40 +
  // 1024 + 32 = 1096.
  EXPECT_EQ(GlobalSize(dib), 40u + 256 * 4 + 8 * 4);
  GlobalUnlock(dib);
  // The preview belongs to the caller, who has to free it.
  GlobalFree(dib);
  EXPECT_EQ(ReadLayoutPreview(path, false), nullptr);

  // The layout still loads: the picture lies behind its parts.
  CPictureEditor read;
  CLayoutFile7 file;
  file.Open(path, DBFILE::readExisting, &read);
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  EXPECT_EQ(file.Load(&read, path), 1);
  file.CloseNoWrite();
  EXPECT_EQ(read.Names(), std::vector<std::string>{"Square"});
}

TEST_F(LayoutSnapshotTest, SideFilesServeBinaryLayoutsButNotXmlOnes) {
  CPictureEditor editor;
  // A hundred x bytes hold neither a leading picture nor a marker, so the preview read below can
  // come from nowhere but the side file.
  const std::string layout = WriteTemp("side.lyt", std::string(100, 'x'));
  ASSERT_EQ(editor.WriteSnapshotSideFile(layout, 400, 24, "LSS"), 1);
  EXPECT_EQ(ReadBytes(TempPath("side.LSS")).substr(0, 2), "BM");
  HGLOBAL dib = ReadLayoutPreview(layout, true);
  ASSERT_NE(dib, nullptr);
  // The 24 bits asked for above show that the side file's own depth reaches the preview.
  EXPECT_EQ(static_cast<const std::uint8_t*>(GlobalLock(dib))[14], 24);
  GlobalUnlock(dib);
  GlobalFree(dib);

  // An XML layout without a thumbnail has no preview, side file or not.
  const std::string xml = WriteTemp("side.lm", "<layout/>");
  // side.lm shares its base name with side.LSS, which still lies beside it, yet the picture is not
  // used.
  EXPECT_EQ(ReadLayoutPreview(xml, true), nullptr);
  EXPECT_EQ(ReadLayoutPreview(layout, false), nullptr);
}

TEST_F(LayoutSnapshotTest, TheNotesLayerIsShownOrHiddenAsAsked) {
  // The two directions differ. Leaving Notes out puts a visible layer back as it was, while
  // including a hidden one turns it on and leaves it on, so the second row ends visible.
  struct Case {
    bool visibleBefore, include;
    bool shownInPicture, visibleAfter;
  } cases[] = {
      {true, false, false, true},
      {false, true, true, true},
      {true, true, true, true},
      {false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.visibleBefore) + std::to_string(c.include));
    CPictureEditor editor;
    editor.notes->SetFlag(LF_VIEW, c.visibleBefore);
    const std::string path = TempPath("notes.bmp");
    const std::int64_t size = editor.WriteSnapshot(path, 300, 24, false, c.include);
    // The sum is 134 bytes, with no palette at 24 bits, so the pixels start at byte 54.
    EXPECT_EQ(size, 14 + 40 + 4 * 20);  // 6 pixels of 3 bytes, rows of 20
    EXPECT_EQ(GetFileSizeByName(path), size);
    EXPECT_EQ(editor.notesShown, c.shownInPicture);
    EXPECT_EQ(editor.notes->IsVisible(), c.visibleAfter);
    // Bottom-up rows, blue, green, red: the last pixel of the first row.
    const std::string bytes = ReadBytes(path);
    // Pixel x = 5 starts 5 * 3 = 15 bytes into the row: its blue is byte 69 and its red byte 71.
    // Blue is full with Notes drawn, red without.
    EXPECT_EQ(static_cast<unsigned char>(bytes[14 + 40 + 15]), c.shownInPicture ? 0xFF : 0x00);
    EXPECT_EQ(static_cast<unsigned char>(bytes[14 + 40 + 17]), c.shownInPicture ? 0x00 : 0xFF);
  }
  // An editor that draws nothing writes nothing.
  CMemoryLayoutEditor blank;
  EXPECT_EQ(blank.WriteSnapshot(TempPath("none.bmp"), 300, 24, false, false), 0);
  EXPECT_EQ(GetFileSizeByName(TempPath("none.bmp")), 0);
}

TEST_F(LayoutSnapshotTest, AVersion4SaveWritesItsSideFileWithoutNotesAndKeepsTheirLayer) {
  ScopedGlobal legacy{Globals.AllowLYTSaveLM7, 1};
  ScopedGlobal backups{Globals.CreateBackupFiles, 0};
  for (const bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    CPictureEditor editor;
    editor.AddSquare("Square", editor.layers.GetAt(0)->Id, 1, 1);
    editor.notes->SetFlag(LF_VIEW, visible);
    const std::string path = TempPath("side4.lyt");
    // Both passes use the same names, so the side file of the first must go, or the second could
    // pass by reading it.
    std::remove(TempPath("side4.LSS").c_str());
    ASSERT_EQ(SaveLayout(editor, path.c_str(), 4, 1, 0, 0, 0, 0, ""), 1);
    EXPECT_FALSE(editor.notesShown) << "the picture leaves the notes out";
    EXPECT_EQ(editor.notes->IsVisible(), visible) << "the save leaves the layer as it was";
    const std::string side = ReadBytes(TempPath("side4.LSS"));
    // Makes sure the depth at byte 28 exists: 14 bytes of file header, then 14 into the info
    // header.
    ASSERT_GT(side.size(), 30u);
    EXPECT_EQ(side.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(side[14 + 14]), 8) << "8 bits per pixel";
  }
}

TEST_F(LayoutSnapshotTest, ASavedLeadingJpegLayoutOpensAsAJpegAndAsALayout) {
  ScopedGlobal legacy{Globals.AllowLYTSaveLM7, 1};
  ScopedGlobal header{Globals.BmpHeader, 1};
  ScopedGlobal jpeg{Globals.JPEGSnapshots, 1};
  ScopedGlobal backups{Globals.CreateBackupFiles, 0};
  CPictureEditor editor;
  editor.AddSquare("Square", editor.layers.GetAt(0)->Id, 1, 1);
  const std::string path = TempPath("front-jpeg.lyt");
  ASSERT_EQ(SaveLayout(editor, path.c_str(), 7, 1, 0, 0, 0, 1, ""), 1);
  const std::string bytes = ReadBytes(path);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 4), "\xFF\xD8\xFF\xE0");

  LONG offset = -1;
  int kind = 0;
  DWORD size = 0;
  ASSERT_EQ(DetectLayoutSnapshot(offset, path, kind, size), 1);
  EXPECT_EQ(kind, kSnapshotLeadingJpeg);
  // The picture has to end before the file does, since the layout follows it.
  ASSERT_LT(size, bytes.size());
  CLeadBitmap picture;
  // Decoding exactly the reported number of bytes shows that the length covers a whole JPEG and
  // not a piece of it.
  ASSERT_EQ(picture.LoadMemory(bytes.substr(0, size), nullptr), LEAD_SUCCESS);
  EXPECT_EQ(picture.GetWidth(), 6);
  EXPECT_EQ(picture.GetHeight(), 4);
  HGLOBAL dib = ReadLayoutPreview(path, true);
  ASSERT_NE(dib, nullptr);
  GlobalFree(dib);

  CPictureEditor read;
  // The same file now goes through the normal load, which must get past the picture without
  // showing a box.
  ASSERT_EQ(LoadLayout(read, path.c_str(), 0, 0), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(read.Names(), std::vector<std::string>{"Square"});
}

}  // namespace
