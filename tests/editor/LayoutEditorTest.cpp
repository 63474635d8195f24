#include "editor/LayoutEditor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionHistory.h"
#include "document/LayoutIO.h"
#include "editor/LayoutDisplay.h"
#include "editor/guides/Guideline.h"
#include "editor/tools/EditTool.h"
#include "editor/view/InternalErrorReport.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/FlagChangeAction.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "bitmaps/LeadBitmap.h"
#include "raster/fills/ImageFillCache.h"
#include "raster/pixelcache/AGGPBContext.h"
#include "raster/pixelcache/AGGPBDrawingEngine.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/PixelCacheDraw.h"
#include "raster/pixelcache/PixelCacheState.h"
#include "render/DrawFlags.h"
#include "render/DrawRequest.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"
#include "render/ScreenDrawingEngine.h"
#include "services/AppFlags.h"
#include "services/RecentFileList.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/raster/RasterFixtures.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const std::string& SamplePath() {
  static const std::string path = FixturesFolder() + "/../../data/samples/sample.lyt";
  return path;
}

// A tool that writes down the paint passes and messages it is given, and
// answers or throws as the test asks.
class PassTool : public CEditTool {
 public:
  void OnPaintUnder(HDC) override { passes.push_back("under"); }
  void OnPreRefresh() override { passes.push_back("prerefresh"); }
  std::vector<std::string> passes;
  std::vector<UINT> messages;
  std::vector<UINT> commands;
  LRESULT prePaintAnswer = 1;
  LRESULT commandAnswer = 1;
  bool throwOnPaint = false;
  bool throwOnCommand = false;
};

LRESULT PassToolProc(CEditTool* base, CGraphicsEditor*, UINT message, WPARAM wParam, LPARAM) {
  auto* tool = static_cast<PassTool*>(base);
  tool->messages.push_back(message);
  if (message == kToolMsgPrePaint) {
    tool->passes.push_back("1032");
    return tool->prePaintAnswer;
  }
  if (message == WM_PAINT) {
    tool->passes.push_back("15");
    if (tool->throwOnPaint) throw std::runtime_error("tool paint failed");
    return 1;
  }
  if (message == WM_COMMAND) {
    tool->commands.push_back(LOWORD(wParam));
    if (tool->throwOnCommand) throw std::runtime_error("command failed");
    return tool->commandAnswer;
  }
  return 1;
}

// A settings store that writes down the keys written to it.
class RecordingStore : public CSimpleSettingsStore {
 public:
  void SetString(const char* key, const char* text) override {
    written[key] = text ? text : "";
    CSimpleSettingsStore::SetString(key, text);
  }
  std::map<std::string, std::string> written;
};

// A bar that takes one command while it is shown.
class CommandBar : public CControlBar {
 public:
  bool OnCmdMsg(UINT id, int code, void*, void*) override {
    if (id != takes || code != CN_COMMAND) return false;
    ++taken;
    return true;
  }
  UINT takes = 0;
  int taken = 0;
};

// The view in a top-level window standing in for the main frame.
class LayoutViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    g_bEditorClosing = false;
    g_RecentFiles.RemoveAll();
    ASSERT_NO_FATAL_FAILURE(HostLayoutFrame(frame_, view_, 640, 400));
  }
  void TearDown() override {
    if (tool_) Editor().SetTool(nullptr);
    tool_.reset();
    frame_.reset();
    g_bEditorClosing = false;
    MessageBoxScript::Clear();
    Pump();
  }
  static void Pump() { DispatchQueuedMessages(); }

  CLayoutEditor& Editor() { return view_->GetEditor(); }
  HWND ViewWindow() { return view_->GetSafeHwnd(); }
  HWND WorkWindow() { return Editor().GetWorkWindow(); }

  void InitialUpdate() { StartLayoutView(view_); }
  void OpenSample() {
    InitialUpdate();
    ASSERT_EQ(SendMessage(ViewWindow(), kMsgLoadLayout, 0,
                          reinterpret_cast<LPARAM>(SamplePath().c_str())),
              1);
  }
  PassTool& InstallTool() {
    tool_ = std::make_unique<PassTool>();
    tool_->m_pEditor = &Editor();
    tool_->m_pMsgProc = &PassToolProc;
    Editor().SetTool(tool_.get());
    return *tool_;
  }
  // The colour of g_Display at the layout point (0x00RRGGBB).
  DWORD DisplayAt(float x, float y) {
    const POINT p = Editor().RealToWindow(FPOINT(x, y));
    DWORD* pixel = g_Display.GetPixelPtrChecked(p.x, p.y);
    return pixel ? (*pixel & 0xFFFFFF) : 0xDEADBEEF;
  }
  RECT Client() { return Editor().GetClientRect(); }
  // tests/fixtures/raster/letters.lm opened with strokes shown. The layout
  // writer keeps neither the blend record's amount nor the clipping group:
  // both are given again, as the user would.
  void OpenLettersFixture() {
    const std::string fixture = FixturesFolder() + "/raster/letters.lm";
    ASSERT_TRUE(Editor().LoadLayout(fixture.c_str(), 0, 0));
    Editor().SetViewFlags(kViewShowStrokes, true);
    std::map<std::string, CGraphic*> byName;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) byName[g->Name] = g;
    ASSERT_EQ(byName.size(), 5u);
    ASSERT_EQ(byName["Clear O"]->Blender->Type, 1);
    byName["Clear O"]->Blender->Transparency = 0.5f;
    ASSERT_TRUE(byName["Clip path"]->HasActiveClipPath());
    CGroup* group = Editor().AddNewGroup(false);
    CBaseGraphic::SetOwner(byName["Clipped B"], group, false, false);
    CBaseGraphic::SetOwner(byName["Clip path"], group, false, false);
    group->Rebuild(true);
  }
  // The client area of g_Display, one 0x00RRGGBB value a pixel.
  std::vector<DWORD> Shown() {
    const RECT client = Client();
    std::vector<DWORD> pixels;
    for (int y = client.top; y < client.bottom; ++y)
      for (int x = client.left; x < client.right; ++x)
        pixels.push_back(*g_Display.GetPixelPtr(x, y) & 0xFFFFFF);
    return pixels;
  }

  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
  std::unique_ptr<PassTool> tool_;
};

