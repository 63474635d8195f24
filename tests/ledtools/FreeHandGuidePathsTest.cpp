// The guide paths of the freehand LED tool on code-made letters: the node
// list helpers and queries, parallel rows, inline rings, the final
// filtering, the centre paths and the autosave of the letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "editor/LayoutEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "neon/SingleLEDPath.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/geometry/DrawingTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ModuleDatabaseScope.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/FreehandLEDPropBar.h"

namespace {

struct GuideBar : CFakeFreehandBar {
  GuideBar() {
    clearance = 0.5f;
    runGap = 1.0f;
    actualRunGap = 1.0f;
    runs = 2;
    spacing = 1.0f;
  }
};

// A closed rectangle from (x, y), counter-clockwise.
void AddRect(VECLIST& list, float x, float y, float w, float h) {
  AddLoop(list, FPOINT(x, y), {Line(x + w, y), Line(x + w, y + h), Line(x, y + h), Line(x, y)});
}

// An "L": a stem 2 wide and 8 high with a foot 6 long and 2 high.
void AddL(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(6, 0), Line(6, 2), Line(2, 2), Line(2, 8), Line(0, 8), Line(0, 0)});
}

// An "O" ring of squares: outer 12 x 12, counter 6 x 6 in the middle,
// running the other way.
void AddSquareO(VECLIST& list) {
  AddRect(list, 0, 0, 12, 12);
  AddLoop(list, FPOINT(3, 3), {Line(3, 9), Line(9, 9), Line(9, 3), Line(3, 3)});
}

// The distance from the point to the nearest edge of the list's loops.
double DistanceToOutline(VECLIST& list, const FPOINT& p) {
  double best = 1e30;
  const VEC* prev = nullptr;
  for (VEC* e = list.GetFirst(); e; prev = e, e = list.GetNext(e)) {
    if ((e->flags & VT_START) || !prev) continue;
    const double ax = prev->end.x, ay = prev->end.y, bx = e->end.x, by = e->end.y;
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - ax) * dx + (p.y - ay) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    best = std::min(best, std::hypot(p.x - (ax + t * dx), p.y - (ay + t * dy)));
  }
  return best;
}

class GuidePathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetFreehandLEDBar(&bar_);
    tool_.m_Module = LetterModule();
  }
  void TearDown() override {
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
    tool_.m_pLetter = nullptr;
  }
  // The letter from the builder, taken by the tool.
  template <typename Build>
  void UseLetter(Build build) {
    letter_ = std::make_unique<CGraphic>();
    letter_->Vecs = new VECLIST("VEC");
    build(*letter_->Vecs);
    // Letters carry their loops' directions and nesting.
    letter_->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    letter_->Update(0, 0);
    tool_.m_pLetter = letter_.get();
    tool_.TakeLetterOutline();
    tool_.m_NodeResolution = 0;
    tool_.ClearanceInline.clear();
    tool_.OrigClearanceInline.clear();
    tool_.ParallelLines.clear();
  }

  GuideBar bar_;
  CRudevUvedTool tool_;
  std::unique_ptr<CGraphic> letter_;
};

// ---- The node list.

TEST(MagNodes, HelpersMarkPathsAddFlagsAndDump) {
  CMagNodeArray list;
  for (int i = 0; i < 4; ++i) {
    MagNode node(static_cast<float>(i), 0);
    node.flags = i == 0 ? VT_LINE : VT_START | VT_END;
    node.inlineOrd = static_cast<std::uint8_t>(i * 3);
    list.push_back(node);
  }
  EXPECT_EQ(list.GetMaxInlineOrd(), 9);
  EXPECT_EQ(CMagNodeArray().GetMaxInlineOrd(), 0);
  list.MarkAsPath();
  EXPECT_EQ(list[0].flags, VT_START);
  EXPECT_EQ(list[1].flags, VT_LINE);
  EXPECT_EQ(list[2].flags, VT_LINE);
  EXPECT_EQ(list[3].flags, VT_LINE | VT_END);
  CMagNodeArray none;
  none.MarkAsPath();
  EXPECT_TRUE(none.empty());

  list.AddFlags(NF_CENTER);
  for (const MagNode& node : list) EXPECT_NE(node.flags & NF_CENTER, 0u);
  CMagNodeArray twice = list;
  twice.Append(list);
  ASSERT_EQ(twice.size(), 8u);
  EXPECT_EQ(twice[4].x, list[0].x);

  MagNode node(1.5f, -2.25f);
  node.n = kHalfPi;
  node.flags = VT_START | VT_END | VT_NODE_USED | NF_KEEP;
  node.inlineOrd = 7;
  EXPECT_NEAR(node.GetFacing(), kPi, 1e-12);
  EXPECT_EQ(node.FlagText(), "VT_START VT_END VT_NODE_USED ");
  EXPECT_EQ(node.Dump(),
            "[index 0]     1.5000,   -2.2500  inlineOrd   7  loopOrd 0  strokeOrd 0  n 90.0  a 0.0  "
            "fa 180.0  VT_START VT_END VT_NODE_USED \n");

  const std::string path =
      (std::filesystem::temp_directory_path() / "lumaform-magnode-dump.txt").string();
  list.DumpToFile(path.c_str());
  std::ifstream in(path);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("[  0] [index 0]", 0), 0u) << first;
  std::remove(path.c_str());
  list.DumpToFile("/nonexistent-folder/dump.txt");  // nothing, no crash
}

