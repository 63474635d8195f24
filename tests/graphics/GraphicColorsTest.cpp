// The colours of a graphic: the fill colour with its name rules and its
// blend, the stroke colour, the print variants and their restore, and the
// undoable fill colour.
#include <gtest/gtest.h>

#include <cstring>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/ParaText.h"

namespace {

// Sets colours on a CGraphic and compares the places that hold them: the fill, the style's copy,
// the colour name and the blend's first colour. The helper takes the value before the optional
// palette, the reverse of the CColor6 constructor. Values are COLORREFs, so 0x0000FF is red and
// 0xFF0000 is blue. The print tests also go through the shared palette collection, which they fill
// or give a loader before ApplyPrintColors looks for variants.
CColor6 Rgb(const char* name, COLORREF value, const char* palette = nullptr) {
  return CColor6(name, palette, value);
}

// The program's palettes, emptied again when the test ends.
struct ScopedPalettes {
  // As a destructor this also runs when a failed ASSERT returns early, so palettes added by one
  // test are not found by the next.
  ~ScopedPalettes() { CPaletteCollection::Get().Clear(); }
};

TEST(GraphicFillColor, ComponentNamesKeepTheColourName) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // The first three names are comma-separated numbers or empty, so "Ocean" stays. "Red 2" is
  // taken: a digit alone does not make a name a list of components.
  for (const Case& c : {Case{"255, 0, 0", "Ocean"}, Case{"12,3", "Ocean"}, Case{"", "Ocean"},
                        Case{"Fire Red", "Fire Red"}, Case{"Red 2", "Red 2"}}) {
    SCOPED_TRACE(c.name);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetFillColor(Rgb("Ocean", 0x804000), 0);
    ASSERT_STREQ(g.ColorName, "Ocean");
    g.SetFillColor(Rgb(c.name, 0x0000FF), 0);
    EXPECT_STREQ(g.ColorName, c.expected);
    // Both copies take the colour whatever its name.
    EXPECT_EQ(g.FillColor.ToCOLORREF(), 0x0000FFu);
    EXPECT_EQ(g.Style.FillColor.ToCOLORREF(), 0x0000FFu);
  }
}

TEST(GraphicFillColor, KeepBlendFlagLeavesTheBlendsFirstColour) {
  for (int flags : {0, SFC_KEEP_BLEND_COLOR}) {
    SCOPED_TRACE(flags);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Blender->Kind = BLEND_KIND_LINEAR;
    g.Blender->SetFirstColor(Rgb("Green", 0x00FF00));
    g.Flags2 |= PF2_FILLWITHLAYERCOLOR;
    g.ParaText = new CParaText;
    g.ParaText->LetterColors = {Rgb("Blue", 0xFF0000), CColor6()};
    g.SetFillColor(Rgb("Red", 0x0000FF), flags);
    // With flags 0 the green first colour turns red; with the keep flag it stays green. The checks
    // below hold for both.
    EXPECT_EQ(g.Blender->GetFirstColor().ToCOLORREF(), flags ? 0x00FF00u : 0x0000FFu);
    EXPECT_EQ(g.FillColor.ToCOLORREF(), 0x0000FFu);
    EXPECT_EQ(g.Style.FillColor.ToCOLORREF(), 0x0000FFu);
    EXPECT_EQ(g.Flags2 & PF2_FILLWITHLAYERCOLOR, 0u);
    EXPECT_TRUE(g.ParaText->LetterColors[0].IsUnset());
  }
}

TEST(GraphicStroke, ModelNoneGivesWidthZeroAndKindFiveBecomesZero) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Stroke.Width = 0.25f;
  g.Stroke.Style = 5;
  // A style of -1 keeps the current one, except that the 5 set above turns into 0. Black has the
  // value 0 but is not unset, so the width stays 0.25.
  g.SetStroke(Rgb("Black", 0), false, -1);
  EXPECT_EQ(g.Stroke.Style, 0);
  EXPECT_FLOAT_EQ(g.Stroke.Width, 0.25f);
  EXPECT_EQ(g.Style.StrokeColor.ToCOLORREF(), 0u);
  g.SetStroke(CColor6(), false, 3);
  EXPECT_EQ(g.Stroke.Style, 3);
  EXPECT_EQ(g.Stroke.Width, 0.0f);
  EXPECT_TRUE(g.Style.StrokeColor.IsUnset());
}