TEST_F(LayoutViewTest, TheSampleOpensThroughTheLoadMessage) {
  OpenSample();
  CLayoutEditor& editor = Editor();
  EXPECT_EQ(editor.GetGraphicCount(), 6);
  EXPECT_EQ(editor.GetGroupCount(), 1);
  EXPECT_EQ(editor.GetLayoutPage().Guides.size(), 2u);
  EXPECT_FLOAT_EQ(editor.GetPageWidth(), 24.0f);
  EXPECT_FLOAT_EQ(editor.GetPageHeight(), 12.0f);
  EXPECT_STREQ(editor.GetRecordTitle(), "Sample sign");
  // Two fill colours: three red letters and three blue ones.
  int red = 0, blue = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    const COLORREF c = g->FillColor.ToCOLORREF() & 0xFFFFFF;
    red += c == 0x0000FF;
    blue += c == 0xFF0000;
  }
  EXPECT_EQ(red, 3);
  EXPECT_EQ(blue, 3);
  // A paint with the standard engine hands every letter to it.
  Editor().DBUpdate(0, nullptr);
  EXPECT_EQ(GetScreenDrawStats().objects, 6);
}

TEST_F(LayoutViewTest, TheViewAnswersTheListRefreshRequest) {
  InitialUpdate();
  Pump();
  Editor().RequestListRefresh();
  EXPECT_TRUE(Editor().IsListRefreshPending());
  Pump();
  EXPECT_FALSE(Editor().IsListRefreshPending());
}

TEST_F(LayoutViewTest, GuidesOfALayoutReachTheEditorAndComeBackWhenSaved) {
  OpenSample();
  CLayoutEditor& editor = Editor();
  // The sample's two guides are the editor's, as stored.
  ASSERT_EQ(editor.GetGuideCount(), 2);
  std::vector<LAYOUTGUIDE> stored = editor.GetLayoutPage().Guides;
  void* position = nullptr;
  for (const LAYOUTGUIDE& want : stored) {
    const Guideline* guide = editor.GetNextGuide(position);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->flags, want.Flags);
    EXPECT_FLOAT_EQ(guide->x, want.x);
    EXPECT_FLOAT_EQ(guide->y, want.y);
  }
  // A guide added in the editor is saved with the others and read back.
  ASSERT_NE(editor.AddVerticalGuide(7.25f, 0), nullptr);
  const std::string path = (fs::temp_directory_path() / "layout-editor-guides.lm").string();
  fs::remove(path);
  ASSERT_EQ(SaveLayout(editor, path.c_str(), 7, 1, 0, 0, 1, 0, ""), 1);
  ASSERT_TRUE(editor.LoadLayout(path.c_str(), 0, 0));
  // The reopened layout replaces the one shown.
  EXPECT_EQ(editor.GetGraphicCount(), 6);
  EXPECT_EQ(editor.GetLayoutPage().Guides.size(), 3u);
  ASSERT_EQ(editor.GetGuideCount(), 3);
  const Guideline* last = nullptr;
  position = nullptr;
  while (const Guideline* guide = editor.GetNextGuide(position)) last = guide;
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->IsVertical());
  EXPECT_FLOAT_EQ(last->x, 7.25f);
  fs::remove(path);
}

TEST_F(LayoutViewTest, TheSamplePaintsItsGraphics) {
  OpenSample();
  Editor().DBUpdate(0, nullptr);
  // Inside the strokes of the letters: the L's stem (red) and the D's bowl
  // (blue); between the letters the white page.
  EXPECT_EQ(DisplayAt(1.5f + 0.5f, 3.0f + 3.0f), 0xFF0000u) << "the L";
  EXPECT_EQ(DisplayAt(8.5f + 1.5f, 3.0f + 4.125f), 0xFF0000u) << "the O";
  EXPECT_EQ(DisplayAt(16.0f + 1.0f, 3.0f + 3.0f), 0x0000FFu) << "the D";
  EXPECT_EQ(DisplayAt(19.5f + 2.5f, 3.0f + 4.0f), 0x0000FFu) << "the J";
  EXPECT_EQ(DisplayAt(4.75f, 6.0f), 0xFFFFFFu) << "between L and U";
}

TEST_F(LayoutViewTest, TheRasterEngineDrawsTheSampleWithSmoothEdges) {
  ScopedRasterEngine raster(&TheFirstAGG2DrawingEngine());
  OpenSample();
  ASSERT_TRUE(IsAGG2DrawingEngine()) << "the view selects the engine of mode 24564";
  Editor().DBUpdate(0, nullptr);
  // Every letter has the screen's node array from the engine's regeneration.
  void* position = nullptr;
  int regenerated = 0;
  while (CGraphic* g = Editor().GetNextGraphic(position)) {
    const CNodeArray* drawn = ScreenDrawNodes(*g);
    regenerated += drawn && drawn != g->Nodes && !drawn->Nodes.empty();
  }
  EXPECT_EQ(regenerated, 6);
  EXPECT_EQ(DisplayAt(1.5f + 0.5f, 3.0f + 3.0f), 0xFF0000u) << "the L";
  EXPECT_EQ(DisplayAt(8.5f + 1.5f, 3.0f + 4.125f), 0xFF0000u) << "the O";
  EXPECT_EQ(DisplayAt(16.0f + 1.0f, 3.0f + 3.0f), 0x0000FFu) << "the D";
  EXPECT_EQ(DisplayAt(19.5f + 2.5f, 3.0f + 4.0f), 0x0000FFu) << "the J";
  EXPECT_EQ(DisplayAt(4.75f, 6.0f), 0xFFFFFFu) << "between L and U";
  // Round the O's outer edge, on the row through its centre and the column
  // through it, lie pixels between the red and the white: anti-aliased.
  auto blended = [](DWORD c) {
    const DWORD g = (c >> 8) & 0xFF;
    return (c >> 16) == 0xFF && g > 0 && g < 0xFF && (c & 0xFF) == g;
  };
  int mixed = 0;
  for (float d = 0; d < 3.0f; d += 0.01f) {
    mixed += blended(DisplayAt(8.5f + d, 3.0f + 4.125f));
    mixed += blended(DisplayAt(8.5f + 1.5f, 3.0f + 4.125f + d));
  }
  EXPECT_GE(mixed, 2);

  // A second paint regenerates nothing and gives the same picture.
  const RECT client = Client();
  std::vector<DWORD> first;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) first.push_back(*g_Display.GetPixelPtr(x, y));
  Editor().DBUpdate(0, nullptr);
  EXPECT_EQ(TheAGGEngine2().fullRegenCount, 0);
  EXPECT_EQ(TheAGGEngine2().partialRegenCount, 0);
  std::vector<DWORD> second;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) second.push_back(*g_Display.GetPixelPtr(x, y));
  EXPECT_EQ(first, second);
}

