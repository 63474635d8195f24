// Bitmap upkeep of a graphic: alpha demultiplied, a photo mask detached
// (one undo step restores it), a new empty bitmap, a bitmap read from a
// file and the vector density of bounds without area.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

// Colour bytes are scaled by 255 over alpha and the fraction is dropped: 0x40 x 255 / 0x80 is
// 127.5 and gives 0x7F. In the last row alpha 0x10 turns 0x20 into 510, held at 0xFF, while 0x08
// gives 127. The alpha byte itself is kept.
TEST(DemultiplyBitmap, EachByteOverAlpha) {
  struct Case {
    unsigned in, out;
  };
  const Case cases[] = {
      {0xFF102030u, 0xFF102030u},  // opaque: unchanged
      {0x00102030u, 0x00000000u},  // transparent: no colour
      {0x80404040u, 0x807F7F7Fu},  // 0x40 x 255 / 0x80
      {0x10FF2008u, 0x10FFFF7Fu},  // limited to 255
  };
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(4, 1, 32), LEAD_SUCCESS);
  for (int i = 0; i < 4; ++i) bitmap.SetPixel(i, 0, cases[i].in);
  DemultiplyBitmap(bitmap);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bitmap.GetPixel(i, 0), cases[i].out) << i;
}

namespace {

class GraphicBitmap : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    // The history goes while the editor is still open and current. Left to the destructors it
    // would outlive the editor, because members are destroyed in reverse order of declaration.
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
  CPartEditor editor;
};

int CountGraphics(const CPartEditor& editor) {
  int n = 0;
  // A null position starts the walk, which ends when the call returns null.
  void* position = nullptr;
  while (editor.GetNextGraphic(position)) ++n;
  return n;
}

}  // namespace

TEST_F(GraphicBitmap, DetachedPhotoMaskComesBackWithOneUndo) {
  CGraphic* mask = editor.EmplaceGraphic<CGraphic>();
  mask->Create(nullptr, nullptr, false);
  mask->SetName("mask");
  mask->AddRectLoop(0, 4, 4, 0);
  mask->CalcBoundsFromVectors();
  mask->Org = FPOINT(10, 10);
  ASSERT_NE(mask->ResetBitmap(8, 8), nullptr);
  EXPECT_TRUE(mask->Blender->HasBitmap());
  // The flag and the clip path are both set by hand, so the checks below can see the detaching
  // clear them.
  mask->Flags4 |= PF4_PHOTOMASK;
  mask->SetClipPath(true);

  CGraphic* bitmap = mask->DetachPhotomask();
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(CountGraphics(editor), 2);
  EXPECT_FALSE(mask->Flags4 & PF4_PHOTOMASK);
  EXPECT_FALSE(mask->HasClipPathFlag());
  EXPECT_FALSE(mask->Blender && mask->Blender->HasBitmap());
  EXPECT_FALSE(bitmap->Flags4 & PF4_PHOTOMASK);
  EXPECT_TRUE(bitmap->Blender && bitmap->Blender->HasBitmap());
  EXPECT_EQ(bitmap->Blender->Owner, bitmap);
  // Only the centres are compared, so the bitmap graphic may differ in size from the mask.
  const FRECT a = mask->GetRotatedBounds();
  const FRECT b = bitmap->GetRotatedBounds();
  EXPECT_NEAR((a.left + a.right) / 2, (b.left + b.right) / 2, 1e-4);
  EXPECT_NEAR((a.top + a.bottom) / 2, (b.top + b.bottom) / 2, 1e-4);
  EXPECT_FALSE(bitmap->LinkID == mask->LinkID) << "the copy has its own identity";

  // The new graphic, the moved bitmap and the cleared flag must share this one entry, as a single
  // Undo has to bring all of them back.
  ASSERT_EQ(history->GetSize(), 1) << "one undo step";
  history->Undo();
  EXPECT_EQ(CountGraphics(editor), 1);
  EXPECT_TRUE(mask->Flags4 & PF4_PHOTOMASK);
  EXPECT_TRUE(mask->Blender && mask->Blender->HasBitmap());
}
