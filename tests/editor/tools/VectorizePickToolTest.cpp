// The vectorize command over a placed bitmap in the main frame: what the
// pick tool finds on the bitmap's edges and what the bar makes of it (a
// table of bitmaps), picking colours by clicks, the CPE and Line Art rules,
// and the run of Vectorize as one undo step that Undo takes back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/vectorize/VectorizeSettings.h"
#include "core/DeveloperMode.h"
#include "core/Units.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/VectorizePickTool.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/CmdUI.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/bitmap/VectorizePropBar.h"

namespace {

// The count bounds the loop: a window that never validates its paint region would have PeekMessage
// hand out WM_PAINT without end, and the test would hang.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Pixels are written as ARGB while the bar and the fills speak COLORREF, whose bytes run blue,
// green, red. Red is thus 0xFFFF0000 in one form and 0x0000FF in the other, so the two sets must
// not be mixed.
constexpr unsigned kWhite = 0xFFFFFFFFu;
constexpr unsigned kBlack = 0xFF000000u;
constexpr unsigned kRed = 0xFFFF0000u;   // ARGB
constexpr unsigned kBlue = 0xFF0000FFu;  // ARGB
constexpr COLORREF kWhiteRef = 0xFFFFFF;
constexpr COLORREF kBlackRef = 0x000000;
constexpr COLORREF kRedRef = 0x0000FF;
constexpr COLORREF kBlueRef = 0xFF0000;

using PixelRule = std::function<unsigned(int x, int y)>;

// 120 x 80 pixels: white, a red block, a blue block inside it.
unsigned Logo(int x, int y) {
  // Blue is tested first because its block (x 50 to 69, y 30 to 49) lies wholly inside the red one
  // (x 20 to 99, y 15 to 64). No block reaches the outermost pixels, so the whole edge is white.
  if (x >= 50 && x < 70 && y >= 30 && y < 50) return kBlue;
  if (x >= 20 && x < 100 && y >= 15 && y < 65) return kRed;
  return kWhite;
}

// Hosts a main frame with the vectorize bar and drives editor, tool and bar together. A test calls
// AddBitmap, which leaves the part selected and the history empty, then StartTool, and then works
// on the bar or sends clicks to the view.
class VectorizePickToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A settings store of the test's own: the bar's options start from
    // their defaults, whatever earlier tests saved.
    saved_ = CurrentSettingsStore;
    // The swap comes before the frame and bar are made, so that the bar already reads its options
    // from the empty store.
    CurrentSettingsStore = &store_;
    SetDisplayUnits(kUnitsInches);
    SetDeveloperModeForTest(false);
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    InstallVectorizeTool();
    // The bar's handlers write these globals, so each test sets them again rather than inherit
    // what the one before left. The 60 is a percentage: a run of Vectorize gives the bitmap a
    // transparency of 0.6.
    g_bCPE = 0;
    g_bSharedEdges = 1;
    g_fVectorizeTrans = 60;
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1119));
    SendMessage(view_->GetSafeHwnd(), WM_SIZE, 0, 0);
    Pump();
    if (!bar_->AreItemsBuilt()) bar_->CreateItems();
    Editor().m_PageWidth = 20;
    Editor().m_PageHeight = 20;
  }
  void TearDown() override {
    // The editor lets go of the tool before it is destroyed, and both happen while the frame still
    // lives, because destroying the tool needs the editor that the view holds.
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    MessageBoxScript::Clear();
    SetDisplayUnits(kUnitsMillimetres);
    IsDeveloperMode(true);
    // Restored once the frame is gone, so nothing of the frame can still use store_, which dies
    // with the fixture.
    CurrentSettingsStore = saved_;
  }
  // A bitmap part of 120 x 80 pixels, 3 x 2 inches at (2, 2), selected.
  CGraphic* AddBitmap(const PixelRule& pixel) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("logo.png");
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot stand
    // in a function that returns a pointer.
    EXPECT_EQ(bitmap->Create(120, 80, 32), LEAD_SUCCESS);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 120; ++x) bitmap->SetPixel(x, y, pixel(x, y));
    part->Blender->SetBitmap(bitmap);
    // 120 pixels over 3 inches and 80 over 2 both give 40 pixels per inch, the scale behind the
    // widths expected in the tests below.
    part->SetBitmapDimensions(3, 2, true, false);
    part->Translate(2 - part->Org.x, 2 - part->Org.y, 0);
    part->Update(0, 0);
    // Brings the bitmap into view, which the tests that read pixels or click on it need: GetPixel
    // gives CLR_INVALID outside the clipping region.
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(part);
    // Drops any steps left from placing the part or from an earlier case, so that a later
    // GetSize() counts just what the tool and the bar recorded.
    History().Clear();
    Pump();
    return part;
  }
  // Goes through the layout command, as a user would, and returns null if the tool now active is
  // not the pick tool; callers assert on that before using the bar.
  CVectorizePickTool* StartTool() {
    Editor().DispatchLayoutCommand(nullptr, kCmdVectorize, 0);
    Pump();
    // The bar is shown through the frame's posted activation; a bar that
    // was shown already hears it here.
    bar_->OnInitialUpdate();
    return dynamic_cast<CVectorizePickTool*>(Editor().GetTool());
  }
  // Asks the bar's own update handler for the state of the Apply command, so the answer follows
  // the picked colours at the moment of the call.
  bool ApplyEnabled() {
    CCmdUI ui(kPropBarApplyCommand);
    bar_->OnUpdateCommand(&ui);
    return ui.IsEnabled();
  }
  // The message goes straight to the bar and not through the button, so nothing toggles the check
  // by itself. It is flipped first, because the handler expects to find the new state, as after a
  // real click.
  void Click(int id) {
    CWnd* box = bar_->FindItemControl(id);
    ASSERT_NE(box, nullptr);
    const bool on = bar_->IsItemChecked(id) != 0;
    bar_->SetItemCheck(id, !on);
    bar_->OnWndMsg(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0, nullptr);
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CActionHistory& History() { return *Editor().m_pHistory; }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CVectorizePropBar* bar_ = nullptr;
};

}  // namespace

