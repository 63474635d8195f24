// Copy Style and Paste Style through the layout editor and the clipboard of
// the platform layer: the style's selected properties only, one undo step
// each; a group's parts all take it; the clipboard form reads back whole and
// a short block is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/startup/LibInit.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/records/DesignStyle.h"
#include "platform/system/Clipboard.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// Checks how a CDesignStyle travels from a graphic over the clipboard onto other graphics, with
// its Mask deciding which properties go along. Tests either let the editor copy the style or put a
// prepared one on the clipboard, select a target and paste; one applies a style directly to a
// group. Targets start with values unlike the style's, so a property that slips through shows up.
// Steps are counted as a difference in history position, and undo must bring the old values back.
CColor6 Rgb(BYTE r, BYTE g, BYTE b) {
  CColor6 colour;
  colour.InitFromCOLORREF(RGB(r, g, b));
  return colour;
}

class PasteStyleTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    // The base fixture is used without a history, so this class plugs in its own; the editor holds
    // just a pointer to it.
    editor.m_pHistory = &history;
  }
  void TearDown() override {
    // The steps are dropped while the graphics they may refer to still exist, and the pointer is
    // reset because history, a member of this class, is destroyed before the base part that holds
    // the editor.
    history.Clear();
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }
  // Puts the style on the clipboard as Copy Style would.
  void PutOnClipboard(const CDesignStyle& style) {
    // A failed ASSERT in a helper leaves the helper alone, not the calling test, which would go on
    // and fail at its own paste check.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Once SetClipboardData succeeds, the block belongs to the clipboard, so it is not freed here.
    // The block in the last test never goes there and is freed by the test.
    ASSERT_NE(SetClipboardData(GetLibClipboardFormat(kCfDesignStyle), style.ToClipboardData()),
              nullptr);
    CloseClipboard();
  }
  static COLORREF Fill(CGraphic* g) { return g->FillColor.ToCOLORREF(); }

  CActionHistory history;
};

TEST_F(PasteStyleTest, AFillOnlyStyleChangesTheFillAndNothingElseAsOneStep) {
  CGraphic* source = Square("source");
  source->SetFillColor(Rgb(200, 10, 10), 0);
  // The source is turned although the style selects the fill alone. The 0 expected in the style
  // and later on the target shows that the rotation was left behind.
  source->Rotation = 0.5f;
  CGraphic* target = Square("target", 3);
  target->SetFillColor(Rgb(0, 0, 250), 0);

  editor.SelectGraphic(source);
  CDesignStyle fillOnly("Red", true);
  // The mask has to be set before CopyStyleFrom, which takes the selected properties only: the
  // fill is read, the rotation stays 0.
  fillOnly.Mask = DS_FILLCOLOR;
  fillOnly.CopyStyleFrom(source);
  EXPECT_EQ(fillOnly.FillColor.ToCOLORREF(), RGB(200, 10, 10));
  EXPECT_EQ(fillOnly.Rotation, 0.0f);
  PutOnClipboard(fillOnly);

  editor.SelectGraphic(target);
  const int steps = history.GetPosition();
  ASSERT_TRUE(editor.PasteStyle());
  EXPECT_EQ(Fill(target), RGB(200, 10, 10));
  EXPECT_EQ(target->Rotation, 0.0f);
  EXPECT_STREQ(target->Style.GetName(), "Red");
  EXPECT_EQ(history.GetPosition(), steps + 1);
  history.Undo();
  EXPECT_EQ(Fill(target), RGB(0, 0, 250));
}

TEST_F(PasteStyleTest, CopyStyleThenPasteStyleCarriesTheSlantsAndColoursOntoEveryPartOfAGroup) {
  CGraphic* source = Square("source");
  source->SetFillColor(Rgb(10, 200, 10), 0);
  source->SetStroke(Rgb(1, 2, 3), false, -1);
  source->Italic = 0.25f;
  editor.SelectGraphic(source);
  ASSERT_TRUE(editor.CopyStyle());

  CGraphic* a = Square("a", 3);
  CGraphic* b = Square("b", 6);
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  editor.SelectGraphic(group);
  const int steps = history.GetPosition();
  ASSERT_TRUE(editor.PasteStyle());
  // Two parts change, yet the position moves by one, so a single undo must reset both of them.
  EXPECT_EQ(history.GetPosition(), steps + 1);
  for (CGraphic* part : {a, b}) {
    EXPECT_EQ(Fill(part), RGB(10, 200, 10)) << part->Name;
    EXPECT_EQ(part->GetActiveStrokeRecord().Color.ToCOLORREF(), RGB(1, 2, 3)) << part->Name;
    EXPECT_EQ(part->Italic, 0.25f) << part->Name;
  }
  history.Undo();
  EXPECT_EQ(a->Italic, 0.0f);
  EXPECT_EQ(b->Italic, 0.0f);
}