// The 8-bit inline ordinal wraps as stored letters expect.
TEST(MagNodes, InlineOrdinalIsEightBits) {
  MagNode node;
  node.inlineOrd = static_cast<std::uint8_t>(256);
  EXPECT_EQ(node.inlineOrd, 0);
  EXPECT_EQ(sizeof(node.inlineOrd), 1u);
}

TEST_F(GuidePathsTest, NearestNodeQueriesFilterByOrdinalDistanceAndFacing) {
  CMagNodeArray list;
  const struct {
    float x, y;
    DWORD flags;
    int ord;
    double n;
  } nodes[] = {{0, 0, VT_START, 1, 0},     {1, 0, VT_LINE, 1, 0},   {2, 0, VT_LINE, 1, kPi},
               {5, 0, VT_START, 2, kPi},   {6, 0, VT_LINE, 2, 0},   {6, 0, VT_LINE, 2, kPi}};
  for (const auto& n : nodes) {
    MagNode node(n.x, n.y);
    node.flags = n.flags;
    node.inlineOrd = static_cast<std::uint8_t>(n.ord);
    node.n = n.n;
    list.push_back(node);
  }
  int position = -1, starts = -1, since = -1;
  MagNode found = CRudevUvedTool::FindNearestNode(list, FPOINT(5.8f, 0), &position, &starts, &since);
  EXPECT_EQ(position, 4) << "the first of two equally near nodes";
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(since, 1);
  EXPECT_EQ(found.x, 6);
  found = CRudevUvedTool::FindNearestNode(list, FPOINT(5.8f, 0), &position, nullptr, nullptr, 1);
  EXPECT_EQ(position, 2) << "only inline 1";
  found = CRudevUvedTool::FindNearestNode(list, FPOINT(5.8f, 0), &position, nullptr, nullptr, 0, 0,
                                          2);
  EXPECT_EQ(position, 2) << "inline 2 passed over";
  found = CRudevUvedTool::FindNearestNode(list, FPOINT(5.75f, 0), &position, nullptr, nullptr, 0,
                                          0.25);
  EXPECT_FALSE(found.IsSet()) << "0.25 away is not strictly closer than 0.25";
  EXPECT_EQ(position, -1);

  // Opposed to the direction 0: normals near pi.
  found = CRudevUvedTool::FindNearestOpposedNode(list, FPOINT(5.8f, 0), 0, 0.5, 0, 0);
  EXPECT_EQ(found.x, 6);
  EXPECT_DOUBLE_EQ(found.n, kPi);
  found = CRudevUvedTool::FindNearestOpposedNode(list, FPOINT(5.8f, 0), 0, 0.5, 0, 2);
  EXPECT_EQ(found.x, 2);

  UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 10, 4); });
  tool_.m_NodeResolution = 0.5f;
  EXPECT_FLOAT_EQ(tool_.GetNodeResolution(false), 0.5f);
  EXPECT_NEAR(tool_.GetNodeResolution(true), 0.03, 1e-4) << "0.003 of the larger side";
}

// ---- Parallel rows.

TEST_F(GuidePathsTest, RowsRunInTheirDirectionInsideTheRegion) {
  struct Case {
    double direction;
    double normal;
  };
  const Case cases[] = {{0, 3 * kHalfPi}, {1.570796327, 0}, {kPi, kHalfPi}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 10, 4); });
    tool_.CreateParallelGuidePaths(c.direction, false, false);
    ASSERT_FALSE(tool_.OrigClearanceInline.empty());
    EXPECT_EQ(tool_.OrigClearanceInline.size(), tool_.ClearanceInline.size());
    for (const MagNode& node : tool_.OrigClearanceInline) {
      EXPECT_NEAR(AngleDifference(node.n, c.normal), 0, 1e-6);
      EXPECT_DOUBLE_EQ(node.a, c.direction);
      // Inside the letter inset by the clearance less 0.01.
      ASSERT_GE(node.x, 0.49f - 1e-4f);
      ASSERT_LE(node.x, 9.51f + 1e-4f);
      ASSERT_GE(node.y, 0.49f - 1e-4f);
      ASSERT_LE(node.y, 3.51f + 1e-4f);
    }
    if (c.direction == 0) {
      // Rows at the bottom of the clearance inset, one run gap apart.
      EXPECT_NEAR(tool_.OrigClearanceInline.front().y, 0.5, 1e-4);
      EXPECT_NEAR(bar_.actualRunGap, 1.0, 1e-5);
      EXPECT_NE(tool_.OrigClearanceInline.front().flags & VT_START, 0u);
      EXPECT_EQ(tool_.ParallelLines.size(), 4u) << "rows 0.5 .. 3.5 inside the channel";
    }
    if (c.direction == 1.570796327) {
      // Columns one run gap apart from the inset's left edge.
      for (const MagNode& node : tool_.OrigClearanceInline) {
        const double column = node.x - 0.5;
        EXPECT_NEAR(column, std::round(column), 1e-3);
      }
      EXPECT_NEAR(bar_.actualRunGap, 1.0, 1e-5);
    }
  }
  EXPECT_NEAR(tool_.m_ChannelBounds.left, -0.2, 1e-5);
  EXPECT_NEAR(tool_.m_ChannelBounds.top, 4.08, 1e-5);
  EXPECT_EQ(tool_.m_ChannelSides[0].start, FPOINT(tool_.m_ChannelBounds.left,
                                                  tool_.m_ChannelBounds.bottom));
  EXPECT_EQ(tool_.m_ChannelSides[1].end, FPOINT(tool_.m_ChannelBounds.right,
                                                tool_.m_ChannelBounds.top));
}

