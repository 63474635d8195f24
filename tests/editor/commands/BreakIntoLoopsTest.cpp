// Break Into Loops: a graphic becomes one graphic per loop, named "Loop n",
// in layout units; an image-filled graphic is only wrapped into a group;
// colour-vector artwork asks whether pieces of one colour merge again; one
// undo gives the source back as it was. And the split of colour artwork by
// colour that imports use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/ColorDef.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "editor/selection/SelectionMarks.h"
#include "geometry/veclist.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"
#include "platform/windows/WinMessages.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/StoredRecord.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

VEC ColourStart(float x, float y, COLORREF colour) {
  VEC v(VT_START | VT_NEWCOLOR, x, y);
  v.SetColor(colour);
  return v;
}

// An empty element naming a colour (marker mode of the split by colour).
VEC ColourMarker(COLORREF colour) {
  VEC v;
  v.SetColor(colour);
  return v;
}

class BreakIntoLoopsTest : public BareLayoutEditorTest {
 protected:
  // A graphic of the layout with the shape's elements, placed at (2, 1).
  CGraphic* Art(const char* name, const char* shape) {
    CGraphic* g = Square(name, 2, 1);
    g->ClearVectors();
    if (!g->Vecs) g->Vecs = new VECLIST("VEC");
    AddShape(*g->Vecs, shape);
    g->SetFillColor(CColor6("", "", 0x00A000), 0);
    return g;
  }
  // Three triangles: two red, one blue, as colour-vector artwork.
  CGraphic* ColourArt() {
    CGraphic* g = Art("Art", "");
    const float xs[] = {0, 3, 6};
    const COLORREF colours[] = {kRed, kBlue, kRed};
    for (int i = 0; i < 3; ++i) {
      g->Vecs->AddVec(ColourStart(xs[i], 0, colours[i]));
      g->Vecs->AddVec(VEC(VT_LINE, xs[i] + 1, 0));
      g->Vecs->AddVec(VEC(VT_LINE | VT_END, xs[i], 0.5f));
    }
    g->Flags3 |= PF3_COLORVEC;
    return g;
  }
  std::vector<CGraphic*> Parts() {
    std::vector<CGraphic*> out;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g);
    return out;
  }

  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
};

TEST_F(BreakIntoLoopsTest, EachLoopBecomesAPieceInLayoutUnits) {
  struct Case {
    const char* what;
    const char* shape;
    std::vector<std::string> names;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {"two loops and a trailing part marker give two numbered pieces",
       "S 0,0 L 1,0 L 1,1 L 0,0 E S 3,0 L 4,0 L 4,1 L 3,0 E L 3,0 +0x0",
       {"Loop 1", "Loop 2"},
       {4, 4}},
      {"an end followed by an end without a start joins the two",
       "S 0,0 L 1,0 E L 1,1 E",
       {"Loop 1"},
       {3}},
      {"an element before a start always ends its piece",
       "S 0,0 L 1,0 L 1,1 S 3,0 L 4,0 L 4,1 E",
       {"Loop 1", "Loop 2"},
       {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.Close();
    editor.CreateLists();
    CGraphic* source = Art("Source", c.shape);
    if (std::string(c.shape).find("+0x0") != std::string::npos) {
      // The notation cannot write a lone part marker: make the last one.
      source->Vecs->GetLast()->flags = VT_NEWPART;
    }
    // Without the reordering the pieces come in the order of the loops.
    EXPECT_EQ(editor.BreakIntoLoops(source, false, false, true, true, false, false), nullptr);
    const std::vector<CGraphic*> parts = Parts();
    ASSERT_EQ(parts.size(), c.names.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i]->Name, c.names[i]);
      EXPECT_EQ(parts[i]->GetVectorCount(), c.counts[i]);
      EXPECT_TRUE(parts[i]->Vecs->GetLast()->flags & VT_END);
    }
    // The first piece lies where the source drew its first loop.
    const FRECT first = parts[0]->GetRotatedBounds();
    EXPECT_NEAR(first.left, 2, 1e-5);
    EXPECT_NEAR(first.bottom, 1, 1e-5);
    EXPECT_TRUE(Boxes().empty());
  }
}