// tests/fixtures/raster/letters.lm: a solid "B", a half-transparent "O",
// a stroked "8" and a "B" that a clip path cuts at its middle, written
// through the layout writer (again with LUMAFORM_WRITE_RASTER_FIXTURES=1)
// and shown through the raster engine.
// Align Left on a group of drawn letters: the group's frame, measured from
// the letters' drawn outlines by the raster engine, is the frame of the
// letters where they went, not where they were drawn last.
TEST_F(LayoutViewTest, AlignLeftLeavesTheGroupsFrameAroundTheMovedLetters) {
  ScopedRasterEngine raster(&TheFirstAGG2DrawingEngine());
  OpenSample();
  Editor().DBUpdate(0, nullptr);
  std::vector<CGraphic*> letters;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) letters.push_back(g);
  ASSERT_GE(letters.size(), 2u);
  CGroup* group = Editor().AddNewGroup(false);
  for (CGraphic* g : letters) CBaseGraphic::SetOwner(g, group, false, false);
  group->Rebuild(true);
  Editor().SelectGraphic(group);
  const FRECT before = group->GetRotatedBounds();
  Editor().AlignGroupHorz(0);
  FRECT members = letters.front()->GetRotatedBounds();
  for (CGraphic* g : letters) {
    const FRECT b = g->GetRotatedBounds();
    members.left = std::min(members.left, b.left);
    members.right = std::max(members.right, b.right);
  }
  ASSERT_LT(members.Width(), before.Width()) << "the letters moved under each other";
  const FRECT after = group->GetRotatedBounds();
  EXPECT_NEAR(after.left, members.left, 0.01f);
  EXPECT_NEAR(after.right, members.right, 0.01f);
  EXPECT_EQ(Editor().GetCurrentObject(), group);
}

TEST_F(LayoutViewTest, TheLettersLayoutShowsFillsTransparencyStrokesAndAClippedGroup) {
  ScopedRasterEngine raster(&TheFirstAGG2DrawingEngine());
  InitialUpdate();
  const std::string fixture = FixturesFolder() + "/raster/letters.lm";
  const FPOINT solidAt(2, 2.5f), clearAt(7, 2.5f), strokedAt(12, 2.5f), clippedAt(17, 2.5f);
  const LetterShape solid = AddLetterB(*std::make_unique<VECLIST>("VEC"), solidAt);
  const LetterShape clear = AddLetterO(*std::make_unique<VECLIST>("VEC"), clearAt);
  const LetterShape stroked = AddLetter8(*std::make_unique<VECLIST>("VEC"), strokedAt);
  const LetterShape clipped = AddLetterB(*std::make_unique<VECLIST>("VEC"), clippedAt);
  if (std::getenv("LUMAFORM_WRITE_RASTER_FIXTURES")) {
    CLayoutEditor& editor = Editor();
    editor.SetLayoutSizeAndGrid(24, 8, 0.5f, 0.5f);
    editor.GetLayoutPage().DisplayOptions |= kViewShowColors;
    auto add = [&](const char* name, const std::function<void(VECLIST&)>& shape, COLORREF fill) {
      CGraphic g;
      g.Create(nullptr, nullptr, false);
      shape(*g.Vecs);
      std::snprintf(g.Name, sizeof g.Name, "%s", name);
      g.RecalcBoundsDefault();
      g.SetFillColor(CColor6("", "", fill), 0);
      return editor.AddPart(g, false, false, 0);
    };
    add(
        "Solid B", [&](VECLIST& v) { AddLetterB(v, solidAt); }, RGB(220, 0, 0));
    CGraphic* o = add(
        "Clear O", [&](VECLIST& v) { AddLetterO(v, clearAt); }, RGB(0, 0, 220));
    o->Blender->Type = 1;
    CGraphic* eight = add(
        "Stroked 8", [&](VECLIST& v) { AddLetter8(v, strokedAt); }, RGB(220, 0, 0));
    eight->Stroke.Width = 0.2f;
    eight->Stroke.Color = CColor6("", "", RGB(0, 0, 220));
    add(
        "Clipped B", [&](VECLIST& v) { AddLetterB(v, clippedAt); }, RGB(0, 160, 0));
    CGraphic box;
    box.Create(nullptr, nullptr, false);
    box.AddRectLoop(clippedAt.x - 0.5f, clippedAt.y + 3.5f, clippedAt.x + 1, clippedAt.y - 0.5f);
    std::snprintf(box.Name, sizeof box.Name, "Clip path");
    box.RecalcBoundsDefault();
    CGraphic* path = editor.AddPart(box, false, false, 0);
    path->FillColor = CColor6();
    path->SetClipPath(true);
    ASSERT_EQ(SaveLayout(editor, fixture.c_str(), 7, 1, 0, 0, 1, 0, ""), 1);
    editor.BlankLayout(1);
  }
  ASSERT_NO_FATAL_FAILURE(OpenLettersFixture());
  Editor().DBUpdate(0, nullptr);
  auto near = [](DWORD c, DWORD want) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((c >> shift) & 0xFF),
                b = static_cast<int>((want >> shift) & 0xFF);
      if (a - b > 2 || b - a > 2) return false;
    }
    return true;
  };
  for (const FPOINT& p : solid.ink) EXPECT_TRUE(near(DisplayAt(p.x, p.y), 0xDC0000)) << "solid";
  for (const FPOINT& p : solid.inHoles) EXPECT_EQ(DisplayAt(p.x, p.y), 0xFFFFFFu) << "counter";
  // Half of the blue over the white page.
  for (const FPOINT& p : clear.ink)
    EXPECT_TRUE(near(DisplayAt(p.x, p.y), 0x7F7FED)) << std::hex << DisplayAt(p.x, p.y);
  // The 8's stroke lies over its outline: the lowest point of its lower
  // circle.
  EXPECT_TRUE(near(DisplayAt(strokedAt.x + 1, strokedAt.y), 0x0000DC)) << "stroke";
  for (const FPOINT& p : stroked.ink) EXPECT_TRUE(near(DisplayAt(p.x, p.y), 0xDC0000)) << "8";
  // Left of x + 1 the clipped B shows, right of it the page: the raster
  // engine draws it through its group's clip mask.
  for (const FPOINT& p : clipped.ink) {
    if (std::abs(p.x - (clippedAt.x + 1)) < 0.1f) continue;
    if (p.x < clippedAt.x + 1)
      EXPECT_TRUE(near(DisplayAt(p.x, p.y), 0x00A000u)) << std::hex << DisplayAt(p.x, p.y);
    else
      EXPECT_EQ(DisplayAt(p.x, p.y), 0xFFFFFFu) << p.x;
  }
  EXPECT_GE(TheAGGEngine2().clipRequests, 1);
  EXPECT_EQ(TheAGGEngine2().clipMaskDraws, 1);
  // The whole picture, anti-aliased letters and the cut B, against its
  // reference image.
  const RECT client = Client();
  QImage shown(client.right - client.left, client.bottom - client.top, QImage::Format_ARGB32);
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      shown.setPixel(x, y, 0xFF000000u | *g_Display.GetPixelPtr(client.left + x, client.top + y));
  CompareWithFixture(shown, "letters-layout", 2);
}