// On the "L" and the square "O" every row node lies in the ink, at least
// the clearance less 0.01 from the outline, and never in the counter.
TEST_F(GuidePathsTest, RowsOnLettersStayInTheInkClearOfTheOutline) {
  for (auto build : {&AddL, &AddSquareO}) {
    for (double direction : {0.0, 1.570796327, kPi}) {
      SCOPED_TRACE(testing::Message() << (build == &AddL ? "L " : "O ") << direction);
      UseLetter(build);
      tool_.CreateParallelGuidePaths(direction, false, false);
      ASSERT_GT(tool_.OrigClearanceInline.size(), 100u);
      for (const MagNode& node : tool_.OrigClearanceInline) {
        ASSERT_TRUE(letter_->Vecs->IsPointInside(node.x, node.y)) << node.x << "," << node.y;
        ASSERT_GE(DistanceToOutline(*letter_->Vecs, FPOINT(node.x, node.y)), 0.49 - 1e-3);
      }
    }
  }
}

TEST_F(GuidePathsTest, RowCountRoundsUpWithinASixteenthAndAThinLetterHasOneRow) {
  struct Case {
    float height;  // the inset is 1 lower
    double expectedGap;
    int rowsAcross;  // distinct row heights with nodes
  };
  // Clearance 0.5: the inset of a letter h high is h - 1 high.
  const Case cases[] = {{6.95f, 5.95 / 6, 7}, {6.9f, 5.9 / 5, 6}, {1.5f, 0.5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    UseLetter([&](VECLIST& l) { AddRect(l, 0, 0, 10, c.height); });
    tool_.CreateParallelGuidePaths(0, false, false);
    EXPECT_NEAR(bar_.actualRunGap, c.expectedGap, 1e-4);
    EXPECT_TRUE(std::isfinite(bar_.actualRunGap));
    std::vector<float> ys;
    for (const MagNode& node : tool_.OrigClearanceInline)
      if (ys.empty() || std::fabs(ys.back() - node.y) > 1e-4f) ys.push_back(node.y);
    EXPECT_EQ(static_cast<int>(ys.size()), c.rowsAcross);
  }
}

TEST_F(GuidePathsTest, StoredRowsAreResampledAndTheSegmentCounterWrapsAt256) {
  UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 10, 4); });
  for (int i = 0; i < 300; ++i) {
    LINESEG row;
    row.InitPoints(FPOINT(1, 2), FPOINT(2, 2));
    tool_.ParallelLines.push_back(row);
  }
  LINESEG zero;
  zero.InitPoints(FPOINT(3, 3), FPOINT(3, 3));
  tool_.ParallelLines.push_back(zero);
  tool_.CreateParallelGuidePaths(0, false, false);
  EXPECT_EQ(tool_.ParallelLines.size(), 301u) << "stored rows add no records";
  std::vector<int> ordOfSegment;
  for (const MagNode& node : tool_.OrigClearanceInline)
    if (node.flags & VT_START) ordOfSegment.push_back(node.inlineOrd);
  ASSERT_EQ(ordOfSegment.size(), 301u);
  EXPECT_EQ(ordOfSegment[0], 1);
  EXPECT_EQ(ordOfSegment[254], 255);
  EXPECT_EQ(ordOfSegment[255], 0) << "the 256th segment";
  EXPECT_EQ(ordOfSegment[256], 1);
  // The zero-length row: one sample at its start.
  EXPECT_EQ(tool_.OrigClearanceInline.back().x, 3);
  EXPECT_EQ(tool_.OrigClearanceInline.back().y, 3);
  EXPECT_NE(tool_.OrigClearanceInline.back().flags & VT_START, 0u);
}

TEST_F(GuidePathsTest, FullCoverageAcceptsSamplesOutsideByAModuleCorner) {
  const auto count = [&](BYTE fullCoverage, std::vector<MagNode>* extra) {
    UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 10, 4); });
    tool_.m_FullCoverage = fullCoverage;
    tool_.m_Module.Length = 2;
    tool_.m_Module.Width = 0.5f;
    tool_.CreateParallelGuidePaths(0.5, false, false);
    if (extra)
      for (const MagNode& node : tool_.OrigClearanceInline)
        if (node.x < 0.49f || node.x > 9.51f || node.y < 0.49f || node.y > 3.51f)
          extra->push_back(node);
    return tool_.OrigClearanceInline.size();
  };
  std::vector<MagNode> outside;
  const std::size_t plain = count(0, nullptr);
  const std::size_t full = count(1, &outside);
  EXPECT_GT(full, plain);
  ASSERT_FALSE(outside.empty());
  for (const MagNode& node : outside) {
    // Some corner of the 2 x 0.5 box about the node lies in the region.
    bool corner = false;
    for (float dx : {-1.0f, 1.0f})
      for (float dy : {-0.25f, 0.25f}) {
        const float x = node.x + dx, y = node.y + dy;
        if (x >= 0.49f && x <= 9.51f && y >= 0.49f && y <= 3.51f) corner = true;
      }
    EXPECT_TRUE(corner) << node.x << "," << node.y;
  }
  tool_.m_FullCoverage = 0;
}

