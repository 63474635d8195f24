// The import driver over Poppler's drawing calls: small PDFs written by
// hand, interpreted by the kit into a layout held in memory, and what the
// driver made of each.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "exchange/pdfi/PDFIDriver.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "exchange/pdfi/PDFIKit.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/GPCommandList.h"
#include "graphics/groups/Group.h"
#include "services/settings/GlobalSettings.h"
#include "tests/exchange/MiniPdf.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestFolder.h"

namespace {

struct Built {
  std::vector<CGraphic*> graphics;
  int groups = 0;
  int code = 0;
};

using Check = std::function<void(const Built&)>;

// Interprets the page with a building driver (a user import) into a fresh
// layout; options tunes the driver first, check looks at the layout.
void Interpret(const std::string& pdf, const std::function<void(CPDFIDriver&)>& options,
               const Check& check) {
  const std::string path = (FreshTestFolder("pdfi") / "page.pdf").string();
  mini_pdf::Write(path, pdf);
  CMemoryLayoutEditor editor;
  CPDFIKit kit;
  ASSERT_GT(kit.Open(path), 0);
  Built built;
  {
    CPDFIDriver driver(&editor.GetEditorLink(), false, true);
    if (options) options(driver);
    kit.entry = &PDFIDriverCall;
    kit.user = &driver;
    kit.reportText = driver.importText;
    driver.kit = &kit;
    built.code = kit.Run();
  }
  built.graphics = editor.Graphics();
  void* position = nullptr;
  while (editor.GetEditorLink().GetNextGroup(position)) ++built.groups;
  check(built);
}

class PDFIDriverTest : public ::testing::Test {
 protected:
  void TearDown() override {
    g_PDFIImportInfo.cropFractions = FRECT();
    Globals.ImportPSText = 0;
    Globals.PDFSkipTinyBitmaps = 0;
  }
};

int CountFlag(const CGraphic& g, DWORD flag) {
  int n = 0;
  if (!g.Vecs) return 0;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
    if (v->flags & flag) ++n;
  return n;
}

const char* kSquare = "10 10 m 62 10 l 62 62 l 10 62 l h";

TEST_F(PDFIDriverTest, PathsFillsAndStrokesBecomeGraphics) {
  struct Case {
    const char* name;
    std::string content;
    std::string resources;
    int graphics;
    std::function<void(const std::vector<CGraphic*>&)> check;
  };
  const std::string cut = "/ColorSpace << " + mini_pdf::SeparationSpace("CS0", "CutContour") + " >>";
  const Case cases[] = {
      {"a single move to draws nothing", "10 10 m S", "", 0, nullptr},
      {"a red fill", std::string("1 0 0 rg ") + kSquare + " f", "", 1,
       [](const std::vector<CGraphic*>& g) {
         CColor6 fill = g[0]->GetFillColor();
         EXPECT_EQ(fill.ToCOLORREF() & 0xFFFFFF, 0x0000FFu);
         EXPECT_FALSE(g[0]->HasStrokeColor());
         EXPECT_TRUE(g[0]->Type2 & EO2_WINDINGFILL);
         // 52 points are 0.7222 inches wide.
         const FRECT b = g[0]->CalcBoundsFromVectors();
         EXPECT_NEAR(b.Width(), 52 / 72.0, 1e-3);
         EXPECT_NEAR(b.left, 10 / 72.0, 1e-3);
       }},
      {"even-odd fill clears the winding bit", std::string(kSquare) + " f*", "", 1,
       [](const std::vector<CGraphic*>& g) { EXPECT_FALSE(g[0]->Type2 & EO2_WINDINGFILL); }},
      {"a CutContour stroke is a contour-cut path",
       std::string("/CS0 CS 1 SCN 2 w ") + kSquare + " S", cut, 1,
       [](const std::vector<CGraphic*>& g) {
         EXPECT_TRUE(g[0]->Flags4 & PF4_CONTOURCUTPATH);
         EXPECT_TRUE(g[0]->GetStrokeColor().IsSpot());
         EXPECT_STREQ(g[0]->GetStrokeColor().name, "CutContour");
         EXPECT_NEAR(g[0]->GetActiveStrokeRecord().Width, 2 / 72.0, 1e-3);
       }},
      {"a CutContour fill is not", std::string("/CS0 cs 1 scn ") + kSquare + " f", cut, 1,
       [](const std::vector<CGraphic*>& g) {
         EXPECT_FALSE(g[0]->Flags4 & PF4_CONTOURCUTPATH);
         EXPECT_TRUE(g[0]->GetFillColor().IsSpot());
       }},
      {"a closing point on the start adds no line",
       "10 10 m 62 10 l 62 62 l 10 10 l h f", "", 1,
       [](const std::vector<CGraphic*>& g) {
         // Start and three lines, the last one ending the loop.
         EXPECT_EQ(g[0]->Vecs->GetCount(), 4);
         EXPECT_EQ(CountFlag(*g[0], VT_END), 1);
         EXPECT_TRUE(g[0]->Vecs->GetLast()->flags & VT_END);
       }},
      {"an open fill is closed", "10 10 m 62 10 l 62 62 l f", "", 1,
       [](const std::vector<CGraphic*>& g) { EXPECT_EQ(g[0]->Vecs->GetCount(), 4); }},
      {"curves stay Beziers", "10 10 m 20 40 40 40 60 10 c S", "", 1,
       [](const std::vector<CGraphic*>& g) { EXPECT_EQ(CountFlag(*g[0], VT_BEZIER), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Interpret(mini_pdf::Build(c.content, 72, 72, c.resources), nullptr, [&](const Built& built) {
      ASSERT_EQ(static_cast<int>(built.graphics.size()), c.graphics);
      if (c.check) c.check(built.graphics);
    });
  }
}

TEST_F(PDFIDriverTest, ShadingsBecomeBlendFillsOfTheirClipOrTheirPicture) {
  // Each shading fills the square clip it is drawn under, between a red
  // square before it and a blue one after: three graphics in all.
  const auto content = [](const char* shadingDict) {
    return std::string("/Shading << /Sh0 << ") + shadingDict + " >> >>";
  };
  const char* redToBlue = "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>";
  struct Case {
    const char* name;
    std::string shading;
    LONG kind;
  };
  const Case cases[] = {
      {"axial: a linear blend", content((std::string("/ShadingType 2 /ColorSpace /DeviceRGB "
                                                     "/Coords [10 0 62 0] /Extend [true true] ") +
                                         redToBlue).c_str()),
       BLEND_KIND_LINEAR},
      {"radial about one centre: a circular blend",
       content((std::string("/ShadingType 3 /ColorSpace /DeviceRGB /Coords [36 36 0 36 36 26] "
                            "/Extend [true true] ") + redToBlue).c_str()),
       BLEND_KIND_CIRCULAR},
      {"radial with two centres: its picture",
       content((std::string("/ShadingType 3 /ColorSpace /DeviceRGB /Coords [20 20 0 36 36 26] "
                            "/Extend [true true] ") + redToBlue).c_str()),
       BLEND_KIND_BITMAP},
  };
  const std::string page = std::string("1 0 0 rg ") + kSquare + " f q 10 10 52 52 re W n /Sh0 sh Q 0 0 1 rg " +
                           kSquare + " f";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Interpret(mini_pdf::Build(page, 72, 72, c.shading), nullptr, [&](const Built& built) {
      std::vector<CGraphic*> filled;
      for (CGraphic* g : built.graphics)
        if (!(g->Type2 & EO2_CLIPPATH)) filled.push_back(g);
      ASSERT_EQ(filled.size(), 3u);
      CGraphic& shaded = *filled[1];
      ASSERT_TRUE(shaded.Blender);
      EXPECT_EQ(shaded.Blender->Kind, c.kind);
      // The clip's square, not the page.
      const FRECT b = shaded.CalcBoundsFromVectors();
      EXPECT_NEAR(b.left, 10 / 72.0, 1e-3);
      EXPECT_NEAR(b.right, 62 / 72.0, 1e-3);
      if (c.kind != BLEND_KIND_BITMAP) {
        // Red at the start, blue at the end.
        EXPECT_EQ(shaded.Blender->Colors[0].ToCOLORREF(), RGB(255, 0, 0));
        EXPECT_EQ(shaded.Blender->Colors[1].ToCOLORREF(), RGB(0, 0, 255));
      } else {
        EXPECT_TRUE(shaded.Blender->HasBitmap());
      }
    });
  }
  // With gradients skipped the shading is left out and counted.
  Interpret(mini_pdf::Build(page, 72, 72, cases[0].shading),
            [](CPDFIDriver& d) { d.dropShadingSlices = true; },
            [](const Built& built) {
              int filled = 0;
              for (CGraphic* g : built.graphics) filled += !(g->Type2 & EO2_CLIPPATH);
              EXPECT_EQ(filled, 2);
            });
}

// Set by a case: the graphic a repaint draws while the window messages run
// before the page's end.
bool g_repaintBeforeClose = false;

void RepaintFirstMemberBeforeClose(CPDFIDriver& driver, int type) {
  if (!g_repaintBeforeClose || type != PDFI_CLOSE || !driver.GetTopGroup()) return;
  const std::vector<CBaseGraphic*> members = driver.GetTopGroup()->GetMembers();
  if (!members.empty() && members[0]->GetAsPart())
    members[0]->GetAsPart()->Regenerate(0, false, true);
}

TEST_F(PDFIDriverTest, GroupFramesAreThoseOfAFullMeasurementOfTheMembers) {
  // A stroked square (its stroke widens its bounds), a fill, a curved fill
  // whose extremes lie inside its curve, and a shading under a clip in a
  // group of its own; every group's frame and member records after the
  // import are those that measuring every member again then gives, also
  // when a repaint generated a member's nodes after it joined (it is then
  // measured by them, without the stroke).
  const std::string shading =
      "/Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [10 0 62 0] "
      "/Extend [true true] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] "
      "/C1 [0 0 1] /N 1 >> >> >>";
  const std::string page = std::string("6 w 0 0 1 RG ") + kSquare +
                           " S 1 0 0 rg 64 64 m 70 64 l 70 70 l h f "
                           "0 1 0 rg 20 20 m 40 70 60 -20 50 30 c 30 45 25 35 20 20 c h f "
                           "q 10 10 52 52 re W n "
                           "/Sh0 sh Q";
  for (const bool repaint : {false, true}) {
    SCOPED_TRACE(repaint ? "repainted before the page's end" : "not drawn");
    g_repaintBeforeClose = repaint;
    const PDFIDriverCallObserver old = SetPDFIDriverCallObserver(&RepaintFirstMemberBeforeClose);
    const std::string path = (FreshTestFolder("pdfi") / "page.pdf").string();
    mini_pdf::Write(path, mini_pdf::Build(page, 72, 72, shading));
    CMemoryLayoutEditor editor;
    {
      CPDFIKit kit;
      ASSERT_GT(kit.Open(path), 0);
      CPDFIDriver driver(&editor.GetEditorLink(), false, true);
      kit.entry = &PDFIDriverCall;
      kit.user = &driver;
      driver.kit = &kit;
      kit.Run();
    }
    SetPDFIDriverCallObserver(old);
    g_repaintBeforeClose = false;
    int groups = 0;
    void* position = nullptr;
    while (CGroup* group = editor.GetEditorLink().GetNextGroup(position)) {
      ++groups;
      const CGroup built = *group;
      group->RecalcBounds(true, false, true, false, false);
      EXPECT_EQ(built.InitPart, group->InitPart);
      EXPECT_EQ(built.Actual, group->Actual);
      EXPECT_EQ(built.Org, group->Org);
      EXPECT_EQ(built.Size.cx, group->Size.cx);
      EXPECT_EQ(built.Size.cy, group->Size.cy);
      ASSERT_EQ(built.MemberRecords.size(), group->MemberRecords.size());
      for (std::size_t i = 0; i < built.MemberRecords.size(); ++i) {
        EXPECT_EQ(built.MemberRecords[i].Graphic, group->MemberRecords[i].Graphic);
        EXPECT_EQ(built.MemberRecords[i].GetRect(), group->MemberRecords[i].GetRect());
      }
    }
    EXPECT_EQ(groups, 2);
  }
}

TEST_F(PDFIDriverTest, CropRectangleDropsWhatCrossesItsEdge) {
  // Crop box: the left half of the page (fractions from the top left).
  g_PDFIImportInfo.cropFractions.left = 0.05f;
  g_PDFIImportInfo.cropFractions.top = 0.05f;
  g_PDFIImportInfo.cropFractions.right = 0.5f;
  g_PDFIImportInfo.cropFractions.bottom = 0.95f;
  const std::string content =
      "10 10 m 30 10 l 30 30 l h f "   // inside
      "20 40 m 60 40 l 60 60 l h f";   // crosses the right edge
  Interpret(mini_pdf::Build(content, 72, 72), nullptr, [](const Built& built) {
    ASSERT_EQ(built.graphics.size(), 1u);
    EXPECT_NEAR(built.graphics[0]->CalcBoundsFromVectors().right, 30 / 72.0, 1e-3);
  });
}

TEST_F(PDFIDriverTest, ClipsOpenGroupsButThePagesFirstClipIsDropped) {
  // The first clip of the page (marked or not) is dropped; the second
  // opens a group whose clip path and fill stay together until the
  // grestore.
  const std::string content = std::string("0 0 72 72 re W n q 5 5 40 40 re W n ") + kSquare +
                              " f Q " + kSquare + " f";
  Interpret(mini_pdf::Build(content, 72, 72), nullptr, [](const Built& built) {
    ASSERT_EQ(built.graphics.size(), 3u);
    int clips = 0;
    for (CGraphic* g : built.graphics)
      if (g->Type2 & EO2_CLIPPATH) ++clips;
    EXPECT_EQ(clips, 1);
    EXPECT_STREQ(built.graphics[0]->Name, "Clipping Path 3");
    // The top group and the clip's group.
    EXPECT_EQ(built.groups, 2);
    EXPECT_EQ(CBaseGraphic::GetOwnerGroup(built.graphics[0]),
              CBaseGraphic::GetOwnerGroup(built.graphics[1]));
    EXPECT_NE(CBaseGraphic::GetOwnerGroup(built.graphics[1]),
              CBaseGraphic::GetOwnerGroup(built.graphics[2]));
  });
  Interpret(mini_pdf::Build(content, 72, 72), [](CPDFIDriver& d) { d.ignoreClips = true; },
            [](const Built& built) { EXPECT_EQ(built.graphics.size(), 2u); });
}

// An inline grey image of w x h pixels, black to white from the left.
std::string GreyImage(int w, int h) {
  std::string hex;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char byte[3];
      std::snprintf(byte, sizeof byte, "%02x", x * 255 / std::max(1, w - 1));
      hex += byte;
    }
  return "q 36 0 0 36 10 10 cm BI /W " + std::to_string(w) + " /H " + std::to_string(h) +
         " /CS /G /BPC 8 /F /AHx ID " + hex + "> EI Q";
}

TEST_F(PDFIDriverTest, ImagesBecomeBitmapGraphics) {
  struct Case {
    int w, h;
    bool skipTiny;
    std::size_t graphics;
  };
  const Case cases[] = {{10, 10, false, 1}, {10, 9, false, 1}, {10, 9, true, 0}, {10, 10, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.skipTiny ? " skip" : ""));
    Globals.PDFSkipTinyBitmaps = c.skipTiny;
    Interpret(mini_pdf::Build(GreyImage(c.w, c.h), 72, 72), nullptr, [&](const Built& built) {
      ASSERT_EQ(built.graphics.size(), c.graphics);
      if (!c.graphics) return;
      CGraphic& g = *built.graphics[0];
      EXPECT_STREQ(g.Name, "Bitmap");
      const CLeadBitmap* bitmap = g.GetLeadBitmap();
      ASSERT_NE(bitmap, nullptr);
      // Grey pixels have three equal channels.
      const unsigned mid = bitmap->GetPixel(c.w / 2, 0);
      EXPECT_EQ(mid & 0xFF, (mid >> 8) & 0xFF);
      EXPECT_EQ(mid & 0xFF, (mid >> 16) & 0xFF);
      EXPECT_NE(bitmap->GetPixel(0, 0) & 0xFF, bitmap->GetPixel(c.w - 1, 0) & 0xFF);
    });
  }
  Interpret(mini_pdf::Build(GreyImage(10, 10), 72, 72), [](CPDFIDriver& d) { d.skipBitmaps = true; },
            [](const Built& built) { EXPECT_TRUE(built.graphics.empty()); });
}

TEST_F(PDFIDriverTest, TextStringsBecomeTemplateTextsOnlyWhenAsked) {
  const std::string font = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
  const std::string content = "BT /F1 24 Tf 10 20 Td (Hi) Tj ET";
  Globals.ImportPSText = 1;
  Interpret(mini_pdf::Build(content, 72, 72, font), [](CPDFIDriver& d) { d.importText = true; },
            [](const Built& built) {
              ASSERT_EQ(built.graphics.size(), 1u);
              EXPECT_NE(built.graphics[0]->TTDrawObj, nullptr);
              EXPECT_STREQ(built.graphics[0]->Name, "Hi");
            });
  Globals.ImportPSText = 0;
  // Without the setting the driver gets no strings: text reaches it as
  // outlines (made by Ghostscript, see the import's tests).
  Interpret(mini_pdf::Build(content, 72, 72, font), nullptr,
            [](const Built& built) { EXPECT_TRUE(built.graphics.empty()); });
}

}  // namespace

