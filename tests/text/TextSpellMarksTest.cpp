// The underline of misspelled words on screen: drawn under the marked
// letters only, and taken off again by drawing it a second time.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDrawing.h"
#include "render/DIBRenderSurface.h"
#include "tests/graphics/MappingHost.h"
#include "text/TextEngine.h"

namespace {

constexpr int kW = 120;
constexpr int kH = 80;

// The layout from (0, 0) at ten pixels per unit on the surface.
class MarksHost : public MappingHost {
 public:
  MarksHost() : MappingHost(0, 0, kW / 10.0f, kH / 10.0f, kW, kH) {}
};

}  // namespace

TEST(TextSpellMarks, TheUnderlineRunsUnderTheMarkedLettersAndComesOffAgain) {
  // At the graphic's own scale: a text line of scale 0.5 has its letters,
  // and so its underline, at half the width from its origin.
  struct Case {
    float scale;
    int left, right;
  };
  for (const Case c : {Case{1, 40, 100}, Case{0.5f, 25, 55}}) {
    SCOPED_TRACE(c.scale);
    CDIBRenderSurface surface;
    ASSERT_TRUE(surface.Create(kW, kH, 0, "marks"));
    MarksHost host;
    host.Show(surface.GetMemDC());
    PatBlt(surface.GetMemDC(), 0, 0, kW, kH, WHITENESS);
    // Three letters 3 units wide on a baseline at y = 4; the second and
    // third are marked.
    CGraphic g;
    g.Create(nullptr, &host, false);
    g.Editor = &host;
    g.SetName("abc");
    g.Type |= EO_TEXTLINE;
    g.Org = FPOINT(1, 4);
    g.scale = c.scale;
    g.xScale = 1;
    g.Actual.InitLBRT(0, 0, 9, 10);
    if (!g.Vecs) g.Vecs = new VECLIST("VEC");
    for (int k = 0; k < 3; ++k) {
      VEC marker(VT_NEWPART, 3.0f * k, 0);
      marker.aux = FPOINT(0, 10);
      marker.SetWidth(3);
      g.Vecs->AddVec(marker);
    }
    CTextEngine& engine = CTextEngine::Instance();
    engine.MarkMisspelled(&g, 1, 2);
    const std::vector<BYTE> before(surface.GetBits(), surface.GetBits() + surface.GetBufferSize());
    engine.DrawMisspelledMarks(&g);
    // The changed pixels lie a little below the baseline, under the
    // second and third letters, in a dark red.
    int changed = 0, red = 0, left = kW, right = -1, top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const COLORREF p = GetPixel(surface.GetMemDC(), x, y) & 0x00FFFFFF;
        if (p == 0x00FFFFFF) continue;
        ++changed;
        if (p == RGB(200, 0, 0)) ++red;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    EXPECT_GT(changed, 10);
    EXPECT_EQ(red, changed);
    EXPECT_NEAR(left, c.left, 3);
    EXPECT_NEAR(right, c.right, 3);
    // The baseline is pixel row 40 from the top; the line lies just below.
    EXPECT_GE(top, 39);
    EXPECT_LE(bottom, 48);
    engine.DrawMisspelledMarks(&g);
    EXPECT_EQ(std::vector<BYTE>(surface.GetBits(), surface.GetBits() + surface.GetBufferSize()),
              before);
    g.Editor = nullptr;
  }
}
