// The colour queries of a graphic: the LED outline view, text notes, soft
// edges, zero stroke widths, layer colours, palette indexes, flat blends,
// and the fill setter's colour texts.
#include <cstring>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "layers/LayerList.h"
#include "led/freehand/LedOutlineView.h"
#include "tests/render/PartDrawFixture.h"
#include "text/TextNote.h"

namespace {

using namespace partdraw_test;

class PartDrawColorsTest : public PartDrawTest {
 protected:
  void TearDown() override {
    // The outline view and the working palette are global, so they are reset here, or a later test
    // could see its graphics grey or find palette entries it did not set.
    SetLedOutlineView(false);
    GetWorkingPalette().clear();
    PartDrawTest::TearDown();
  }
  CGraphic& Filled(COLORREF fill) {
    CGraphic& g = Make();
    g.AddRectLoop(2, 6, 6, 2);
    Done(g);
    g.FillColor.SetFromCOLORREF(fill, true);
    return g;
  }
  static COLORREF Ref(const CColor6& c) { return c.ToCOLORREF(); }
};

TEST_F(PartDrawColorsTest, TheLedOutlineViewShowsOrdinaryGraphicsAsGreyOutlines) {
  CGraphic& plain = Filled(kRed);
  CGraphic& dimension = Filled(kRed);
  dimension.Flags2 |= PF2_DIMENSION;
  CGraphic& exempt = Filled(kRed);
  exempt.Flags7 |= 0x10000000;

  SetLedOutlineView(true);
  EXPECT_TRUE(plain.IsStroked());
  EXPECT_FALSE(plain.IsFilled());
  EXPECT_FALSE(plain.HasFillColor());
  EXPECT_TRUE(plain.HasStrokeColor());
  EXPECT_EQ(Ref(plain.GetStrokeColor()), 0x00808080u);
  // Not a plain-colour candidate: its own fill and stroke tests, and the
  // grey stroke colour all the same.
  EXPECT_FALSE(dimension.IsStroked());
  EXPECT_TRUE(dimension.IsFilled());
  EXPECT_TRUE(dimension.HasFillColor());
  EXPECT_EQ(Ref(dimension.GetStrokeColor()), 0x00808080u);
  // Exempt from the colour tests: nothing changes.
  EXPECT_FALSE(exempt.IsStroked());
  EXPECT_FALSE(exempt.GetStrokeColor().IsSet());

  // Drawn, the ordinary graphic is a grey outline without its fill.
  ASSERT_EQ(Draw(plain), 1);
  // At 10 pixels a unit with y counted upwards, (40, 60) is the world point (4, 4) in the middle
  // of the square, and (20, 60) is (2, 4) on its left side.
  EXPECT_EQ(Pixel(40, 60), kWhite);
  EXPECT_EQ(Pixel(20, 60), 0x00808080u);

  // The queries work the grey outline out from the view's state and leave the graphic's own
  // colours alone, so switching the view off gives the ordinary answers again.
  SetLedOutlineView(false);
  EXPECT_FALSE(plain.IsStroked());
  EXPECT_TRUE(plain.IsFilled());
  EXPECT_FALSE(plain.GetStrokeColor().IsSet());
}

// The views 0x102 and 0x100 differ in the bit 0x002: with it a soft edge hides the stroke; without
// it, or with ignoreView, the stroke counts. A width of 0 is no stroke unless the graphic is an
// active clip path.
TEST_F(PartDrawColorsTest, StrokedFollowsNotesSoftEdgesWidthsAndClipPaths) {
  struct Case {
    const char* what;
    float width;
    bool note, feather, clipPath;
    WORD view;
    bool ignoreView;
    bool stroked;
  } cases[] = {
      {"a plain stroke", 0.1f, false, false, false, 0x102, false, true},
      {"a text note", 0.1f, true, false, false, 0x102, false, false},
      {"soft edge, colours shown", 0.1f, false, true, false, 0x102, false, false},
      {"soft edge, view ignored", 0.1f, false, true, false, 0x102, true, true},
      {"soft edge, colours off", 0.1f, false, true, false, 0x100, false, true},
      {"width exactly 0", 0.0f, false, false, false, 0x102, false, false},
      {"width 0 of an active clip path", 0.0f, false, false, true, 0x102, false, true},
  };
  CTextNote note;
  for (const Case& c : cases) {
    CGraphic& g = Filled(kRed);
    host.view = c.view;
    g.Stroke.Color.SetFromCOLORREF(kBlue, true);
    g.Stroke.Width = c.width;
    if (c.note) g.TextNote = &note;
    if (c.feather) g.Flags4 |= PF4_SOFTSHADOW_ALPHA;
    if (c.clipPath) g.Type2 |= EO2_CLIPPATH;
    EXPECT_EQ(g.IsStroked(c.ignoreView), c.stroked) << c.what;
    // The note is a local of this test while the graphic comes from the fixture, so the pointer is
    // taken back before the note goes.
    g.TextNote = nullptr;
  }
  host.view = 0x102;
}

TEST_F(PartDrawColorsTest, HasColorWithFillOnlyAndWithoutColourState) {
  CGraphic& strokeOnly = Make();
  strokeOnly.Stroke.Color.SetFromCOLORREF(kBlue, true);
  EXPECT_TRUE(strokeOnly.HasColor(false));
  // With true the stroke is left out of account, so a graphic with a stroke colour alone has no
  // colour.
  EXPECT_FALSE(strokeOnly.HasColor(true));
  CGraphic& filled = Filled(kRed);
  EXPECT_TRUE(filled.HasColor(true));
  // Each of the two flags hides the colour by itself, so the first is cleared again before the
  // second is set.
  filled.Flags |= PF_NOCOLOR;
  EXPECT_FALSE(filled.HasColor(false));
  filled.Flags &= static_cast<WORD>(~PF_NOCOLOR);
  filled.Flags3 |= PF3_CVEDITMODE;
  EXPECT_FALSE(filled.HasColor(false));
  CGraphic& clip = Make();
  clip.Type2 |= EO2_CLIPPATH;
  // An active clip path counts as coloured although it has no fill; disabling it takes that away.
  EXPECT_TRUE(clip.HasColor(true));
  clip.Type2 |= EO2_CLIP_PATH_DISABLED;
  EXPECT_FALSE(clip.HasColor(true));
}

TEST_F(PartDrawColorsTest, FillRgbFromLayerPaletteBlendOrOwnColour) {
  CLayer* layer = FindGlobalLayer("Master", true);
  ASSERT_NE(layer, nullptr);
  CColor6 layerColour;
  layerColour.InitFromCOLORREF(kYellow);
  layer->SetColor(layerColour);
  GetWorkingPalette() = {CColor6(nullptr, nullptr, kRed), CColor6(nullptr, nullptr, kGreen)};

  CGraphic& g = Filled(kBlue);
  g.LayerID = layer->GetId();
  // Palette indexes count from 1: index 2 picks the second entry, green. With false as the second
  // argument the palette is passed over and the graphic's own blue comes back.
  g.PaletteIndex = 2;
  EXPECT_EQ(g.GetFillRGB(nullptr, true), kGreen);
  EXPECT_EQ(g.GetFillRGB(nullptr, false), kBlue);
  // The layer colour wins over the palette index.
  g.Flags2 |= PF2_FILLWITHLAYERCOLOR;
  EXPECT_EQ(g.GetFillRGB(nullptr, true), kYellow);
  EXPECT_EQ(Ref(g.GetFillColor()), kYellow);
  g.Flags2 &= ~PF2_FILLWITHLAYERCOLOR;
  // A flat blend's colour replaces the fill.
  g.Blender->Kind = BLEND_KIND_COLOR_SLOT;
  g.Blender->ColorSlot.InitFromCOLORREF(0x00123456);
  EXPECT_EQ(g.GetFillRGB(nullptr, false), 0x00123456u);
  g.Blender->Kind = BLEND_KIND_NONE;

  // No colour passes 0xFFFFFFFF on; as a screen colour it is white.
  CGraphic& none = Make();
  EXPECT_EQ(none.GetFillRGB(nullptr, false), 0xFFFFFFFFu);
  EXPECT_EQ(none.GetFillScreenColor(false), 0x00FFFFFFu);
  EXPECT_EQ(none.GetFillScreenColor(true), 0xFFFFFFFFu);
  // A COLORREF is 0x00BBGGRR, so 0x00102030 has red 0x30, green 0x20 and blue 0x10; the screen
  // form swaps red and blue and gives 0x00302010.
  EXPECT_EQ(Filled(0x00102030).GetFillScreenColorRGB(), 0x00302010u);
}

TEST_F(PartDrawColorsTest, SetFillColorrefKeepsColourNamesAndClearsNumbers) {
  struct Case {
    const char* text;
    bool force;
    bool cleared;
  } cases[] = {
      {"255, 0, 0", false, true},
      {"", false, true},
      {"Fire Red", false, false},
      {"Fire Red", true, true},
  };
  for (const Case& c : cases) {
    CGraphic& g = Make();
    g.PaletteIndex = 3;
    // The name is filled in each case, so an empty name afterwards proves that the call cleared
    // it, even where the palette text was empty from the start.
    std::strcpy(g.LegacyFillName, "name");
    std::strcpy(g.LegacyFillPalette, c.text);
    g.SetFillCOLORREF(kRed, c.force, false);
    EXPECT_EQ(Ref(g.FillColor), kRed) << c.text;
    EXPECT_EQ(g.PaletteIndex, 3) << c.text;
    EXPECT_EQ(g.LegacyFillPalette[0] == 0 && g.LegacyFillName[0] == 0, c.cleared) << c.text;
  }
  CGraphic& g = Filled(kRed);
  g.PaletteIndex = 3;
  // 0xFFFFFFFF stands for no colour: it unsets the fill and, unlike the red set above, resets the
  // palette index to 0.
  g.SetFillCOLORREF(0xFFFFFFFF, false, false);
  EXPECT_FALSE(g.FillColor.IsSet());
  EXPECT_EQ(g.PaletteIndex, 0);
}

TEST_F(PartDrawColorsTest, ContourCutColourIsANamedSpotGrey) {
  const CColor6 c = GetContourCutColor();
  EXPECT_TRUE(c.IsSpot());
  EXPECT_STREQ(c.name, "CutContour");
}

}  // namespace
