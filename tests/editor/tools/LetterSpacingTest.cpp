// The letter spacing and kerning handles on text lines of the default
// native font: the lower-right handle of a left-aligned line keeps its left
// end, a centred line grows about its middle, Ctrl returns to the natural
// spacing, a rotated line is respaced along its base line, the width at
// the release is the last step's, a one-letter line records nothing, and
// kerning the second letter moves it and every later one alike. Each drag
// is one undo step that undo takes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "editor/actions/TextJustifyAction.h"
#include "editor/modes/DirectEditOp.h"
#include "geometry/veclist.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/NativeFontScope.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "tools/textspacing/CharMover.h"
#include "tools/textspacing/CharSpacer.h"

namespace {

// The x of each letter's first outline element (a space's record x).
std::vector<float> LetterXs(const CGraphic& g) {
  std::vector<float> out;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
    if (!v->IsNewPart()) continue;
    VEC* next = g.Vecs->GetNext(v);
    out.push_back(next && !next->IsNewPart() ? next->end.x : v->end.x);
  }
  return out;
}

class LetterSpacingTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    fonts_ = std::make_unique<NativeFontScope>(folder / "fonts");
  }
  void TearDown() override {
    fonts_.reset();
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  CGraphic* Text(const char* letters, DWORD align = 0) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, letters);
    def.Height = 2;
    CTextEngine::Instance().CreateText(g, def, &editor, 1);
    g->Org = FPOINT(1, 1);
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    if (align) SetTextAlignmentKeepingPosition(g, align == EO_CENTERED ? 1 : 2);
    return g;
  }
  // The spacer from the handle, dragged to the layout points, released.
  CHARSPACER* Spacer(CGraphic* text, int handle) {
    return static_cast<CHARSPACER*>(BeginLetterSpacing(&editor, text, handle));
  }
  void Release(DIREDITOP* op) {
    op->procedure(op, &editor, 2, 0, 0);
    EndDirectEditOp(op);
  }
  std::unique_ptr<NativeFontScope> fonts_;
};

TEST_F(LetterSpacingTest, TheLowerRightHandleKeepsTheLeftEndAndReleaseKeepsTheLastWidth) {
  CGraphic* text = Text("OPEN");
  const std::vector<float> before = LetterXs(*text);
  const float width = text->GetWidth();
  const FPOINT left = text->GetAnchorLL();
  const FPOINT right = text->GetAnchorLR();
  CHARSPACER* op = Spacer(text, 1);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->gaps, 3);
  op->TrackTo(FPOINT(right.x + 0.75f, right.y));
  op->TrackTo(FPOINT(right.x + 1.5f, right.y));
  const float dragged = text->GetWidth();
  EXPECT_NEAR(dragged, width + 1.5f, 1e-3);
  EXPECT_GT(op->newSpacing, 0);
  Release(op);
  // The release keeps what the last step showed: no further move.
  EXPECT_FLOAT_EQ(text->GetWidth(), dragged);
  EXPECT_NEAR(text->GetAnchorLL().x, left.x, 1e-4);
  // The gaps share the change: letter k moved by k thirds of it.
  const std::vector<float> after = LetterXs(*text);
  ASSERT_EQ(after.size(), before.size());
  const float step = (after[1] - before[1]);
  for (std::size_t k = 0; k < after.size(); ++k)
    EXPECT_NEAR(after[k] - before[k], step * static_cast<float>(k), 1e-4) << k;
  EXPECT_TRUE(text->Type & EO_MANKERNED);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Letter Space");
  history.Undo();
  EXPECT_EQ(LetterXs(*text), before);
  EXPECT_FLOAT_EQ(text->GetWidth(), width);
}

// The lower-left handle of a left-aligned line right-aligns it first, in
// the same step, so that its right end stays.
TEST_F(LetterSpacingTest, TheLowerLeftHandleKeepsTheRightEnd) {
  CGraphic* text = Text("OPEN");
  const float width = text->GetWidth();
  const FPOINT left = text->GetAnchorLL();
  const FPOINT right = text->GetAnchorLR();
  CHARSPACER* op = Spacer(text, 0);
  ASSERT_NE(op, nullptr);
  op->TrackTo(FPOINT(left.x - 1, left.y));
  Release(op);
  EXPECT_NEAR(text->GetWidth(), width + 1, 1e-3);
  EXPECT_NEAR(text->GetAnchorLR().x, right.x, 1e-3);
  EXPECT_NEAR(text->GetAnchorLL().x, left.x - 1, 1e-3);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  EXPECT_NEAR(text->GetAnchorLL().x, left.x, 1e-4);
  EXPECT_EQ(CBaseGraphic::GetAlignment(text), 0);
}

