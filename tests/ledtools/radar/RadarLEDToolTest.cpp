// The radar LED tool on a hosted layout: started from the LED menu's
// command on the selected letter it builds the letter's cells with edges
// and an inline band and leaves the letter's fill; O drops coverage discs
// on the inline cells; L with nothing placed adds an empty "RadarLED"
// graphic and ends the tool; without a selection the tool does not start.
#include "ledtools/edit/RadarLEDTool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bitmaps/Color6.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "ledtools/freehand/RadarLEDProcessor.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/HostedLayoutView.h"

namespace {

class RadarLEDToolTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    CurrentSettingsStore->SetString("m_nDefLEDClearance", "1.5");
    CGraphic letter;
    letter.Create(nullptr, nullptr, false);
    letter.SetName("Letter");
    letter.AddRectLoop(0, 30, 20, 0);
    letter.CalcBoundsFromVectors();
    CColor6 red;
    red.InitFromCOLORREF(RGB(255, 0, 0));
    letter.SetFillColor(red, 0);
    letter_ = Editor().AddPart(letter, false, false, 0);
    letter.Delete();
    ASSERT_NE(letter_, nullptr);
  }
  void TearDown() override {
    CurrentSettingsStore->SetString("m_nDefLEDClearance", "0");
    HostedLayoutViewTest::TearDown();
  }
  CRadarLEDTool* Tool() { return dynamic_cast<CRadarLEDTool*>(Editor().GetTool()); }
  int CountGraphicsNamed(const char* name) {
    int count = 0;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) count += std::strcmp(g->Name, name) == 0;
    return count;
  }
  CGraphic* letter_ = nullptr;
};

TEST_F(RadarLEDToolTest, CellsCoverageAndAnEmptyRadarLED) {
  Editor().SelectGraphic(letter_);
  StartRadarLEDToolCommand(Editor());
  CRadarLEDTool* tool = Tool();
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(letter_->HasFillColor()) << "the letter keeps its fill";
  const RadarCellGrid& grid = tool->processor.m_Grid;
  ASSERT_GT(grid.cells.size(), 1000u);
  EXPECT_EQ(grid.height, 300);
  int edges = 0, inlines = 0;
  for (std::size_t i = 1; i < grid.cells.size(); ++i) {
    edges += grid.cells[i].IsEdge();
    inlines += (grid.cells[i].flags & kCellInline) != 0;
  }
  EXPECT_GT(edges, 900) << "the rectangle's rim";
  EXPECT_GT(inlines, 100) << "a band about the clearance inside";
  EXPECT_FALSE(tool->processor.m_SourceNodes.empty());

  tool->OnCommand(CRadarLEDTool::kFillInline, 0);
  int covered = 0;
  for (std::size_t i = 1; i < grid.cells.size(); ++i) covered += grid.cells[i].coverage > 0;
  EXPECT_GT(covered, 100);

  tool->OnCommand(CRadarLEDTool::kMakeLED, 0);
  Pump();
  EXPECT_EQ(CountGraphicsNamed("RadarLED"), 1);
  EXPECT_EQ(Tool(), nullptr) << "the editor went back to its default tool";
}

TEST_F(RadarLEDToolTest, WithoutALetterTheToolDoesNotStart) {
  Editor().SelectGraphic(nullptr);
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  StartRadarLEDToolCommand(Editor());
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(Tool(), nullptr);
  MessageBoxScript::Disable();
}

}  // namespace
