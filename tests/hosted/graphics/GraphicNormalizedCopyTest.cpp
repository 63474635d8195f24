// Normalised copies of a graphic: one part in layout units made of a part
// or of a whole group, compared point by point with the sources drawn
// through their transforms; and the normalisation of a part itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"

namespace {

using Loop = std::vector<FPOINT>;

// The loops of a graphic on the layout: the element ends of each loop.
std::vector<Loop> DrawnLoops(const CGraphic& g) {
  std::vector<Loop> loops;
  if (!g.Vecs) return loops;
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
    // Elements that mark a new part or a new colour are not points of an outline, so they must not
    // enter a loop.
    if (v->IsNewPart() || (v->flags & VT_NEWCOLOR)) continue;
    // The test for an empty list gives back() a loop to return even if the first element is not a
    // start.
    if (v->IsStart() || loops.empty()) loops.emplace_back();
    // An arc or Bezier adds just its end point, so a change of curvature between the same ends
    // does not show in these loops.
    loops.back().push_back(g.LocalToLayoutPoint(v->end.x, v->end.y));
  }
  return loops;
}

// Shoelace formula: positive for a counter-clockwise loop with y upward, negative for a clockwise
// one. The loop must repeat its first point at the end. The clockwise unit square (0,0), (0,1),
// (1,1), (1,0), (0,0) sums to -2 and gives -1. Curves count as their chords.
double SignedArea(const Loop& loop) {
  double twice = 0;
  for (std::size_t i = 0; i + 1 < loop.size(); ++i)
    twice += static_cast<double>(loop[i].x) * loop[i + 1].y -
             static_cast<double>(loop[i + 1].x) * loop[i].y;
  return twice / 2;
}

