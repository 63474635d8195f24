// The outline experiments: the vectorize clean-up of a part and of a group
// with the dirty metric, one undo step each; the chords; the LED copy.
#include "debug/OutlineExperiments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/FormatText.h"
#include "geometry/veclist.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

// Runs the outline commands on squares and rings built in a bare editor, and compares the path
// elements, the message boxes and the length of the undo history before and after. Most tests
// follow one path: build a part, select it, copy its elements, call the command, then look at what
// changed. An answer to a message box has to be queued before the command that asks for it. A
// command's return value is checked as well, since it differs between work done and nothing
// selected.
class OutlineExperimentsTest : public BareLayoutEditorWithHistoryTest {
 protected:
  // Copies the elements by value, so that a list taken before a command still holds the old path
  // once the command has changed the part.
  std::vector<VEC> Elements(CGraphic* part) {
    std::vector<VEC> out;
    for (VEC* v = part->Vecs->GetNext(nullptr); v; v = part->Vecs->GetNext(v)) out.push_back(*v);
    return out;
  }
};

TEST_F(OutlineExperimentsTest, TheDirtyMetricIsTheErrorRatioAndIsTraced) {
  CGraphic* square = Square("square");
  TraceCapture capture;
  SetAllowDebugOutput(1);
  const double ratio = square->Vecs->CalcErrorRatio(true);
  EXPECT_DOUBLE_EQ(square->Vecs->DirtyMetric(true), ratio);
  EXPECT_NE(TraceCapture::Connection().find(FormatTemp("Total error / length ratio = %.2f", ratio)),
            std::string::npos);
  // Starts at a value no ratio of lengths can have, so the comparison below proves that the call
  // filled it in.
  double metric = -1;
  // The part needs cleaning when its metric lies above the limit: a limit 0.5 lower says yes, a
  // limit equal to the metric says no. The metric's address may be null.
  EXPECT_EQ(square->Vecs->NeedsCleaning(ratio - 0.5, &metric), true);
  EXPECT_DOUBLE_EQ(metric, ratio);
  EXPECT_FALSE(square->Vecs->NeedsCleaning(ratio, nullptr));
}

// A clean square: asked first; No leaves it, shows equal figures and is
// still one undo step.
TEST_F(OutlineExperimentsTest, ACleanPartIsCleanedOnlyAfterAsking) {
  CGraphic* square = Square("square");
  editor.SelectGraphic(square, false, false, 0, 0, 0, false, false);
  const std::vector<VEC> before = Elements(square);
  const int steps = history.GetSize();
  MessageBoxScript::Push(IDNO);
  EXPECT_EQ(VectorizeCleanupCurrent(editor), 0);
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  // A search backwards from position 0 can match just at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(boxes[0].rfind("Cleaning not needed (metric = ", 0), 0u) << boxes[0];
  const std::string& figures = boxes[1];
  const std::size_t split = figures.find('\n');
  ASSERT_NE(split, std::string::npos);
  // The 30 characters skipped are the line break and a label of 29 characters, the length of
  // "Dirty Metric before cleanup: ". What remains is the second figure, which has to equal the
  // first.
  EXPECT_EQ(figures.substr(0, split), "Dirty Metric before cleanup: " +
                                          figures.substr(split + 30));  // the same figures
  ASSERT_EQ(Elements(square).size(), before.size());
  EXPECT_EQ(history.GetSize(), steps + 1);
}