TEST_F(PasteStyleTest, AFillOnlyStyleAppliedToAGroupChangesEveryFillAndNothingElseInOneStep) {
  CGraphic* a = Square("a", 3);
  CGraphic* b = Square("b", 6);
  for (CGraphic* part : {a, b}) {
    part->SetFillColor(Rgb(0, 0, 250), 0);
    part->SetStroke(Rgb(1, 2, 3), false, -1);
    part->Rotation = 0.5f;
  }
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  // Kept to show that b does not move: the style's Spacing of 3 would be able to shift it if the
  // mask were ignored.
  const FPOINT origin = b->Org;

  // Every value set, only the fill selected; the height 0 with its bit
  // would leave text heights alone.
  CDesignStyle style("Fill");
  style.Mask = DS_FILLCOLOR;
  style.FillColor = Rgb(200, 10, 10);
  style.StrokeColor = Rgb(9, 9, 9);
  style.Rotation = 2;
  style.Spacing = 3;
  const int steps = history.GetPosition();
  style.ApplyTo(group);
  EXPECT_EQ(history.GetPosition(), steps + 1);
  for (CGraphic* part : {a, b}) {
    SCOPED_TRACE(part->Name);
    EXPECT_EQ(Fill(part), RGB(200, 10, 10));
    EXPECT_EQ(part->GetActiveStrokeRecord().Color.ToCOLORREF(), RGB(1, 2, 3));
    EXPECT_EQ(part->Rotation, 0.5f);
  }
  EXPECT_EQ(b->Org.y, origin.y) << "no spacing selected, no move";
  history.Undo();
  EXPECT_EQ(Fill(a), RGB(0, 0, 250));
  EXPECT_EQ(Fill(b), RGB(0, 0, 250));
}

TEST_F(PasteStyleTest, WithoutAStyleOnTheClipboardOrACurrentObjectNothingChanges) {
  CGraphic* target = Square("target");
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The clipboard outlives a single test, so a style left by an earlier one is cleared first;
  // otherwise the paste below could succeed.
  EmptyClipboard();
  CloseClipboard();
  editor.SelectGraphic(target);
  const int steps = history.GetPosition();
  EXPECT_FALSE(editor.PasteStyle());
  PutOnClipboard(CDesignStyle("Any"));
  // Now the style is there but nothing is selected, the other half of what PasteStyle needs.
  editor.SelectGraphic(nullptr);
  EXPECT_FALSE(editor.PasteStyle());
  EXPECT_EQ(history.GetPosition(), steps);
}

TEST(DesignStyleClipboard, TheBlockReadsBackWholeAndAShortOneChangesNothing) {
  CDesignStyle style("Sign", false);
  style.Mask = DS_FONT | DS_ROTATION | DS_STROKECOLOR;
  std::snprintf(style.Font, sizeof style.Font, "%s", "HELVM.FNT");
  style.Rotation = 1.25f;
  // Alignment is filled in although the mask names font, rotation and stroke colour. It is still
  // expected back, because the block carries the fields whole and the mask beside them.
  style.Alignment = 2;
  style.StrokeColor = Rgb(9, 8, 7);
  HGLOBAL block = style.ToClipboardData();
  ASSERT_NE(block, nullptr);
  CDesignStyle read(nullptr, true);
  ASSERT_TRUE(read.FromClipboardData(block));
  EXPECT_EQ(read.Mask, style.Mask);
  EXPECT_STREQ(read.Name, "Sign");
  EXPECT_STREQ(read.Font, "HELVM.FNT");
  EXPECT_EQ(read.Rotation, 1.25f);
  EXPECT_EQ(read.Alignment, 2);
  EXPECT_EQ(read.StrokeColor.ToCOLORREF(), RGB(9, 8, 7));

  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  // The bytes are copied while the block is locked, since the pointer must not be used after the
  // unlock and free below.
  const std::vector<BYTE> whole(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  GlobalFree(block);
  CDesignStyle untouched("Kept", false);
  // One byte less than the whole block must already be refused, and before anything is written:
  // the name and the full mask set by the constructor are checked afterwards.
  EXPECT_FALSE(untouched.ReadClipboardBytes(whole.data(), whole.size() - 1));
  EXPECT_FALSE(untouched.ReadClipboardBytes(whole.data(), 0));
  EXPECT_STREQ(untouched.Name, "Kept");
  EXPECT_EQ(untouched.Mask, DESIGN_STYLE_ALL);
}

}  // namespace
