// The whole-layout colour conversions: RGB to CMYK and back over a layout
// of three colours, names kept or numbered, one undo step each.
#include "debug/ColorConversions.h"

#include <gtest/gtest.h>

#include <string>

#include "bitmaps/Color6.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// Three squares cover the cases: a named fill, an unnamed fill and an unnamed stroke. Each has
// either a fill or a stroke, which gives the expected counts of two fills and one stroke.
class ColorConversionsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    CColor6 red;
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    red.SetRGB(0x0000FF, "Red");
    CColor6 green;
    green.SetRGB(0x00FF00);
    green.SetName(nullptr);
    CColor6 blue;
    blue.SetRGB(0xFF0000);
    blue.SetName(nullptr);
    named = Square("named", 0, 0, 2);
    named->SetFillColor(red, 0);
    named->ClearStroke();
    unnamed = Square("unnamed", 3, 0, 2);
    unnamed->SetFillColor(green, 0);
    unnamed->ClearStroke();
    outline = Square("outline", 6, 0, 2);
    outline->ClearFill();
    outline->SetStroke(blue, false, -1);
    outline->SetStrokeWidth(0.05f, false, false);
  }
  // Describes each square's colour models and names as one string for comparing states. The colour
  // values are not in it, so a changed shade alone would go unnoticed.
  std::string Colours() {
    std::string out;
    for (CGraphic* g : {named, unnamed, outline}) {
      const CColor6 fill = g->GetFillColor();
      const CColor6 stroke = g->GetStrokeColor();
      out += std::string(g->Name) + " fill " + std::to_string(fill.value.model) + " '" +
             fill.name + "' stroke " + std::to_string(stroke.value.model) + " '" + stroke.name +
             "'; ";
    }
    return out;
  }

  CGraphic* named = nullptr;
  CGraphic* unnamed = nullptr;
  CGraphic* outline = nullptr;
};

TEST_F(ColorConversionsTest, RgbToCmykNamesTheUnnamedAndOneUndoRestores) {
  const std::string before = Colours();
  const ColorConversionCounts counts = ConvertAllColorsToCMYK(editor);
  EXPECT_EQ(counts.fills, 2);
  EXPECT_EQ(counts.strokes, 1);
  EXPECT_TRUE(named->GetFillColor().IsProcess());
  EXPECT_STREQ(named->GetFillColor().name, "Red");
  // The number fits a count of the fills converted before: "named" is fill 0 and keeps its name,
  // so this one gets 1. Strokes are counted separately, from 0.
  EXPECT_STREQ(unnamed->GetFillColor().name, "CMYK-Fill-1");
  EXPECT_TRUE(outline->GetStrokeColor().IsProcess());
  EXPECT_STREQ(outline->GetStrokeColor().name, "CMYK-Stroke-0");
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Fills converted to CMYK: 2\nStrokes converted to CMYK: 1");

  // Back to RGB: the same three colours, then one undo each way.
  const std::string asCmyk = Colours();
  const ColorConversionCounts back = ConvertAllColorsToRGB(editor);
  EXPECT_EQ(back.fills, 2);
  EXPECT_EQ(back.strokes, 1);
  EXPECT_TRUE(unnamed->GetFillColor().IsRGB());
  // Pure green must survive the way through CMYK without a rounding error.
  EXPECT_EQ(unnamed->GetFillColor().ToCOLORREF(), 0x00FF00u);
  EXPECT_EQ(MessageBoxScript::Shown().back().text,
            "Fills converted to RGB: 2\nStrokes converted to RGB: 1");

  // One step for each conversion. Undo takes the newest first, so the layout passes through the
  // CMYK state before it reaches the original.
  ASSERT_EQ(history.GetSize(), 2);
  history.Undo();
  EXPECT_EQ(Colours(), asCmyk);
  history.Undo();
  EXPECT_EQ(Colours(), before);
}

TEST_F(ColorConversionsTest, NothingToConvertChangesNothing) {
  // Colours already in the target model are not counted, but the message still appears, with
  // zeros.
  ConvertAllColorsToRGB(editor);  // every colour is RGB already
  EXPECT_EQ(MessageBoxScript::Shown().back().text,
            "Fills converted to RGB: 0\nStrokes converted to RGB: 0");
  EXPECT_TRUE(named->GetFillColor().IsRGB());
}

}  // namespace
