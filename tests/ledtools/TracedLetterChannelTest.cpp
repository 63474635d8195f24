// LED Channel over a traced word: a picture of "DOPE" set in a native font,
// written as a PNG file, read back as a bitmap part and vectorized region
// by region as the Vectorize button does. The counters of the D, O and P
// are holes of their letters (no module in them, none outside a letter),
// and the runs take the letters Detect Letters gives, never the "V" of the
// traced shapes' name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/vectorize/VectorizeSettings.h"
#include "core/TextRing.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/DefaultSetModule.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBitmap.h"
#include "text/fonts/FontManager.h"
#include "ui/dialogs/LetterFinderDlg.h"

namespace fs = std::filesystem;

namespace {

int Loops(CGraphic* g) { return g && g->Vecs ? g->Vecs->CountLoops() : 0; }

constexpr unsigned kBlack = 0xFF000000u;
constexpr unsigned kWhite = 0xFFFFFFFFu;
constexpr int kPixelsPerInch = 20;
constexpr int kMargin = 20;
constexpr int kWordHeight = 10;


class TracedLetterChannelTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseTestFontConfiguration());
    PrepareHost();
    globals_ = Globals;
    for (const char* f : {"data", "Fonts"}) fs::create_directories(root_ / f);
    fs::copy_file(fs::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                  root_ / "Fonts" / "HELVM.FNT");
    Globals.FontsPath = (root_ / "Fonts").string();
    std::strcpy(Globals.CurFont, "HELVM.FNT");
    fonts_ = std::make_unique<CFontManager>((root_ / "data").string(), (root_ / "Fonts").string());
    fonts_->Reload(0);
    CTextEngine::Instance().SetFontManager(fonts_.get());
    module_ = DefaultSetModule();
    if (!GetLEDModules().FindModule(module_)) GetLEDModules().Add(module_);
    GetLEDModules().SetLastUsedModule(GetLEDModules().FindModule(module_));
    Globals.DrawLEDModulesOnDemand = 0;
    g_bCPE = 0;
    g_bSharedEdges = 1;
    g_fVectorizeTrans = 0;
    ASSERT_NO_FATAL_FAILURE(HostView());
    Editor().m_PageWidth = 60;
    Editor().m_PageHeight = 20;
  }
  void TearDown() override {
    CloseHost();
    CTextEngine::Instance().SetFontManager(nullptr);
    Globals = globals_;
  }

  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> all;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) all.push_back(g);
    return all;
  }

  // "DOPE" in black on white, ten inches high, written as a PNG file.
  std::string WriteWordPicture() {
    TEXTDEF definition;
    CopyText(definition.Text, sizeof definition.Text, "DOPE");
    CopyText(definition.FontName, sizeof definition.FontName, "HELVM.FNT");
    definition.Origin = FPOINT(1, 1);
    definition.Height = kWordHeight;
    definition.XScale = 1;
    definition.WordSpacing = 100;
    definition.TypeBits = EO_PART | EO_TEXTLINE;
    CGraphic line;
    EXPECT_TRUE(CTextEngine::Instance().CreateText(&line, definition, nullptr, 1));
    CGraphic* word = Editor().AddPart(line, false, false, 0);
    line.Delete();
    if (!word) return "";
    // The word's letters filled even-odd, a pixel a twentieth of an inch,
    // black inside a white margin.
    VECLIST outline("VEC");
    word->CopyNormalizedVectors(outline, false);
    Editor().DeletePart(word, false, false, false, false);
    CFontBitmap mask;
    EXPECT_TRUE(mask.FromOutline(outline, kWordHeight * kPixelsPerInch));
    const int w = mask.Width(), h = mask.Height();
    CLeadBitmap picture;
    EXPECT_EQ(picture.Create(w + 2 * kMargin, h + 2 * kMargin, 32), LEAD_SUCCESS);
    for (int y = 0; y < h + 2 * kMargin; ++y)
      for (int x = 0; x < w + 2 * kMargin; ++x)
        picture.SetPixel(x, y, mask.At(x - kMargin, y - kMargin) ? kBlack : kWhite);
    std::string error;
    const std::string path = (root_ / "dope.png").string();
    EXPECT_EQ(picture.SaveFile(path, IMAGE_FORMAT_PNG, 0, &error), LEAD_SUCCESS) << error;
    return path;
  }

  // The picture read back as a bitmap part, vectorized in black and white
  // as the Vectorize button does: the white border left out, one outline
  // graphic per region. Answers the result.
  CBaseGraphic* TraceWord() {
    const std::string path = WriteWordPicture();
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    std::string error;
    EXPECT_EQ(bitmap->LoadMemory(ReadBytes(path), &error), LEAD_SUCCESS) << error;
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("dope.png");
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    part->Blender->SetBitmap(bitmap);
    part->SetBitmapDimensions(float(bitmap->GetWidth()) / kPixelsPerInch,
                              float(bitmap->GetHeight()) / kPixelsPerInch, true, false);
    part->Translate(2 - part->Org.x, 2 - part->Org.y, 0);
    part->Update(0, 0);
    g_bGroupResult = g_bCPE ? 0 : 1;
    Editor().SetVectorizeSource(part, {RGB(0, 0, 0), RGB(255, 255, 255)}, 0xFFFFFF);
    CBaseGraphic* made =
        Editor().ColorVectorizeBitmap(false, true, false, false, false, false, true, 0.002f, false);
    Editor().ClearVectorizeSource();
    Editor().DeletePart(part, false, false, false, false);
    return made;
  }

  // The LED Channel of the traced word; answers the channels left to right.
  std::vector<CGraphic*> ChannelOf(CBaseGraphic* traced) {
    Editor().SelectGraphic(traced, true, true, 0, 0, 1, false, true);
    Command(IDM_LEDCHANNEL);
    std::vector<CGraphic*> channels;
    for (CGraphic* g : Graphics())
      if (g->Flags4 & PF4_LED_CHANNEL) channels.push_back(g);
    std::sort(channels.begin(), channels.end(), [](CGraphic* a, CGraphic* b) {
      return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
    });
    return channels;
  }
  CGraphic* LEDLetterOf(CGraphic* channel) {
    for (CGraphic* g : Graphics())
      if (g != channel && g->SourceID == channel->LinkID && (g->Flags3 & PF3_LED)) return g;
    return nullptr;
  }

  // Four channels, the counters of D, O and P holes of their letters: every
  // corner of every module lies in its letter's filled area, none in a
  // counter or outside the letter; each letter gets modules.
  void ExpectModulesInsideLetters(const std::vector<CGraphic*>& channels) {
    const int counters[] = {1, 1, 1, 0};
    ASSERT_EQ(channels.size(), 4u);
    for (std::size_t i = 0; i < channels.size(); ++i) {
      SCOPED_TRACE(i);
      CGraphic* channel = channels[i];
      EXPECT_EQ(Loops(channel), 1 + counters[i]);
      ExpectModulesInside(channel);
    }
  }
  // The channel's LED letter has modules, every corner of each in the
  // channel's filled area.
  void ExpectModulesInside(CGraphic* channel) {
    CGraphic* letter = LEDLetterOf(channel);
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(letter->LEDParams.Runs, nullptr);
    VECLIST area("VEC");
    channel->CopyNormalizedVectors(area, false);
    int modules = 0;
    for (const CLEDModule* m : letter->LEDParams.Runs->GetModuleList()) {
      ++modules;
      for (int k = 0; k < 4; ++k) {
        const FPOINT at = CBaseGraphic::GetLayoutPoint(letter, m->Outline[k].end);
        EXPECT_TRUE(area.IsPointInside(at.x, at.y)) << "module corner at " << at.x << "," << at.y;
      }
    }
    EXPECT_GT(modules, 0);
  }

  GlobalSettingsRecord globals_;
  std::unique_ptr<CFontManager> fonts_;
  CLEDModule module_;
};

