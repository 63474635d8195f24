// The freehand tool's undo actions: a removed module comes back at its old
// index, and the power-supply list is refilled both ways.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/RefreshPSList.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/freehand/RemoveModuleAction.h"
#include "platform/windows/Window.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/TestParentWindow.h"

namespace {

class FreehandUndoActionsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  CGraphic* Letter(int modules) {
    CGraphic* g = Square("L", 0, 0, 4);
    g->Flags3 |= PF3_LED;
    CLEDRuns runs;
    CLEDRun& run = runs.AddRun(nullptr);
    run.AddPoint(FPOINT(0, 0), 0);
    for (int i = 0; i < modules; ++i) {
      CLEDModule module;
      module.x = static_cast<float>(i);
      run.AddModule(module);
    }
    g->SetLEDRuns(&runs);
    return g;
  }
  static std::vector<float> Xs(const CLEDRun& run) {
    std::vector<float> out;
    for (int i = 0; i < run.GetModuleCount(); ++i) out.push_back(run.GetModule(i)->x);
    return out;
  }
};

TEST_F(FreehandUndoActionsTest, ARemovedModuleReturnsAtItsOldIndex) {
  CGraphic* letter = Letter(4);
  CLEDRun& run = *letter->LEDParams.Runs->GetAt(0);
  new CRemoveModuleAction(letter, nullptr, &run, 1);
  {
    const std::unique_ptr<CLEDModule> removed = run.RemoveModuleAt(1);
  }
  // Modules added after the removal do not move its place.
  CLEDModule later;
  later.x = 9;
  run.AddModule(later);
  ASSERT_EQ(Xs(run), (std::vector<float>{0, 2, 3, 9}));
  history.Undo();
  EXPECT_EQ(Xs(run), (std::vector<float>{0, 1, 2, 3, 9}));
  EXPECT_EQ(run.GetModule(1)->GetRun(), &run);
  history.Redo();
  EXPECT_EQ(Xs(run), (std::vector<float>{0, 2, 3, 9}));
}

TEST_F(FreehandUndoActionsTest, RefreshingThePowerSupplyListWorksBothWays) {
  HWND parent = MakeTestParentWindow(260, 400);
  auto list = std::make_unique<CLEDPSList>(parent);
  new CRefreshPSList();
  CGraphic* supply = Square("PS", 0, 0, 2);
  supply->Flags2 |= kPowerSupplyGraphicFlag;
  supply->LEDParams.PowerSupply.Watts = 50;
  EXPECT_EQ(list->GetListBox().GetCount(), 0);
  history.Undo();
  EXPECT_EQ(list->GetListBox().GetCount(), 1);
  list->GetListBox().Reset();
  history.Redo();
  EXPECT_EQ(list->GetListBox().GetCount(), 1);
  list.reset();
  DestroyWindow(parent);
}

}  // namespace