TEST_F(GuidePathsTest, GridLayoutFillsTheGridPointsAtTheCrossings) {
  // The rows snap to the layout's grid, which the tool's editor holds.
  CLayoutEditor editor;
  tool_.m_pEditor = &editor;
  UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 10, 4); });
  tool_.m_ParallelMode = 1;
  tool_.m_GridMode = 1;
  bar_.spacing = 1.0f;
  tool_.CreateParallelGuidePaths(0, false, false);
  EXPECT_NEAR(bar_.actualRunGap, 1.0, 1e-6) << "the run gap itself";
  ASSERT_FALSE(tool_.m_GridPoints.empty());
  for (const FPOINT& p : tool_.m_GridPoints) {
    EXPECT_GE(p.x, 0.49f);
    EXPECT_LE(p.x, 9.51f);
    EXPECT_GE(p.y, 0.49f);
    EXPECT_LE(p.y, 3.51f);
    bool onColumn = false, onRow = false;
    for (const LINESEG& s : tool_.ParallelLines) {
      if (s.start.x == s.end.x && s.start.x == p.x) onColumn = true;
      if (s.start.y == s.end.y && s.start.y == p.y) onRow = true;
    }
    EXPECT_TRUE(onColumn && onRow);
  }
  // Columns at whole grid steps from the snapped left edge (0.5 -> 0).
  EXPECT_EQ(tool_.m_GridPoints.front().x, 1.0f);
  EXPECT_FLOAT_EQ(editor.GetGrid().xSpacing, 1.0f);
  tool_.m_ParallelMode = 0;
  tool_.m_GridMode = 0;
  tool_.m_pEditor = nullptr;
}

TEST_F(GuidePathsTest, AResolutionOfZeroIsReportedAndMakesNoNodes) {
  UseLetter([](VECLIST& l) { AddLoop(l, FPOINT(1, 1), {Line(1, 1), Line(1, 1)}); });
  MessageBoxScript::Push(IDOK);
  tool_.CreateParallelGuidePaths(0, false, false);
  const auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Internal: guide nodes res = 0");
  EXPECT_TRUE(tool_.OrigClearanceInline.empty());
}

// ---- Inline rings.

TEST_F(GuidePathsTest, InlineRingsLieAtTheClearanceAndTheRunGap) {
  struct Case {
    int runs;
    float clearance;
    std::vector<double> ringDistances;
    int inlineCount;
  };
  const Case cases[] = {
      {4, 1.5f, {1.5, 4.5}, 2}, {3, 1.5f, {1.5}, 2}, {1, 1.5f, {}, 1}, {4, 0, {3, 6}, 2},
      {0, 1.5f, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "runs " << c.runs << " clearance " << c.clearance);
    UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
    bar_.runs = c.runs;
    bar_.clearance = c.clearance;
    bar_.runGap = 3;
    bar_.actualRunGap = 3;
    tool_.CreateInlines(c.runs, false);
    EXPECT_EQ(tool_.m_InlineCount, c.inlineCount);
    // Every node lies on one of the rings; the rings' inlineOrds start at 2.
    std::vector<int> perRing(c.ringDistances.size());
    for (const MagNode& node : tool_.OrigClearanceInline) {
      const double d = DistanceToOutline(*letter_->Vecs, FPOINT(node.x, node.y));
      const int ring = node.inlineOrd - 2;
      ASSERT_GE(ring, 0);
      ASSERT_LT(ring, static_cast<int>(c.ringDistances.size()));
      EXPECT_NEAR(d, c.ringDistances[static_cast<std::size_t>(ring)], 0.01);
      ++perRing[static_cast<std::size_t>(ring)];
    }
    for (int n : perRing) EXPECT_GT(n, 10);
    if (c.runs > 0) {
      EXPECT_EQ(letter_->LEDParams.Clearance, c.clearance);
      EXPECT_EQ(letter_->LEDParams.RunGap, 3);
      EXPECT_EQ(letter_->LEDParams.RunCount, c.runs);
    }
  }
}

TEST_F(GuidePathsTest, InlinesOnLettersAndUnderALockedBar) {
  // "L" and the square "O": one ring at the clearance, on every loop.
  for (auto build : {&AddL, &AddSquareO}) {
    UseLetter(build);
    bar_.runs = 2;
    bar_.clearance = 0.5f;
    tool_.CreateInlines(2, false);
    ASSERT_FALSE(tool_.OrigClearanceInline.empty());
    // At the clearance, the mitred inner corners reaching up to 0.5 x sqrt 2.
    std::size_t exact = 0;
    for (const MagNode& node : tool_.OrigClearanceInline) {
      const double d = DistanceToOutline(*letter_->Vecs, FPOINT(node.x, node.y));
      EXPECT_GE(d, 0.49);
      EXPECT_LE(d, 0.5 * std::sqrt(2.0) + 0.01);
      if (std::fabs(d - 0.5) < 0.01) ++exact;
    }
    EXPECT_GT(exact, tool_.OrigClearanceInline.size() * 9 / 10);
  }
  // The "O" has a ring round its counter as well.
  int loops = 0;
  for (const MagNode& node : tool_.OrigClearanceInline)
    if (node.flags & VT_START) ++loops;
  EXPECT_EQ(loops, 2);

  // A stroke too narrow for the first ring: the centre path instead.
  UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 10, 0.8f); });
  tool_.CreateInlines(2, false);
  EXPECT_EQ(tool_.m_InlineCount, 1);

  // Locked: nothing changes.
  UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
  tool_.CreateInlines(2, false);
  const CMagNodeArray before = tool_.OrigClearanceInline;
  bar_.locked = true;
  bar_.clearance = 3;
  tool_.CreateInlines(4, false);
  ASSERT_EQ(tool_.OrigClearanceInline.size(), before.size());
  EXPECT_EQ(tool_.OrigClearanceInline.front().x, before.front().x);
  bar_.locked = false;
}