// Pixels whose colour differs by more than 2 levels in some channel.
std::size_t CountDiffering(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int x = static_cast<int>((a[i] >> shift) & 0xFF);
      const int y = static_cast<int>((b[i] >> shift) & 0xFF);
      if (std::abs(x - y) > 2) {
        ++differ;
        break;
      }
    }
  }
  return differ;
}

// The high-quality engine draws the letters layout as the raster engine
// does: every channel within 2 levels, except along anti-aliased edges (at
// most 1 % of the pixels: the raster engine cuts curves by an eighth of a
// device pixel on screen, the high-quality engine by its fixed chords). A
// second paint reuses every cache and the
// clip scratch; a rubber-band draw leaves the caches as they were.
TEST_F(LayoutViewTest, TheHighQualityEngineDrawsTheLettersAsTheRasterEngineDoes) {
  std::vector<DWORD> raster;
  {
    ScopedRasterEngine engine(&TheFirstAGG2DrawingEngine());
    InitialUpdate();
    ASSERT_NO_FATAL_FAILURE(OpenLettersFixture());
    Editor().DBUpdate(0, nullptr);
    raster = Shown();
  }
  SetRasterDrawingEngines(&TheAGGPBDrawingEngine(), &TheFirstAGG2DrawingEngine(), nullptr);
  const int mode = Globals.DrawingMode;
  SelectDrawingEngine(kPixelBufferDrawingMode, true);
  ASSERT_TRUE(IsAGGPBDrawingEngine());
  TheAGGPBDrawingEngine().FlushCache();
  Editor().DBUpdate(0, nullptr);
  const std::vector<DWORD> high = Shown();
  ASSERT_EQ(high.size(), raster.size());
  const std::size_t differ = CountDiffering(high, raster);
  EXPECT_LE(differ * 100, high.size()) << differ << " of " << high.size() << " pixels differ";

  AGGPBContext& context = TheAGGPBContext();
  PixelCacheState& caches = TheAGGPBDrawingEngine().Caches();
  const int rebuilds = context.clipRebuilds;
  const int renders = caches.renders;
  EXPECT_GE(rebuilds, 1) << "the clipped B is drawn through the clip scratch";
  Editor().DBUpdate(0, nullptr);
  EXPECT_EQ(Shown(), high);
  EXPECT_EQ(caches.renders, renders) << "unchanged caches are not painted again";
  EXPECT_EQ(context.clipRebuilds, rebuilds) << "the clip scratch is kept";
  TheAGGPBDrawingEngine().FlushCache();
  Editor().DBUpdate(0, nullptr);
  EXPECT_GT(context.clipRebuilds, rebuilds) << "a flush makes the clip scratch again";
  EXPECT_EQ(Shown(), high);

  // A rubber band is stroked onto the target only.
  CGraphic* solid = nullptr;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position))
    if (std::string(g->Name) == "Solid B") solid = g;
  ASSERT_NE(solid, nullptr);
  ASSERT_TRUE(solid->PixelCache && solid->PixelCache->pixbuf);
  const AGGPixBuf& cache = *solid->PixelCache->pixbuf;
  const std::vector<BYTE> before(cache.colour, cache.colour + cache.colourBytes);
  solid->Type |= EO_REGEN;
  TheAGGPBDrawingEngine().DrawGraphic(solid, nullptr, DRAWREQUEST{}, DE_RUBBER);
  EXPECT_EQ(std::vector<BYTE>(cache.colour, cache.colour + cache.colourBytes), before);

  // A group's rubber band is each member's outline: the clipped B's right
  // of the clip path, and the clip path's own left edge.
  CGraphic* clippedB = nullptr;
  position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position))
    if (std::string(g->Name) == "Clipped B") clippedB = g;
  ASSERT_NE(clippedB, nullptr);
  ASSERT_NE(clippedB->OwnerGroup, nullptr);
  Editor().DBUpdate(0, nullptr);
  const std::vector<DWORD> unbanded = Shown();
  DrawRubberObj(caches, *clippedB->OwnerGroup);
  const std::vector<DWORD> banded = Shown();
  const RECT client = Client();
  auto changedIn = [&](float left, float right) {
    const int l = Editor().RealToWindow(FPOINT(left, 0)).x - client.left;
    const int r = Editor().RealToWindow(FPOINT(right, 0)).x - client.left;
    const int w = client.right - client.left;
    int n = 0;
    for (std::size_t i = 0; i < banded.size(); ++i) {
      const int x = static_cast<int>(i % static_cast<std::size_t>(w));
      if (x >= l && x < r && banded[i] != unbanded[i]) ++n;
    }
    return n;
  };
  EXPECT_GT(changedIn(18.3f, 20), 10) << "the B's outline beyond the clip path";
  EXPECT_GT(changedIn(16.3f, 16.7f), 10) << "the clip path's left edge";
  SetRasterDrawingEngines(nullptr, nullptr, nullptr);
  SelectDrawingEngine(mode, true);
}

