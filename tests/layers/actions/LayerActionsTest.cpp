// The undo actions of layers and of a graphic's layer, clipping path and
// effects, each undone and redone as one step of a real history; dropping
// the history frees exactly the layers that its actions hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "layers/actions/AddLayerAction.h"
#include "layers/actions/LayerNameChangeAction.h"
#include "layers/actions/MoveLayerAction.h"
#include "layers/actions/RegenEffects.h"
#include "layers/actions/RemoveLayerAction.h"
#include "layers/actions/SetClipPathAction.h"
#include "tests/core/undo/UndoTestActions.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

// Runs the actions through a real undo history and compares the state after each step back and
// forth. SetUp takes a fresh global layer list and then notes how many layers and actions are
// alive. A test makes a change, commits or records its action, then undoes and redoes it, mostly
// twice, because the second undo works on what the redo left behind. TearDown drops the history
// first, since actions can own layers that are out of the list, and only then compares the counts.
class LayerActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list = GetGlobalLayerList(true);
    // Counted after the list is fresh, so its own first layer belongs to the baseline; TearDown
    // makes the same list call before it compares.
    liveLayers = CLayer::LiveCount();
    liveActions = CAction::LiveCount();
    history = &editor.EnableHistory();
  }
  void TearDown() override {
    CloseAllActionGroups();
    DropHistory();
    GetGlobalLayerList(true);
    EXPECT_EQ(CLayer::LiveCount(), liveLayers) << "layers leaked";
    EXPECT_EQ(CAction::LiveCount(), liveActions) << "actions leaked";
  }
  void DropHistory() {
    // The editor's pointer is cleared before the history is destroyed, so that nothing running
    // while the actions are freed finds it there. TearDown may call this again after a test did.
    editor.parts.m_pHistory = nullptr;
    editor.history.reset();
    history = nullptr;
  }
  // The first letters of the layers' names, top to bottom.
  std::string Order() const {
    std::string out;
    // One character per layer, so a test needs names with distinct first letters: with C taken out
    // of five layers the result is "ABDE".
    for (int i = 0; i < list->GetCount(); ++i) out += list->GetAt(i)->GetName()[0];
    return out;
  }
  // Layers "A" (was "Layer 1") to "E" top to bottom.
  void FiveLayers() {
    // Needs a list holding just its first layer. None of this is recorded, so a test's history
    // still starts empty afterwards.
    list->GetAt(0)->SetName("A");
    for (const char* name : {"B", "C", "D", "E"}) list->Add(new CLayer(name, false));
  }
  // The pane's New command: a layer inserted on top, made current, recorded.
  CLayer* NewLayerOnTop(const char* name) {
    // Insert and SetActiveLayer record nothing themselves; the commit adds the single step. The
    // action is given index 0, the place where the layer already is.
    auto* layer = new CLayer(name, false);
    list->Insert(0, layer);
    list->SetActiveLayer(layer);
    (new CAddLayerAction(layer, 0))->Commit();
    return layer;
  }

  CMemoryLayoutEditor editor;
  CLayerList* list = nullptr;
  CActionHistory* history = nullptr;
  std::size_t liveLayers = 0;
  std::size_t liveActions = 0;
};

TEST_F(LayerActionsTest, AddLayerUndoesAndRedoesTheSameLayer) {
  CLayer* added = NewLayerOnTop("Returns");
  ASSERT_EQ(history->GetSize(), 1);
  EXPECT_STREQ(history->GetAt(0)->GetName(), "Add Layer");
  // Read while the layer surely exists. IsLive takes it along with the pointer, because an address
  // alone could belong to a later layer.
  const std::uint64_t serial = added->GetSerial();

  for (int round = 0; round < 2; ++round) {
    history->Undo();
    EXPECT_EQ(list->IndexOf(added), -1);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(GetCurrentLayer(), list->GetAt(0)) << "the layer now at its index is current";
    EXPECT_FALSE(added->HasFlag(LF_ACTIVE));
    history->Redo();
    EXPECT_EQ(list->GetAt(0), added) << "the very same layer is back";
    EXPECT_EQ(GetCurrentLayer(), added);
  }
  DropHistory();
  EXPECT_TRUE(CLayer::IsLive(added, serial)) << "a layer in the list is never freed by an action";
}

TEST_F(LayerActionsTest, DroppingTheHistoryFreesALayerItHolds) {
  CLayer* added = NewLayerOnTop("Dropped");
  const std::uint64_t serial = added->GetSerial();
  history->Undo();
  ASSERT_EQ(list->IndexOf(added), -1);
  // Taken after the undo, when only the action still holds the layer, so the drop alone accounts
  // for the difference of one.
  const std::size_t live = CLayer::LiveCount();
  DropHistory();
  EXPECT_FALSE(CLayer::IsLive(added, serial));
  EXPECT_EQ(CLayer::LiveCount(), live - 1);
}