TEST_F(GuidePathsTest, ValuesChangedOnTheBarRepaintTheNewGuidePaths) {
  // The bar's codes after a change of clearance, run gap, runs or
  // spacing (sent from its timer once the typing pauses, when nothing else
  // repaints the view), and after a turn of the parallel rows.
  for (int code : {7, 17, 37, 13}) {
    SCOPED_TRACE(testing::Message() << "code " << code);
    UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
    bar_.runs = 4;
    bar_.runGap = 3;
    bar_.actualRunGap = 3;
    const int repaints = tool_.m_RepaintCount;
    tool_.NotifyTool(code);
    if (code != 13) EXPECT_FALSE(tool_.OrigClearanceInline.empty());
    EXPECT_EQ(tool_.m_RepaintCount, repaints + 1);
  }
  // The trials of the target search stay unseen.
  tool_.m_NoRedraw = 1;
  const int repaints = tool_.m_RepaintCount;
  tool_.NotifyTool(17);
  EXPECT_EQ(tool_.m_RepaintCount, repaints);
  tool_.m_NoRedraw = 0;
}

// ---- Final filtering.

MagNode FacingNode(float x, float y, double facing, DWORD flags = 0) {
  MagNode node(x, y);
  node.n = AddAngles(facing, -kHalfPi);
  node.flags = flags;
  return node;
}

TEST_F(GuidePathsTest, FilteringDropsFacingNeighboursWithinTheDistance) {
  struct Case {
    const char* name;
    std::vector<MagNode> nodes;
    DWORD mask;
    bool rightAngles;
    std::vector<float> keptX;
  };
  const Case cases[] = {
      {"facing pair 0.5 apart",
       {FacingNode(0, 0, kHalfPi), FacingNode(0.5f, 0, 3 * kHalfPi)},
       0,
       false,
       {0.5f}},
      {"same facing", {FacingNode(0, 0, kHalfPi), FacingNode(0.5f, 0, kHalfPi)}, 0, false, {0, 0.5f}},
      {"right angle, setting off",
       {FacingNode(0, 0, kHalfPi), FacingNode(0.5f, 0, 0)},
       0,
       false,
       {0, 0.5f}},
      {"right angle, setting on", {FacingNode(0, 0, kHalfPi), FacingNode(0.5f, 0, 0)}, 0, true, {0.5f}},
      {"exactly at the distance",
       {FacingNode(0, 0, kHalfPi), FacingNode(1.0f, 0, 3 * kHalfPi)},
       0,
       false,
       {0, 1.0f}},
      {"kept nodes stay",
       {FacingNode(0, 0, kHalfPi, NF_KEEP), FacingNode(0.5f, 0, 3 * kHalfPi, NF_KEEP)},
       0,
       false,
       {0, 0.5f}},
      {"the mask drops neighbours of kept nodes",
       {FacingNode(0, 0, kHalfPi), FacingNode(0.5f, 0, kHalfPi, NF_KEEP),
        FacingNode(3, 0, kHalfPi)},
       NF_KEEP,
       false,
       {0.5f, 3}},
  };
  // Every node compared with every other.
  CurrentSettingsStore->SetString("Globals.PFOpt_FastGuidePathFiltering", "0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentSettingsStore->SetString("Globals.PFOpt_RightAngleGuidePathFiltering",
                                    c.rightAngles ? "1" : "0");
    CMagNodeArray list;
    for (const MagNode& n : c.nodes) list.push_back(n);
    tool_.FilterFinalGuidePath(list, 1.0f, c.mask);
    ASSERT_EQ(list.size(), c.keptX.size());
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].x, c.keptX[i]);
  }
  // The dropped node of a facing pair is marked, so it removed no other.
  CMagNodeArray pair;
  pair.push_back(FacingNode(0, 0, kHalfPi));
  pair.push_back(FacingNode(0.5f, 0, 3 * kHalfPi));
  tool_.FilterFinalGuidePath(pair, 1.0f, 0);
  ASSERT_EQ(pair.size(), 1u);
  EXPECT_EQ(pair[0].index, 1);
  CurrentSettingsStore->SetString("Globals.PFOpt_RightAngleGuidePathFiltering", nullptr);
  CurrentSettingsStore->SetString("Globals.PFOpt_FastGuidePathFiltering", nullptr);

}

TEST_F(GuidePathsTest, FastFilteringLooksOnlyIntoTheNeighbouringBuckets) {
  // Ten nodes along x; a facing pair across the boundary of the last two
  // buckets is found, and the nodes far apart are never compared.
  CMagNodeArray list;
  for (int i = 0; i < 10; ++i) list.push_back(FacingNode(static_cast<float>(i * 10), 0, kHalfPi));
  list.push_back(FacingNode(60.5f, 0, 3 * kHalfPi));
  tool_.FilterFinalGuidePath(list, 1.0f, 0);
  EXPECT_EQ(list.size(), 10u);
  for (const MagNode& node : list) EXPECT_NE(node.x, 60.0f) << "the first of the pair went";
}

// ---- Centre paths.