// Bitmap graphics under the letters: a plain image, one with its own
// alpha (a transparent left half and a ramp), one turned by 30 degrees,
// one with its hue and contrast changed, and a library image fill tiling
// a picture with a half-transparent half. The high-quality engine paints
// them into their caches and shows them as the raster engine does, within
// the letters' tolerance.
TEST_F(LayoutViewTest, TheHighQualityEngineShowsBitmapsAsTheRasterEngineDoes) {
  const std::string savedFills = Globals.ImageFillsPath;
  const std::filesystem::path fills = FreshTestFolder("hq-image-fill");
  Globals.ImageFillsPath = fills.string();
  ImageFillCache::Get().Free();
  {
    QImage tile(10, 10, QImage::Format_ARGB32);
    tile.fill(0xFFC02020u);
    for (int y = 0; y < 10; ++y)
      for (int x = 5; x < 10; ++x) tile.setPixel(x, y, 0x782060E0u);
    ASSERT_TRUE(tile.save(QString::fromStdString((fills / "tile.png").string()), "PNG"));
  }
  auto addBitmaps = [this](std::vector<CGraphic*>& made) {
    constexpr int kW = 12, kH = 8;
    std::vector<DWORD> pixels(kW * kH);
    auto box = [this](float left, float bottom, float size, float turn) {
      CGraphic shape;
      shape.Create(nullptr, nullptr, false);
      shape.AddRectLoop(left, bottom + size * 2 / 3, left + size, bottom);
      shape.RecalcBoundsDefault();
      shape.Rotation = turn;
      return Editor().AddPart(shape, false, false, 0);
    };
    auto add = [&](float left, float bottom, float size, float turn, bool alpha,
                   float hue = 0) {
      CGraphic* g = box(left, bottom, size, turn);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const DWORD a = !alpha ? 255u : x < kW / 2 ? 0u : static_cast<DWORD>(40 + 30 * y);
          pixels[y * kW + x] = (a << 24) | ((((x + y) & 1) ? 0x1E3CA0u : 0xF0C828u) + x * 0x000800u);
        }
      CBlender& blend = *g->Blender;
      ASSERT_EQ(blend.SetBitmapFromPixels(pixels.data(), kW, kH, false, alpha), 1);
      blend.Kind = BLEND_KIND_BITMAP;
      blend.SetOwner(g);
      blend.FileSettings.BitmapHue = hue;
      blend.FileSettings.BitmapContrast = hue != 0 ? 20 : 0;
      blend.Invalidate();
      if (alpha) g->Flags4 |= PF4_TRANSBITMAP;
      g->Type |= EO_REGEN;
      made.push_back(g);
    };
    add(1, 0.2f, 2.4f, 0, false);
    add(7, 0.2f, 2.4f, 0, true);
    add(13, 0.2f, 1.5f, 0.5235988f, false);
    add(16, 0.2f, 1.5f, 0, false, 60);
    CGraphic* tiled = box(19, 0.2f, 2.4f, 0);
    tiled->Blender->SetOwner(tiled);
    tiled->Blender->SetTileImage("tile.png", ".");
    tiled->Blender->ImageScale = 0.5f;
    tiled->Flags4 |= PF4_TRANSBITMAP;
    tiled->Type |= EO_REGEN;
    made.push_back(tiled);
  };
  std::vector<DWORD> raster;
  std::vector<CGraphic*> bitmaps;
  {
    ScopedRasterEngine engine(&TheFirstAGG2DrawingEngine());
    InitialUpdate();
    ASSERT_NO_FATAL_FAILURE(OpenLettersFixture());
    ASSERT_NO_FATAL_FAILURE(addBitmaps(bitmaps));
    Editor().DBUpdate(0, nullptr);
    raster = Shown();
  }
  // The images show: the plain one's light and dark cells, the adjusted
  // one and the tiled picture.
  const FPOINT at(1.3f, 0.5f);
  EXPECT_NE(DisplayAt(at.x, at.y), 0xFFFFFFu);
  EXPECT_NE(DisplayAt(16.75f, 0.6f), 0xFFFFFFu);
  EXPECT_NE(DisplayAt(19.3f, 0.6f), 0xFFFFFFu);
  SetRasterDrawingEngines(&TheAGGPBDrawingEngine(), &TheFirstAGG2DrawingEngine(), nullptr);
  const int mode = Globals.DrawingMode;
  SelectDrawingEngine(kPixelBufferDrawingMode, true);
  ASSERT_TRUE(IsAGGPBDrawingEngine());
  TheAGGPBDrawingEngine().FlushCache();
  for (CGraphic* g : bitmaps) g->Type |= EO_REGEN;
  Editor().DBUpdate(0, nullptr);
  const std::vector<DWORD> high = Shown();
  ASSERT_EQ(high.size(), raster.size());
  const std::size_t differ = CountDiffering(high, raster);
  EXPECT_LE(differ * 100, high.size()) << differ << " of " << high.size() << " pixels differ";
  for (CGraphic* g : bitmaps) {
    EXPECT_FALSE(CAGGPBDrawingEngine::DrawnByRasterEngine(*g));
    ASSERT_TRUE(g->PixelCache && g->PixelCache->pixbuf) << "painted into its cache";
    EXPECT_EQ(g->PixelCache->pixbuf->valid, 1);
  }
  // The transparent half of the second image shows the page.
  EXPECT_EQ(DisplayAt(7.3f, 1.0f), 0xFFFFFFu);
  EXPECT_NE(DisplayAt(9.0f, 1.0f), 0xFFFFFFu);

  // The adjusted image's copy is made once: a repaint with its values
  // unchanged reuses it; a new hue makes a new copy, and the cache shows
  // it as the raster engine does. An image fill whose picture is missing
  // shows its colour in both engines.
  CGraphic& adjusted = *bitmaps[3];
  ModifiedImageCache& copy = adjusted.Blender->m_ModifiedImage;
  ASSERT_TRUE(copy.IsValidFor(adjusted));
  const CLeadBitmap* made = copy.Image();
  const DWORD before = DisplayAt(16.75f, 0.6f);
  adjusted.Type |= EO_REGEN;
  Editor().DBUpdate(0, nullptr);
  EXPECT_EQ(copy.Image(), made);
  EXPECT_EQ(DisplayAt(16.75f, 0.6f), before);
  adjusted.Blender->FileSettings.BitmapHue = 180;
  EXPECT_FALSE(copy.IsValidFor(adjusted));
  adjusted.Type |= EO_REGEN;
  CGraphic& tiled = *bitmaps[4];
  const DWORD tiles = DisplayAt(19.3f, 0.6f);
  tiled.Blender->SetTileImage("missing.png", ".");
  tiled.Type |= EO_REGEN;
  Editor().DBUpdate(0, nullptr);
  EXPECT_TRUE(copy.IsValidFor(adjusted));
  EXPECT_NE(DisplayAt(16.75f, 0.6f), before);
  EXPECT_NE(DisplayAt(19.3f, 0.6f), tiles);
  EXPECT_NE(DisplayAt(19.3f, 0.6f), 0xFFFFFFu);
  const std::vector<DWORD> changed = Shown();
  {
    ScopedRasterEngine engine(&TheFirstAGG2DrawingEngine());
    adjusted.Type |= EO_REGEN;
    tiled.Type |= EO_REGEN;
    Editor().DBUpdate(0, nullptr);
    const std::size_t apart = CountDiffering(changed, Shown());
    EXPECT_LE(apart * 100, changed.size()) << apart << " pixels differ after the changes";
  }
  SetRasterDrawingEngines(nullptr, nullptr, nullptr);
  SelectDrawingEngine(mode, true);
  ImageFillCache::Get().Free();
  Globals.ImageFillsPath = savedFills;
}

