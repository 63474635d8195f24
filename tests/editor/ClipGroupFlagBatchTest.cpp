// The clip-group flag held back while all groups are recomputed.
#include "editor/page/ClipGroupFlagBatch.h"

#include <gtest/gtest.h>

#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"

namespace {

TEST(ClipGroupFlagBatch, TheFlagIsComputedOnceWhenTheLastBatchCloses) {
  CPartEditor editor, other;
  editor.CreateLists();
  other.CreateLists();
  CPartEditor::SetCurrent(&editor);
  CGroup* group = editor.AddNewGroup(false);
  CGraphic* clip = editor.EmplaceGraphic<CGraphic>();
  clip->InitBase("clip", EO_PART, nullptr);
  clip->Type2 |= EO2_CLIPPATH;
  CBaseGraphic::SetOwnerLink(clip, group);
  {
    CClipGroupFlagBatch outer(&editor);
    {
      CClipGroupFlagBatch inner(&editor);
      CClipGroupFlagBatch elsewhere(&other);
      editor.UpdateClipGroupFlag();
      EXPECT_FALSE(editor.HasClipGroups());
      other.SetHasClipGroups(true);
    }
    // The inner batch closing leaves the flag held; the other editor's
    // batch had nothing due and leaves its flag as it was.
    EXPECT_FALSE(editor.HasClipGroups());
    EXPECT_TRUE(other.HasClipGroups());
  }
  EXPECT_TRUE(editor.HasClipGroups());

  // Without a batch the flag follows at once; a batch with nothing due
  // computes nothing.
  CBaseGraphic::SetOwnerLink(clip, nullptr);
  editor.UpdateClipGroupFlag();
  EXPECT_FALSE(editor.HasClipGroups());
  editor.SetHasClipGroups(true);
  { CClipGroupFlagBatch idle(&editor); }
  EXPECT_TRUE(editor.HasClipGroups());
  editor.Close();
  other.Close();
  CPartEditor::SetCurrent(nullptr);
}

}  // namespace
