// Graphics and their layers: new parts go onto the current layer through
// CGraphic::SetLayer, a layer's graphics are counted and walked in the
// part editor's order, and a hidden layer's graphics are not shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "tests/core/undo/UndoTestActions.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

class LayerGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list = GetGlobalLayerList(true);
    signs = list->Add(new CLayer("Signs", false));
    list->SetActiveLayer(signs);
  }
  void TearDown() override {
    CloseAllActionGroups();
    editor.parts.m_pHistory = nullptr;
    editor.history.reset();
    GetGlobalLayerList(true);
  }
  static void Template(CGraphic& g, const char* name) {
    g.Create(nullptr, nullptr, false);
    g.SetName(name);
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
  }

  CMemoryLayoutEditor editor;
  CLayerList* list = nullptr;
  CLayer* signs = nullptr;
};

TEST_F(LayerGraphicsTest, AddPartOnLayerPutsTheNewPartOnTheCurrentLayer) {
  CActionHistory& history = editor.EnableHistory();
  CGraphic letter;
  Template(letter, "Letter");
  letter.LayerID = 0;
  CGraphic* part = editor.parts.AddPartOnLayer(letter, true, false, 0);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetLayer(), signs);
  EXPECT_EQ(letter.GetLayerId(), signs->GetId()) << "the template was put on the layer first";
  ASSERT_EQ(history.GetSize(), 1) << "one step, the insertion; the template records none";
  history.Undo();
  EXPECT_TRUE(editor.Names().empty());
  history.Redo();
  EXPECT_EQ(editor.Names(), std::vector<std::string>{"Letter"});

  // Moving it to another layer with undo is one more step, undone to the
  // layer it had.
  part->SetLayer(list->GetLayer("Layer 1"), 1, 0);
  EXPECT_EQ(part->GetLayerId(), 0);
  history.Undo();
  EXPECT_EQ(part->GetLayer(), signs);
}

TEST_F(LayerGraphicsTest, AHiddenLayersGraphicsAreNotShown) {
  CGraphic* shown = editor.AddSquare("Shown", signs->GetId());
  CLayer* hidden = list->Add(new CLayer("Hidden", false));
  hidden->SetFlag(LF_VIEW, false);
  CGraphic* skipped = editor.AddSquare("Skipped", hidden->GetId());
  CGraphic* orphan = editor.AddSquare("Orphan", 987654);
  // The query of screen drawing: the graphic's layer by identifier, then
  // its view switch.
  auto visible = [&](const CGraphic* g) {
    const CLayer* layer = list->GetLayerById(g->LayerID);
    return layer && layer->IsVisible();
  };
  EXPECT_TRUE(visible(shown));
  EXPECT_FALSE(visible(skipped));
  EXPECT_FALSE(visible(orphan)) << "no layer has its identifier";
  EXPECT_EQ(CGraphic::GetLayerById(orphan), nullptr);
}

TEST_F(LayerGraphicsTest, ALayersGraphicsInDrawingOrder) {
  CGraphic* first = editor.AddSquare("First", signs->GetId());
  editor.AddSquare("Other", 0);
  CGraphic* second = editor.AddSquare("Second", signs->GetId());
  CGraphic* third = editor.AddSquare("Third", signs->GetId());
  EXPECT_EQ(signs->GetGraphicCount(), 3);
  EXPECT_EQ(signs->GetGraphicAt(0), third) << "the topmost first";
  EXPECT_EQ(signs->GetGraphicAt(2), first);
  EXPECT_EQ(signs->GetGraphicAt(3), nullptr);
  EXPECT_EQ(signs->GetGraphicAt(-1), nullptr);

  signs->MoveGraphicAfter(first, third);
  EXPECT_EQ(editor.Names(), (std::vector<std::string>{"Other", "Second", "Third", "First"}));
  signs->MoveGraphicBefore(first, second);
  EXPECT_EQ(editor.Names(), (std::vector<std::string>{"Other", "First", "Second", "Third"}));

  // Counting by object: a graphic on a layer of another list is not one of
  // this layer's, even with the same identifier.
  CLayer stranger("Stranger", false);
  stranger.AddToId(signs->GetId() - stranger.GetId());
  EXPECT_EQ(stranger.GetGraphicCount(), 3);
  EXPECT_EQ(stranger.CountOwnGraphics(), 0);
}

}  // namespace