// A straight centre path of n nodes along y = 1 from x = 5, 0.5 apart.
CMagNodeArray CentrePath(int n, float y = 1) {
  CMagNodeArray path;
  for (int i = 0; i < n; ++i) {
    MagNode node(5 + 0.5f * static_cast<float>(i), y);
    node.flags = i == 0 ? VT_START : VT_LINE;
    path.PushWithNormal(node);
  }
  return path;
}

TEST_F(GuidePathsTest, CentrePathsOfFiveNodesAreExtendedToTheOutline) {
  UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 2); });
  tool_.m_NodeResolution = 0.25f;
  tool_.m_InlineCount = 0;
  CMagNodeArray none;
  for (int n : {4, 5}) {
    SCOPED_TRACE(n);
    CMagNodeArray centre = CentrePath(n), result;
    tool_.ExtendCenterNodes(result, centre, none, 0.5f, 3);
    if (n == 4) {
      EXPECT_EQ(result.size(), 4u);
      continue;
    }
    ASSERT_GT(result.size(), 5u);
    // Out to the channel's ends, never beyond.
    EXPECT_GE(result.front().x, 0);
    EXPECT_LE(result.front().x, 0.25f + 1e-4f);
    EXPECT_LE(result.back().x, 20);
    EXPECT_GE(result.back().x, 19.75f - 1e-4f);
    EXPECT_EQ(result.front().flags & (VT_START | VT_LINE), VT_START);
    EXPECT_NE(result.back().flags & VT_END, 0u);
    for (const MagNode& node : result) EXPECT_EQ(node.inlineOrd, 4) << "numbered after 3";
  }
  // A reference node near the end stops the walk there.
  CMagNodeArray reference;
  reference.push_back(MagNode(15, 1));
  reference.back().inlineOrd = 9;
  CMagNodeArray centre = CentrePath(5), result;
  tool_.ExtendCenterNodes(result, centre, reference, 1.0f, 0);
  EXPECT_LT(result.back().x, 14.01f);
}

TEST_F(GuidePathsTest, ExtensionEndsOnTooManyNodesAZeroStepAndAnEndlessOutline) {
  UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 2); });
  CMagNodeArray none, result;
  CMagNodeArray many = CentrePath(5001);
  tool_.m_NodeResolution = 0.25f;
  tool_.ExtendCenterNodes(result, many, none, 0.5f, 0);
  EXPECT_TRUE(result.empty()) << "more than 5000 nodes";

  // A step of 0: the path stays as it is.
  tool_.m_pLetter = nullptr;
  tool_.m_NodeResolution = 0;
  CMagNodeArray centre = CentrePath(6);
  result.clear();
  tool_.ExtendCenterPath(result, centre, none, 0.5f);
  EXPECT_EQ(result.size(), 6u);

  // An outline far larger than the letter's bounds: the walk stops after
  // the bounds' diagonal.
  tool_.m_pLetter = letter_.get();
  tool_.m_NodeResolution = 0.25f;
  VECLIST huge("VEC");
  AddRect(huge, -1000, -1000, 2000, 2000);
  tool_.m_OutlineElements.Fill(huge);
  result.clear();
  centre = CentrePath(6);
  tool_.ExtendCenterPath(result, centre, none, 0.5f);
  const double diagonal = std::hypot(20.0, 2.0);
  EXPECT_LE(result.size(), 6u + 2u * static_cast<std::size_t>(std::ceil(diagonal / 0.25)));
}

TEST_F(GuidePathsTest, SpursBendingBetweenThirtyAndFiftyDegreesAreCut) {
  // 16 nodes; a bend after the fourth (a quarter of the length).
  const auto bent = [](double degrees) {
    CMagNodeArray path;
    FPOINT at(0, 0);
    const double turn = degrees / 57.29577950560105;
    for (int i = 0; i < 16; ++i) {
      MagNode node(at.x, at.y);
      node.flags = i == 0 ? VT_START : VT_LINE;
      path.PushWithNormal(node);
      at = at.PlusPolar(FPOLAR(i < 4 ? turn : 0.0, 1.0f));
    }
    return path;
  };
  CMagNodeArray spur = bent(40);
  CRudevUvedTool::RemoveSpurs(spur, 0.5235987756, 0.872664626);
  EXPECT_LT(spur.size(), 16u);
  EXPECT_GE(spur.front().x, 3.0f) << "the nodes before the bend went";
  CMagNodeArray sharp = bent(60);
  CRudevUvedTool::RemoveSpurs(sharp, 0.5235987756, 0.872664626);
  EXPECT_EQ(sharp.size(), 16u);
}

// The tool with centre lines made by the test.
class CentreLineTool : public CRudevUvedTool {
 public:
  int TraceCentreLines(const SingleLEDPathParams& params,
                       std::vector<std::unique_ptr<CGraphic>>& out) override {
    offsets.push_back(params.ringBase);
    auto line = std::make_unique<CGraphic>();
    line->Vecs = new VECLIST("VEC");
    line->Vecs->AddVec(Start(1, 1));
    line->Vecs->AddVec(Line(19, 1, VT_END));
    out.push_back(std::move(line));
    return 1;
  }
  std::vector<float> offsets;
};

