// The maintenance routines of the developers' commands over a bare layout:
// the check of groups for broken membership, the outline timing test, the
// plain autosave's file and the filter of tiny elements.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "debug/FastAutosave.h"
#include "debug/GroupRepairs.h"
#include "debug/OutlineTest.h"
#include "debug/TinyVecFilter.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/groups/Group.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// Runs maintenance commands on small layouts and checks what they change, what they report and how
// they affect the undo history. The orphan check and the outline test alter the layout and must do
// so in one undo step, or in none when there is nothing to do. The autosave is checked by walking
// its file byte by byte, and the element filter by the list it returns. Messages to the user are
// read from the recorded boxes.
class MaintenanceRoutinesTest : public BareLayoutEditorWithHistoryTest {
 protected:
  CGroup* GroupOf(std::vector<CBaseGraphic*> members) {
    CGroup* group = editor.AddNewGroup(false);
    for (CBaseGraphic* member : members) CBaseGraphic::SetOwner(member, group, false, false);
    group->Rebuild(true);
    return group;
  }
  // A null position starts the walk, and each call moves it on until no group is left.
  int Groups() {
    int n = 0;
    void* position = nullptr;
    while (editor.GetNextGroup(position)) ++n;
    return n;
  }
  // Numbers in the file are little-endian, so the loop starts at the highest byte: 02 00 00 00
  // gives 2.
  static std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  }
};

TEST_F(MaintenanceRoutinesTest, EmptyGroupsGoAsOneUndoStepAndOrphansAreFound) {
  CGroup* kept = GroupOf({Square("a"), Square("b", 2)});
  CGroup* empty = editor.AddNewGroup(false);
  CGroup* gone = GroupOf({Square("c", 4)});
  CGraphic* orphan = Find("c");
  // The orphan's group leaves the layout under it.
  editor.MarkGroupDeleted(gone);
  EXPECT_TRUE(IsGroupInEditor(editor, kept));
  EXPECT_FALSE(IsGroupInEditor(editor, gone));
  // Deleting the group leaves the member's owner pointer as it was. A pointer to a group that the
  // editor no longer lists is what makes an orphan.
  EXPECT_EQ(orphan->OwnerGroup, gone);
  // Something is selected beforehand so that the check can be seen to clear the selection.
  editor.SelectGraphic(kept);
  const int steps = history.GetSize();

  // The answer counts orphans, here the square "c". The empty group removed in the same run is
  // reported by the message box instead.
  EXPECT_EQ(DetectGroupedOrphans(editor), 1);
  EXPECT_EQ(editor.GetCurrentObject(), nullptr);
  EXPECT_TRUE(IsGroupInEditor(editor, kept));
  EXPECT_FALSE(IsGroupInEditor(editor, empty));
  EXPECT_EQ(kept->GetMemberCount(), 2);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Found zero-size bogus group"});
  EXPECT_EQ(history.GetSize(), steps + 1);
  history.Undo();
  EXPECT_TRUE(IsGroupInEditor(editor, empty));

  // Nothing to remove: no undo step.
  MessageBoxScript::Clear();
  // Deleting the restored empty group by hand leaves only the healthy one. The answer 0 shows that
  // the square "c" is not counted a second time.
  editor.MarkGroupDeleted(empty);
  const int before = history.GetSize();
  EXPECT_EQ(DetectGroupedOrphans(editor), 0);
  EXPECT_EQ(history.GetSize(), before);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Groups(), 1);
}

TEST_F(MaintenanceRoutinesTest, OutlineTestLaysFourEqualCopiesBesideThePartAsOneStep) {
  for (bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "threaded" : "one after another");
    CGraphic* part = Square(threaded ? "threaded" : "serial", 0, 0, 2);
    editor.SelectGraphic(part);
    const int parts = editor.GetGraphicCount();
    // Emptied so that the size of 1 below means exactly one step for all four copies.
    history.Clear();
    TraceCapture trace;
    EXPECT_EQ(RunOutlineTest(editor, 0x10000, threaded), 4);
    EXPECT_EQ(editor.GetGraphicCount(), parts + 4);
    EXPECT_EQ(history.GetSize(), 1);
    const std::string lines = TraceCapture::Connection();
    // The first copy is compared with each of the others, and the 1 at the end of a line reports
    // them equal, with threads and without.
    for (const char* same : {"Compare Same : 1-2 1", "Compare Same : 1-3 1", "Compare Same : 1-4 1"})
      EXPECT_NE(lines.find(same), std::string::npos) << same;
    EXPECT_NE(lines.find(threaded ? "[@MTOffset] MT 1 " : "[@MTOffset] MT 0 "), std::string::npos);
    // The copies lie 1.1, 2.2, 3.3 and 4.4 widths to the right, each grown
    // by its outline of 2 % of the height (0.04) on every side.
    std::vector<float> xs;
    void* position = nullptr;
    bool seen = false;
    // The copies carry the part's name and follow it in the list, so graphics are collected only
    // once the part itself has gone by.
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      if (g == part) seen = true;
      else if (seen && std::string(g->Name) == part->Name) xs.push_back(g->Org.x - part->Org.x);
    }
    ASSERT_EQ(xs.size(), 4u);
    // The part is 2 wide, so the copies are 2.2 apart, and the outline moves each left edge back
    // by 0.04: the first lies at 2.16 and the fourth at 8.76.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(xs[i], 2.2f * (i + 1) - 0.04f, 1e-4) << i;
    // One undo must take away all four copies, which also gives the second round the same clean
    // start.
    history.Undo();
    EXPECT_EQ(editor.GetGraphicCount(), parts);
  }
  // Without a current object nothing happens.
  editor.NoSelection();
  const int steps = history.GetSize();
  EXPECT_EQ(RunOutlineTest(editor, 0x10000, true), 0);
  EXPECT_EQ(history.GetSize(), steps);
}