TEST_F(OutlineExperimentsTest, AGroupOfCleanPartsReportsNoneCleaned) {
  CGroup* group = editor.AddNewGroup(false);
  for (CGraphic* part : {Square("a"), Square("b", 3)})
    CBaseGraphic::SetOwner(part, group, false, false);
  // The group is rebuilt after both parts have been given to it, and selected after that.
  group->Rebuild(true);
  editor.SelectGraphic(group, false, false, 0, 0, 0, false, false);
  const int steps = history.GetSize();
  EXPECT_EQ(VectorizeCleanupCurrent(editor), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  const std::string text = Boxes()[0];
  EXPECT_EQ(text.rfind("0 letters cleaned.\n\nAverage Original Dirty Metric: ", 0), 0u) << text;
  // Cuts out the first figure. The opening "0 letters cleaned." has 18 characters and its line
  // breaks are at 18 and 19, so the search from 20 finds the end of the next line. With the colon
  // at 49 and a figure of "1.25", that break is at 55 and the length is 55 - 49 - 2 = 4.
  const std::string original = text.substr(text.find(": ") + 2, text.find('\n', 20) - text.find(": ") - 2);
  EXPECT_NE(text.find("Average Cleaned Dirty Metric: " + original), std::string::npos) << text;
  EXPECT_EQ(history.GetSize(), steps + 1);
  SetAllowDebugOutput(1);
}

TEST_F(OutlineExperimentsTest, WithoutAPartNothingHappens) {
  // The part exists but is not selected, so the answers below come from the missing selection and
  // not from an empty layout.
  Square("s");
  EXPECT_EQ(VectorizeCleanupCurrent(editor), 0);
  EXPECT_EQ(ChordsWithMinimumLength(editor), -1);
  EXPECT_EQ(LEDAutoSpaceTest(editor), nullptr);
  EXPECT_FALSE(FramePartBounds(editor));
  EXPECT_EQ(FindStrokeWidths(editor), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Names().size(), 1u);
}

TEST_F(OutlineExperimentsTest, UniformNodesLeaveNoLongPieceAndUndoAsOne) {
  CGraphic* square = Square("square", 0, 0, 1);
  editor.SelectGraphic(square, false, false, 0, 0, 0, false, false);
  const std::size_t before = Elements(square).size();
  EXPECT_GT(ToUniformNodes(editor), 0);
  const std::vector<VEC> after = Elements(square);
  ASSERT_GT(after.size(), before);
  // A line runs from the end of the element before it to its own end, so the loop begins at the
  // second element and passes over those that are not lines.
  for (std::size_t i = 1; i < after.size(); ++i)
    if (after[i].flags & VT_LINE)
      EXPECT_LE(after[i - 1].end.DistanceTo(after[i].end), 0.03 + 1e-4) << i;
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(Elements(square).size(), before);
}

// Two loops of many short lines (two 90-gons): each is refitted into far
// fewer lines and arcs, and the part keeps both; one undo step.
TEST_F(OutlineExperimentsTest, TheRevectorizeExperimentRefitsEveryLoop) {
  CGraphic* part = Square("rings");
  part->Vecs->RemoveAll();
  for (const float cx : {0.0f, 5.0f}) {
    for (int k = 0; k <= 90; ++k) {
      // The remainder takes k = 90 back to angle 0, so the last point equals the start exactly and
      // the loop is closed. Each ring has one start and 90 lines, 182 elements for both. With
      // radius 2 and centres 5 apart the rings do not touch.
      const double a = 2 * 3.14159265358979 * (k % 90) / 90;
      part->Vecs->AddVec(VEC(k == 0 ? VT_START : VT_LINE, cx + static_cast<float>(2 * std::cos(a)),
                             static_cast<float>(2 * std::sin(a))));
    }
  }
  part->RecalcBoundsAndOrigin(0, 0, nullptr);
  editor.SelectGraphic(part, false, false, 0, 0, 0, false, false);
  const std::size_t before = Elements(part).size();
  const int steps = history.GetSize();
  EXPECT_EQ(RevectorizeExperiment(editor), 2);
  EXPECT_STREQ(part->Name, "Revectorized");
  const std::vector<VEC> after = Elements(part);
  int starts = 0;
  // A loop begins with a start element, so the number of starts is the number of loops.
  for (const VEC& v : after) starts += (v.flags & VT_START) != 0;
  EXPECT_EQ(starts, 2);
  // The division is of whole numbers: 182 / 4 gives 45, so at most 44 elements may be left.
  EXPECT_LT(after.size(), before / 4);
  EXPECT_EQ(history.GetSize(), steps + 1);
  EXPECT_EQ(history.Undo(), 1);
  EXPECT_EQ(Elements(part).size(), before);
  editor.NoSelection();
  EXPECT_EQ(RevectorizeExperiment(editor), -1);
}

}  // namespace