TEST_F(LayerActionsTest, AnActionReplacedByANewStepFreesItsLayerOnce) {
  // Added, removed, both undone: two actions know the layer, the add holds
  // it; a new step purges both.
  CLayer* added = NewLayerOnTop("Twice");
  const std::uint64_t serial = added->GetSerial();
  // RemoveLayer records its own step, which makes two with the add.
  list->RemoveLayer(added);
  ASSERT_EQ(history->GetSize(), 2);
  // The first undo puts the layer back into the list, the second takes it out again and leaves it
  // with the add action.
  history->Undo();
  history->Undo();
  ASSERT_EQ(list->IndexOf(added), -1);
  NewLayerOnTop("Next");
  EXPECT_EQ(history->GetSize(), 1);
  EXPECT_FALSE(CLayer::IsLive(added, serial));
}

TEST_F(LayerActionsTest, RemoveLayerBringsBackTheSameLayerAndItsGraphics) {
  FiveLayers();
  CLayer* top = list->GetAt(0);
  CLayer* c = list->GetAt(2);
  // C is made current so that both changes show: B takes over on removal, and the undo has to
  // bring C back as current.
  list->SetActiveLayer(c);
  CGraphic* on = editor.AddSquare("On C", c->GetId());
  editor.AddSquare("On A", top->GetId());
  EXPECT_EQ(c->GetGraphicCount(), 1);
  EXPECT_EQ(c->CountOwnGraphics(), 1);
  EXPECT_EQ(c->GetGraphicAt(0), on);
  EXPECT_EQ(c->GetGraphicAt(1), nullptr);

  list->RemoveLayer(c);
  ASSERT_EQ(history->GetSize(), 1) << "the graphics and the layer go as one step";
  EXPECT_STREQ(history->GetAt(0)->GetName(), "Remove Layer");
  EXPECT_EQ(Order(), "ABDE");
  EXPECT_STREQ(GetCurrentLayer()->GetName(), "B") << "the layer above becomes current";
  EXPECT_EQ(editor.Names(), std::vector<std::string>{"On A"});

  for (int round = 0; round < 2; ++round) {
    history->Undo();
    EXPECT_EQ(Order(), "ABCDE");
    EXPECT_EQ(list->GetAt(2), c) << "the very same object";
    EXPECT_EQ(GetCurrentLayer(), c);
    // "On C" was added first, so finding it in front of "On A" shows that the undo restores its
    // place instead of appending it.
    EXPECT_EQ(editor.Names(), (std::vector<std::string>{"On C", "On A"}));
    EXPECT_EQ(CGraphic::GetLayerById(on), c) << "the graphic finds its layer again";
    history->Redo();
    EXPECT_EQ(Order(), "ABDE");
    EXPECT_STREQ(GetCurrentLayer()->GetName(), "B");
    // The removed graphic still carries its layer id, but the list has no layer for that id until
    // the next undo.
    EXPECT_EQ(CGraphic::GetLayerById(on), nullptr);
  }
  // Dropped while the layer is out: the action frees it (the sanitizer
  // build checks that nothing else does).
}

TEST_F(LayerActionsTest, RedoingTheRemovalOfTheTopLayerMakesTheNewTopCurrent) {
  FiveLayers();
  CLayer* a = list->GetAt(0);
  list->RemoveLayer(a);
  history->Undo();
  ASSERT_EQ(list->GetAt(0), a);
  history->Redo();
  EXPECT_EQ(Order(), "BCDE");
  EXPECT_STREQ(GetCurrentLayer()->GetName(), "B");
  // B, C and D go here. With the redone removal of A that makes four steps, and the attempt on E
  // below must not add a fifth.
  list->RemoveLayer(list->GetAt(0));
  list->RemoveLayer(list->GetAt(0));
  list->RemoveLayer(list->GetAt(0));
  EXPECT_EQ(Order(), "E");
  list->RemoveLayer(list->GetAt(0));
  EXPECT_EQ(history->GetSize(), 4) << "the last layer stays and records nothing";
}

TEST_F(LayerActionsTest, MoveLayerUndoesToItsIndexAndRedoesTheMove) {
  // The layers list box's drop: the action is made before the move, then
  // the row's layer goes above the layer it was dropped on.
  struct Case {
    char layer;
    // An index in the order before the move. A layer moving down lands one place short of it: A
    // dropped on index 2 goes above C and ends at index 1, "BACDE". Moving up it lands on the
    // index itself: E on 1 gives "AEBCD". D on 3 is dropped on itself and stays.
    int target;
    const char* moved;
  } cases[] = {{'A', 2, "BACDE"},
               {'C', 0, "CABDE"},
               {'E', 1, "AEBCD"},
               {'B', 4, "ACDBE"},
               {'D', 3, "ABCDE"}};
  for (const Case& c : cases) {
    FiveLayers();
    // The letter gives the index, 'C' - 'A' = 2, which holds only while the order is still
    // "ABCDE".
    CLayer* layer = list->GetAt(c.layer - 'A');
    const int from = list->IndexOf(layer);
    auto* action = new CMoveLayerAction(layer, from, c.target);
    list->MoveToBefore(layer, list->GetAt(c.target));
    action->Commit();
    ASSERT_EQ(Order(), c.moved);
    for (int round = 0; round < 2; ++round) {
      history->Undo();
      EXPECT_EQ(Order(), "ABCDE") << c.layer << " onto " << c.target;
      history->Redo();
      EXPECT_EQ(Order(), c.moved) << c.layer << " onto " << c.target;
    }
    // Leaves the single layer that FiveLayers starts from. The history is not cleared, but each
    // round undoes and redoes just the newest step.
    list->Reset();
  }
}