TEST_F(LayoutViewTest, BuffersAreMadeOnceAndAgainOnlyWhenTheSizeChanges) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine raster(&engine);
  OpenSample();
  Editor().DBUpdate(0, nullptr);
  const int made = GetDisplayBufferCreations();
  engine.drawFlags.clear();
  Editor().DBUpdate(0, nullptr);
  EXPECT_EQ(GetDisplayBufferCreations(), made) << "an ordinary redraw allocates nothing";
  ASSERT_FALSE(engine.drawFlags.empty());
  EXPECT_EQ(engine.drawFlags.back() & DE_REGENDEV, 0u);

  const RECT before = Client();
  MoveWindow(frame_->GetSafeHwnd(), 0, 0, 500, 300, TRUE);
  const RECT client = Client();
  ASSERT_LT(client.right, before.right);
  engine.drawFlags.clear();
  Editor().DBUpdate(0, nullptr);
  EXPECT_EQ(GetDisplayBufferCreations(), made + 1);
  ASSERT_FALSE(engine.drawFlags.empty());
  EXPECT_NE(engine.drawFlags.back() & DE_REGENDEV, 0u) << "the next paint regenerates";
  for (CDIBRenderSurface* s : {&g_Display, &g_DEDisplay, &g_InitialDEDisplay, &g_BelowDisplay,
                               &g_NTDisplay, &g_ToolDisplay, &g_TransScratch, &g_FeatherScratch,
                               &g_AlphaScratch, &g_ClipScratch, &g_ClipScratch0}) {
    EXPECT_EQ(s->GetWidth(), client.right) << s->GetName();
    EXPECT_EQ(s->GetHeight(), client.bottom) << s->GetName();
  }
  engine.drawFlags.clear();
  Editor().DBUpdate(0, nullptr);
  EXPECT_EQ(GetDisplayBufferCreations(), made + 1);
  EXPECT_EQ(engine.drawFlags.back() & DE_REGENDEV, 0u);
}

TEST_F(LayoutViewTest, RedrawMessagesAndPaintRectangles) {
  OpenSample();
  PassTool& tool = InstallTool();
  // 0x84D repaints the whole client area.
  EXPECT_EQ(SendMessage(ViewWindow(), kToolMsgRedraw, 0, 0), 1);
  EXPECT_EQ(tool.passes.back(), "15");
  RECT painted = Editor().GetPaintRect();
  const RECT client = Client();
  EXPECT_EQ(painted.right - painted.left, client.right - client.left);
  EXPECT_EQ(painted.bottom - painted.top, client.bottom - client.top);

  // A null rectangle is the client area, a given one stays.
  const RECT part{10, 20, 110, 70};
  Editor().DBUpdate(0, &part);
  painted = Editor().GetPaintRect();
  EXPECT_EQ(painted.left, 10);
  EXPECT_EQ(painted.bottom, 70);

  // A paint message with nothing to paint paints nothing.
  ValidateRect(WorkWindow(), nullptr);
  tool.passes.clear();
  SendMessage(WorkWindow(), WM_PAINT, 0, 0);
  EXPECT_TRUE(tool.passes.empty());
  // An invalid area is painted.
  const RECT dirty{0, 0, 40, 30};
  InvalidateRect(WorkWindow(), &dirty, FALSE);
  SendMessage(WorkWindow(), WM_PAINT, 0, 0);
  EXPECT_FALSE(tool.passes.empty());
}

TEST_F(LayoutViewTest, ToolPasses) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine raster(&engine);
  OpenSample();
  PassTool& tool = InstallTool();

  // A tool answering 0 before the graphics gets background and page, no
  // graphics, and its own paint pass still.
  tool.prePaintAnswer = 0;
  engine.drawn.clear();
  Editor().DBUpdate(0, nullptr);
  EXPECT_TRUE(engine.drawn.empty());
  EXPECT_EQ(tool.passes, (std::vector<std::string>{"under", "prerefresh", "1032", "15"}));
  EXPECT_EQ(DisplayAt(0.1f, 0.1f), 0xFFFFFFu) << "the page is painted";

  // Without tool painting only the pre-refresh hook runs; the graphics are
  // drawn.
  tool.prePaintAnswer = 1;
  tool.passes.clear();
  engine.drawn.clear();
  Editor().DBUpdate(DE_NOTOOLPAINT, nullptr);
  EXPECT_EQ(tool.passes, (std::vector<std::string>{"prerefresh"}));
  EXPECT_EQ(engine.drawn.size(), 6u);
}

TEST_F(LayoutViewTest, AThrowingPaintPassLeavesTheWindowShowingWhatWasDrawn) {
  OpenSample();
  PassTool& tool = InstallTool();
  Editor().DBUpdate(0, nullptr);
  // Something only this paint draws: a black band over the display, then
  // the tool's pass throws.
  tool.throwOnPaint = true;
  const RECT client = Client();
  Editor().DBUpdate(0, nullptr);
  EXPECT_FALSE(g_Display.IsAttached()) << "the buffer is closed";
  EXPECT_EQ(Editor().GetDeviceContext(), Editor().m_hWorkDC) << "the window DC is back";
  // The window shows the display buffer's picture.
  HDC window = GetDC(WorkWindow());
  for (POINT p : {POINT{client.right / 2, client.bottom / 2}, POINT{3, 3}}) {
    DWORD* pixel = g_Display.GetPixelPtrChecked(p.x, p.y);
    ASSERT_NE(pixel, nullptr);
    const DWORD shown = *pixel & 0xFFFFFF;
    const COLORREF onScreen = GetPixel(window, p.x, p.y);
    EXPECT_EQ(((onScreen & 0xFF) << 16) | (onScreen & 0xFF00) | ((onScreen >> 16) & 0xFF), shown);
  }
  ReleaseDC(WorkWindow(), window);
  EXPECT_EQ(tool.passes.back(), "15");
}