TEST_F(LetterSpacingTest, ACentredLineGrowsAboutItsMiddleAndCtrlGoesBackToNatural) {
  CGraphic* text = Text("OPEN", EO_CENTERED);
  const float width = text->GetWidth();
  const float middle = text->GetAnchorLM().x;
  const FPOINT right = text->GetAnchorLR();
  CHARSPACER* op = Spacer(text, 1);
  ASSERT_NE(op, nullptr);
  op->TrackTo(FPOINT(right.x + 0.5f, right.y));
  // The distance from the middle counts twice.
  EXPECT_NEAR(text->GetWidth(), width + 1.0f, 1e-3);
  EXPECT_NEAR(text->GetAnchorLM().x, middle, 1e-3);
  // Ctrl: the natural spacing, shown as 0 %.
  LetterSpacingHandler(op, &editor, 3, 0, 0);
  EXPECT_EQ(op->newSpacing, 0);
  EXPECT_EQ(op->status.rfind("Spacing: 0", 0), 0u) << op->status;
  EXPECT_NEAR(text->GetWidth(), width, 1e-3);
  Release(op);
  EXPECT_FLOAT_EQ(text->CharSpacing, 0);
}

TEST_F(LetterSpacingTest, ARotatedLineIsRespacedAlongItsBaseLine) {
  CGraphic* text = Text("OPEN");
  const double angle = 0.5;
  text->Rotation = static_cast<float>(angle);
  text->Update(0, 0);
  const float width = text->GetWidth();
  const FPOINT right = text->GetAnchorLR();
  const FPOINT left = text->GetAnchorLL();
  const float c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
  CHARSPACER* op = Spacer(text, 1);
  ASSERT_NE(op, nullptr);
  // One unit along the base line and half a unit off it: only the first
  // counts.
  op->TrackTo(FPOINT(right.x + c - 0.5f * s, right.y + s + 0.5f * c));
  EXPECT_NEAR(text->GetWidth(), width + 1.0f, 1e-3);
  Release(op);
  EXPECT_NEAR(text->GetAnchorLL().x, left.x, 1e-3);
  EXPECT_NEAR(text->GetAnchorLL().y, left.y, 1e-3);
}

TEST_F(LetterSpacingTest, AOneLetterLineChangesNothingAndRecordsNothing) {
  CGraphic* text = Text("O");
  const std::vector<float> before = LetterXs(*text);
  const FPOINT right = text->GetAnchorLR();
  CHARSPACER* op = Spacer(text, 1);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->gaps, 0);
  op->TrackTo(FPOINT(right.x + 2, right.y));
  Release(op);
  EXPECT_EQ(LetterXs(*text), before);
  EXPECT_EQ(history.GetSize(), 0);
}

TEST_F(LetterSpacingTest, KerningTheSecondLetterMovesItAndEveryLaterOneAlike) {
  CGraphic* text = Text("OPEN");
  const std::vector<float> before = LetterXs(*text);
  const float width = text->GetWidth();
  const FPOINT press = text->LocalToLayoutPoint(before[1], 0);
  auto* op = static_cast<CHARMOVER*>(BeginKerning(&editor, text, press, 2));
  ASSERT_NE(op, nullptr);
  op->TrackTo(FPOINT(press.x + 0.25f, press.y));
  op->TrackTo(FPOINT(press.x + 0.5f, press.y + 0.3f));
  Release(op);
  const std::vector<float> after = LetterXs(*text);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_FLOAT_EQ(after[0], before[0]);
  const float shift = after[1] - before[1];
  EXPECT_NEAR(shift * text->scale, 0.5f, 1e-3);
  for (std::size_t k = 2; k < after.size(); ++k) EXPECT_NEAR(after[k] - before[k], shift, 1e-4);
  EXPECT_NEAR(text->GetWidth(), width + 0.5f, 1e-3);
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetAt(0)->GetName(), "Kerning Change");
  history.Undo();
  EXPECT_EQ(LetterXs(*text), before);
}

}  // namespace
