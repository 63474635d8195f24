// Direct-edit operations: quick or full drawing from the layout's draw
// time, the timed final drawing, a final drawing that has nothing to do,
// and the ends of an operation.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "editor/PartEditor.h"
#include "editor/modes/DirectEditOp.h"
#include "graphics/Graphic.h"
#include "platform/windows/Timers.h"
#include "render/DIBRenderSurface.h"
#include "services/settings/GlobalSettings.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/support/ScopedGlobal.h"

namespace {

class CountingEditor : public CPartEditor {
 public:
  void DBUpdate(UINT flags, const RECT* rect) override {
    ++redraws;
    lastFlags = flags;
    if (rect) lastRect = *rect;
  }
  int redraws = 0;
  UINT lastFlags = 0;
  RECT lastRect{0, 0, 0, 0};
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class DirectEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    ASSERT_TRUE(surface.Create(200, 100, 0, "direct"));
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    editor.Setup(setup);
  }
  void TearDown() override {
    if (editor.m_pDirEditOp) EndDirectEditOp(editor.m_pDirEditOp);
    SetTransformOnTop(false);
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
  }
  // Two graphics that took the given milliseconds together to draw.
  CGraphic* Layout(LONG ms) {
    CGraphic* moved = nullptr;
    for (int i = 0; i < 2; ++i) {
      CGraphic square;
      square.Create(nullptr, nullptr, false);
      square.AddRectLoop(0, 1, 1, 0);
      square.CalcBoundsFromVectors();
      square.Org = FPOINT(static_cast<float>(2 + i * 3), 2);
      CGraphic* g = editor.AddPart(square, false, false, 0);
      g->DrawTime = ms / 2;
      if (!moved) moved = g;
    }
    return moved;
  }
  DIREDITOP* Start(CGraphic* graphic) {
    return BeginDirectEditOp(new DIREDITOP, nullptr, &editor, graphic);
  }
  // Waits until the tick count has moved past the one-millisecond delay: the
  // tick count moves in steps of the kernel's tick, which may be longer
  // than any fixed sleep.
  static void Rest() {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start <= 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  CountingEditor editor;
  CDIBRenderSurface surface;
};

}  // namespace

TEST_F(DirectEditTest, FastLayoutEditsQuicklyWithoutTimedFinalDrawing) {
  ScopedGlobal delay(Globals.UpdateDelay, 1);
  TraceCapture trace;
  CGraphic* g = Layout(100);
  DIREDITOP* op = Start(g);
  EXPECT_EQ(GetCurrentDirectEditOp(), op);
  EXPECT_EQ(editor.m_pDirEditOp, op);
  op->PrepareForTransform(false, 0);
  EXPECT_EQ(op->fullDraw, 0);
  g->Org.x += 1;
  op->DrawNew(0, 0);
  // Quick drawing redraws the changed area through the editor.
  EXPECT_EQ(editor.redraws, 1);
  EXPECT_EQ(editor.lastFlags, 0x8000u);
  EXPECT_NE(op->drawStart, 0u);
  Rest();
  DirectEditTimerTick();
  EXPECT_EQ(Count(TraceCapture::Connection(), "Timeout - DrawFinal()"), 0);
  EXPECT_EQ(editor.redraws, 1);
}

TEST_F(DirectEditTest, SlowLayoutGetsItsFinalDrawingOnceTheMouseRests) {
  ScopedGlobal delay(Globals.UpdateDelay, 1);
  TraceCapture trace;
  CGraphic* g = Layout(200);
  DIREDITOP* op = Start(g);
  op->PrepareForTransform(false, 0);
  EXPECT_EQ(op->fullDraw, 1);
  op->DrawNew(0, 0);
  EXPECT_EQ(editor.redraws, 0);  // the full path draws through the display buffers
  Rest();
  DirectEditTimerTick();
  EXPECT_EQ(Count(TraceCapture::Connection(), "Timeout - DrawFinal()"), 1);
  EXPECT_EQ(editor.redraws, 1);
  EXPECT_EQ(editor.lastFlags, 0x8000u | kRedrawAll);
  // Nothing more until the next step.
  Rest();
  DirectEditTimerTick();
  EXPECT_EQ(editor.redraws, 1);
}

TEST_F(DirectEditTest, TransformOnTopDrawsEveryStepThroughTheFullPath) {
  CGraphic* g = Layout(200);
  SetTransformOnTop(true);
  DIREDITOP* op = Start(g);
  op->PrepareForTransform(false, 0);
  EXPECT_EQ(op->fullDraw, 0);  // a slow layout is not counted as slow
  op->DrawNew(0, 0);
  EXPECT_EQ(editor.redraws, 0);  // not the quick redraw of the area
}

TEST_F(DirectEditTest, SecondFinalDrawingSkips) {
  TraceCapture trace;
  CGraphic* g = Layout(200);
  DIREDITOP* op = Start(g);
  op->PrepareForTransform(false, 0);
  op->DrawNew(0, 0);
  op->DrawFinal(true, 0);
  op->DrawFinal(true, 0);
  EXPECT_EQ(editor.redraws, 1);
  const std::string text = TraceCapture::Connection();
  EXPECT_EQ(Count(text, "DrawFinal() skip"), 1);
  // "DrawFinal()" and the skip, besides the timer's creation.
  EXPECT_EQ(Count(text, "DrawFinal()") - Count(text, "creating DrawFinal() timer"), 2);
}

TEST_F(DirectEditTest, EndingAnOperation) {
  const int before = GetDirectEditOpCount();
  EXPECT_EQ(EndDirectEditOp(nullptr), nullptr);
  EXPECT_EQ(GetDirectEditOpCount(), before);
  // The editor's clear message ends a running operation.
  CGraphic* g = Layout(10);
  Start(g);
  EXPECT_EQ(GetDirectEditOpCount(), before + 1);
  CPartEditor::WindowProc(&editor, nullptr, kMsgClearEditor, 0, 0);
  EXPECT_EQ(editor.m_pDirEditOp, nullptr);
  EXPECT_EQ(GetCurrentDirectEditOp(), nullptr);
  EXPECT_EQ(GetDirectEditOpCount(), before);
}
