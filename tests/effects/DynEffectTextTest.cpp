// The text forms of the dynamic effects and the soft shadow: the exact
// text of each, the empty text of an effect that is off, and texts with
// another number of fields refused with the record unchanged.
#include "effects/DynEffectText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/records/SoftShadow.h"

namespace {

// Colour text with its set flag 0 and its second and third fields empty. The whole nested group
// counts as one field of the effect that holds it.
const std::string kNoColour = "((0)()()(0.000000)(0.000000)(0.000000)(0.000000))";

TEST(DynEffectText, WritesEachFormAndNothingForAnEffectThatIsOff) {
  CBlender blend;
  EXPECT_EQ(DynOutlineToText(blend), "");
  EXPECT_EQ(DynShadowToText(blend.DynShadow), "");
  EXPECT_EQ(DynContourToText(blend.DynContour), "");
  EXPECT_EQ(EasyBevelToText(blend.Bevel), "");
  blend.DynOutline.Options = 0x80000001;  // written as a signed word
  blend.DynOutline.Width = 0.5f;
  blend.DynOutline2.Width = 0.25f;
  // The width of DynOutline2 is the third field, so the writer takes the whole blender and not one
  // settings record. With the three colours the form has seven fields. The options 0x80000001 less
  // 2^32 give -2147483647.
  EXPECT_EQ(DynOutlineToText(blend),
            "(-2147483647)(0.500000)(0.250000)(0.000000)" + kNoColour + kNoColour + kNoColour);
  blend.DynContour.Options = 1;
  blend.DynContour.GroupId = 12;
  EXPECT_EQ(DynContourToText(blend.DynContour),
            "(1)(0.000000)(0.000000)(0.000000)" + kNoColour + "(12)");
  blend.Bevel.Options = 1;
  // An opening bracket inside a name would look like the start of a field, so the text carries it
  // as \( and reading removes the backslash again.
  std::strcpy(blend.Bevel.Name, "a(b");
  blend.Bevel.FirstLink = {0xFFFFFFFF, 2};
  // A new bevel record has a white highlight and a black shadow.
  const std::string white = "((1)(255,255,255)()(255.000000)(255.000000)(255.000000)(0.000000))";
  const std::string black = "((1)(0,0,0)()(0.000000)(0.000000)(0.000000)(0.000000))";
  // Fifteen fields, each colour counted once. Both link ids stand near the end, the first as -1
  // because 0xFFFFFFFF is written signed too.
  EXPECT_EQ(EasyBevelToText(blend.Bevel),
            "(1)(a\\(b)(0.010000)" + white + black +
                "(0.020000)(1)(0.060000)(0.750000)(0.800000)(0.800000)(-1)(2)(0)(0)");

  CBlender back;
  ASSERT_TRUE(DynOutlineFromText(back, DynOutlineToText(blend).c_str()));
  EXPECT_EQ(back.DynOutline.Options, 0x80000001u);
  EXPECT_EQ(back.DynOutline2.Width, 0.25f);
  ASSERT_TRUE(EasyBevelFromText(back.Bevel, EasyBevelToText(blend.Bevel).c_str()));
  EXPECT_STREQ(back.Bevel.Name, "a(b");
  EXPECT_EQ(back.Bevel.FirstLink.Id1, 0xFFFFFFFFu);
}

// One field fewer or more than the form has, or none at all: refused.
TEST(DynEffectText, OtherFieldCountsLeaveTheRecordAsItWas) {
  // Complete forms have 7 fields for the outline, 5 for the shadow, 6 for the contour, 15 for the
  // bevel and 9 for the soft shadow. The cases fall just beside these counts or are empty.
  const std::string six = "(1)(2)(3)(4)(5)(6)";
  struct Case {
    const char* effect;
    std::string text;
  } cases[] = {{"outline", six},
               {"outline", six + "(7)(8)"},
               {"shadow", "(1)(2)(3)(4)"},
               {"shadow", six},
               {"contour", "(1)(2)(3)(4)(5)"},
               {"contour", six + "(7)"},
               {"bevel", six + six + "(13)(14)"},
               {"bevel", six + six + "(13)(14)(15)(16)"},
               {"outline", ""},
               {"soft", "(1)(2)(3)(4)(5)(6)(7)(8)"},
               {"soft", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " " + c.text);
    CBlender blend;
    // Five marks of 9 add up to 45. A reader that stored fields before counting them would show:
    // the outline's width taken from "(2)" would make the sum 38.
    blend.DynOutline.Width = blend.DynShadow.Width = blend.DynContour.Width = blend.Bevel.Width = 9;
    SOFTSHADOW shadow;
    shadow.Opacity = 9;
    // Starts as true so that a case whose effect name matches no branch fails below.
    bool read = true;
    const std::string e = c.effect;
    if (e == "outline") read = DynOutlineFromText(blend, c.text.c_str());
    if (e == "shadow") read = DynShadowFromText(blend.DynShadow, c.text.c_str());
    if (e == "contour") read = DynContourFromText(blend.DynContour, c.text.c_str());
    if (e == "bevel") read = EasyBevelFromText(blend.Bevel, c.text.c_str());
    if (e == "soft") read = SoftShadowFromText(shadow, c.text.c_str());
    EXPECT_FALSE(read);
    EXPECT_EQ(blend.DynOutline.Width + blend.DynShadow.Width + blend.DynContour.Width +
                  blend.Bevel.Width + shadow.Opacity,
              45);
  }
}

TEST(SoftShadowText, WrittenOnlyForASoftShadowSource) {
  CGraphic g;
  g.SoftShadow.Options = 1;
  g.SoftShadow.Opacity = 0.5f;
  g.SoftShadow.VertShift = -1;
  EXPECT_EQ(SoftShadowToText(g), "");
  // The options alone gave an empty text; this flag on the graphic decides, which is why the
  // writer takes the graphic while the reader fills only the record.
  g.Flags3 |= PF3_SOFTSHADOW_SOURCE;
  const std::string text = SoftShadowToText(g);
  EXPECT_EQ(text, "(1)(0.500000)(0.000000)(-1.000000)(0.000000)(0.000000)(0.000000)(0.000000)" +
                      kNoColour);
  SOFTSHADOW back;
  ASSERT_TRUE(SoftShadowFromText(back, text.c_str()));
  EXPECT_EQ(back.Opacity, 0.5f);
  EXPECT_EQ(back.VertShift, -1);
}

}  // namespace
