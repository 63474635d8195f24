// What the raster drawing engine does for the current editor: the GDI
// device nodes kept up to date while a node tool is current.
#include <gtest/gtest.h>

#include <functional>

#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/partdraw.h"
#include "tests/graphics/MappingHost.h"

namespace {

// Runs three drawing engine calls on one small rectangle graphic, first with no edit tool and then
// with a tool that asks for device nodes. The part draw counters tell whether device work
// happened: they must stand still in the first case and rise by exactly one in the second.
class NodeTool : public CEditTool {
 public:
  bool NeedsDeviceNodes() const override { return true; }
};

class EngineEditorServices : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    g.Create(nullptr, &host, false);
    g.Editor = &host;
    g.AddRectLoop(0, 0.5f, 0.5f, 0);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(5, 5);
    if (!g.Nodes) g.Nodes = new CNodeArray;
  }
  void TearDown() override {
    editor.SetEditTool(nullptr);
    // The current editor points at this fixture's own member, so it is cleared before that member
    // is destroyed.
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
  }

  CPartEditor editor;
  // 200 / 20 and 100 / 10 both give 10 pixels a unit. Declared before g, so it outlives the
  // graphic that points to it.
  MappingHost host{0, 0, 20, 10, 200, 100};
  CGraphic g;
};

}  // namespace

TEST_F(EngineEditorServices, NodeToolsGetTheDeviceNodesToo) {
  CAGG2DrawingEngine& drawing = TheFirstAGG2DrawingEngine();
  PARTDRAWCOUNTERS& counters = GetPartDrawCounters();
  const struct {
    const char* name;
    std::function<void()> call;
    long PARTDRAWCOUNTERS::*counter;
  } cases[] = {
      {"RegenGraphic", [&] { drawing.RegenGraphic(&g, 0); }, &PARTDRAWCOUNTERS::regenerations},
      {"RecalcDeviceData", [&] { drawing.RecalcDeviceData(&g); },
       &PARTDRAWCOUNTERS::recalculations},
      {"PartialRegen", [&] { drawing.PartialRegen(&g, 0); }, &PARTDRAWCOUNTERS::regenerations},
  };
  NodeTool tool;
  for (const auto& c : cases) {
    editor.SetEditTool(nullptr);
    // Read afresh for each call, since two rows share the regenerations counter and earlier calls
    // have moved it.
    long before = counters.*c.counter;
    c.call();
    EXPECT_EQ(counters.*c.counter, before) << c.name << " without a node tool";
    editor.SetEditTool(&tool);
    before = counters.*c.counter;
    c.call();
    EXPECT_EQ(counters.*c.counter, before + 1) << c.name << " with a node tool";
  }
  // The node array built by the engine stays beside the device nodes.
  editor.SetEditTool(&tool);
  drawing.RegenGraphic(&g, 0);
  EXPECT_GT(g.GetGeneratedVectorCount(), 0);
  // One start node and four line ends, the last back at the start.
  EXPECT_EQ(g.Nodes->Nodes.size(), 5u);
}