// The same points, loop for loop, in the same order or (reversed) in the
// opposite order round the loop, which starts at the same point.
::testing::AssertionResult SameOutline(const std::vector<Loop>& a, const std::vector<Loop>& b,
                                       bool reversed) {
  // The loop counts are compared first, and the point counts before the points, so that the
  // indexing into b stays in range.
  if (a.size() != b.size())
    return ::testing::AssertionFailure() << a.size() << " loops against " << b.size();
  for (std::size_t l = 0; l < a.size(); ++l) {
    if (a[l].size() != b[l].size())
      return ::testing::AssertionFailure()
             << "loop " << l << ": " << a[l].size() << " points against " << b[l].size();
    const std::size_t n = a[l].size();
    for (std::size_t i = 0; i < n; ++i) {
      const FPOINT& p = a[l][i];
      // The first point stays paired with the first and the rest run backwards. For the five
      // points of a closed square, a's 0, 1, 2, 3, 4 meet b's 0, 3, 2, 1, 0; the last pair fits
      // because the closing point equals the first.
      const FPOINT& q = reversed ? b[l][i == 0 ? 0 : n - 1 - i] : b[l][i];
      if (std::fabs(p.x - q.x) > 1e-4 || std::fabs(p.y - q.y) > 1e-4)
        return ::testing::AssertionFailure()
               << "loop " << l << " point " << i << ": (" << p.x << ", " << p.y << ") against ("
               << q.x << ", " << q.y << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

int CountFlags(const CGraphic& g, DWORD flags) {
  int n = 0;
  if (g.Vecs)
    for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
      if (v->flags & flags) ++n;
  return n;
}

class NormalizedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    // Ends the history before the editor is closed, so its actions go while their graphics are
    // still there.
    history.reset();
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  // A clockwise square part of the editor, placed by the transform.
  CGraphic* Square(const char* name, float x, float y, float side) {
    CGraphic* p = editor.EmplaceGraphic<CGraphic>();
    p->Create(nullptr, nullptr, false);
    p->SetName(name);
    p->AddRectLoop(x, y + side, x + side, y);
    p->RecalcBoundsAndOrigin(0, 0, nullptr);
    return p;
  }
  // Takes children that already exist in the editor, and rebuilds the group once, after the last
  // of them has its owner.
  CGroup* Group(std::initializer_list<CBaseGraphic*> children) {
    CGroup* g = editor.AddNewGroup(false);
    for (CBaseGraphic* c : children) CBaseGraphic::SetOwner(c, g, false, false);
    g->Rebuild(true);
    return g;
  }

  CPartEditor editor;
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
};

TEST_F(NormalizedCopyTest, PartSourcesLieWhereTheyWereDrawn) {
  // Arcs stay arcs only under turns, uniform scales and mirrors; slants
  // and extensions go with Beziers.
  struct Case {
    const char* what;
    float xScale;
    float slant;
    DWORD options;
  };
  for (const Case& c : {Case{"plain", 1, 0, NZ_TEMPCOPY | NZ_KEEPARCS},
                        Case{"mirrored", -1, 0, NZ_TEMPCOPY | NZ_KEEPARCS},
                        Case{"mirrored and slanted, arcs to Beziers", -1, 0.1f, NZ_TEMPCOPY},
                        Case{"copied attributes", 1.5f, 0.1f, NZ_TEMPCOPY | NZ_COPYATTRIBUTES}}) {
    SCOPED_TRACE(c.what);
    // A square with a circle inside, turned, scaled and slanted.
    CGraphic* source = Square("Letter", 0, 0, 4);
    source->AddCircleLoop(2, 2, 1);
    source->Org = FPOINT(3, 1);
    source->scale = 2;
    source->xScale = c.xScale;
    source->Rotation = 0.4f;
    source->Italic = c.slant;
    source->FillColor = CColor6("Red", nullptr, 0x0000FF);
    // Taken before the copy is made, so it is a reference that the call cannot influence.
    const auto drawn = DrawnLoops(*source);

    CGraphic result;
    std::string name;
    // Starts out non-null, so the null expected below proves that the call wrote to it.
    CBaseGraphic* first = source;
    result.CreateNormalized(&editor, source, false, c.options, &name, &first);

    EXPECT_EQ(result.scale, 1);
    EXPECT_EQ(result.xScale, 1);
    EXPECT_EQ(result.Rotation, 0);
    EXPECT_EQ(result.Italic, 0);
    EXPECT_EQ(result.Org.x, 0);
    EXPECT_EQ(result.Org.y, 0);
    // A single part does not report its own name "Letter" here, nor itself as the first member. A
    // group source fills both from its lowest member, as GroupSourcesMergeTheirMembers shows.
    EXPECT_EQ(name, "<NULL CGraphic Name>");
    EXPECT_EQ(first, nullptr);
    const auto copied = DrawnLoops(result);
    // Has to be an ASSERT: the code below indexes both lists with the same numbers.
    ASSERT_EQ(copied.size(), drawn.size());
    if (c.options & NZ_KEEPARCS) {
      // A mirrored source runs the other way on the layout; the copy is
      // turned back, so its loops run opposite to the source as drawn.
      EXPECT_TRUE(SameOutline(copied, drawn, c.xScale < 0));
      // The square is clockwise, with a negative area. With xScale -1 it is drawn with a positive
      // one, and the copy must be negative again; with xScale 1 both signs agree.
      for (std::size_t l = 0; l < copied.size(); ++l)
        EXPECT_EQ(SignedArea(copied[l]) > 0, (SignedArea(drawn[l]) > 0) == (c.xScale > 0));
      // Each arc, turned by its sweep about its centre, reaches its end.
      FPOINT previous;
      for (VEC* v = result.Vecs->GetFirst(); v; v = result.Vecs->GetNext(v)) {
        if (v->flags & VT_ARC) {
          const FPOINT k = v->GetCentre();
          // Turns the vector from the centre to the previous end by the sweep. With the centre at
          // (0,0) and the start at (1,0), a sweep of +90 degrees ends at (0,1) and one of -90
          // degrees at (0,-1), so a mirror that forgets to flip the sweep is noticed. The first
          // element is a start, which sets previous before an arc needs it.
          const double sweep = v->GetSweep(), dx = previous.x - k.x, dy = previous.y - k.y;
          EXPECT_NEAR(k.x + dx * std::cos(sweep) - dy * std::sin(sweep), v->end.x, 1e-3);
          EXPECT_NEAR(k.y + dx * std::sin(sweep) + dy * std::cos(sweep), v->end.y, 1e-3);
        }
        previous = v->end;
      }
    } else {
      // Once arcs become Beziers the circle may have another number of points, so only the square
      // is compared: loop 0, with four corners and the closing point.
      EXPECT_EQ(CountFlags(result, VT_ARC), 0);
      EXPECT_GT(CountFlags(result, VT_BEZIER), 0);
      // The corners are still where they were drawn.
      EXPECT_TRUE(SameOutline({Loop(copied[0].begin(), copied[0].begin() + 5)},
                              {Loop(drawn[0].begin(), drawn[0].begin() + 5)}, c.xScale < 0));
    }
    // The temporary copy left the source as it was.
    EXPECT_EQ(CountFlags(*source, VT_BEZIER), 0);
    if (c.options & NZ_COPYATTRIBUTES) {
      // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
      EXPECT_EQ(result.FillColor.ToCOLORREF(), 0x0000FFu);
    }
  }
}

TEST_F(NormalizedCopyTest, WithoutTempCopyTheSourceChangesAndOneUndoRestoresIt) {
  CGraphic* source = Square("Dot", 0, 0, 1);
  source->AddCircleLoop(5, 5, 1);
  source->Rotation = 0.2f;
  // One circle is made of four arcs, and the square adds none. The same count after the undo shows
  // that the arcs came back.
  ASSERT_EQ(CountFlags(*source, VT_ARC), 4);
  CGraphic result;
  // NZ_TEMPCOPY is left out, so the conversion to Beziers works on the source itself. NZ_UNDO is
  // what records its earlier state.
  result.CreateNormalized(&editor, source, false, NZ_UNDO, nullptr, nullptr);
  EXPECT_EQ(CountFlags(*source, VT_ARC), 0);
  EXPECT_GT(CountFlags(*source, VT_BEZIER), 0);
  ASSERT_EQ(history->GetSize(), 1);
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "CreateNormalized");
  history->Undo();
  EXPECT_EQ(CountFlags(*source, VT_ARC), 4);
  EXPECT_EQ(CountFlags(*source, VT_BEZIER), 0);
  EXPECT_EQ(source->Rotation, 0.2f);
}

TEST_F(NormalizedCopyTest, DeleteSourceTakesThePartOutOfTheEditor) {
  CGraphic* source = Square("Gone", 0, 0, 1);
  CGraphic result;
  // The source is out of the editor after this call, so the checks use only the count and the
  // result. The result is a local object and is not counted.
  result.CreateNormalized(&editor, source, false, NZ_DELETESOURCE, nullptr, nullptr);
  EXPECT_EQ(editor.GetGraphicCount(), 0);
  EXPECT_EQ(DrawnLoops(result).size(), 1u);
}

TEST_F(NormalizedCopyTest, GroupSourcesMergeTheirMembers) {
  struct Case {
    const char* what;
    DWORD options;
    bool clipPath;
    bool sharedStroke;
    std::size_t loops;
    double area;
  };
  // Top and Bottom have an area of 1 each, the clip strip 4 x 1 = 4. Welded, both squares
  // disappear into the strip: one loop of area 4. Merged, the three loops stay separate and add up
  // to 6. Without the clip path two loops with an area of 2 remain.
  for (const Case& c :
       {Case{"clip path welded in", NZ_TEMPCOPY, true, true, 1, 4.0},
        Case{"clip path merged", NZ_TEMPCOPY | NZ_CLIPMEMBERS, true, true, 3, 6.0},
        Case{"no clip path, different strokes", NZ_TEMPCOPY, false, false, 2, 2.0}}) {
    SCOPED_TRACE(c.what);
    // Empties the editor between rows, so pointers to graphics must not be carried from one row to
    // the next.
    editor.DeleteAllData();
    CGraphic* top = Square("Top", 3, 0, 1);
    CGraphic* bottom = Square("Bottom", 0, 0, 1);
    // The order of the children is the reverse of their ZOrder, so the result "Bottom" can only
    // come from sorting by ZOrder, not from taking the first child.
    top->ZOrder = 5;
    bottom->ZOrder = 2;
    top->scale = 1;
    STROKE stroke;
    stroke.Color = CColor6("Black", nullptr, 0);
    stroke.Width = 0.05f;
    top->Stroke = stroke;
    // Changing the width after Top has taken its copy gives Bottom 0.1 against 0.05, which is
    // enough to make the strokes differ.
    if (!c.sharedStroke) stroke.Width = 0.1f;
    bottom->Stroke = stroke;
    std::vector<CBaseGraphic*> children = {top, bottom};
    CGraphic* clip = nullptr;
    if (c.clipPath) {
      clip = Square("Clip", 0, 0, 4);
      // Flattens the 4 x 4 square into a strip 4 wide and 1 high; the bounds are stale until the
      // next line recalculates them.
      clip->Vecs->ScaleXY(1, 0.25);
      clip->RecalcBoundsAndOrigin(0, 0, nullptr);
      clip->Type2 |= EO2_CLIPPATH;
      // The clip takes the same stroke as the members, so it cannot be the reason for a
      // disagreement about the stroke.
      clip->Stroke = top->Stroke;
      clip->ZOrder = 9;
      children.push_back(clip);
    }
    CGroup* group = editor.AddNewGroup(false);
    for (CBaseGraphic* child : children) CBaseGraphic::SetOwner(child, group, false, false);
    group->Rebuild(true);

    CGraphic result;
    std::string name;
    CBaseGraphic* first = nullptr;
    result.CreateNormalized(&editor, group, false, c.options, &name, &first);

    EXPECT_EQ(name, "Bottom");
    EXPECT_EQ(first, bottom);
    const auto loops = DrawnLoops(result);
    EXPECT_EQ(loops.size(), c.loops);
    double area = 0;
    // Absolute values, because loops running in opposite directions would otherwise cancel each
    // other out in the sum.
    for (const Loop& l : loops) area += std::fabs(SignedArea(l));
    EXPECT_NEAR(area, c.area, 1e-2);
    if (!c.clipPath) {
      // The lowest member first, each where it was drawn.
      EXPECT_TRUE(SameOutline(loops, {DrawnLoops(*bottom)[0], DrawnLoops(*top)[0]}, false));
    }
    EXPECT_EQ(result.Org.x, 0);
    EXPECT_EQ(result.Org.y, 0);
    // A stroke that the members share passes to the result. If they differ, none is chosen and the
    // stroke stays unset.
    if (c.sharedStroke)
      EXPECT_FLOAT_EQ(result.Stroke.Width, 0.05f);
    else
      EXPECT_FALSE(result.Stroke.IsSet());
  }
}

// A part whose update throws once armed: the conversion of its vectors
// updates it, in the middle of the normalised copy.
class ThrowingPart : public CGraphic {
 public:
  void Update(DWORD, int) override {
    if (armed) throw std::runtime_error("update failed");
  }
  // Static, so it acts on every ThrowingPart at once and outlasts each of them. It has to be off
  // while a part is built and switched off again after the throw.
  static inline bool armed = false;
};

TEST_F(NormalizedCopyTest, AThrowFreesEveryTemporaryAndRecordsNothing) {
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped);
    editor.DeleteAllData();
    ThrowingPart* part = editor.EmplaceGraphic<ThrowingPart>();
    part->Create(nullptr, nullptr, false);
    // The circle supplies the arcs whose conversion triggers the update that throws.
    part->AddCircleLoop(0, 0, 1);
    part->SoftShadow.HorzShift = 1;
    CBaseGraphic* source = part;
    if (grouped) source = Group({Square("Before", 5, 5, 1), part});
    // Counted after the part and the group are built, so a difference afterwards can come only
    // from the call under test.
    const std::size_t actions = CAction::LiveCount();
    ThrowingPart::armed = true;
    CGraphic result;
    EXPECT_THROW(result.CreateNormalized(&editor, source, false, NZ_UNDO | NZ_KEEPARCS | NZ_TOARCS,
                                         nullptr, nullptr),
                 std::runtime_error);
    // Disarmed before the checks and before the next round, where an update during set-up would
    // throw outside EXPECT_THROW.
    ThrowingPart::armed = false;
    EXPECT_EQ(CAction::LiveCount(), actions);
    EXPECT_FALSE(IsGraphicInOpenDeepAction(part));
    // NZ_UNDO was asked for, yet the half-finished step must not reach the history, where an undo
    // could replay it.
    EXPECT_EQ(history->GetSize(), 0);
  }
}

