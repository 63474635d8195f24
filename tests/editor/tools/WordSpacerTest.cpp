// The word spacer on text lines of the default native font: a left-aligned
// line widened by its right end (only the spaces grow, the first word
// stays), a right-aligned line dragged by its left end (its right end
// stays), the normal spacing under Ctrl, a line without spaces, the letter
// records' shifts and the one undo step "Word Space".
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/undo/Action.h"
#include "editor/modes/DirectEditOp.h"
#include "editor/tools/WordSpacer.h"
#include "geometry/veclist.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/NativeFontScope.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"

namespace {

namespace fs = std::filesystem;

// The x of each letter's first outline element, by letter (NaN-free: a
// space has none and gives its record's x instead).
std::vector<float> LetterXs(const CGraphic& g) {
  std::vector<float> out;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
    if (!v->IsNewPart()) continue;
    VEC* next = g.Vecs->GetNext(v);
    out.push_back(next && !next->IsNewPart() ? next->end.x : v->end.x);
  }
  return out;
}

class WordSpacerTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    fonts_ = std::make_unique<NativeFontScope>(folder / "fonts");
  }
  void TearDown() override {
    fonts_.reset();
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  CGraphic* Text(const char* words, float wordSpacing = 100) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, words);
    def.Height = 2;
    def.WordSpacing = wordSpacing;
    CTextEngine::Instance().CreateText(g, def, &editor, 1);
    g->Org = FPOINT(1, 1);
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return g;
  }
  // Starts the spacer, lets the test drag, then releases and ends it.
  template <class Drag>
  void Respace(CGraphic* text, Drag drag, int handle = -1) {
    DIREDITOP* op = StartWordSpacer(&editor, text, handle == 1, handle);
    ASSERT_NE(op, nullptr);
    drag(*static_cast<WORDSPACER*>(op));
    WordSpacerCallback(op, &editor, 2, 0, 0);
    EndDirectEditOp(op);
  }
  std::unique_ptr<NativeFontScope> fonts_;
};

// Left-aligned and right-aligned lines made wider by 1.5 units: every
// space takes half of it; the left line keeps its first word, the right
// line its last; one undo step, which undo takes back.
TEST_F(WordSpacerTest, OnlyTheSpacesChangeAndTheFixedEndStays) {
  struct Case {
    const char* name;
    DWORD align;
    bool firstStays;
  };
  for (const Case& c : {Case{"left", 0, true}, Case{"right", EO_RIGHT, false}}) {
    SCOPED_TRACE(c.name);
    history.Clear();
    CGraphic* text = Text("OPEN LATE NOW");
    text->Type |= c.align;
    const std::vector<float> before = LetterXs(*text);
    const float width = text->GetWidth();
    const float local = 1.5f / text->scale;
    Respace(text, [&](WORDSPACER& w) {
      EXPECT_EQ(w.GetSpaceCount(), 2);
      EXPECT_DOUBLE_EQ(w.GetStartSpaceWidth(), 5);
      w.moved = 1;
      w.SetWidth(width + 1.5);
    });
    const std::vector<float> after = LetterXs(*text);
    ASSERT_EQ(after.size(), before.size());
    // Letters 0-3 "OPEN", 4 space, 5-8 "LATE", 9 space, 10-12 "NOW".
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (i == 4 || i == 9) continue;
      SCOPED_TRACE(i);
      const int spacesBefore = i < 4 ? 0 : i < 9 ? 1 : 2;
      const float shift = c.firstStays ? spacesBefore * local / 2 : (spacesBefore - 2) * local / 2;
      EXPECT_NEAR(after[i] - before[i], shift, 1e-4);
    }
    EXPECT_NEAR(text->GetWidth(), width + 1.5f, 1e-3);
    EXPECT_TRUE(text->Type & EO_MANKERNED);
    EXPECT_GT(text->WordSpacing, 100);
    ASSERT_EQ(history.GetSize(), 1);
    EXPECT_STREQ(history.GetAt(0)->GetName(), "Word Space");
    history.Undo();
    EXPECT_EQ(LetterXs(*text), before);
    EXPECT_FLOAT_EQ(text->WordSpacing, 100);
  }
}

