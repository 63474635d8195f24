// One layer: its flag helpers, its colour with the swatch and the colour
// dialog, its texts and which layers hold neon data.
#include <gtest/gtest.h>

#include <string>

#include "layers/Layer.h"
#include "platform/dialogs/ColorDialog.h"
#include "platform/dialogs/ColorDialogScript.h"
#include "platform/gdi/Gdi.h"

namespace {

TEST(Layer, FlagHelpersAndNullLayers) {
  CLayer layer("Faces", false);
  EXPECT_EQ(layer.Flags, LF_NEW_LAYER);
  EXPECT_FALSE(CLayer::IsOpen(&layer)) << "a new layer is closed in the pane";
  layer.Open();
  EXPECT_TRUE(CLayer::IsOpen(&layer));
  layer.Close();
  EXPECT_FALSE(CLayer::IsOpen(nullptr));
  EXPECT_FALSE(CLayer::HasFlag(nullptr, LF_VIEW));

  // ClearFlag returns the flags that remain. The expected value relies on the Close above, which
  // brought the flags back to LF_NEW_LAYER.
  EXPECT_EQ(layer.ClearFlag(LF_CUT | LF_PRINT), LF_NEW_LAYER & ~(LF_CUT | LF_PRINT));
  layer.ToggleFlag(LF_ALWAYSONTOP);
  EXPECT_TRUE(layer.HasFlag(LF_ALWAYSONTOP));
  layer.ToggleFlag(LF_ALWAYSONTOP);
  EXPECT_FALSE(layer.HasFlag(LF_ALWAYSONTOP));
}

TEST(Layer, NeonDataLayersByName) {
  struct Case {
    const char* name;
    bool neonData;
  } cases[] = {{"Neon Tubes", true},     {"Housings", false},
               {"Housing Holes", true},  {"Tube Support Holes", true},
               {"Tube Supports", false}, {"LED", true},
               {"Blackouts", true},      {"Tube Support Hole - Tiny Lines", true},
               {"neon tubes", false},    {"Layer 1", false}};
  // Names are compared whole and with case: "Tube Support Holes" matches while "Tube Supports" and
  // "neon tubes" do not.
  for (const Case& c : cases) {
    CLayer layer(c.name, false);
    EXPECT_EQ(layer.IsNeonDataLayer(), c.neonData) << c.name;
  }
}

// The colour of the swatch's pixel.
COLORREF SwatchPixel(HBITMAP swatch, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  // A bitmap's pixels are read through a device context it is selected into. The previous object
  // goes back before DeleteDC, because a bitmap still selected can be neither deleted nor selected
  // into another context.
  HGDIOBJ old = SelectObject(dc, swatch);
  const COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

TEST(Layer, TheSwatchShowsTheColourAndIsMadeAgainAfterAChange) {
  // Taken before the layer exists; the inner scope ends its life before the last count.
  const int bitmapsBefore = GdiLiveObjectCounts().bitmaps;
  {
    CLayer layer("Returns", false);
    CColor6 red;
    red.InitFromCOLORREF(RGB(200, 10, 20));
    layer.SetColor(red);
    HBITMAP swatch = layer.GetSwatchBitmap();
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(layer.GetSwatchBitmap(), swatch) << "made once";
    BITMAP info{};
    ASSERT_NE(GetObject(swatch, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, CLayer::kSwatchWidth);
    EXPECT_EQ(info.bmHeight, CLayer::kSwatchHeight);
    // The mask keeps the three colour bytes and ignores the highest one.
    EXPECT_EQ(SwatchPixel(swatch, 0, 0) & 0xFFFFFF, RGB(200, 10, 20));
    EXPECT_EQ(SwatchPixel(swatch, 14, 13) & 0xFFFFFF, RGB(200, 10, 20));

    CColor6 blue;
    blue.InitFromCOLORREF(RGB(0, 0, 255));
    layer.SetColor(blue);
    // SetColor frees the old bitmap at once, and a new one is made only by the next
    // GetSwatchBitmap. That is why the count here equals the one from before the layer.
    EXPECT_EQ(GdiLiveObjectCounts().bitmaps, bitmapsBefore) << "the old swatch was freed";
    EXPECT_EQ(SwatchPixel(layer.GetSwatchBitmap(), 7, 7) & 0xFFFFFF, RGB(0, 0, 255));
  }
  EXPECT_EQ(GdiLiveObjectCounts().bitmaps, bitmapsBefore) << "the layer frees its swatch";
}

TEST(Layer, ChooseColorAsksTheDialogAndTakesTheAnswer) {
  // The script is shared by the whole program, so it is cleared before and after to keep answers
  // from leaking between tests.
  ColorDialogScript::Clear();
  CLayer layer("Notes", false);
  CColor6 start;
  start.InitFromCOLORREF(RGB(1, 2, 3));
  layer.SetColor(start);
  // Makes a swatch in the old colour, so that the pixel check below proves it was replaced.
  layer.GetSwatchBitmap();

  // Answers are queued ahead, one for each dialog; an empty optional plays the user's cancel.
  ColorDialogScript::Push(std::nullopt);
  EXPECT_FALSE(layer.ChooseColor(nullptr)) << "cancelled";
  EXPECT_EQ(layer.Color.ToCOLORREF(), RGB(1, 2, 3));

  ColorDialogScript::Push(RGB(40, 50, 60));
  EXPECT_TRUE(layer.ChooseColor(nullptr));
  EXPECT_TRUE(layer.Color.IsRGB());
  EXPECT_EQ(layer.Color.ToCOLORREF(), RGB(40, 50, 60));
  EXPECT_EQ(SwatchPixel(layer.GetSwatchBitmap(), 0, 0) & 0xFFFFFF, RGB(40, 50, 60))
      << "the swatch follows the new colour";

  const auto shown = ColorDialogScript::Shown();
  // Asserted because the next lines index both entries.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].initial, RGB(1, 2, 3)) << "the dialog starts from the layer colour";
  // The second dialog starts from the old colour too, since the cancelled one changed nothing.
  EXPECT_EQ(shown[1].initial, RGB(1, 2, 3));
  EXPECT_EQ(shown[0].flags, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR);
  ColorDialogScript::Clear();
}

TEST(Layer, NamesAndIdentifierMoves) {
  const std::string longName(150, 'x');
  CLayer layer(longName.c_str(), false);
  // Of the 150 characters the first 100 are kept.
  EXPECT_EQ(std::string(layer.GetName()), std::string(100, 'x'));
  // A null name is accepted and leaves the name empty.
  layer.SetName(nullptr);
  EXPECT_STREQ(layer.GetName(), "");
  const LONG id = layer.GetId();
  layer.AddToId(10);
  EXPECT_EQ(layer.GetId(), id + 10);
  // -1 marks a layer that has been given no list index yet.
  EXPECT_EQ(layer.GetListIndex(), -1);
  layer.SetListIndex(4);
  EXPECT_EQ(layer.GetListIndex(), 4);
}

}  // namespace
