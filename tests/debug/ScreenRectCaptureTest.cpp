// The screen-rectangle capture tool in a hosted layout view with the shipped
// sample: drags sent to the work window as mouse messages make a selected
// bitmap part of the pixels the window showed inside the outline, beside
// the captured area, and ask where to save it.
#include "editor/tools/SaveScreenRectToBitmapTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/BlendImageSurface.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "platform/windows/WindowPaint.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"

namespace {

// Drives the capture tool as a user would: loads the sample layout into a hosted view, starts the
// tool and sends button and move messages to the work window. The pixels shown inside the outline
// are read before the drag and compared with the bitmap of the part that the drag adds. A finished
// capture puts the tool away, so it is started again for each such drag, while a plain click
// leaves it active. Messages are pumped after loading, after starting the tool and after a
// capture.
const std::string& SamplePath() {
  static const std::string path = FixturesFolder() + "/../../data/layouts/Sample.lm";
  return path;
}

class ScreenRectCaptureTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    // The path travels as a bare pointer. The static string behind it outlives the call, and the
    // message returns 1 once the layout is loaded.
    ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                          reinterpret_cast<LPARAM>(SamplePath().c_str())),
              1);
    Pump();
  }
  // A failed assertion here leaves just this method, so the tests call it inside
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void StartTool() {
    ReplaceEditTool(Editor(), SaveScreenRectToolFactory, 0);
    ASSERT_NE(Editor().GetTool(), nullptr);
    ASSERT_STREQ(Editor().GetTool()->GetClassName(), "CSaveScreenRectToBitmapTool");
    Pump();
  }
  void Send(UINT message, WPARAM keys, int x, int y) {
    SendMessage(Editor().GetWorkWindow(), message, keys,
                MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  // Goes through the midpoint, so the tool sees the outline change size on the way. The release
  // carries no key flags, as the button is no longer down.
  void Drag(POINT from, POINT to) {
    Send(WM_LBUTTONDOWN, MK_LBUTTON, from.x, from.y);
    Send(WM_MOUSEMOVE, MK_LBUTTON, (from.x + to.x) / 2, (from.y + to.y) / 2);
    Send(WM_MOUSEMOVE, MK_LBUTTON, to.x, to.y);
    Send(WM_LBUTTONUP, 0, to.x, to.y);
  }
  // Returns the pixels row by row without padding: the right and bottom edges are exclusive and
  // the row length passed on is the width itself.
  std::vector<DWORD> Shown(const RECT& r) {
    std::vector<DWORD> pixels(static_cast<std::size_t>((r.right - r.left) * (r.bottom - r.top)));
    EXPECT_TRUE(CopyWindowPixels(Editor().GetWorkWindow(), r, pixels.data(), r.right - r.left));
    return pixels;
  }
  int Parts() { return Editor().GetGraphicCount(); }
};

TEST_F(ScreenRectCaptureTest, ADragMakesASelectedBitmapOfTheShownPixelsBesideTheArea) {
  const struct {
    const char* what;
    POINT from, to;
  } cases[] = {
      {"down and right", {200, 120}, {301, 181}},
      {"up and left", {301, 181}, {200, 120}},
  };
  // The outline's own left and top pixels are left out: 100 x 60 inside.
  const RECT inside{201, 121, 301, 181};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(StartTool());
    // Has to be read before the drag, which draws an outline over the window and then adds a part
    // to the layout.
    const std::vector<DWORD> before = Shown(inside);
    int ink = 0;
    // The mask drops the top byte, so a pixel counts as ink when its colour is not white. On a
    // blank area the comparison below would prove little.
    for (DWORD p : before) ink += (p & 0xFFFFFF) != 0xFFFFFF;
    ASSERT_GT(ink, 100) << "the area shows some of the sample";
    const int parts = Parts();
    // Forgets the dialogs of the case before, so that the count of one at the end belongs to this
    // drag.
    FileDialogScript::Clear();

    Drag(c.from, c.to);
    ASSERT_EQ(Parts(), parts + 1);
    auto* part = dynamic_cast<CGraphic*>(Editor().GetCurrentObject());
    ASSERT_NE(part, nullptr);
    COVBitmap* surface = GetBlendImageSurface(part);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->GetWidth(), 100);
    ASSERT_EQ(surface->GetHeight(), 60);
    int differing = 0;
    // Pixel (5, 2) is compared with entry 2 * 100 + 5 = 205. The window's top byte is set to 0xFF
    // first, since the bitmap is expected to be opaque.
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 100; ++x)
        differing += surface->GetScanLine(y)[x] != (before[y * 100 + x] | 0xFF000000u);
    EXPECT_EQ(differing, 0);

    // Beside the captured area: its left where the area ends, tops level.
    const FRECT area = Editor().WindowToRealRect(RECT{200, 120, 301, 181});
    const FRECT bounds = part->GetRotatedBounds();
    // The area is 101 pixels wide and the bitmap 100, a difference of about one percent, which the
    // tolerance of two percent allows. The absolute values and the minimum and maximum make the
    // checks independent of which edge holds the larger number.
    const float width = std::fabs(area.right - area.left);
    EXPECT_NEAR(std::fabs(bounds.right - bounds.left), width, width * 0.02);
    EXPECT_NEAR(std::fmin(bounds.left, bounds.right), std::fmin(area.left, area.right) + width,
                width * 0.02);
    EXPECT_NEAR(std::fmax(bounds.top, bounds.bottom), std::fmax(area.top, area.bottom),
                width * 0.02);

    // The layout tool is back and "Save Image As" asks for the file.
    EXPECT_STRNE(Editor().GetTool() ? Editor().GetTool()->GetClassName() : "",
                 "CSaveScreenRectToBitmapTool");
    // The save question is looked for after the waiting messages have been handled.
    Pump();
    ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
    EXPECT_TRUE(FileDialogScript::Shown()[0].save);
  }
}

TEST_F(ScreenRectCaptureTest, AClickCapturesNothingAndTwoByTwoGivesOnePixel) {
  ASSERT_NO_FATAL_FAILURE(StartTool());
  const int parts = Parts();
  // Pressing and releasing at one point encloses no pixels, so no part is made and the same tool
  // can take the next drag.
  Drag({250, 150}, {250, 150});
  EXPECT_EQ(Parts(), parts);
  ASSERT_NE(Editor().GetTool(), nullptr);
  EXPECT_STREQ(Editor().GetTool()->GetClassName(), "CSaveScreenRectToBitmapTool");

  // From (250, 150) to (252, 152), without the outline's left and top pixels, just the pixel at
  // (251, 151) remains.
  const std::vector<DWORD> before = Shown(RECT{251, 151, 252, 152});
  Drag({250, 150}, {252, 152});
  ASSERT_EQ(Parts(), parts + 1);
  COVBitmap* surface =
      GetBlendImageSurface(dynamic_cast<CGraphic*>(Editor().GetCurrentObject()));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetWidth(), 1);
  EXPECT_EQ(surface->GetHeight(), 1);
  EXPECT_EQ(surface->GetScanLine(0)[0], before[0] | 0xFF000000u);
  Pump();
}

}  // namespace