// Shift on a lower handle drags that end: a left-aligned line pressed on
// its left handle keeps its right end, a right-aligned one pressed on its
// right handle its left end; undo brings the alignment back too.
TEST_F(WordSpacerTest, ThePressedLowerHandleIsTheDraggedEnd) {
  struct Case {
    const char* name;
    DWORD align;
    int handle;
  };
  for (const Case& c : {Case{"left line, left handle", 0, 0},
                        Case{"right line, right handle", EO_RIGHT, 1}}) {
    SCOPED_TRACE(c.name);
    history.Clear();
    CGraphic* text = Text("OPEN LATE NOW");
    text->Type |= c.align;
    const int alignment = CBaseGraphic::GetAlignment(text);
    const FPOINT left = text->GetAnchorLL(), right = text->GetAnchorLR();
    const float width = text->GetWidth();
    Respace(
        text,
        [&](WORDSPACER& w) {
          w.moved = 1;
          w.SetWidth(width + 1.5);
        },
        c.handle);
    EXPECT_NEAR(text->GetWidth(), width + 1.5f, 1e-3);
    if (c.handle == 0) {
      EXPECT_NEAR(text->GetAnchorLR().x, right.x, 1e-3);
      EXPECT_NEAR(text->GetAnchorLL().x, left.x - 1.5f, 1e-3);
    } else {
      EXPECT_NEAR(text->GetAnchorLL().x, left.x, 1e-3);
      EXPECT_NEAR(text->GetAnchorLR().x, right.x + 1.5f, 1e-3);
    }
    ASSERT_EQ(history.GetSize(), 1);
    history.Undo();
    EXPECT_NEAR(text->GetAnchorLL().x, left.x, 1e-4);
    EXPECT_EQ(CBaseGraphic::GetAlignment(text), alignment);
  }
}

// Word spacing 150 % starts at a space width of 7.5; Ctrl brings it to the
// normal 5, that is 100 %.
TEST_F(WordSpacerTest, CtrlRestoresTheNormalSpacing) {
  CGraphic* text = Text("OPEN LATE", 150);
  Respace(text, [&](WORDSPACER& w) {
    EXPECT_DOUBLE_EQ(w.GetStartSpaceWidth(), 7.5);
    WordSpacerCallback(&w, &editor, 3, 0, 0);
    EXPECT_NEAR(w.GetNewWordSpacing(), 100, 1e-3);
  });
  EXPECT_NEAR(text->WordSpacing, 100, 1e-3);
}

TEST_F(WordSpacerTest, ALineWithoutSpacesIsLeftAlone) {
  CGraphic* text = Text("OPEN");
  const std::vector<float> before = LetterXs(*text);
  Respace(text, [&](WORDSPACER& w) {
    w.SetWidth(text->GetWidth() + 3);
    WordSpacerCallback(&w, &editor, 1, 0, MAKELPARAM(400, 10));
  });
  EXPECT_EQ(LetterXs(*text), before);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_FALSE(text->Type & EO_MANKERNED);
}

// Each letter record takes the shift of the spaces before it, a space's
// own record not its own; the outlines take dx as well.
TEST_F(WordSpacerTest, LetterRecordsTakeTheShiftOfTheSpacesBeforeThem) {
  CGraphic* text = Text("A B C");
  std::vector<float> records;
  for (VEC* v = text->Vecs->GetFirst(); v; v = text->Vecs->GetNext(v))
    if (v->IsNewPart()) records.push_back(v->end.x);
  const std::vector<float> outlines = LetterXs(*text);
  ReSpaceText(text, 0.5, 1);
  std::vector<float> moved;
  for (VEC* v = text->Vecs->GetFirst(); v; v = text->Vecs->GetNext(v))
    if (v->IsNewPart()) moved.push_back(v->end.x);
  ASSERT_EQ(moved.size(), 5u);
  const float expected[] = {0, 0, 1, 1, 2};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(moved[i] - records[i], expected[i], 1e-5) << i;
  const std::vector<float> after = LetterXs(*text);
  EXPECT_NEAR(after[0] - outlines[0], 0.5f, 1e-5);
  EXPECT_NEAR(after[4] - outlines[4], 2.5f, 1e-5);
}

}  // namespace
