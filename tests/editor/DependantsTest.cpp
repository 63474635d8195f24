/*
 * Checks how the editor finds, orders and removes graphics that hang on another graphic. Two kinds
 * of tie are set up by hand: ids, where a dependant stores its source's LinkID in SourceID or
 * RegMarkSourceID, and the direct pointers in the source's DependantLinks. Each test builds a
 * small layout with Square, calls one layout-wide operation on the editor, and then reads the
 * result from the graphic count, a lookup by name or the list order. A source needs its LinkID
 * assigned before a dependant copies it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

using NameList = std::vector<std::string>;

class DependantsTest : public BareLayoutEditorTest {};

TEST_F(DependantsTest, FindDependantWithAndWithoutKeepScanning) {
  CGraphic* source = Square("source");
  source->AssignNewLinkId();
  std::vector<CGraphic*> outlines;
  for (int i = 0; i < 3; ++i) {
    CGraphic* g = Square("Dynamic Outline");
    g->SourceID = source->LinkID;
    outlines.push_back(g);
  }
  CGraphic* shadow = Square("Dynamic Shadow");
  shadow->SourceID = source->LinkID;
  // Same name, another source: never a match.
  Square("Dynamic Outline");

  // The rows run in order on one shared layout of six graphics: the source, three outlines, the
  // shadow and the unrelated outline. The row that removes graphics has to stay last, because it
  // drops two of the three outlines (6 - 2 = 4) and the earlier rows expect all six.
  struct Case {
    const char* what;
    const char* name;
    const char* second;
    bool keepScanning;
    const CGraphic* excluded;
    CGraphic* expected;
    int graphicsAfter;
  } cases[] = {
      {"the first, all kept", "Dynamic Outline", nullptr, false, nullptr, outlines[0], 6},
      {"the second name", "Bevel", "Dynamic Shadow", false, nullptr, shadow, 6},
      {"the excluded one is skipped", "Dynamic Outline", nullptr, false, outlines[0], outlines[1],
       6},
      {"no match", "Bevel", nullptr, true, nullptr, nullptr, 6},
      {"keep scanning unlinks the duplicates", "Dynamic Outline", nullptr, true, nullptr,
       outlines[0], 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(editor.FindDependant(source->LinkID, c.name, c.second, c.keepScanning, c.excluded),
              c.expected);
    EXPECT_EQ(editor.GetGraphicCount(), c.graphicsAfter);
  }
  // The only match excluded: nothing.
  EXPECT_EQ(editor.FindDependant(source->LinkID, "Dynamic Outline", nullptr, true, outlines[0]),
            nullptr);
  // An unset id matches nothing, even though the last outline added was never given a SourceID.
  EXPECT_EQ(editor.FindDependant(LINKID(), "Dynamic Outline", nullptr, true, nullptr), nullptr);
}

TEST_F(DependantsTest, ReorderEffectDependantsPutsOutlinesBeforeAndBevelsAfterTheirSource) {
  CGraphic* bevelS = Square("bevel s");
  CGraphic* o1 = Square("o1");
  Square("other");
  CGraphic* source = Square("source");
  CGraphic* bevelH = Square("bevel h");
  CGraphic* o3 = Square("o3");
  CGraphic* o2 = Square("o2");
  // Only the outline option is set here, yet the bevels are expected to move as well: one active
  // effect is enough for all the links to be ordered.
  source->Blender->DynOutline.Options = 1;
  source->DependantLinks.pDO1 = o1;
  source->DependantLinks.pDO2 = o2;
  source->DependantLinks.pDO3 = o3;
  source->DependantLinks.pDBH = bevelH;
  source->DependantLinks.pDBS = bevelS;

  editor.ReorderEffectDependants();
  EXPECT_EQ(Names(), (NameList{"other", "o3", "o2", "o1", "source", "bevel s", "bevel h"}));
  // Already in place: nothing moves.
  editor.ReorderEffectDependants();
  EXPECT_EQ(Names(), (NameList{"other", "o3", "o2", "o1", "source", "bevel s", "bevel h"}));
  // Without a dynamic effect switched on the links are left alone.
  source->Blender->DynOutline.Options = 0;
  // Moving o1 out of place first makes the check meaningful: a reorder would bring it back next to
  // the source, so finding it still at the head shows that nothing ran.
  editor.GetGraphicList()->MoveToHead(o1);
  editor.ReorderEffectDependants();
  EXPECT_EQ(Names(), (NameList{"o1", "other", "o3", "o2", "source", "bevel s", "bevel h"}));
}

TEST_F(DependantsTest, DeleteRegMarksDeletesOnlyTheMarksOfTheSource) {
  CGraphic* source = Square("source");
  source->AssignNewLinkId();
  CGraphic* other = Square("other source");
  other->AssignNewLinkId();
  const DWORD corners[] = {PF4_CPREGMARK1, PF4_CPREGMARK2, PF4_CPREGMARK3, PF4_CPREGMARK4};
  for (DWORD corner : corners) {
    CGraphic* mark = Square("source mark");
    mark->Flags4 |= corner;
    mark->RegMarkSourceID = source->LinkID;
    CGraphic* foreign = Square("other mark");
    foreign->Flags4 |= corner;
    foreign->RegMarkSourceID = other->LinkID;
  }
  // The id without the mark bits is no mark.
  Square("plain")->RegMarkSourceID = source->LinkID;

  // An id that no mark carries deletes nothing. The count is 2 sources + 4 corners x 2 marks + 1
  // plain = 11, and removing the source's four marks leaves 7.
  EXPECT_EQ(editor.DeleteRegMarks(LINKID::New(), false), 0);
  EXPECT_EQ(editor.GetGraphicCount(), 11);
  EXPECT_EQ(editor.DeleteRegMarks(source->LinkID, false), 4);
  EXPECT_EQ(editor.GetGraphicCount(), 7);
  EXPECT_EQ(Find("source mark"), nullptr);
  EXPECT_NE(Find("other mark"), nullptr);
  EXPECT_NE(Find("plain"), nullptr);
}

TEST_F(DependantsTest, OnlyAGeneratedGraphicWhoseSourceWentIsUnlinked) {
  CGraphic* source = Square("source");
  source->AssignNewLinkId();
  CGraphic* outline = Square("outline");
  outline->SourceID = source->LinkID;
  // A generated graphic whose source went is unlinked when its dependants
  // are regenerated; one of a present source stays, and so does a plain
  // graphic whose source is missing.
  CGraphic* orphan = Square("orphan");
  // Both this graphic and "plain" name a source that is not in the layout; the flag set next is
  // the only difference that decides which one goes.
  orphan->SourceID = LINKID::New();
  orphan->Flags2 |= PF2_GENDFROMNEON;
  CGraphic* plain = Square("plain");
  plain->SourceID = LINKID::New();
  EXPECT_EQ(editor.UpdateContours(nullptr, 0, true), 1);
  EXPECT_EQ(Find("orphan"), nullptr);
  EXPECT_EQ(Find("outline"), outline);
  EXPECT_EQ(Find("plain"), plain);
}

TEST_F(DependantsTest, UpdateContoursWithoutSourcesTouchesNothing) {
  Square("a");
  Square("b");
  // The result is 1 even when there is no dependant to update.
  EXPECT_EQ(editor.UpdateContours(nullptr, 0, true), 1);
  EXPECT_EQ(Names(), (NameList{"a", "b"}));
}

}  // namespace