std::string RunLetters(CGraphic* letter) {
  std::string letters;
  const CLEDRuns* runs = letter ? letter->LEDParams.Runs : nullptr;
  for (int i = 0; runs && i < runs->GetCount(); ++i) {
    char text[10] = {};
    letters += runs->GetAt(i)->GetLetter(text) ? text : "-";
  }
  return letters;
}

TEST_F(TracedLetterChannelTest, DetectLettersThenLEDChannelGivesFourLettersWithTheirCounters) {
  CBaseGraphic* traced = TraceWord();
  ASSERT_NE(traced, nullptr);
  // Detect Letters: the left-most letter typed, the others found.
  HWND parent = Editor().GetWorkWindow();
  CLetterFinderDlg finder(parent, &Editor(), traced);
  HWND dialog = finder.Create();
  ASSERT_NE(dialog, nullptr);
  SetDlgItemText(dialog, kLetterFinderLetter, "D");
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kLetterFinderLetter, EN_CHANGE), 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(finder.done);
  EXPECT_EQ(finder.foundText, "DOPE") << "a counter is no shape of its own";
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Pump();

  const std::vector<CGraphic*> channels = ChannelOf(traced);
  ASSERT_NO_FATAL_FAILURE(ExpectModulesInsideLetters(channels));
  const char* names[] = {"D", "O", "P", "E"};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_STREQ(channels[i]->Name, names[i]);
    const std::string letters = RunLetters(LEDLetterOf(channels[i]));
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters, std::string(letters.size(), names[i][0]));
  }
}