TEST_F(MaintenanceRoutinesTest, FastAutosaveWritesEachGraphicWithItsElementsAndPixels) {
  CGraphic* plain = Square("plain");
  CGraphic* picture = Square("picture", 2);
  CLeadBitmap* bitmap = CBitmapPool::Get().NewSurfaceBitmap(3, 2);
  ASSERT_TRUE(bitmap && bitmap->GetSurface());
  picture->SetBlendType(false, BLEND_KIND_BITMAP);
  picture->Blender->FreeBitmap();
  picture->Blender->SetBitmap(bitmap);
  const std::size_t pixelBytes = bitmap->GetSurface()->GetBufferSize();
  const std::string path = GetDataFilePath("autosave.dat");
  // Removed first, so that the file read below can only come from this run.
  std::filesystem::remove(path);

  EXPECT_EQ(TimeFastAutosave(editor), path);
  const std::string bytes = ReadFileToString(path.c_str());
  // The size of one graphic's fixed record, needed to step over records whose content is not
  // checked here.
  const std::size_t record = static_cast<std::size_t>(editor.GetGraphicList()->GetDataSize());
  ASSERT_GE(bytes.size(), 4u);
  // The file opens with the number of graphics.
  EXPECT_EQ(U32(bytes, 0), 2u);
  std::size_t at = 4;
  // The plain square: its record, its five elements, no bitmap.
  at += record;
  ASSERT_EQ(U32(bytes, at), static_cast<std::uint32_t>(plain->Vecs->GetCount()));
  // A four-byte element count, then 28 bytes per element: the square's five elements take 4 + 140
  // = 144 bytes.
  at += 4 + 28 * plain->Vecs->GetCount();
  EXPECT_EQ(U32(bytes, at), 0u);
  // Steps over the plain square's bitmap mark, which is 0 with nothing after it, and over the
  // record of the picture.
  at += 4 + record;
  ASSERT_EQ(U32(bytes, at), static_cast<std::uint32_t>(picture->Vecs->GetCount()));
  at += 4 + 28 * picture->Vecs->GetCount();
  EXPECT_EQ(U32(bytes, at), 1u);
  EXPECT_EQ(U32(bytes, at + 4), 3u);
  EXPECT_EQ(U32(bytes, at + 8), 2u);
  // The mark, width and height take 12 bytes and the pixels follow. Equality shows that nothing is
  // written after them.
  EXPECT_EQ(bytes.size(), at + 12 + pixelBytes);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().rfind("Fast Autosave time: ", 0), 0u);
  std::filesystem::remove(path);
}

TEST_F(MaintenanceRoutinesTest, TinyElementFilterStandsInTheNextElementForShortStraightOnes) {
  CGraphic* g = Square("path");
  g->ClearVectors();
  g->Vecs->AddVec(VEC(VT_START, 0, 0));
  g->Vecs->AddVec(VEC(VT_LINE, 1, 0));
  g->Vecs->AddVec(VEC(VT_LINE, 1.00005f, 0));  // tiny and straight on
  g->Vecs->AddVec(VEC(VT_LINE, 2, 0));
  g->Vecs->AddVec(VEC(VT_LINE, 2.00005f, 0));  // tiny, but the next turns
  g->Vecs->AddVec(VEC(VT_LINE, 2.00005f, 1));
  g->Vecs->AddVec(VEC(VT_LINE, 0, 1));
  g->Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 0));
  const int before = g->Vecs->GetCount();
  // The limit is 0.0001 and both tiny elements are 0.00005 long. Of the eight elements the result
  // holds two: the start, and the line to (2, 0) that follows the first tiny one. Elements of
  // normal length are not copied, and the second tiny one adds nothing because the path turns
  // after it.
  const std::vector<VEC> kept = FastTinyVecFilter(*g, 0.0001);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].flags, VT_START);
  // The stand-in is the element after the tiny one.
  EXPECT_EQ(kept[1].end.x, 2.0f);
  EXPECT_EQ(kept[1].end.y, 0.0f);
  // The filter returns a new list and leaves the graphic's own elements alone.
  EXPECT_EQ(g->Vecs->GetCount(), before);
}

}  // namespace