TEST_F(LayoutViewTest, MessagesBeforeTheInitialUpdateReachOnlyTheClassLibrary) {
  int calls = 0;
  static int* counter = nullptr;
  counter = &calls;
  Editor().m_pWndProc = [](CGraphicsEditor*, HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    ++*counter;
    return 7;
  };
  SendMessage(ViewWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("before"));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(view_->GetWindowText(), "before");
  EXPECT_FALSE(view_->IsEditorReady());

  InitialUpdate();
  EXPECT_TRUE(view_->IsEditorReady());
  EXPECT_TRUE(view_->IsInitialUpdateDone());
  // An answer other than 100 keeps the class library out.
  const std::string kept = view_->GetWindowText();
  Editor().m_pWndProc = [](CGraphicsEditor*, HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    ++*counter;
    return 7;
  };
  EXPECT_EQ(SendMessage(ViewWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("after")), 7);
  EXPECT_EQ(calls, 1);
  Editor().m_pWndProc = &CLayoutEditor::WindowProcHook;
  EXPECT_EQ(view_->GetWindowText(), kept);
  Editor().m_pWndProc = &CLayoutEditor::WindowProcHook;
}

TEST_F(LayoutViewTest, ACommandReachesTheLayoutProcedureOnce) {
  InitialUpdate();
  PassTool& tool = InstallTool();
  // Taken by the tool: handled, never in the view's map.
  tool.commandAnswer = 0;
  SendMessage(ViewWindow(), WM_COMMAND, 4321, 0);
  EXPECT_EQ(tool.commands, (std::vector<UINT>{4321}));
  // Left by everyone: still offered once, though the catch-all range holds it.
  tool.commandAnswer = 1;
  tool.commands.clear();
  SendMessage(ViewWindow(), WM_COMMAND, 4322, 0);
  EXPECT_EQ(tool.commands, (std::vector<UINT>{4322}));
  // From the frame the catch-all range gives it to the procedure once.
  tool.commands.clear();
  EXPECT_TRUE(view_->OnCmdMsg(4323, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(tool.commands, (std::vector<UINT>{4323}));
  // Above the range: not forwarded.
  tool.commands.clear();
  EXPECT_FALSE(view_->OnCmdMsg(30001, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(tool.commands.empty());

  // A visible bar of the frame comes first; a hidden one is passed by.
  frame_->ActivateFrame(SW_SHOW);
  CommandBar bar;
  ASSERT_TRUE(bar.Create(nullptr, "Bar", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10},
                         frame_->GetSafeHwnd(), 100));
  bar.takes = 4324;
  frame_->AddControlBar(&bar);
  EXPECT_TRUE(view_->OnCmdMsg(4324, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(bar.taken, 1);
  EXPECT_TRUE(tool.commands.empty());
  bar.ShowWindow(SW_HIDE);
  EXPECT_TRUE(view_->OnCmdMsg(4324, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(bar.taken, 1);
  EXPECT_EQ(tool.commands, (std::vector<UINT>{4324}));
  frame_->RemoveControlBar(&bar);
}

TEST_F(LayoutViewTest, ClearEmptiesTheLayoutAndResetsTheLayers) {
  OpenSample();
  const int loaded = Editor().GetLayerList().GetCount();
  Editor().GetLayerList().FindLayer("Extra", true);
  ASSERT_EQ(Editor().GetLayerList().GetCount(), loaded + 1);
  ASSERT_GT(loaded, 1) << "the sample's layer and the LED layers of a load";
  SendMessage(ViewWindow(), kMsgClearEditor, 1, 0);
  EXPECT_EQ(Editor().GetGraphicCount(), 0);
  EXPECT_EQ(Editor().GetGroupCount(), 0);
  ASSERT_EQ(Editor().GetLayerList().GetCount(), 1);
  EXPECT_STREQ(Editor().GetLayerList().GetAt(0)->Name, "Layer 1");
}

TEST_F(LayoutViewTest, AThrowingHandlerEndsInOneInternalErrorReport) {
  InitialUpdate();
  PassTool& tool = InstallTool();
  tool.throwOnCommand = true;
  MessageBoxScript::Clear();
  const int before = GetInternalErrorReportCount();
  EXPECT_EQ(SendMessage(WorkWindow(), WM_COMMAND, 4400, 0), 1);
  EXPECT_EQ(GetInternalErrorReportCount(), before + 1);
  const std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("command failed"), std::string::npos) << shown[0].text;
}

TEST_F(LayoutViewTest, ClosingWritesTheRecentListAndTheWindowState) {
  RecordingStore store;
  CSettingsStore2* saved = CurrentSettingsStore;
  CurrentSettingsStore = &store;
  InitialUpdate();
  g_LayoutSettingsChanged = false;
  // Only what closing writes.
  store.written.clear();
  SendMessage(ViewWindow(), kMsgEndModes, 0, 0);
  CurrentSettingsStore = saved;
  EXPECT_EQ(store.written.count("Globals.Maximized"), 1u);
  EXPECT_EQ(store.written["Recent Files - nCount"], "0");
  for (const char* key : {"Globals.DefFileSize.w", "Globals.DefFileSize.h", "Globals.CurFont",
                          "szCurPrinter", "Recent Files - Recent0"})
    EXPECT_EQ(store.written.count(key), 0u) << key;
  EXPECT_TRUE(g_bEditorClosing) << "no redraw after closing";
}

TEST_F(LayoutViewTest, AVersionFiveLayoutSavesAndOpensAgain) {
  OpenSample();
  MessageBoxScript::Clear();
  const std::string path = (fs::temp_directory_path() / "layout-editor-v5.lyt").string();
  const std::int32_t legacy = Globals.AllowLYTSaveLM7;
  Globals.AllowLYTSaveLM7 = 1;
  const int saved = SaveLayout(Editor(), path.c_str(), 5.0f, 1, 1, 0, 0, 0, "");
  Globals.AllowLYTSaveLM7 = legacy;
  ASSERT_EQ(saved, 1);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(in.get(), 54);  // the version word of a version-5 layout
  in.close();
  EXPECT_TRUE(Editor().LoadLayout(path.c_str(), 0, 0));
  EXPECT_EQ(Editor().GetGraphicCount(), 6);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  fs::remove(path);
}

// The question before the layout is discarded follows the saved state, as
// a user meets it: a save undone asks again, a change undone back to the
// layout as it was opened does not.
TEST_F(LayoutViewTest, TheSaveQuestionFollowsTheSavedStateThroughUndo) {
  const std::string path = (fs::temp_directory_path() / "layout-editor-saved.lm").string();
  fs::remove(path);
  auto change = [&] {
    void* position = nullptr;
    CGraphic* g = Editor().GetNextGraphic(position);
    ASSERT_NE(g, nullptr);
    auto* action = new CFlagChangeAction("Flag change", g, __LINE__, __FILE__);
    action->CaptureBefore();
    g->Flags3 ^= 0x1;
    action->Commit();
  };
  auto asksOnClose = [&] {
    MessageBoxScript::Clear();
    MessageBoxScript::Push(IDCANCEL);
    const LRESULT mayDiscard = SendMessage(WorkWindow(), kMsgQuerySave, 0, 0);
    const bool asked = !MessageBoxScript::Shown().empty();
    EXPECT_EQ(mayDiscard, asked ? 0 : 1);
    MessageBoxScript::Clear();
    return asked;
  };

  // Open, change, save, undo, close: the question is asked.
  OpenSample();
  EXPECT_FALSE(asksOnClose()) << "a layout just opened";
  change();
  EXPECT_TRUE(asksOnClose()) << "a changed layout";
  MessageBoxScript::Clear();
  ASSERT_EQ(SaveLayout(Editor(), path.c_str(), 7, 1, 0, 0, 1, 0, ""), 1);
  EXPECT_FALSE(asksOnClose()) << "a layout just saved";
  Editor().m_pHistory->Undo();
  EXPECT_FALSE(Editor().m_pHistory->CanUndo()) << "back at the opening state";
  EXPECT_TRUE(asksOnClose()) << "the save undone, back where the layout was opened";

  // Open, change, undo back to the opening state, close: no question.
  ASSERT_TRUE(Editor().LoadLayout(path.c_str(), 0, 0));
  change();
  EXPECT_TRUE(asksOnClose());
  Editor().m_pHistory->Undo();
  EXPECT_FALSE(Editor().m_pHistory->CanUndo());
  EXPECT_FALSE(asksOnClose()) << "the change undone";
  fs::remove(path);
}

TEST_F(LayoutViewTest, DataMessagesFromOtherProcessesAreRefused) {
  InitialUpdate();
  int calls = 0;
  static int* counter = nullptr;
  counter = &calls;
  Editor().m_pWndProc = [](CGraphicsEditor*, HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    ++*counter;
    return 5;
  };
  constexpr UINT kCopyData = 0x004A;
  // A handle that names no window of this process.
  EXPECT_EQ(SendMessage(ViewWindow(), kCopyData, 0x7777, 0), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(SendMessage(ViewWindow(), kCopyData, reinterpret_cast<WPARAM>(WorkWindow()), 0), 5);
  EXPECT_EQ(calls, 1);
  Editor().m_pWndProc = &CLayoutEditor::WindowProcHook;
}

}  // namespace

namespace {

TEST_F(LayoutViewTest, FilesDroppedOnTheWorkWindowReachTheEditorThroughTheView) {
  InitialUpdate();
  static std::vector<UINT>* seen = nullptr;
  std::vector<UINT> messages;
  seen = &messages;
  Editor().m_pWndProc = [](CGraphicsEditor* editor, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam) -> LRESULT {
    seen->push_back(message);
    return CLayoutEditor::WindowProcHook(editor, window, message, wParam, lParam);
  };
  // The work window takes no files itself: the view does.
  EXPECT_FALSE(DragAcceptsFiles(WorkWindow()));
  EXPECT_TRUE(DragAcceptsFiles(ViewWindow()));
  messages.clear();
  EXPECT_TRUE(DeliverDroppedFiles(WorkWindow(), {SamplePath()}, POINT{10, 10}));
  EXPECT_NE(std::find(messages.begin(), messages.end(), WM_DROPFILES), messages.end());
  // A dropped layout file opens.
  EXPECT_EQ(Editor().GetGraphicCount(), 6);
  Editor().m_pWndProc = &CLayoutEditor::WindowProcHook;
}

}  // namespace

namespace {

TEST_F(LayoutViewTest, SuspendedAndOutputRedrawsPaintNothing) {
  OpenSample();
  PassTool& tool = InstallTool();
  for (bool* flag : {&g_bMultiStepUndo, &g_bEditorClosing, &g_bPrinting, &g_bRenderingForOutput}) {
    *flag = true;
    tool.passes.clear();
    Editor().DBUpdate(0, nullptr);
    *flag = false;
    EXPECT_TRUE(tool.passes.empty());
  }
  Editor().DBUpdate(0, nullptr);
  EXPECT_FALSE(tool.passes.empty());
}

TEST_F(LayoutViewTest, AGraphicsAreaRedrawAndTheWholeLayoutRegeneration) {
  OpenSample();
  void* position = nullptr;
  CGraphic* first = Editor().GetNextGraphic(position);
  ASSERT_NE(first, nullptr);
  // With no previous rectangle only the graphic's bounds are redrawn.
  const RECT none{0, 0, 0, 0};
  const RECT bounds = Editor().RedrawGraphicArea(first, 0, &none);
  EXPECT_LT(bounds.left, bounds.right);
  RECT painted = Editor().GetPaintRect();
  EXPECT_EQ(painted.left, bounds.left);
  EXPECT_EQ(painted.right, bounds.right);
  // A previous rectangle joins it.
  const RECT previous{1, 1, 5, 5};
  Editor().RedrawGraphicArea(first, 0, &previous);
  painted = Editor().GetPaintRect();
  EXPECT_EQ(painted.left, 1);
  EXPECT_EQ(painted.right, bounds.right);

  // A plain graphic whose source is gone stays; a generated one (neon
  // data) leaves the layout.
  first->SourceID.Id1 = 991;
  first->SourceID.Id2 = 992;
  Editor().RegenLayout(false);
  EXPECT_EQ(Editor().GetGraphicCount(), 6);
  first->Flags2 |= PF2_GENDFROMNEON;
  Editor().RegenLayout(false);
  EXPECT_EQ(Editor().GetGraphicCount(), 5);
}

}  // namespace

namespace {

TEST_F(LayoutViewTest, ErasingPaintsTheSlateWhileTheProgramStarts) {
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(20, 20, 0, "erase"));
  auto erasedWith = [&](bool starting) {
    const bool saved = StartupInProgress;
    StartupInProgress = starting;
    EXPECT_EQ(
        SendMessage(ViewWindow(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.GetMemDC()), 0),
        TRUE);
    StartupInProgress = saved;
    return *surface.GetPixelPtrChecked(5, 5) & 0xFFFFFF;
  };
  EXPECT_EQ(erasedWith(true), 0x668198u);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  EXPECT_EQ(erasedWith(false),
            ((window & 0xFF) << 16) | (window & 0xFF00) | ((window >> 16) & 0xFF));
}

}  // namespace
