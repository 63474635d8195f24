// The live LED tool's handles drawn on a render surface: the lit cells and
// lights of an "L", then with the cell map over them and the wires between
// them, compared with the kept picture
// tests/fixtures/render/live-led-cell-map.png.
#include "led/live/LightCache.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "tests/render/PartDrawFixture.h"
#include "tests/support/LiveLEDSettingsScope.h"

namespace partdraw_test {
namespace {

class LiveLEDToolDrawingTest : public PartDrawGoldenTest {
 protected:
  void TearDown() override {
    tool.reset();
    LightCache::Clear();
    PartDrawGoldenTest::TearDown();
  }
  LiveLEDSettingsScope settings;
  std::unique_ptr<CLiveLEDTool> tool;
};

TEST_F(LiveLEDToolDrawingTest, CellsLightsAndTheCellMap) {
  settings.store.SetString("LEDCellSize", "0.05");
  settings.store.SetString("LEDSideReflections", "0");
  settings.store.SetString("LEDAutoWhitePoint", "1");
  LightCache::Clear();
  CGraphic& letter = Make();
  Polygon(letter, {{1, 0.5f}, {1, 9.5f}, {3, 9.5f}, {3, 2.5f}, {9, 2.5f}, {9, 0.5f}});
  Done(letter);
  tool = std::make_unique<CLiveLEDTool>();
  tool->CEditTool::Init(nullptr);
  ASSERT_EQ(tool->Init(&letter), 0);
  ASSERT_FALSE(tool->m_Cells.IsEmpty());
  CLEDModule module;
  module.Length = 0.5f;
  module.Width = 0.25f;
  module.Output_Lumens = 20;
  for (const FPOINT& p : {FPOINT(2, 8), FPOINT(2, 4), FPOINT(6, 1.5f)})
    tool->m_pLights->Add(LightCache::CreateLight(p.x, p.y, 0.2f, &module, &letter, &tool->m_Cells));
  tool->UpdateFromBar(1);

  // The lit cells: brighter near a light than far from it.
  tool->DrawHandlesOn(surface.GetMemDC(), host.window);
  const COLORREF nearLight = Pixel(23, 100 - 60);
  const COLORREF farCorner = Pixel(88, 100 - 23);
  EXPECT_NE(nearLight, kWhite);
  EXPECT_GT(GetGValue(nearLight), GetGValue(farCorner));

  // The cell map over them: inside cells grey by their value, a ramp from
  // the left, outside cells left alone; the red wire, too long for the
  // module, from the second light to the third shows outside the letter.
  GetLiveLEDSettings().LEDShowCellMap = 1;
  for (LEDCell& c : tool->m_GridCells.cells) c.gridValue = (c.state & kCellOutside) ? 0.0 : c.x;
  tool->m_GridCells.normalised = false;
  surface.FillPixels(0xFFFFFFFF);
  tool->DrawHandlesOn(surface.GetMemDC(), host.window);
  EXPECT_EQ(Pixel(150, 20), kWhite);  // outside the letter
  Check("live-led-cell-map");
}

}  // namespace
}  // namespace partdraw_test
