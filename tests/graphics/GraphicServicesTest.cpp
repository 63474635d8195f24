// Small services of a graphic: the cached area, duplicate loops, the
// editability tests, the text note setters and rubber bands drawn
// reversibly on the editor window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "render/DIBRenderSurface.h"
#include "text/TextNote.h"

namespace {

class Services : public ::testing::Test {
 protected:
  void SetUp() override { g.Create(nullptr, nullptr, false); }
  void TearDown() override { g.Delete(); }
  CGraphic g;
};

}  // namespace

TEST_F(Services, TheCachedAreaIsTrustedUntilTheVectorsChange) {
  g.AddRectLoop(0, 2, 3, 0);
  EXPECT_NEAR(g.GetArea(true), 6, 1e-4);
  g.scale = 2;
  EXPECT_NEAR(g.GetArea(true), 6, 1e-4) << "the stored value, not measured again";
  EXPECT_NEAR(g.GetArea(false), 24, 1e-3);
  g.CachedArea = 5;
  g.FlagRegen(0, 0, 0, 0);
  EXPECT_NEAR(g.GetArea(true), 24, 1e-3) << "a vector change clears the cache";
}

TEST_F(Services, DuplicateLoops) {
  g.AddCircleLoop(5, 5, 2);
  g.AddCircleLoop(5, 5, 2);
  g.AddCircleLoop(5, 5, 1);  // the same start would need the same radius
  EXPECT_EQ(g.RemoveDuplicateLoops(0), 1);
  EXPECT_EQ(g.Vecs->CountLoops(), 2);
}

TEST_F(Services, Editability) {
  EXPECT_TRUE(g.CanEdit());
  g.Type |= EO_NODRAW;
  EXPECT_FALSE(CGraphic::IsShownAndEditable(&g));
  EXPECT_FALSE(g.CanEdit());
  g.Type &= ~EO_NODRAW;
  g.Type2 |= EO2_NOEDIT;
  EXPECT_FALSE(g.CanEditOnLayer());
  EXPECT_FALSE(CGraphic::IsShownAndEditable(nullptr));
}

TEST_F(Services, Notes) {
  EXPECT_FALSE(g.RegenNote());
  g.SetNoteFontName("");
  EXPECT_EQ(g.TextNote, nullptr) << "no name, no note";
  g.SetNoteText("Exit", true);
  ASSERT_NE(g.TextNote, nullptr);
  EXPECT_EQ(g.TextNote->Text, "Exit");
  EXPECT_EQ(g.TextNote->DefinitionsFile, "notedefs.dat");
  g.SetNoteFontName("A font name longer than thirty-one characters");
  EXPECT_EQ(std::string(g.TextNote->Font.lfFaceName), "A font name longer than thirty-");
}

namespace {

class WindowHost : public CGraphicHost {
 public:
  explicit WindowHost(HDC dc) {
    REALWNDSETUP setup;
    setup.dc = dc;
    setup.world.InitLBRT(0, 0, 10, 10);
    setup.device = RECT{0, 0, 100, 100};
    window_.Setup(setup);
  }
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window_; }

 private:
  CRealWnd window_;
};

}  // namespace

TEST_F(Services, RubberBandsInvertTheWindowAndASecondDrawingErasesThem) {
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(100, 100, 0, "bands"));
  WindowHost host(surface.GetMemDC());
  g.Editor = &host;
  g.AddRectLoop(2, 8, 8, 2);
  auto pixels = [&] {
    const DWORD* bits = surface.GetBitsInt();
    return std::vector<DWORD>(bits, bits + 100 * 100);
  };
  auto pixel = pixels;
  const std::vector<DWORD> before = pixels();
  g.DrawRubberBands();
  EXPECT_NE(pixel(), before);
  g.DrawRubberBands();
  EXPECT_EQ(pixel(), before);
}

// The digitizing band of a Bezier (with its handles, with and without the
// reflected handle line) and of a line: drawn once it shows, drawn again
// with the same arguments the window is as before, and the mix mode is the
// one it was.
TEST_F(Services, TheDigitizeRubberBandErasesItselfWhenDrawnAgain) {
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(100, 100, 0, "digitize"));
  surface.FillBytes(0xFF);
  WindowHost host(surface.GetMemDC());
  g.Editor = &host;
  auto pixels = [&] {
    const DWORD* bits = surface.GetBitsInt();
    return std::vector<DWORD>(bits, bits + 100 * 100);
  };
  VEC bezier;
  bezier.SetBezier(FPOINT(4, 8), FPOINT(6, 5), FPOINT(8, 3));
  bezier.flags = VT_BEZIER;
  const VEC start(VT_START, 2, 8);
  const VEC line(VT_LINE, 8, 2);
  struct Case {
    const char* name;
    const VEC* element;
    bool reflected, handles;
  } cases[] = {{"bezier with handles and reflected line", &bezier, true, true},
               {"bezier with handles", &bezier, false, true},
               {"bezier alone", &bezier, false, false},
               {"line", &line, true, true}};
  const std::vector<DWORD> before = pixels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetROP2(surface.GetMemDC(), R2_COPYPEN);
    g.DrawDigitizeRubberBand(*c.element, start, c.reflected, c.handles);
    EXPECT_NE(pixels(), before);
    EXPECT_EQ(GetROP2(surface.GetMemDC()), R2_COPYPEN);
    g.DrawDigitizeRubberBand(*c.element, start, c.reflected, c.handles);
    EXPECT_EQ(pixels(), before);
  }
  // The reflected line reaches beyond the end, away from the control point.
  g.DrawDigitizeRubberBand(bezier, start, false, true);
  const std::vector<DWORD> plain = pixels();
  g.DrawDigitizeRubberBand(bezier, start, false, true);
  g.DrawDigitizeRubberBand(bezier, start, true, true);
  EXPECT_NE(pixels(), plain);
  g.DrawDigitizeRubberBand(bezier, start, true, true);
  g.Editor = nullptr;
}