TEST_F(VectorizePickToolTest, TheBitmapsEdgesAndColoursSetUpTheBar) {
  struct Case {
    const char* name;
    PixelRule pixel;
    // Wider than a COLORREF, so that -1 for "no such colour" stays distinct from every colour
    // value.
    long long uniform;
    long long frame;
    std::vector<COLORREF> picked;
    bool lineArt;
  };
  // In the second case the red strip from x = 90 takes the right edge and part of the top and
  // bottom: 138 of the 396 edge pixels. White keeps the other 258 and becomes the frame colour,
  // but with mixed edges nothing is picked.
  const Case cases[] = {
      {"one edge colour: picked, no frame", &Logo, kWhiteRef, -1, {kWhiteRef}, false},
      {"two edge colours: framed in the commoner",
       [](int x, int y) { return x >= 90 ? kRed : Logo(x, y); },
       -1,
       kWhiteRef,
       {},
       false},
      {"two colours: line art with both picked",
       [](int x, int y) { return x >= 30 && x < 60 && y >= 20 && y < 60 ? kBlack : kWhite; },
       kWhiteRef,
       -1,
       {kWhiteRef, kBlackRef},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic* g = AddBitmap(c.pixel);
    CVectorizePickTool* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetBitmapGraphic(), g);
    EXPECT_EQ(tool->GetUniformBorderColor(), c.uniform);
    EXPECT_EQ(tool->GetFrameColor(), c.frame);
    // The same object, not an equal one: the tool puts its picks directly into the strip the bar
    // shows.
    EXPECT_EQ(tool->GetColorPickCtrl(), &bar_->ColorStrip());
    EXPECT_EQ(bar_->ColorStrip().GetColors(), c.picked);
    EXPECT_EQ(bar_->IsItemChecked(kVzLineArt) != 0, c.lineArt);
    if (c.lineArt) {
      EXPECT_TRUE(bar_->IsItemChecked(kVzIncludeBorder));
      EXPECT_FALSE(bar_->IsItemEnabled(kVzIncludeBorder));
    }
    // The bitmap itself is never changed by the tool.
    EXPECT_EQ(g->Blender->GetLeadBitmap()->GetWidth(), 120);
    // The tool refers to the bitmap's graphic, so it is ended before the part is deleted. That
    // also gives the next case a fresh start.
    Editor().ResetEditTool(true);
    Pump();
    EXPECT_EQ(GetVectorizePickTool(), nullptr);
    Editor().DeletePart(g, false, false, false, false);
  }
}

