// Screen drawing through a recording engine: the order in which the
// graphics of a layout on three layers are offered, the forced-top ones
// and hidden layers, the empty layout, the refusal while the layout is
// rendered into a bitmap, the progress copies, and the marks of icon
// artwork without a menu command.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "editor/PartEditor.h"
#include "effects/GroupContourQueue.h"
#include "graphics/Graphic.h"
#include "graphics/host/UnassignedHighlight.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/windows/Timers.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/ScreenDrawingEngine.h"
#include "tests/graphics/MappingHost.h"
#include "tests/platform/windows/WindowTestSupport.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "tests/support/ScopedGlobal.h"

namespace {

// An engine that takes its time, so that a paint lasts long enough for
// progress copies.
class SlowEngine : public CRecordingDrawingEngine {
 public:
  int DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request, DWORD flags) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return CRecordingDrawingEngine::DrawGraphic(graphic, dc, request, flags);
  }
};

// The layout 0..20 x 0..10 shown at 10 pixels per unit on a 200 x 100
// display buffer; layers, top to bottom, "Top", "Middle", "Layer 1".
class ScreenDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    editor.SetLayerList(&layers);
    bottom = layers.GetAt(0);
    middle = layers.Add(new CLayer("Middle", false));
    top = layers.Add(new CLayer("Top", false));
    layers.MoveToFront(middle);
    layers.MoveToFront(top);
    ASSERT_TRUE(display.Create(200, 100, 0, "g_Display"));
    ASSERT_TRUE(window.Create(200, 100, 0, "window"));
    REALWNDSETUP setup;
    setup.dc = display.GetMemDC();
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    editor.Setup(setup);
  }
  void TearDown() override {
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
  }
  CGraphic* Part(CLayer* layer, float x, float y) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &host, false);
    g->Editor = &host;
    g->AddRectLoop(0, 0.5f, 0.5f, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    g->LayerID = layer->GetId();
    return g;
  }
  DRAWREQUEST Request() const {
    DRAWREQUEST r;
    r.rect = RECT{0, 0, 200, 100};
    return r;
  }

  CLayerList layers;
  CPartEditor editor;
  MappingHost host{0, 0, 20, 10, 200, 100};
  CDIBRenderSurface display, window;
  CLayer *bottom = nullptr, *middle = nullptr, *top = nullptr;
};

TEST_F(ScreenDrawingTest, LayersBottomUpForcedTopLastHiddenNever) {
  // 300 graphics spread over the three layers in list order; every tenth
  // is kept on top; the middle layer is hidden.
  CLayer* order[] = {bottom, middle, top};
  std::vector<CGraphic*> all;
  for (int i = 0; i < 300; ++i) {
    CGraphic* g = Part(order[(i * 7) % 3], static_cast<float>(i % 19), static_cast<float>(i % 9));
    if (i % 10 == 0) g->Flags3 |= PF3_FORCETOP;
    all.push_back(g);
  }
  // One graphic outside the paint rectangle and one that is not drawn.
  CGraphic* outside = Part(bottom, 50, 50);
  CGraphic* noDraw = Part(top, 1, 1);
  noDraw->Type |= EO_NODRAW;
  middle->SetFlag(LF_VIEW, false);

  std::vector<CGraphic*> expected, forced;
  for (CLayer* layer : {bottom, middle, top}) {
    if (layer == middle) continue;
    for (CGraphic* g : all) {
      if (g->LayerID != layer->GetId()) continue;
      (g->Flags3 & PF3_FORCETOP ? forced : expected).push_back(g);
    }
  }
  expected.insert(expected.end(), forced.begin(), forced.end());

  // The raster engine's path and the path of the other engines.
  for (bool raster : {true, false}) {
    SCOPED_TRACE(raster ? "raster engine" : "pixel-buffer engine");
    CRecordingDrawingEngine engine;
    ScopedGlobal mode(Globals.DrawingMode, raster ? 24564 : 24190);
    if (raster)
      SetRasterDrawingEngines(nullptr, &engine, nullptr);
    else
      SetRasterDrawingEngines(&engine, nullptr, nullptr);
    EXPECT_EQ(DrawToScreen(&editor, Request()), 1);
    SetRasterDrawingEngines(nullptr, nullptr, nullptr);
    EXPECT_EQ(engine.drawn, expected);
    EXPECT_EQ(GetScreenDrawStats().objects, static_cast<int>(expected.size()));
    EXPECT_EQ(GetScreenDrawStats().onTop, static_cast<int>(forced.size()));
    EXPECT_EQ(GetScreenDrawStats().failedDraws, 0);
    // Drawn in sequence.
    EXPECT_EQ(expected.back()->ZOrder, static_cast<LONG>(expected.size()));
    for (CGraphic* g : engine.drawn) EXPECT_NE(g, outside);
    // Only the raster engine regenerates before drawing, and only what it
    // will draw.
    EXPECT_EQ(engine.regenerated.size(), raster ? expected.size() : 0u);
  }
}