// A letter with a counter between two other graphics on its own layer
// (another layer current): the pieces take its place in the drawing order
// on its layer, the outer loop first and the counter after it, drawn over
// it as in the letter, so that a click in the counter takes the counter.
TEST_F(BreakIntoLoopsTest, ThePiecesTakeTheLettersPlaceInTheDrawingOrderCounterLast) {
  CLayer* own = Layer("Letters");
  CLayer* other = Layer("Other");
  CGraphic* below = Square("below", 20, 0, 1, own);
  CGraphic* letter = Art("O", "S 0,0 L 0,4 L 4,4 L 4,0 L 0,0 E S 1,1 L 3,1 L 3,3 L 1,3 L 1,1 E");
  letter->LayerID = own->GetId();
  CGraphic* above = Square("above", 25, 0, 1, own);
  GetGlobalLayerList(false)->SetActiveLayer(other);
  (void)below;
  (void)above;
  editor.BreakIntoLoops(letter, false, false, true, true, true, false);
  std::vector<std::string> order;
  std::vector<float> widths;
  for (CGraphic* g : Parts()) {
    order.push_back(g->Name);
    widths.push_back(g->GetRotatedBounds().Width());
    if (std::string(g->Name).rfind("Loop", 0) == 0) EXPECT_EQ(g->LayerID, own->GetId()) << g->Name;
  }
  // The counter is the first loop of the letter: it comes after the outer.
  ASSERT_EQ(order, (std::vector<std::string>{"below", "Loop 2", "Loop 1", "above"}));
  EXPECT_NEAR(widths[1], 4, 1e-4) << "the outer loop first";
  EXPECT_NEAR(widths[2], 2, 1e-4) << "the counter after it";
}

TEST_F(BreakIntoLoopsTest, OneUndoGivesTheSourceBackByteForByte) {
  CGraphic* source =
      Art("Letter", "S 0,0 L 3,0 L 3,3 L 0,3 L 0,0 E S 1,1 L 1,2 L 2,2 L 2,1 L 1,1 E");
  source->Rotation = 0.3f;
  const std::string before = StoredRecord(source);
  CGroup* group = editor.BreakIntoLoops(source, true, false, true, true, true, true);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(Parts().size(), 2u);
  EXPECT_EQ(Find("Letter"), nullptr);
  EXPECT_EQ(group->GetGraphicCount(), 2);

  history->Undo();
  const std::vector<CGraphic*> parts = Parts();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0], source);
  EXPECT_EQ(StoredRecord(source), before);
  history->Redo();
  EXPECT_EQ(Parts().size(), 2u);
  EXPECT_EQ(Find("Letter"), nullptr);
}

TEST_F(BreakIntoLoopsTest, TheInfoBarCountsTheLoopsGroupsItems) {
  CGraphic* source =
      Art("Letter", "S 0,0 L 3,0 L 3,3 L 0,3 L 0,0 E S 1,1 L 1,2 L 2,2 L 2,1 L 1,1 E");
  CGroup* group = editor.BreakIntoLoops(source, true, false, true, true, true, true);
  ASSERT_NE(group, nullptr);
  const std::string summary = SelectionSummary(group, group);
  EXPECT_EQ(summary.rfind("Group of 2 Item(s)", 0), 0u) << summary;
}

