// A graphic carrying a paragraph text: the texts that name it, the text
// engine that serves it, and its flag queries.
#include <gtest/gtest.h>

#include <string>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"
#include "text/TextNote.h"

namespace {

class ParaTextGraphic : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Create(nullptr, nullptr, false);
    g.SetName("Frame 1");
    g.ParaText = new CParaText;
  }
  void TearDown() override { g.Delete(); }
  CGraphic g;
};

}  // namespace

TEST_F(ParaTextGraphic, NamesShowTheTextWithItsLineBreaks) {
  g.ParaText->Text = "A\r\nB";
  std::string out;
  EXPECT_EQ(g.GetNameText(out), "A\\r\\nB");
  EXPECT_EQ(g.GetFullName(out), "A\r\nB");
  EXPECT_EQ(g.GetTextOrName(out), "A\r\nB");

  // "%20s" pads a short text on the left and cuts nothing.
  g.ParaText->Text = "Sale";
  EXPECT_EQ(g.GetShortLabel(out), "ParaText:                 Sale...");
  g.ParaText->Text = std::string(25, 'x');
  EXPECT_EQ(g.GetShortLabel(out), "ParaText: " + std::string(25, 'x') + "...");

  // Without paragraph text every name is the graphic's own.
  delete g.ParaText;
  g.ParaText = nullptr;
  EXPECT_EQ(g.GetNameText(out), "Frame 1");
  EXPECT_EQ(g.GetFullName(out), "Frame 1");
  EXPECT_EQ(g.GetShortLabel(out), "Frame 1");
}

TEST_F(ParaTextGraphic, ATextNoteMakesItPlainTextAgain) {
  g.ParaText->Text = "Two\nlines";
  g.ParaText->LineCount = 1;
  EXPECT_TRUE(g.IsParaText(0));
  EXPECT_FALSE(g.IsParaText(1)) << "one line is not more than one";
  g.ParaText->LineCount = 2;
  EXPECT_TRUE(g.IsParaText(1));

  g.TextNote = new CTextNote;
  EXPECT_FALSE(g.IsParaText(0));
  std::string out;
  EXPECT_EQ(g.GetShortLabel(out), "Frame 1");
  EXPECT_EQ(g.GetTextOrName(out), "Frame 1");
  // With an engine installed for paragraph texts, this graphic still gets
  // the plain one.
  CTextEngine paraEngine;
  CBaseGraphic::SetParaTextEngine(&paraEngine);
  EXPECT_EQ(CBaseGraphic::GetTextEngine(&g), g_TextEngine);
  delete g.TextNote;
  g.TextNote = nullptr;
  EXPECT_EQ(CBaseGraphic::GetTextEngine(&g), &paraEngine);
  CBaseGraphic::SetParaTextEngine(nullptr);
  EXPECT_EQ(CBaseGraphic::GetTextEngine(&g), g_TextEngine);
}

TEST_F(ParaTextGraphic, FlagQueriesAndAlignment) {
  EXPECT_EQ(g.GetTextAlignment(), 0);
  g.Type |= EO_CENTERED;
  EXPECT_EQ(g.GetTextAlignment(), 1);
  g.ParaText->Flags |= 0x1000000;
  EXPECT_EQ(g.GetTextAlignment(), 4);
  EXPECT_TRUE(g.TestParaTextFlag(0x1000000));

  // Raster effects stay unlocked for a linked text.
  g.Type2 |= 0x10000000;
  EXPECT_TRUE(g.IsRasterEffectsLocked());
  EXPECT_FALSE(g.IsLinkedParaText());
  // Linked to the frame it flows in, to the graphic it is mapped around
  // (as read from a layout, which keeps only that link) or mapped onto its
  // own text map.
  for (int form = 0; form < 3; ++form) {
    SCOPED_TRACE(form);
    g.ParaText->LinkID = form == 0 ? LINKID::New() : LINKID();
    g.ParaText->TextMapID = form == 1 ? LINKID::New() : LINKID();
    g.ParaText->SetFlags(PT_MAPPED, form == 2);
    EXPECT_FALSE(g.IsRasterEffectsLocked());
    EXPECT_TRUE(g.IsLinkedParaText());
    EXPECT_EQ(g.HasParaTextLink(), form < 2);
  }
}