TEST_F(GuidePathsTest, CentreGuidePathsJoinTheGuideNodesMarkedAsCentre) {
  UseLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 2); });
  CentreLineTool tool;
  tool.m_pLetter = letter_.get();
  tool.m_Module = LetterModule();
  tool.TakeLetterOutline();
  tool.m_StrokeWidth = 2;
  MagNode ring(3, 3);
  ring.inlineOrd = 2;
  tool.OrigClearanceInline.push_back(ring);
  bar_.runs = 3;
  tool.CreateCenterGuidePath(true, 1.5f);
  ASSERT_EQ(tool.offsets.size(), 1u);
  EXPECT_FLOAT_EQ(tool.offsets[0], 2 * 0.5f * 0.7f) << "three runs ignore the clearance";
  ASSERT_GT(tool.ClearanceInline.size(), 2u);
  EXPECT_EQ(tool.ClearanceInline[0].x, 3) << "the existing guide nodes first";
  EXPECT_NE(tool.ClearanceInline[1].flags & NF_CENTER_START, 0u);
  for (std::size_t i = 1; i < tool.ClearanceInline.size(); ++i)
    EXPECT_NE(tool.ClearanceInline[i].flags & NF_CENTER, 0u);
  EXPECT_EQ(tool.OrigClearanceInline.size(), tool.ClearanceInline.size());
  tool.m_pLetter = nullptr;

  // Without a router the letter has no centre path.
  bar_.runs = 1;
  tool_.m_pLetter = letter_.get();
  tool_.OrigClearanceInline.clear();
  tool_.ClearanceInline.clear();
  tool_.CreateCenterGuidePath(false, 0);
  EXPECT_TRUE(tool_.OrigClearanceInline.empty());
}

// ---- Autosave.

TEST_F(GuidePathsTest, TheLetterIsSavedAfterThreeSecondsAtRestAndOppositeMovesCount) {
  CGraphic letter;
  MakeLEDLetter(letter, 0);
  CRudevUvedTool& tool = tool_;
  tool.m_pLetter = &letter;
  tool.AutoSave();
  ASSERT_EQ(tool.m_AutoSaveCount, 1);
  CLEDRuns& runs = *letter.LEDParams.Runs;
  CLEDModule* a = runs.GetAt(0)->GetModule(0);
  CLEDModule* b = runs.GetAt(0)->GetModule(1);

  // A moved module, the mouse at rest from 10000 ms.
  a->x += 0.5f;
  tool.m_IntervalStart = 10000;
  tool.IntervalTickAt(12500);
  tool.IntervalTickAt(13000);
  EXPECT_EQ(tool.m_AutoSaveCount, 1) << "not before 3000 ms at rest";
  tool.IntervalTickAt(13001);
  EXPECT_EQ(tool.m_AutoSaveCount, 2);

  // Two modules moved by opposite amounts: the plain sum would not change.
  a->x += 0.25f;
  b->x -= 0.25f;
  tool.AutoSave();
  EXPECT_EQ(tool.m_AutoSaveCount, 3);
  // Moving them back differs from the moved state too.
  a->x -= 0.25f;
  b->x += 0.25f;
  tool.AutoSave();
  EXPECT_EQ(tool.m_AutoSaveCount, 4);
  FreehandAutoSaveSignature same;
  same.letter = &letter;
  EXPECT_FALSE(tool.AutoSaveSignatureChanged(same));
  tool.m_pLetter = nullptr;
}

// ---- Values typed into the freehand LED bar.

DWORD g_barNow = 0;
DWORD BarNow() { return g_barNow; }

// The tool, with a step run while it handles a code (as a long
// recomputation lets the typing through, its progress pumping the
// messages).
class TypedIntoTool : public CRudevUvedTool {
 public:
  int NotifyTool(int code) override {
    const int answer = CRudevUvedTool::NotifyTool(code);
    if (code == duringCode && during) {
      auto step = std::move(during);
      during = nullptr;
      step();
    }
    return answer;
  }
  int duringCode = 0;
  std::function<void()> during;
};

// The real bar and the real tool on a square ring whose stroke is 1.5 wide,
// the bar showing what F2 shows on such a letter: clearance 0.438, run gap 3,
// one run, "Auto Calc" on.
class BarTypedValuesTest : public ::testing::Test {
 public:
  void SetUp() override {
    savedStore_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    modules_.Empty();
    GetLEDModules().Add(LetterModule());
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1191));
    bar_->AttachTool(&tool_);
    bar_->OnInitialUpdate();
    Pump();
    bar_->SetTickSource(&BarNow);
  }
  void TearDown() override {
    bar_->AttachTool(nullptr);
    tool_.m_pLetter = nullptr;
    frame_.reset();
    Pump();
    CurrentSettingsStore = savedStore_;
  }
  // A new letter for the tool, and the bar's values as F2 shows them.
  void StartOnRing() {
    tool_.m_pLetter = nullptr;
    letter_ = std::make_unique<CGraphic>();
    letter_->Vecs = new VECLIST("VEC");
    AddRect(*letter_->Vecs, 0, 0, 12, 12);
    AddLoop(*letter_->Vecs, FPOINT(1.5f, 1.5f),
            {Line(1.5f, 10.5f), Line(10.5f, 10.5f), Line(10.5f, 1.5f), Line(1.5f, 1.5f)});
    letter_->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    letter_->Update(0, 0);
    tool_.m_Module = LetterModule();
    tool_.m_pLetter = letter_.get();
    tool_.TakeLetterOutline();
    tool_.m_StrokeWidth = 1.5f;
    bar_->SetStroke(1.5f);
    bar_->SetClearance(0.438f);
    bar_->SetRunGap(3);
    bar_->SetActualRunGap(3);
    bar_->SetRuns(1);
    bar_->PFAutoCalc = 1;
    tool_.CreateInlines(1, false);
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }
  // The text typed a character at a time from the tick given, each
  // character `pause` ms after the one before; the tick after the last.
  DWORD Type(int id, const std::string& text, DWORD at, DWORD pause) {
    for (std::size_t n = 1; n <= text.size(); ++n, at += pause) {
      g_barNow = at;
      bar_->GetItem(id)->SetWindowText(text.substr(0, n).c_str());
    }
    return at;
  }
  void TimerAt(DWORD at) {
    g_barNow = at;
    bar_->SendMessage(WM_TIMER, 1, 0);
  }

  ScopedDisplayUnits inches_{0};
  CSimpleSettingsStore store_;
  CSettingsStore2* savedStore_ = nullptr;
  ModuleDatabaseScope modules_;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CFreehandLEDPropBar* bar_ = nullptr;
  TypedIntoTool tool_;
  std::unique_ptr<CGraphic> letter_;
};

