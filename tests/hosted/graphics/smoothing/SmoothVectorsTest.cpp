// Smoothing by forced tangency: the tolerance dialog's slider driven as a
// user would, the smoothing of a group of kinked parts for the tools, and
// the node smoothing of revectorized graphics.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "services/settings/SettingsStore2.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "tests/core/undo/UndoTestActions.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/smoothing/SmoothVectors.h"
#include "ui/ProgramPrompts.h"
#include "ui/dialogs/SmoothToleranceDialog.h"

namespace {

constexpr double kDeg = 3.141592654 / 180;

QWidget* VisibleWindow(const char* title, bool withSlider) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->windowTitle() != title) continue;
    if ((w->findChild<QSlider*>() != nullptr) == withSlider) return w;
  }
  return nullptr;
}

QPushButton* Button(QWidget* window, const char* text) {
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// Runs the step on every pass of the event loop while the command runs.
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

class SmoothVectorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgramPrompts();  // the tolerance is asked through the program's dialog
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    a = KinkedPart("a", 0);
    b = KinkedPart("b", 5);
    group = editor.AddNewGroup(false);
    CBaseGraphic::SetOwner(a, group, false, false);
    CBaseGraphic::SetOwner(b, group, false, false);
    group->Rebuild(true);
  }
  void TearDown() override {
    CloseAllActionGroups();
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
    for (const char* key : {"nMaxTanAllowed", "nMaxTanToCorrect", "nCleanUpTan"}) {
      CurrentSettingsStore->SetString(key, nullptr);
    }
  }
  // A closed loop whose first line runs into an arc at a 5 degree kink.
  CGraphic* KinkedPart(const char* name, float x) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->Org = FPOINT(x, 0);
    if (!g->Vecs) g->Vecs = new VECLIST("VEC");
    VECLIST& l = *g->Vecs;
    l.AddVec(VEC(VT_START, -1, 0));
    l.AddVec(VEC(VT_LINE, 0, 0));
    double k = 5 * kDeg;
    FPOINT c(static_cast<float>(-std::sin(k)), static_cast<float>(std::cos(k)));
    double endAngle = k - 90 * kDeg + 60 * kDeg;
    VEC arc;
    arc.SetArc(FPOINT(static_cast<float>(c.x + std::cos(endAngle)),
                      static_cast<float>(c.y + std::sin(endAngle))),
               c, 60 * kDeg, 0);
    l.AddVec(arc);
    l.AddVec(VEC(VT_LINE, arc.end.x, -1));
    l.AddVec(VEC(VT_LINE, -1, -1));
    l.AddVec(VEC(VT_LINE | VT_END, -1, 0));
    return g;
  }
  // The turn where the first line meets the element after it.
  static double KinkTurn(CGraphic* g) {
    VEC* start = g->Vecs->GetFirst();
    VEC* line = g->Vecs->GetNext(start);
    return line->JointAngle(start, g->Vecs->GetNext(line), 0);
  }
  CPartEditor editor;
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
  CGraphic *a = nullptr, *b = nullptr;
  CGroup* group = nullptr;
};

TEST_F(SmoothVectorsTest, SliderPositionThreeStoresThreeDegreesAndSixTimesThat) {
  CurrentSettingsStore->SetFloat("nMaxTanAllowed", 4 / kRadToDeg);
  QString shown;
  Script script([&] {
    QWidget* dialog = VisibleWindow("Smooth Vectors", true);
    if (!dialog) return;
    QSlider* slider = dialog->findChild<QSlider*>();
    EXPECT_EQ(slider->value(), 4);
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 10);
    slider->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the user moves it
    for (QLabel* l : dialog->findChildren<QLabel*>()) {
      if (l->objectName() == "value") shown = l->text();
    }
    Button(dialog, "Ok")->click();
  });
  double degrees = 2;
  EXPECT_EQ(AskSmoothTolerance(nullptr, degrees), 1);
  EXPECT_EQ(shown, "3");
  EXPECT_NEAR(degrees, 3, 1e-9);
  EXPECT_EQ(CurrentSettingsStore->GetString("nMaxTanAllowed", ""), "0.0524");
  EXPECT_EQ(CurrentSettingsStore->GetString("nMaxTanToCorrect", ""), "0.3142");
}

TEST_F(SmoothVectorsTest, ForceTangencyOnGraphicSmoothsWithoutDialogOrWindow) {
  const double turn = KinkTurn(a);
  EXPECT_EQ(ForceTangencyOnGraphic(group, 0, true, 0, 0, 0, 0.0008, 2, 0.5), 1);
  EXPECT_LT(KinkTurn(a), turn);
  EXPECT_LT(KinkTurn(b), turn);
  EXPECT_EQ(history->GetSize(), 2);  // one "Smooth" action per part, no group here
}

TEST_F(SmoothVectorsTest, RevectorizedSmoothingKeepsNodesWithinTheToleranceAndMarksTheGraphic) {
  CGraphic* g = editor.EmplaceGraphic<CGraphic>();
  g->Create(nullptr, nullptr, false);
  g->Vecs = g->Vecs ? g->Vecs : new VECLIST("VEC");
  // A staircase edge of a traced bitmap.
  g->Vecs->AddVec(VEC(VT_START, 0, 0));
  std::vector<FPOINT> points;
  for (int i = 1; i <= 10; ++i) points.emplace_back(i * 0.05f, (i % 2) * 0.03f);
  for (const FPOINT& p : points) g->Vecs->AddVec(VEC(VT_LINE, p.x, p.y));
  g->Vecs->AddVec(VEC(VT_LINE, 0.5f, -1));
  g->Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 0));
  const int count = g->Vecs->GetCount();
  SmoothRevectorized(g, false, false);
  EXPECT_TRUE(CBaseGraphic::HasPF5Flags(g, PF5_REVEC_SMOOTHED));
  EXPECT_EQ(g->Vecs->GetCount(), count);
  VEC* v = g->Vecs->GetNext(g->Vecs->GetFirst());
  for (const FPOINT& p : points) {
    EXPECT_LE(v->end.DistanceTo(p), 0.02 + 1e-6);
    v = g->Vecs->GetNext(v);
  }
  SmoothRevectorized(g, false, true);  // the second smoothing takes out straight runs
  EXPECT_LT(g->Vecs->GetCount(), count);
}

}  // namespace