TEST_F(ScreenDrawingTest, LoopDirectionsAddTheirDrawFlag) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine current(&engine);
  Part(bottom, 1, 1);
  editor.SetViewFlags(kViewShowLoopDir, true);
  DRAWREQUEST request = Request();
  request.flags = DE_FASTDRAW;
  ASSERT_EQ(DrawToScreen(&editor, request), 1);
  ASSERT_EQ(engine.drawFlags.size(), 1u);
  EXPECT_EQ(engine.drawFlags[0], DE_FASTDRAW | DE_SHOWLOOPDIRS);
  EXPECT_EQ(engine.lastRequest.rect.right, 200);
}

TEST_F(ScreenDrawingTest, EmptyLayoutDrawsNothingAndSucceeds) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine current(&engine);
  EXPECT_EQ(DrawToScreen(&editor, Request()), 1);
  EXPECT_TRUE(engine.drawn.empty());
  EXPECT_EQ(GetScreenDrawStats().objects, 0);
  EXPECT_EQ(editor.GetPaintRect().right, 200);
}

TEST_F(ScreenDrawingTest, DrawsTheLayoutAndRefusesWithoutAnEditor) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine current(&engine);
  Part(bottom, 1, 1);
  EXPECT_EQ(DrawToScreen(&editor, Request()), 1);
  EXPECT_EQ(engine.drawn.size(), 1u);
  EXPECT_EQ(DrawToScreen(nullptr, Request()), 0);
}

TEST_F(ScreenDrawingTest, ProgressCopiesFollowTheRefreshTimeout) {
  for (int i = 0; i < 20; ++i) Part(bottom, static_cast<float>(i), 1);
  struct Case {
    int timeout;
    bool copies;
  } cases[] = {{0, false}, {1, true}, {100000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeout);
    SlowEngine engine;
    ScopedRasterEngine current(&engine);
    ScopedGlobal timeout(Globals.RefreshTimeout, c.timeout);
    DRAWREQUEST request = Request();
    request.progress = window.GetMemDC();
    window.FillPixels(0);
    ASSERT_EQ(DrawToScreen(&editor, request), 1);
    EXPECT_EQ(GetScreenDrawStats().progressCopies > 0, c.copies);
    // A copy puts the display buffer (white) on the window.
    EXPECT_EQ((*window.GetPixelPtrChecked(10, 10) & 0xFFFFFF) == 0xFFFFFF, c.copies);
  }
}