// Clearance 0.2, run gap 0.4 and four runs typed: however the bar sends its
// codes, the guide is two rings, at the clearance and at the gap that four
// runs leave across the stroke, (1.5 - 2 x 0.2) / 3, each with a loop by
// either wall.
TEST_F(BarTypedValuesTest, FourRunsTypedGiveTheirTwoRingsHoweverTheCodesAreSent) {
  struct Order {
    const char* what;
    std::function<DWORD(BarTypedValuesTest&, DWORD)> type;  // gives the last tick
  };
  const Order orders[] = {
      {"each value sent by the timer before the next is typed",
       [](BarTypedValuesTest& t, DWORD at) {
         const std::vector<std::pair<int, const char*>> values = {
             {kFhClearance, "0.2"}, {kFhRunGap, "0.4"}, {kFhRuns, "4"}};
         for (const auto& [id, text] : values) {
           at = t.Type(id, text, at, 150);
           t.TimerAt(at + 600);
           at += 3000;
         }
         return at;
       }},
      {"the three merged into one pending code",
       [](BarTypedValuesTest& t, DWORD at) {
         at = t.Type(kFhClearance, "0.2", at, 150);
         at = t.Type(kFhRunGap, "0.4", at + 200, 150);
         return t.Type(kFhRuns, "4", at + 200, 150);
       }},
      {"every change sent at once",
       [](BarTypedValuesTest& t, DWORD at) {
         at = t.Type(kFhClearance, "0.2", at, 800);
         at = t.Type(kFhRunGap, "0.4", at, 800);
         return t.Type(kFhRuns, "4", at, 800);
       }},
      {"the runs typed while the tool handles the run gap's code",
       [](BarTypedValuesTest& t, DWORD at) {
         at = t.Type(kFhClearance, "0.2", at, 150);
         t.TimerAt(at + 600);
         at = t.Type(kFhRunGap, "0.4", at + 3000, 150);
         t.tool_.duringCode = 17;
         t.tool_.during = [&t, at] { t.Type(kFhRuns, "4", at + 700, 150); };
         t.TimerAt(at + 600);
         return at + 700;
       }},
  };
  const float gap = (1.5f - 2 * 0.2f) / 3;
  CMagNodeArray first;
  for (const Order& order : orders) {
    SCOPED_TRACE(order.what);
    StartOnRing();
    const DWORD last = order.type(*this, 10000);
    TimerAt(last + 600);
    TimerAt(last + 1200);
    EXPECT_EQ(bar_->GetRuns(), 4);
    EXPECT_NEAR(bar_->GetActualRunGap(), gap, 1e-5);
    EXPECT_EQ(tool_.m_InlineCount, 2);
    // Four loops, one by either wall for each ring (each loop's nodes an
    // inlineOrd of their own), at the ring's distance from the letter's
    // walls, up to that distance x sqrt 2 at the mitred corners round the
    // counter.
    std::map<int, std::vector<double>> loops;
    for (const MagNode& node : tool_.OrigClearanceInline)
      loops[node.inlineOrd].push_back(DistanceToOutline(*letter_->Vecs, FPOINT(node.x, node.y)));
    std::vector<double> loopDistances;
    for (auto& [ord, distances] : loops) {
      std::sort(distances.begin(), distances.end());
      const double d = distances[distances.size() / 2];
      loopDistances.push_back(d);
      EXPECT_GT(distances.size(), 10u) << "loop " << ord;
      EXPECT_GE(distances.front(), d - 0.01) << "loop " << ord;
      EXPECT_LE(distances.back(), d * std::sqrt(2.0) + 0.01) << "loop " << ord;
    }
    std::sort(loopDistances.begin(), loopDistances.end());
    const std::vector<double> expected = {0.2, 0.2, 0.2 + gap, 0.2 + gap};
    EXPECT_EQ(loopDistances.size(), expected.size());
    for (std::size_t i = 0; i < std::min(loopDistances.size(), expected.size()); ++i)
      EXPECT_NEAR(loopDistances[i], expected[i], 0.01) << "loop " << i;
    if (first.empty()) {
      first = tool_.OrigClearanceInline;
    } else {
      EXPECT_EQ(tool_.OrigClearanceInline.size(), first.size());
      for (std::size_t i = 0; i < std::min(first.size(), tool_.OrigClearanceInline.size()); ++i) {
        EXPECT_EQ(tool_.OrigClearanceInline[i].x, first[i].x);
        EXPECT_EQ(tool_.OrigClearanceInline[i].y, first[i].y);
      }
    }
  }
  tool_.m_pLetter = nullptr;
}

}  // namespace