TEST(GraphicPrintColors, PrintVariantSwappedInAndRestored) {
  ScopedPalettes scope;
  CPalette p;
  p.Name = "Signs";
  // The variant is the colour's name plus " (Print)" in the palette the colour itself names, so
  // "Blue" in "Other" and "Red" in "Signs" stay as they are.
  p.Colors = {Rgb("Blue", 0xFF0000, "Signs"), Rgb("Blue (Print)", 0xCC1100, "Signs")};
  CPaletteCollection::Get().Add(p);
  struct Case {
    const char* fill;
    const char* palette;
    bool replaced;
  };
  for (const Case& c :
       {Case{"Blue", "Signs", true}, Case{"Blue", "Other", false}, Case{"Red", "Signs", false}}) {
    SCOPED_TRACE(std::string(c.fill) + " in " + c.palette);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.FillColor = Rgb(c.fill, 0xFF0000, c.palette);
    g.Stroke.Color = Rgb("White", 0xFFFFFF, c.palette);
    CColor6 saved[2];
    // Both slots are filled even when the result is false, fill first and stroke second, so the
    // restore below works in every case. White has no variant: one replaced colour is enough for
    // true.
    EXPECT_EQ(g.ApplyPrintColors(saved), c.replaced);
    EXPECT_STREQ(saved[0].name, c.fill);
    EXPECT_STREQ(saved[1].name, "White");
    EXPECT_EQ(g.FillColor.ToCOLORREF(), c.replaced ? 0xCC1100u : 0xFF0000u);
    EXPECT_STREQ(g.FillColor.name, c.replaced ? "Blue (Print)" : c.fill);
    g.RestorePrintColors(saved);
    EXPECT_TRUE(g.FillColor.Equals(Rgb(c.fill, 0xFF0000, c.palette)));
    EXPECT_STREQ(g.Stroke.Color.name, "White");
  }
}

TEST(GraphicPrintColors, PalettesComeFromTheLoaderOnce) {
  ScopedPalettes scope;
  int loads = 0;
  CPaletteCollection::Get().SetLoader([&loads](const std::string& name, CPalette& out) {
    ++loads;
    if (name != "Vinyl") return false;
    out.Colors = {Rgb("Gold (Print)", 0x00AAFF, "Vinyl")};
    return true;
  });
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.FillColor = Rgb("Gold", 0x00CCFF, "Vinyl");
  CColor6 saved[2];
  EXPECT_TRUE(g.ApplyPrintColors(saved));
  g.RestorePrintColors(saved);
  EXPECT_TRUE(g.ApplyPrintColors(saved));
  // The second pass finds "Vinyl" already in the collection. The count is checked before the
  // lookup of an unknown name, which may ask the loader again.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(CPaletteCollection::Get().Find("Nothing"), nullptr);
}

TEST(GraphicFillColor, OneUndoStepRestoresTheColour) {
  CActionHistory history;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetFillColor(Rgb("Ocean", 0x804000), 0);
  g.SetFillColorWithUndo(Rgb("Fire Red", 0x0000FF), 0);
  // The plain SetFillColor records no step, so undo returns to the colour and name it set.
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Set Fill Color");
  history.Undo();
  EXPECT_EQ(g.FillColor.ToCOLORREF(), 0x804000u);
  EXPECT_STREQ(g.ColorName, "Ocean");
  history.Redo();
  EXPECT_STREQ(g.ColorName, "Fire Red");
}

TEST(GraphicRaster, MarksAndResetFill) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Blender->Feather = 2;
  g.Blender->RebuildMark = 0;
  g.OnRasterChange(0, 0);
  EXPECT_EQ(g.RasterDirty, 1);
  EXPECT_NE(g.Flags3 & 0x40u, 0u);
  EXPECT_EQ(g.Blender->RebuildMark, 1);
  g.RasterDirty = 0;
  g.MarkRasterChanged(2);
  // The mark is 1 although 2 was passed.
  EXPECT_EQ(g.RasterDirty, 1);
  g.SetFillColor(Rgb("Red", 0x0000FF), 0);
  g.ResetFillColor();
  EXPECT_TRUE(g.FillColor.IsRGB());
  EXPECT_EQ(g.FillColor.ToCOLORREF(), 0u);
}

}  // namespace