TEST_F(VectorizePickToolTest, TheBitmapsSelectionMarksGoWhenTheToolStarts) {
  CGraphic* g = AddBitmap(&Logo);
  Editor().DBUpdate(0, nullptr);
  Pump();
  // A pixel of the handle square at the bitmap's lower-left corner.
  const POINT corner = Editor().RealToWindow(FPOINT(2, 2));
  auto pixel = [&] { return GetPixel(Editor().GetDeviceContext(), corner.x + 1, corner.y - 1); };
  const COLORREF marked = pixel();
  ASSERT_NE(marked, CLR_INVALID);
  // Read as the tool has started, before anything repaints the view.
  Editor().DispatchLayoutCommand(nullptr, kCmdVectorize, 0);
  ASSERT_NE(dynamic_cast<CVectorizePickTool*>(Editor().GetTool()), nullptr);
  const COLORREF picking = pixel();
  EXPECT_NE(picking, marked);
  // Drawn once more, the marks are back: they were drawn once, in XOR, as
  // the tool came in.
  DrawSelectionHandles(g, &Editor(), 0, true);
  EXPECT_EQ(pixel(), marked);
  // A second XOR drawing cancels the first, which leaves the view as the tool had it.
  DrawSelectionHandles(g, &Editor(), 0, true);
  Pump();
}

TEST_F(VectorizePickToolTest, ClicksPickTheShownColourOnceAndEnableVectorize) {
  // Mixed edge colours keep the strip empty at the start. With the plain logo its white edge would
  // be picked already and Vectorize would be enabled before the first click.
  AddBitmap([](int x, int y) { return x >= 90 ? kRed : Logo(x, y); });
  CVectorizePickTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_FALSE(ApplyEnabled());
  Editor().DBUpdate(0, nullptr);
  Pump();
  const POINT at = Editor().RealToWindow(FPOINT(3.5f, 3.0f));  // the red block
  // The expected colour is read from the view itself and not taken from the pixel rule, so the
  // check holds even if the display alters colours.
  const COLORREF shown = GetPixel(Editor().GetDeviceContext(), at.x, at.y);
  ASSERT_NE(shown, CLR_INVALID);
  const LPARAM where = MAKELPARAM(at.x, at.y);
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONDOWN, MK_LBUTTON, where);
  Pump();
  EXPECT_EQ(bar_->ColorStrip().GetColors(), std::vector<COLORREF>{shown & 0xFFFFFF});
  EXPECT_TRUE(ApplyEnabled());
  // A click on a colour already in the strip adds nothing and answers with one beep, hence the
  // difference and not an absolute count.
  const unsigned beeps = GetMessageBeepCount();
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONDOWN, MK_LBUTTON, where);
  Pump();
  EXPECT_EQ(bar_->ColorStrip().GetCount(), 1);
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
}

TEST_F(VectorizePickToolTest, CpeAndLineArtExcludeEachOther) {
  AddBitmap(&Logo);
  ASSERT_NE(StartTool(), nullptr);
  Click(kVzCPE);
  EXPECT_EQ(g_bCPE, 1);
  EXPECT_FALSE(bar_->IsItemChecked(kVzLineArt));
  EXPECT_FALSE(bar_->IsItemEnabled(kVzLineArt));
  Click(kVzCPE);
  EXPECT_EQ(g_bCPE, 0);
  EXPECT_TRUE(bar_->IsItemEnabled(kVzLineArt));
  // Checked, then clicked off and on again, so Include Border is on and its handler has run both
  // ways before Line Art has to clear it.
  bar_->SetItemCheck(kVzIncludeBorder, true);
  Click(kVzIncludeBorder);
  Click(kVzIncludeBorder);
  Click(kVzLineArt);
  EXPECT_EQ(g_bCPE, 0);
  EXPECT_EQ(g_bSharedEdges, 0);
  EXPECT_FALSE(bar_->IsItemChecked(kVzIncludeBorder));
  EXPECT_FALSE(bar_->IsItemEnabled(kVzIncludeBorder));
  Click(kVzLineArt);
  EXPECT_EQ(g_bSharedEdges, 1);
  EXPECT_TRUE(bar_->IsItemEnabled(kVzIncludeBorder));
}

TEST_F(VectorizePickToolTest, VectorizeIsOneUndoStepAndNeedsAColour) {
  CGraphic* g = AddBitmap(&Logo);
  ASSERT_NE(StartTool(), nullptr);
  const int before = Editor().GetGraphicCount();

  // Nothing picked: a message, nothing changed, no step.
  bar_->ColorStrip().RemoveAll();
  bar_->Vectorize();
  ASSERT_FALSE(MessageBoxScript::Shown().empty());
  EXPECT_NE(MessageBoxScript::Shown().back().text.find("colour"), std::string::npos);
  EXPECT_EQ(History().GetSize(), 0);
  EXPECT_EQ(Editor().GetGraphicCount(), before);

  for (COLORREF c : {kWhiteRef, kRedRef, kBlueRef}) bar_->ColorStrip().AddColor(c, false);
  bar_->SetItemCheck(kVzBezier, true);
  ASSERT_NE(bar_->Vectorize(), nullptr);
  Pump();
  EXPECT_EQ(History().GetSize(), 1);
  EXPECT_GT(Editor().GetGraphicCount(), before);
  // The bitmap's fading belongs to the same step as the new graphics: the single Undo below has to
  // bring back 0 as well as the old count.
  EXPECT_NEAR(g->Blender->GetTransparency(), 0.6f, 1e-4);
  History().Undo();
  Pump();
  EXPECT_EQ(Editor().GetGraphicCount(), before);
  EXPECT_NEAR(g->Blender->GetTransparency(), 0.0f, 1e-4);
}

