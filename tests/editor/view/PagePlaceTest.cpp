// The page's place in the window of a hosted layout view: a layout saved
// and opened again shows its page on the same pixels, and after a
// power-supply command has fitted the page to the graphics the rulers
// stand along the page's new place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/BasePartEditor.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "ledtools/commands/LEDCommands.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"
#include "ui/RulerWindow.h"

namespace {

namespace fs = std::filesystem;

const std::string& SampleLm() {
  static const std::string path = FixturesFolder() + "/../../data/layouts/Sample.lm";
  return path;
}

// What places the page on the screen: its size, the shown world, the
// device area and scales, and the window pixels of its corners.
struct PagePlace {
  float width = 0, height = 0;
  FRECT world;
  LONG left = 0, top = 0;
  DWORD deviceWidth = 0, deviceHeight = 0;
  float xScale = 0, yScale = 0;
  POINT origin{0, 0}, farCorner{0, 0};
};

PagePlace PlaceOf(const CLayoutEditor& e) {
  PagePlace p;
  p.width = e.m_PageWidth;
  p.height = e.m_PageHeight;
  p.world = e.m_World;
  p.left = e.m_DevLeft;
  p.top = e.m_DevTop;
  p.deviceWidth = e.m_DevWidth;
  p.deviceHeight = e.m_DevHeight;
  p.xScale = e.m_xScale;
  p.yScale = e.m_yScale;
  p.origin = e.RealToWindow(FPOINT(0, 0));
  p.farCorner = e.RealToWindow(FPOINT(e.m_PageWidth, e.m_PageHeight));
  return p;
}

void ExpectSamePlace(const PagePlace& a, const PagePlace& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.world.left, b.world.left);
  EXPECT_EQ(a.world.bottom, b.world.bottom);
  EXPECT_EQ(a.world.right, b.world.right);
  EXPECT_EQ(a.world.top, b.world.top);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.deviceWidth, b.deviceWidth);
  EXPECT_EQ(a.deviceHeight, b.deviceHeight);
  EXPECT_EQ(a.xScale, b.xScale);
  EXPECT_EQ(a.yScale, b.yScale);
  EXPECT_EQ(a.origin.x, b.origin.x);
  EXPECT_EQ(a.origin.y, b.origin.y);
  // The page frame's top and right edges.
  EXPECT_EQ(a.farCorner.x, b.farCorner.x);
  EXPECT_EQ(a.farCorner.y, b.farCorner.y);
}

class PagePlaceTest : public HostedLayoutViewTest {
 protected:
  // The sample, copied into the test's folder (a question to save the
  // changed layout may write it), opened.
  void OpenSample() {
    const fs::path copy = root_ / "Sample.lm";
    fs::copy_file(SampleLm(), copy, fs::copy_options::overwrite_existing);
    ASSERT_EQ(Editor().OpenFile(copy.string().c_str(), 0), 1);
    Pump();
  }
};

}  // namespace

// A page fitted to the graphics has a size of no round figure; the XML
// layout kept six digits of it, so the page read back was a millionth
// larger or smaller and its frame's top or right edge could stand a pixel
// off (the last pixel of the fitted area is a truncation of a product a
// hair either side of a whole number).
TEST_F(PagePlaceTest, AReopenedLayoutShowsItsPageOnTheSamePixels) {
  for (const char* extension : {".lm", ".kvq"}) {
    for (float margin : {0.05f, 0.0371f, 0.0123f}) {
      SCOPED_TRACE(std::string(extension) + " fitted with margin " + std::to_string(margin));
      ASSERT_NO_FATAL_FAILURE(OpenSample());
      Editor().CalcZoomAllRect(nullptr, margin, true, true);
      Editor().DBUpdate(kRedrawAll, nullptr);
      Pump();
      const PagePlace saved = PlaceOf(Editor());
      const fs::path path = root_ / (std::string("Fitted") + extension);
      FileDialogScript::Push(FileDialogAnswer{path.string(), 1});
      ASSERT_EQ(view_->SaveAs(true), 1);
      ASSERT_EQ(Editor().OpenFile(path.string().c_str(), 0), 1);
      Pump();
      ExpectSamePlace(saved, PlaceOf(Editor()));
    }
  }
}

// The command fits the page to the graphics (the sample's page is wider
// than the window shows it, the fitted one less so) and then redraws: the
// redraw fits the page's place in the window, and the rulers follow it
// (the vertical ruler kept its old span and read the wrong heights).
TEST_F(PagePlaceTest, ThePowerSupplyCommandsFitLeavesTheRulersAlongThePage) {
  ASSERT_NO_FATAL_FAILURE(OpenSample());
  CLayoutEditor& editor = Editor();
  ASSERT_NE(RegisterRulerClass(nullptr), 0);
  if (!GetVerticalRulerHwnd()) editor.ToggleRulers();
  Pump();
  HWND vertical = GetVerticalRulerHwnd();
  HWND horizontal = GetHorizontalRulerHwnd();
  ASSERT_NE(vertical, nullptr);
  ASSERT_NE(horizontal, nullptr);
  CLEDPowerSupply chosen;
  chosen.SetName("PS 110");
  chosen.SetBrand("Generic");
  chosen.Watts = 110;
  chosen.Margin = 10;
  SetPowerSupplyChoiceForTest(&chosen, true);
  // A page taller than the graphics: the fit makes it wider in the window.
  editor.SetPageSize(editor.m_PageWidth, editor.m_PageHeight * 1.6f, true);
  editor.RecalcLayout(true, true);
  Pump();
  const PagePlace before = PlaceOf(editor);
  RunPowerSupplyAssignment(editor, IDM_ADD_ONE_PS_PER_LETTER);
  Pump();
  SetPowerSupplyChoiceForTest(nullptr, false);
  const PagePlace after = PlaceOf(editor);
  ASSERT_NE(after.deviceHeight, before.deviceHeight) << "the fit should change the page's place";
  // A ruler answers 0 to a place it holds already.
  EXPECT_EQ(SendMessage(vertical, kRulerSetOffset,
                        static_cast<WPARAM>(editor.m_DevTop + editor.m_DevHeight - 1), 0),
            0);
  EXPECT_EQ(SendMessage(vertical, kRulerSetSpan,
                        static_cast<WPARAM>(-static_cast<int>(editor.m_DevHeight)), 0),
            0);
  EXPECT_EQ(SendMessage(horizontal, kRulerSetOffset, static_cast<WPARAM>(editor.m_DevLeft - 1), 0),
            0);
  EXPECT_EQ(SendMessage(horizontal, kRulerSetSpan, static_cast<WPARAM>(editor.m_DevWidth), 0), 0);
}