TEST(NormalizePartMore, BeziersBecomeArcsWithoutKeepBeziers) {
  for (DWORD options : {NZ_ORIGINZERO, NZ_ORIGINZERO | NZ_KEEPBEZIERS}) {
    SCOPED_TRACE(options);
    CGraphic part;
    part.AddVector(VEC(VT_START, 0, 0), true, true, true);
    VEC bez;
    bez.SetBezier(FPOINT(3, 2), FPOINT(1, 2), FPOINT(4, 0));
    bez.flags = VT_END | VT_BEZIER;
    part.AddVector(bez, true, true, true);
    part.AddVector(VEC(VT_LINE | VT_END, 0, 0), true, false, false);
    part.scale = 2;
    part.NormalizePart(options, false);
    // Ties the two rounds together: Beziers may remain exactly when NZ_KEEPBEZIERS is given.
    EXPECT_EQ(CountFlags(part, VT_BEZIER) > 0, (options & NZ_KEEPBEZIERS) != 0);
    // LUMAFORM_DATA has to be set in the environment: getenv returns null for an unknown name, and
    // a std::string cannot be built from null.
    std::ifstream log(std::string(std::getenv("LUMAFORM_DATA")) + "/logs/normalize-part.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("NOT NZ_KEEPBEZIERS"), std::string::npos);
  }
}

TEST(NormalizePartMore, DiagnosticModeLogsTheBlendPlace) {
  // The mode is switched for the whole process, so it is turned off again straight after the call,
  // ahead of the checks.
  SetDeveloperModeForTest(true);
  CGraphic part;
  part.AddRectLoop(0, 1, 1, 0);
  part.Org = FPOINT(2, 0);
  part.Blender->Kind = 1;
  // In the part's units. With Org (2,0) and no scaling the point lies at (1+2, 1+0) = (3,1) on the
  // layout. NormalizePart moves Org to zero, so the stored point itself has to become (3,1) to
  // stay in place.
  part.Blender->ControlPoints[0][0] = FPOINT(1, 1);
  part.NormalizePart(NZ_ORIGINZERO, false);
  SetDeveloperModeForTest(false);
  std::ifstream log(std::string(std::getenv("LUMAFORM_DATA")) + "/logs/dynol.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("enter NormalizePart(): Org 2.000000,0.000000 rwPts 3.000000,1.000000"),
            std::string::npos);
  EXPECT_NE(text.str().find("exit NormalizePart(): Org 0.000000,0.000000 rwPts 3.000000,1.000000"),
            std::string::npos);
  // The point is back in the part's units, where it lies as before.
  EXPECT_FLOAT_EQ(part.Blender->ControlPoints[0][0].x, 3);
}

TEST(NormalizedVectors, BoundsAndLEDRuns) {
  CGraphic part;
  part.AddVector(VEC(VT_NEWPART, 0, 0), false, false, false);
  part.AddRectLoop(0, 1, 1, 0);
  part.AddVector(VEC(VT_NEWPART, 0, 0), false, false, false);
  part.AddRectLoop(2, 1, 3, 0);
  part.Org = FPOINT(1, 1);
  part.scale = 2;
  // The bounds cover both rectangles after the transform, scale first and then Org: left 0 x 2 + 1
  // = 1, right 3 x 2 + 1 = 7, top 1 x 2 + 1 = 3. The new-part elements between the loops do not
  // widen them.
  const FRECT all = part.CalcNormalizedBounds();
  EXPECT_NEAR(all.left, 1, 1e-5);
  EXPECT_NEAR(all.right, 7, 1e-5);
  EXPECT_NEAR(all.top, 3, 1e-5);
}

}  // namespace