TEST_F(VectorizePickToolTest, AGroupedResultStacksEachHoleOverTheRegionAroundIt) {
  // A black ring (white inside) and a red block on white: the ring's
  // member is a black disc and its hole a white disc drawn above it.
  AddBitmap([](int x, int y) {
    // Measured from pixel centres about (40, 40), so the ring is symmetric: outer diameter 50
    // pixels, hole 24.
    const double r = std::hypot(x + 0.5 - 40, y + 0.5 - 40);
    if (r <= 25 && r > 12) return kBlack;
    if (x >= 80 && x < 110 && y >= 20 && y < 60) return kRed;
    return kWhite;
  });
  ASSERT_NE(StartTool(), nullptr);
  bar_->ColorStrip().RemoveAll();
  for (COLORREF c : {kWhiteRef, kBlackRef, kRedRef}) bar_->ColorStrip().AddColor(c, false);
  bar_->SetItemCheck(kVzCPE, false);
  bar_->SetItemCheck(kVzBezier, true);
  ASSERT_NE(bar_->Vectorize(), nullptr);
  struct Member {
    COLORREF fill;
    int loops;
    float width;
  };
  std::vector<Member> members;  // bottom first
  void* position = nullptr;
  // The walk starts from a null position and goes up the drawing order, so an index in members is
  // also a height in the stack. The name leaves out the bitmap, which is called "logo.png".
  while (CGraphic* g = Editor().GetNextGraphic(position))
    if (g->Vecs && std::string(g->Name) == "Vectorized")
      members.push_back(
          {g->FillColor.ToCOLORREF() & 0xFFFFFF, g->Vecs->CountLoops(), g->GetWidth()});
  // Disc, hole and block: the white around them gives no member of its own, though white is
  // picked.
  ASSERT_EQ(members.size(), 3u);
  auto find = [&](COLORREF fill) {
    for (std::size_t i = 0; i < members.size(); ++i)
      if (members[i].fill == fill) return static_cast<int>(i);
    return -1;
  };
  const int ring = find(kBlackRef), hole = find(kWhiteRef), block = find(kRedRef);
  ASSERT_GE(ring, 0);
  ASSERT_GE(hole, 0);
  ASSERT_GE(block, 0);
  // The black member is a full disc of one loop, so the ring shows only while the white disc lies
  // above it.
  EXPECT_LT(ring, hole);
  // 50, 24 and 30 pixels across at 40 pixels per inch, one closed loop each.
  EXPECT_NEAR(members[ring].width, 1.25, 0.05);
  EXPECT_NEAR(members[hole].width, 0.6, 0.05);
  EXPECT_NEAR(members[block].width, 0.75, 0.05);
  for (const Member& m : members) EXPECT_EQ(m.loops, 1);
}

