// Placing mounting holes: the preset's circle follows the pointer under the
// mode's own name and a click puts a hole of the preset's diameter there,
// centred on the click; a preset of no size starts nothing.
#include "editor/modes/MountingHoleMode.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/Units.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "led/holes/MountingHole.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "tests/support/HostedLayoutView.h"

namespace {

// Drives the mode with window messages sent to the editor's work window, then looks through the
// layout for the graphic they left behind. Set-up switches the display units to inches once the
// base fixture is up, and tear-down puts millimetres back before the base goes, so later tests do
// not inherit inches. Send pumps the queue after its message, so the effects are in place before
// the next step.
class MountingHoleModeTest : public HostedLayoutViewTest {
 public:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    SetDisplayUnits(kUnitsInches);
  }
  void TearDown() override {
    SetDisplayUnits(kUnitsMillimetres);
    HostedLayoutViewTest::TearDown();
  }
  void Send(UINT message, WPARAM wParam, POINT p) {
    SendMessage(Editor().GetWorkWindow(), message, wParam,
                MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    Pump();
  }
  CGraphic* Named(const char* name) {
    void* position = nullptr;
    // A null position starts the walk and GetNextGraphic moves it on; the first graphic of that
    // name wins, and null means none has it.
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (std::strcmp(g->Name, name) == 0) return g;
    return nullptr;
  }
};

TEST_F(MountingHoleModeTest, AClickPutsAHoleOfThePresetsDiameterCentredThere) {
  EXPECT_EQ(StartMountingHoleMode(Editor(), MountingHole(0, "None")), nullptr);
  CEditorMode* mode = StartMountingHoleMode(Editor(), MountingHole(0.5f, "Half"));
  ASSERT_NE(mode, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(mode->proc(mode, &Editor(), kModeName, 0, 0)),
               "Mounting Holes");
  const POINT at = Editor().RealToWindow(FPOINT(3, 2));
  Send(WM_MOUSEMOVE, 0, at);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
  Send(WM_LBUTTONUP, 0, at);
  CGraphic* hole = Named("Half");
  ASSERT_NE(hole, nullptr);
  const FRECT b = hole->GetRotatedBounds();
  EXPECT_NEAR(b.Width(), 0.5f, 0.01f);
  EXPECT_NEAR(b.Height(), 0.5f, 0.01f);
  // The width of one window pixel in layout units. The click fell on whole pixels, so the hole's
  // centre may miss (3, 2) slightly; two pixels are allowed.
  const float pixel = Editor().WindowToReal(1, 0).x - Editor().WindowToReal(0, 0).x;
  EXPECT_NEAR((b.left + b.right) / 2, 3, 2 * pixel);
  EXPECT_NEAR((b.top + b.bottom) / 2, 2, 2 * pixel);
}

}  // namespace