TEST_F(LayerActionsTest, RenameSwapsTheNamesAndRebuildsThePane) {
  std::vector<LayersPanelUpdate> heard;
  SetLayersPanelUpdater([&](LayersPanelUpdate what) { heard.push_back(what); });
  CLayer* layer = list->GetAt(0);
  // Made before SetName, because the action is handed only the layer and has to pick up the old
  // name from it.
  auto* action = new CLayerNameChangeAction(layer);
  layer->SetName("Faces");
  action->Commit();
  EXPECT_STREQ(history->GetAt(0)->GetName(), "Change Layer Name");
  for (int round = 0; round < 2; ++round) {
    // Emptied so that the one Rebuild expected below comes from this undo, not from the rename or
    // an earlier redo.
    heard.clear();
    history->Undo();
    EXPECT_STREQ(layer->GetName(), "Layer 1");
    EXPECT_EQ(heard, std::vector<LayersPanelUpdate>{LayersPanelUpdate::Rebuild});
    history->Redo();
    EXPECT_STREQ(layer->GetName(), "Faces");
  }
  // The updater refers to the local vector, so it must be taken off before the test returns and
  // TearDown changes the list.
  SetLayersPanelUpdater(nullptr);
}

TEST_F(LayerActionsTest, SetLayerUndoesToThePreviousLayer) {
  CLayer* signs = list->Add(new CLayer("Signs", false));
  CGraphic* g = editor.AddSquare("Letter", 0);
  // The second argument asks for an undo step; the call with 0 further down records none.
  g->SetLayer(signs, 1, 0);
  ASSERT_EQ(history->GetSize(), 1);
  EXPECT_STREQ(history->GetAt(0)->GetName(), "Set Layer");
  EXPECT_EQ(g->GetLayer(), signs);
  for (int round = 0; round < 2; ++round) {
    history->Undo();
    // Id 0 resolves to the list's first layer, "Layer 1".
    EXPECT_EQ(g->GetLayerId(), 0);
    EXPECT_STREQ(CLayer::GetName(g->GetLayer()), "Layer 1");
    history->Redo();
    EXPECT_EQ(g->GetLayer(), signs);
  }
  g->SetLayer(nullptr, 1, 0);
  EXPECT_EQ(history->GetSize(), 1) << "no layer: no change, no step";
  g->SetLayer(list->GetAt(0), 0, 0);
  EXPECT_EQ(history->GetSize(), 1) << "without undo no step";

  const std::string log = ReadBytes(JoinPath(GetDataFilePath("logs", false), "layers.log"));
  EXPECT_NE(
      log.find("Setting layer for graphic 'Letter' to layer id " + std::to_string(signs->GetId())),
      std::string::npos);
}

TEST_F(LayerActionsTest, ClipPathUndoSetsTheOppositeState) {
  CGraphic* g = editor.AddSquare("Mask", 0);
  // Set beforehand, so the check after switching on shows that an old disabled bit does not keep
  // the path inactive.
  g->Type2 |= EO2_CLIP_PATH_DISABLED;
  auto* action = new CSetClipPathAction(g, true);
  g->SetClipPath(true);
  action->Commit();
  EXPECT_TRUE(g->HasActiveClipPath());
  EXPECT_STREQ(history->GetAt(0)->GetName(), "Clipping Path");
  history->Undo();
  EXPECT_FALSE(g->Type2 & EO2_CLIPPATH);
  history->Redo();
  EXPECT_TRUE(g->HasActiveClipPath());
  g->SetClipPath(false);
  // Set by hand after the first switch-off, so it is the second one that has to leave the bit
  // alone.
  g->Type2 |= EO2_CLIP_PATH_DISABLED;
  g->SetClipPath(false);
  EXPECT_TRUE(g->Type2 & EO2_CLIP_PATH_DISABLED) << "switching off keeps the disabled bit";
}

TEST_F(LayerActionsTest, RegenEffectsIsOneStepThatRecordsItself) {
  CGraphic* g = editor.AddSquare("Shadowed", 0);
  // Record makes and commits the action by itself, so there is no separate Commit as in the tests
  // above.
  CRegenEffects::Record(g);
  ASSERT_EQ(history->GetSize(), 1);
  EXPECT_STREQ(history->GetAt(0)->GetName(), "Regen Effects");
  EXPECT_EQ(history->GetAt(0)->GetGraphic(), g);
  EXPECT_EQ(history->Undo(), ACTION_DONE);
  EXPECT_EQ(history->Redo(), ACTION_DONE);
}

}  // namespace