TEST_F(BreakIntoLoopsTest, AnImageFilledGraphicIsOnlyWrapped) {
  CGraphic* source = Art("Photo", "S 0,0 L 1,0 L 1,1 L 0,0 E S 3,0 L 4,0 L 4,1 L 3,0 E");
  source->Blender->Kind = BLEND_KIND_BITMAP;
  source->Blender->Bitmap = CBitmapPool::Get().NewBitmap();
  source->Blender->Bitmap->Create(4, 3, 32);
  CGroup* group = editor.BreakIntoLoops(source, false, false, true, true, true, true);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(source->OwnerGroup, group);
  ASSERT_EQ(Parts().size(), 1u);
  EXPECT_EQ(Parts()[0], source);
  EXPECT_EQ(source->GetVectorCount(), 8);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(BreakIntoLoopsTest, TheCombineQuestionDecidesWhetherPiecesOfOneColourMerge) {
  struct Case {
    int answer;
    std::vector<COLORREF> fills;
    std::vector<int> loops;
  };
  for (const Case& c :
       {Case{IDNO, {kRed, kBlue, kRed}, {1, 1, 1}}, Case{IDYES, {kBlue, kRed}, {1, 2}}}) {
    SCOPED_TRACE(c.answer == IDYES ? "Yes" : "No");
    editor.Close();
    editor.CreateLists();
    MessageBoxScript::Clear();
    MessageBoxScript::Push(c.answer);
    editor.BreakIntoLoops(ColourArt(), false, false, true, true, true, true);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Do you want identically colored pieces to be combined?");
    std::vector<COLORREF> fills;
    std::vector<int> loops;
    for (CGraphic* p : Parts()) {
      fills.push_back(p->GetFillRGB());
      int starts = 0;
      for (VEC* v = p->Vecs->GetFirst(); v; v = p->Vecs->GetNext(v)) {
        starts += v->IsStart();
        EXPECT_FALSE(v->HasNewColor());
      }
      loops.push_back(starts);
    }
    EXPECT_EQ(fills, c.fills);
    EXPECT_EQ(loops, c.loops);
  }
}

TEST_F(BreakIntoLoopsTest, SplitByColorGivesOnePartPerColourRun) {
  // Without colour elements: one piece, answered itself.
  CGraphic* plain = Art("Plain", "S 0,0 L 1,0 L 1,1 L 0,0 E S 3,0 L 4,0 L 4,1 L 3,0 E");
  CBaseGraphic* single = CGraphic::SplitByColor(plain);
  ASSERT_NE(single, nullptr);
  ASSERT_NE(single->GetAsPart(), nullptr);
  EXPECT_EQ(single->GetAsPart()->GetVectorCount(), 8);
  EXPECT_EQ(Parts().size(), 1u);
  EXPECT_EQ(Find("Plain"), single->GetAsPart());
  EXPECT_NEAR(single->GetRotatedBounds().left, 2, 1e-5);

  // Marker mode: a leading colour marker gives an empty first piece, which
  // is dropped; each marker then colours the piece after it.
  editor.Close();
  editor.CreateLists();
  CGraphic* art = Art("Art", "");
  art->Vecs->AddVec(ColourMarker(kRed));
  AddShape(*art->Vecs, "S 0,0 L 1,0 L 1,1 L 0,0 E S 3,0 L 4,0 L 4,1 L 3,0 E");
  art->Vecs->AddVec(ColourMarker(kBlue));
  AddShape(*art->Vecs, "S 6,0 L 7,0 L 7,1 L 6,0 E");
  CBaseGraphic* result = CGraphic::SplitByColor(art);
  CGroup* group = CBaseGraphic::GetAsGroupSafe(result);
  ASSERT_NE(group, nullptr);
  const std::vector<CGraphic*> parts = Parts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->GetFillRGB(), kRed);
  EXPECT_EQ(parts[0]->GetVectorCount(), 8);
  EXPECT_EQ(parts[1]->GetFillRGB(), kBlue);
  EXPECT_EQ(parts[1]->GetVectorCount(), 4);
  EXPECT_EQ(parts[0]->OwnerGroup, group);
  EXPECT_EQ(parts[1]->OwnerGroup, group);
}

TEST_F(BreakIntoLoopsTest, ImportedColourArtLandsAsAGroupOfOnePartPerColour) {
  CGraphic art;
  art.Create(nullptr, nullptr, false);
  art.SetName("Logo");
  art.Vecs->AddVec(ColourMarker(kRed));
  AddShape(*art.Vecs, "S 0,0 L 1,0 L 1,1 L 0,0 E");
  art.Vecs->AddVec(ColourMarker(kBlue));
  AddShape(*art.Vecs, "S 3,0 L 4,0 L 4,1 L 3,0 E");
  art.RecalcBoundsAndOrigin(0, 0, nullptr);
  CGraphic* added = editor.AddImportedObject(art, false, false, false, nullptr);
  art.Delete();
  ASSERT_NE(added, nullptr);
  EXPECT_STREQ(added->Name, "Logo");
  const std::vector<CGraphic*> parts = Parts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->GetFillRGB(), kRed);
  EXPECT_EQ(parts[1]->GetFillRGB(), kBlue);
  ASSERT_NE(parts[0]->OwnerGroup, nullptr);
  EXPECT_EQ(parts[0]->OwnerGroup, parts[1]->OwnerGroup);
  // The part handed back is the one added, no longer in the layout.
  EXPECT_TRUE(parts[0] != added && parts[1] != added);
}

TEST_F(BreakIntoLoopsTest, StripColorVecsMakesTheFirstColourTheFill) {
  CGraphic* art = ColourArt();
  art->Vecs->AddVec(ColourMarker(kBlue));
  EXPECT_EQ(CGraphic::StripColorVecs(art), 3);
  EXPECT_EQ(art->GetFillRGB(), kRed);
  EXPECT_EQ(art->GetVectorCount(), 9);
  EXPECT_FALSE(art->HasColorVecs());
}

}  // namespace
