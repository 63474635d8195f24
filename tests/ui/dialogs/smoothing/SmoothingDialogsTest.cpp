// The pen fill command with its dialog and the node smoothing dialog over a
// hosted layout view: values refused and kept, strokes added as one undo
// step, Cancel changing nothing, and previews that replace each other so
// that one undo step remains.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "core/Units.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/ShapePart.h"
#include "tests/support/VecListCompare.h"
#include "ui/dialogs/smoothing/LineFillDlg.h"
#include "ui/dialogs/smoothing/SmoothNodesDlg.h"

namespace {

constexpr UINT kCmdPenFill = 8924;
constexpr UINT kCmdSmoothNodes = 24790;

// The visible top-level window of that title; null.
QWidget* VisibleWindow(const char* title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

QPushButton* Button(QWidget* window, const char* text) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// Runs the step on every pass of the event loop while a dialog runs.
class Script {
 public:
  explicit Script(std::function<void()> step) : step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { step_(); });
    timer_.start(0);
  }

 private:
  std::function<void()> step_;
  QTimer timer_;
};

int Loops(VECLIST& list) {
  int n = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->IsStart()) ++n;
  return n;
}

// A circle of n short lines.
std::string Ring(double cx, double cy, double r, int n) {
  std::string text;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * (i % n) / n;
    char node[64];
    std::snprintf(node, sizeof node, "%s %.5f,%.5f", i == 0 ? "S" : " L", cx + r * std::cos(a),
                  cy + r * std::sin(a));
    text += node;
  }
  return text + " E";
}

class SmoothingDialogsTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    SetDisplayUnits(kUnitsInches);
    KeptLineFillValues() = LineFillValues{};
    history_ = Editor().m_pHistory;
    ASSERT_NE(history_, nullptr);
  }
  void TearDown() override {
    SetDisplayUnits(kUnitsMillimetres);
    HostedLayoutViewTest::TearDown();
  }
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  void Select(CBaseGraphic* g) { Editor().SelectGraphic(g, false, false, 0, 0, 0, false, true); }
  CActionHistory* history_ = nullptr;
};

TEST_F(SmoothingDialogsTest, PenFillAddsStrokesAsOneStepAndRefusesWhatCannotAdvance) {
  CGraphic* square = AddSquare(Editor(), "square", 1, 1, 1);
  square->Type |= EO_PART;
  Select(square);
  VECLIST* before = square->Vecs->Clone();

  // Cancel: nothing changes.
  {
    Script cancel([] {
      if (QWidget* dialog = VisibleWindow("Pen Fill")) Button(dialog, "Cancel")->click();
    });
    Command(kCmdPenFill);
  }
  EXPECT_TRUE(SameVectors(*square->Vecs, *before));

  // An overlap of 100 % is refused with a message and the dialog stays;
  // then 0 % is taken.
  int step = 0;
  Script fill([&step] {
    QWidget* dialog = VisibleWindow("Pen Fill");
    if (!dialog) return;
    auto* overlap = dialog->findChild<QLineEdit*>("overlap");
    ASSERT_NE(overlap, nullptr);
    if (step == 0) MessageBoxScript::Clear();
    overlap->setText(step++ == 0 ? "100" : "0");
    Button(dialog, "OK")->click();
  });
  const int steps = history_->GetPosition();
  Command(kCmdPenFill);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_DOUBLE_EQ(KeptLineFillValues().overlap, 0);
  EXPECT_DOUBLE_EQ(KeptLineFillValues().penWidth, 0.1);
  // The outline stays; a stroke every 0.1 inch across the square follows.
  EXPECT_EQ(Loops(*square->Vecs), 1 + 10);
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  ASSERT_TRUE(history_->Undo());
  EXPECT_TRUE(SameVectors(*square->Vecs, *before));
  VECLIST::Destroy(before);
}

TEST_F(SmoothingDialogsTest, SmoothNodesPreviewsReplaceEachOtherAndCancelKeepsTheLast) {
  CGraphic* ring = AddShapePart(Editor(), "ring", Ring(3, 3, 2, 300));
  Select(ring);
  VECLIST* before = ring->Vecs->Clone();
  const int steps = history_->GetPosition();

  Command(kCmdSmoothNodes);
  CSmoothNodes* dialog = GetSmoothNodesDialog();
  ASSERT_NE(dialog, nullptr);
  HWND window = dialog->GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(dialog->passes, 10);
  EXPECT_EQ(Globals.AlwaysShowVecHandles, 1);

  // Two passes previews: the second undoes the first.
  SendMessage(window, WM_COMMAND, kSmoothNodesPassesPreview, 0);
  Pump();
  const std::string once = ShapeText(*ring->Vecs);
  EXPECT_NE(once, ShapeText(*before));
  SendMessage(window, WM_COMMAND, kSmoothNodesPassesPreview, 0);
  Pump();
  EXPECT_EQ(ShapeText(*ring->Vecs), once);
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_EQ(store_.GetInt(nullptr, "SmoothNodesPasses", "0"), 10);

  // A typed value no box takes is refused; the preview stays.
  SetDlgItemText(window, kSmoothNodesPasses, "80");
  MessageBoxScript::Clear();
  SendMessage(window, WM_COMMAND, kSmoothNodesPassesPreview, 0);
  Pump();
  EXPECT_EQ(ShapeText(*ring->Vecs), once);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  SetDlgItemText(window, kSmoothNodesPasses, "10");

  // The arc and line re-fit replaces the passes preview with one group.
  SendMessage(window, WM_COMMAND, kSmoothNodesTolerancePreview, 0);
  Pump();
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  int arcs = 0;
  for (VEC* v = ring->Vecs->GetFirst(); v; v = ring->Vecs->GetNext(v))
    if (v->flags & VT_ARC) ++arcs;
  EXPECT_GT(arcs, 0);

  // Cancel leaves the preview; Undo takes it away.
  SendMessage(window, WM_COMMAND, IDCANCEL, 0);
  Pump();
  EXPECT_EQ(GetSmoothNodesDialog(), nullptr);
  EXPECT_EQ(Globals.AlwaysShowVecHandles, 0);
  EXPECT_GT(arcs, 0);
  ASSERT_TRUE(history_->Undo());
  EXPECT_EQ(history_->GetPosition(), steps);
  // As before, but for the marks of direction and smooth nodes that drawing
  // the graphic sets.
  VECLIST* after = ring->Vecs->Clone();
  after->ClearFlags(VT_CCW | VT_CW | VT_TANGENT);
  before->ClearFlags(VT_CCW | VT_CW | VT_TANGENT);
  EXPECT_TRUE(SameVectors(*after, *before));
  VECLIST::Destroy(after);
  VECLIST::Destroy(before);
}

}  // namespace