TEST(UnassignedHighlightTest, NoCommandIsUAndACommandOutsideTheMenuIsI) {
  CUnassignedHighlight highlight;
  int collected = 0;
  highlight.SetCollector([&](std::vector<unsigned>& ids) {
    ++collected;
    ids = {117, 24, 117};
  });
  highlight.CollectIfEmpty();
  highlight.CollectIfEmpty();
  EXPECT_EQ(collected, 1);
  // The pressed and hover backgrounds are assigned artwork too.
  const std::pair<unsigned, char> cases[] = {{0, 'U'}, {9999, 'I'}, {117, 0}, {24, 0}, {1, 0}, {2, 0}};
  for (const auto& [command, mark] : cases) EXPECT_EQ(highlight.MarkFor(command), mark) << command;
}

// With the switch on, the raster engine's paint writes a letter at the
// bottom-left corner of each graphic without a menu command; the other
// engines, or the switch off, write none.
TEST_F(ScreenDrawingTest, UnassignedArtworkIsMarkedAtItsBottomLeftCorner) {
  CUnassignedHighlight& highlight = CUnassignedHighlight::Get();
  highlight.SetCollector([](std::vector<unsigned>& ids) { ids = {117}; });
  highlight.Rebuild();
  // Device rectangles: (20, 75)-(25, 80), (80, 75)-(85, 80), (140, 75)-(145, 80).
  CGraphic* none = Part(bottom, 2, 2);
  CGraphic* outside = Part(bottom, 8, 2);
  outside->CommandID = 9999;
  CGraphic* assigned = Part(bottom, 14, 2);
  assigned->CommandID = 117;
  (void)none;
  // Dark pixels in the band where a letter standing on the corner lies.
  auto Marked = [&](int left) {
    int dark = 0;
    for (int y = 60; y < 81; ++y)
      for (int x = left; x < left + 14; ++x)
        if (DWORD* p = display.GetPixelPtrChecked(x, y)) dark += (*p & 0xFF) < 128;
    return dark > 0;
  };
  struct Case {
    bool on;
    bool raster;
    bool marks;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "on " << c.on << " raster " << c.raster);
    highlight.SetOn(c.on);
    CRecordingDrawingEngine engine;
    ScopedGlobal mode(Globals.DrawingMode, c.raster ? 24564 : 24190);
    if (c.raster)
      SetRasterDrawingEngines(nullptr, &engine, nullptr);
    else
      SetRasterDrawingEngines(&engine, nullptr, nullptr);
    display.FillPixels(0xFFFFFFFF);
    EXPECT_EQ(DrawToScreen(&editor, Request()), 1);
    SetRasterDrawingEngines(nullptr, nullptr, nullptr);
    EXPECT_EQ(Marked(20), c.marks);
    EXPECT_EQ(Marked(80), c.marks);
    EXPECT_FALSE(Marked(140));
  }
  highlight.SetOn(false);
  highlight.SetCollector(nullptr);
  highlight.Rebuild();
}

// While group contours wait, the paint keeps a 2000 ms timer on the work
// window that sends it command 23196; once none waits the timer stops.
TEST_F(ScreenDrawingTest, WaitingGroupContoursAreAskedForByTimer) {
  RecordedMessages().clear();
  HWND window = CreateWindowEx(0, RecorderClass(), "work", WS_POPUP, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  editor.m_hWnd = window;
  CGraphic* member = Part(bottom, 1, 1);
  AddPendingGroupContour(member);
  ASSERT_EQ(DrawToScreen(&editor, Request()), 1);
  auto commands = [] {
    int n = 0;
    for (const Recorded& r : Only({WM_COMMAND})) n += r.wParam == kCmdUpdateGroupContours;
    return n;
  };
  auto pumpUntil = [](DWORD ms, const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    MSG m;
    while (!done() && GetTickCount() - start < ms) {
      while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  pumpUntil(3500, [&] { return commands() > 0; });
  EXPECT_EQ(commands(), 1);
  ClearPendingGroupContours();
  // Nothing waits any more: the next tick sends nothing.
  pumpUntil(2600, [] { return false; });
  EXPECT_EQ(commands(), 1);
  editor.m_hWnd = nullptr;
  DestroyWindow(window);
  RecordedMessages().clear();
}

}  // namespace