TEST_F(PDFIDriverTest, GPModeRecordsFillsAsCommandsAndMakesNoGraphics) {
  Globals.GPMode = 1;
  TheGPCommandList().Add(GPCOMMAND::kFill);  // an earlier import's, cleared
  Interpret(mini_pdf::Build(std::string("0 0 1 rg ") + kSquare + " f 2 w " + kSquare +
                                " S 10 10 m 20 40 40 40 60 10 c f",
                            72, 72),
            nullptr, [](const Built& built) { EXPECT_TRUE(built.graphics.empty()); });
  Globals.GPMode = 0;
  std::vector<DWORD> kinds;
  for (const GPCOMMAND& c : TheGPCommandList().Commands()) kinds.push_back(c.kind);
  // The square: colour, move, three lines and Poppler's closing line,
  // close, fill, end of path; the stroke records nothing; the curve:
  // colour, move, its three points, fill, end.
  ASSERT_GE(kinds.size(), 9u);
  const std::vector<DWORD> square = {GPCOMMAND::kColor,  GPCOMMAND::kMoveTo, GPCOMMAND::kLineTo,
                                     GPCOMMAND::kLineTo, GPCOMMAND::kLineTo, GPCOMMAND::kLineTo,
                                     GPCOMMAND::kClose,  GPCOMMAND::kFill,   GPCOMMAND::kStartPath};
  EXPECT_EQ(std::vector<DWORD>(kinds.begin(), kinds.begin() + 9), square);
  const GPCOMMAND& colour = TheGPCommandList().Commands()[0];
  EXPECT_EQ(colour.z, 255);                                          // blue
  EXPECT_NEAR(TheGPCommandList().Commands()[1].x, 10 / 72.0, 1e-4);  // layout units
  int beziers = 0;
  for (DWORD k : kinds) beziers += k == GPCOMMAND::kBezierEnd ? 1 : 0;
  EXPECT_EQ(beziers, 1);
  EXPECT_EQ(kinds.back(), GPCOMMAND::kStartPath);
  TheGPCommandList().Clear();
}