TEST_F(TracedLetterChannelTest, UnnamedTracedLettersGetTheirCountersAndNoLetterV) {
  CBaseGraphic* traced = TraceWord();
  ASSERT_NE(traced, nullptr);
  const std::vector<CGraphic*> channels = ChannelOf(traced);
  ASSERT_NO_FATAL_FAILURE(ExpectModulesInsideLetters(channels));
  for (CGraphic* channel : channels) {
    const std::string letters = RunLetters(LEDLetterOf(channel));
    EXPECT_EQ(letters.find('V'), std::string::npos) << letters;
  }
}

// The O chosen alone (its outer region, as a click on its ring after
// Ungroup takes it): its counter, drawn over it as a graphic of its own,
// still becomes its hole, and no module lies in it.
TEST_F(TracedLetterChannelTest, ALetterChosenAloneTakesTheCounterDrawnOverIt) {
  CBaseGraphic* traced = TraceWord();
  ASSERT_NE(traced, nullptr);
  // The regions that hold another one, left to right: the D, the O, the P.
  std::vector<CGraphic*> regions, holders;
  for (CGraphic* g : Graphics())
    if (std::strcmp(g->Name, kVectorizedShapeName) == 0) regions.push_back(g);
  for (CGraphic* a : regions) {
    const FRECT r = a->GetRotatedBounds();
    for (CGraphic* b : regions) {
      const FRECT i = b->GetRotatedBounds();
      if (a != b && i.left > r.left && i.right < r.right && i.bottom > r.bottom && i.top < r.top) {
        holders.push_back(a);
        break;
      }
    }
  }
  std::sort(holders.begin(), holders.end(), [](CGraphic* a, CGraphic* b) {
    return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
  });
  ASSERT_EQ(holders.size(), 3u);
  CGraphic* o = holders[1];
  Editor().SelectGraphic(o, true, true, 0, 0, 1, false, true);
  ASSERT_EQ(Editor().GetCurrentObject(), o);
  Command(IDM_LEDCHANNEL);
  ASSERT_TRUE(o->Flags4 & PF4_LED_CHANNEL);
  EXPECT_EQ(Loops(o), 2) << "the counter is the O's hole";
  ExpectModulesInside(o);
  // The other letters were not made channels.
  for (CGraphic* g : {holders[0], holders[2]}) EXPECT_FALSE(g->Flags4 & PF4_LED_CHANNEL);
}

}  // namespace
