// The freehand tool's undo actions: the power-supply list is refilled both
// ways.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/powersupplies/RefreshPSList.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/windows/Window.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/TestParentWindow.h"

namespace {

// Drives one undo action through the inherited history and checks that the power-supply list box
// is refilled on undo as well as on redo.
class FreehandUndoActionsTest : public BareLayoutEditorWithHistoryTest {};

TEST_F(FreehandUndoActionsTest, RefreshingThePowerSupplyListWorksBothWays) {
  HWND parent = MakeTestParentWindow(260, 400);
  auto list = std::make_unique<CLEDPSList>(parent);
  // The pointer isn't kept: constructing the action is enough for the history calls below to reach
  // it.
  new CRefreshPSList();
  CGraphic* supply = Square("PS", 0, 0, 2);
  supply->Flags2 |= kPowerSupplyGraphicFlag;
  supply->LEDParams.PowerSupply.Watts = 50;
  EXPECT_EQ(list->GetListBox().GetCount(), 0);
  history.Undo();
  EXPECT_EQ(list->GetListBox().GetCount(), 1);
  // Emptied so that the count of 1 after Redo can't be left over from Undo.
  list->GetListBox().Reset();
  history.Redo();
  EXPECT_EQ(list->GetListBox().GetCount(), 1);
  // Left to scope exit, the list would be destroyed after its parent window.
  list.reset();
  DestroyWindow(parent);
}

}  // namespace