TEST_F(VectorizePickToolTest, OneGraphicResultsAreSplitIntoLettersWithTheirHoles) {
  // With common point editing the result is one graphic, then split into
  // letters: each outermost region a part of its own colour, the regions
  // inside it its holes.
  struct Part {
    COLORREF fill;
    int loops;
    float width;
  };
  struct Case {
    const char* name;
    PixelRule pixel;
    std::vector<COLORREF> picked;
    std::vector<Part> parts;  // in any order
  };
  // A region inside another survives only as a loop. The logo's red block is 80 pixels wide, so
  // one red part of 2 inches with two loops is expected and no blue one, although blue is picked.
  // The blocks set apart, 30 and 40 pixels wide, stay two parts of 0.75 and 1 inch.
  const Case cases[] = {
      {"a ring and a block",
       [](int x, int y) {
         const double r = std::hypot(x + 0.5 - 40, y + 0.5 - 40);
         if (r <= 25 && r > 12) return kBlack;
         if (x >= 80 && x < 110 && y >= 20 && y < 60) return kRed;
         return kWhite;
       },
       {kWhiteRef, kBlackRef, kRedRef},
       {{kBlackRef, 2, 1.25f}, {kRedRef, 1, 0.75f}}},
      {"a blue square inside a red block", &Logo, {kWhiteRef, kRedRef, kBlueRef},
       {{kRedRef, 2, 2.0f}}},
      {"two blocks apart",
       [](int x, int y) {
         if (y < 20 || y >= 60) return kWhite;
         if (x >= 10 && x < 40) return kRed;
         if (x >= 70 && x < 110) return kBlue;
         return kWhite;
       },
       {kWhiteRef, kRedRef, kBlueRef},
       {{kRedRef, 1, 0.75f}, {kBlueRef, 1, 1.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic* bitmap = AddBitmap(c.pixel);
    const int before = Editor().GetGraphicCount();
    ASSERT_NE(StartTool(), nullptr);
    bar_->ColorStrip().RemoveAll();
    for (COLORREF colour : c.picked) bar_->ColorStrip().AddColor(colour, false);
    bar_->SetItemCheck(kVzCPE, true);
    bar_->SetItemCheck(kVzLineArt, false);
    bar_->SetItemCheck(kVzBezier, true);
    ASSERT_NE(bar_->Vectorize(), nullptr);
    Pump();
    std::vector<Part> made;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g != bitmap && g->Vecs && std::string(g->Name) == "Vectorized")
        made.push_back({g->FillColor.ToCOLORREF() & 0xFFFFFF, g->Vecs->CountLoops(),
                        g->GetWidth()});
    ASSERT_EQ(made.size(), c.parts.size());
    for (const Part& want : c.parts) {
      SCOPED_TRACE(want.fill);
      // Matched by fill because the order of the parts is not fixed; the colours within a case
      // differ, so a match is unambiguous.
      auto it = std::find_if(made.begin(), made.end(),
                             [&](const Part& p) { return p.fill == want.fill; });
      ASSERT_NE(it, made.end());
      EXPECT_EQ(it->loops, want.loops);
      EXPECT_NEAR(it->width, want.width, 0.05);
    }
    // One undo takes the run back whole.
    EXPECT_EQ(History().GetSize(), 1);
    History().Undo();
    Pump();
    EXPECT_EQ(Editor().GetGraphicCount(), before);
    Editor().ResetEditTool(true);
    Pump();
    Editor().DeletePart(bitmap, false, false, false, false);
  }
}

TEST_F(VectorizePickToolTest, ATwoColourBitmapGivesOneBlackOutlineBesideIt) {
  // Line art as the bar sets it up keeps the border (the frame around the
  // block); checked by hand it clears Include Border and the block alone
  // is left.
  struct Case {
    const char* name;
    bool recheckLineArt;
    int loops;
    float width, height;
  };
  // With the border the outline spans the bitmap's 3 x 2 inches and a little more, and the block
  // is its second loop. Without it just the block is left: 30 x 40 pixels, or 0.75 x 1 inch.
  const Case cases[] = {{"border included", false, 2, 3.05f, 2.05f},
                        {"Line Art checked by hand", true, 1, 0.75f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic* g = AddBitmap(
        [](int x, int y) { return x >= 30 && x < 60 && y >= 20 && y < 60 ? kBlack : kWhite; });
    ASSERT_NE(StartTool(), nullptr);
    ASSERT_TRUE(bar_->IsItemChecked(kVzLineArt));
    if (c.recheckLineArt) {
      // Two clicks, off and on, end with Line Art checked as before, but now through the handler,
      // which clears Include Border.
      Click(kVzLineArt);
      Click(kVzLineArt);
    }
    ASSERT_NE(bar_->Vectorize(), nullptr);
    std::vector<CGraphic*> made;
    void* position = nullptr;
    while (CGraphic* part = Editor().GetNextGraphic(position))
      if (part != g && part->Vecs && std::string(part->Name) == "Vectorized") made.push_back(part);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->FillColor.ToCOLORREF() & 0xFFFFFF, kBlackRef);
    EXPECT_EQ(made[0]->Vecs->CountLoops(), c.loops);
    // 40 pixels per inch; the outline lies to the right of the bitmap.
    EXPECT_NEAR(made[0]->GetWidth(), c.width, 0.05);
    EXPECT_NEAR(made[0]->GetHeight(), c.height, 0.05);
    EXPECT_GT(made[0]->GetRotatedBounds().left, g->GetRotatedBounds().right);
    EXPECT_EQ(History().GetSize(), 1);
    Editor().ResetEditTool(true);
    Pump();
    // This case does not undo its run, so the outline is deleted by hand along with the bitmap;
    // otherwise the next case would find two graphics named "Vectorized".
    Editor().DeletePart(made[0], false, false, false, false);
    Editor().DeletePart(g, false, false, false, false);
  }
}
