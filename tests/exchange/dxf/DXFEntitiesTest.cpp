// The DXF reader's curves, fills (in blocks too), placed blocks with their
// attributes, entities of their own coordinate systems and multi-line texts
// over drawings that ezdxf (python3-ezdxf) writes in the test, one entity
// type each: the outline read must follow ezdxf's own flattening of the
// same entities both ways, filled entities make filled parts, and an MTEXT
// or a visible attribute becomes its lines of text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/dxf/DXFFilter.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// Writes NAME.dxf and NAME.ref into the folder given: the reference holds,
// for every entity, "loop" and ezdxf's flattened points of each of its
// paths (an INSERT's placed entities, a HATCH's boundary paths), and
// "text LINE" for each line of an MTEXT.
constexpr const char* kFixtureScript = R"PY(import math, sys, os
import ezdxf
from ezdxf import path as ezpath
from ezdxf.math import Vec3

out = sys.argv[1]

def new():
    doc = ezdxf.new("R2010")
    doc.header["$MEASUREMENT"] = 0
    doc.header["$INSUNITS"] = 1
    return doc, doc.modelspace()

def paths_of(e):
    t = e.dxftype()
    if t == "INSERT":
        for cell in e.multi_insert():
            for v in cell.virtual_entities():
                yield from paths_of(v)
    elif t == "HATCH":
        yield from ezpath.from_hatch(e)
    elif t in ("MTEXT", "TEXT", "ATTDEF", "ATTRIB"):
        return
    else:
        yield ezpath.make_path(e)

def points_of(e, p):
    # A spline is evaluated by ezdxf's own B-spline, exact for rational ones too.
    if e.dxftype() == "SPLINE":
        return list(e.construction_tool().approximate(4000))
    return list(p.flattening(0.0005))

def save(name, doc, msp):
    doc.saveas(os.path.join(out, name + ".dxf"))
    with open(os.path.join(out, name + ".ref"), "w") as f:
        for e in msp:
            for p in paths_of(e):
                pts = points_of(e, p)
                f.write("loop\n")
                for q in pts:
                    f.write("%.6f %.6f\n" % (q.x, q.y))
            if e.dxftype() == "MTEXT":
                for line in e.plain_text().split("\n"):
                    f.write("text %s\n" % line)
            if e.dxftype() == "INSERT":
                for a in e.attribs:
                    if not a.is_invisible:
                        f.write("text %s\n" % a.dxf.text)

doc, msp = new()
msp.add_ellipse((2, 1), major_axis=(3, 1), ratio=0.5)
save("ellipse-full", doc, msp)

doc, msp = new()
msp.add_ellipse((1, 2), major_axis=(-1, 2), ratio=0.3, start_param=0.4, end_param=4.1)
save("ellipse-partial", doc, msp)

doc, msp = new()
msp.add_open_spline([(0, 0), (1, 2), (3, 2.5), (4, 0), (6, 1), (7, 3)], degree=3)
save("spline-control", doc, msp)

doc, msp = new()
msp.add_rational_spline([(0, 0), (2, 3), (5, 3), (6, 0)], weights=[1, 3, 0.5, 1], degree=2)
save("spline-rational", doc, msp)

doc, msp = new()
msp.add_spline([(0, 0), (1, 1.5), (2.5, 1), (4, 2.5), (5, 0)])
save("spline-fit", doc, msp)

doc, msp = new()
h = msp.add_hatch(color=1)
h.paths.add_polyline_path([(0, 0, 0), (4, 0, 0.5), (4, 3, 0), (0, 3, 0)], is_closed=True)
e = h.paths.add_edge_path()
e.add_line((1, 1), (2, 1))
e.add_arc((2, 1.5), radius=0.5, start_angle=270, end_angle=90, ccw=True)
e.add_ellipse((1.5, 2), major_axis=(0.5, 0), ratio=0.5, start_angle=0, end_angle=180, ccw=True)
e.add_line((1, 2), (1, 1))
save("hatch", doc, msp)

doc, msp = new()
msp.add_solid([(0, 0), (2, 0), (0, 1), (2, 1.5)])
msp.add_trace([(3, 0), (5, 0), (3, 1)])
save("solid-trace", doc, msp)

doc, msp = new()
msp.add_lwpolyline([(0, 0, 0, 0, 0.4), (3, 0, 0, 0, -1), (3, 2, 0, 0, 0), (0, 2, 0, 0, 0.25)], format="xyseb", close=True)
save("lwpolyline-bulges", doc, msp)

doc, msp = new()
b = doc.blocks.new("PART", base_point=(1, 0))
b.add_line((1, 0), (3, 0))
b.add_arc((3, 1), radius=1, start_angle=270, end_angle=90)
b.add_line((3, 2), (1, 2))
b.add_line((1, 2), (1, 0))
b.add_circle((2, 1), 0.4)
msp.add_blockref("PART", (10, 5), dxfattribs={"xscale": 1.5, "yscale": 0.5, "rotation": 30})
ins = msp.add_blockref("PART", (0, 10), dxfattribs={"rotation": -15})
ins.grid(size=(2, 3), spacing=(3, 4))
outer = doc.blocks.new("OUTER")
outer.add_blockref("PART", (0, 0), dxfattribs={"xscale": 0.5, "rotation": 90})
msp.add_blockref("OUTER", (20, 0), dxfattribs={"xscale": -1})
save("insert", doc, msp)

doc, msp = new()
b = doc.blocks.new("PANEL", base_point=(0, 0))
h = b.add_hatch(color=3)
h.paths.add_polyline_path([(0, 0), (2, 0), (2, 1), (0, 1)], is_closed=True)
b.add_solid([(3, 0), (4, 0), (3, 1)], dxfattribs={"color": 5})
msp.add_blockref("PANEL", (5, 5), dxfattribs={"xscale": 1.5, "rotation": 20})
save("block-fill", doc, msp)

doc, msp = new()
down = {"extrusion": (0, 0, -1)}
msp.add_circle((2, 1), 0.5, dxfattribs=down)
msp.add_arc((5, 1), 1, 30, 160, dxfattribs=down)
msp.add_lwpolyline([(0, 3, 0, 0, 0.5), (2, 3, 0, 0, 0), (2, 4, 0, 0, 0)], format="xyseb", close=True, dxfattribs=down)
msp.add_solid([(6, 3), (7, 3), (6, 4)], dxfattribs=down)
msp.add_circle((1, -3), 0.75, dxfattribs={"extrusion": (0.4, 0.2, 1)})
b = doc.blocks.new("HOOK")
b.add_line((0, 0), (1, 0))
b.add_arc((1, 0.5), 0.5, 270, 90)
msp.add_blockref("HOOK", (3, -2), dxfattribs={"rotation": 30, "extrusion": (0, 0, -1)})
save("extrusion", doc, msp)

doc, msp = new()
b = doc.blocks.new("TAG")
b.add_line((0, 0), (2, 0))
b.add_attdef("NUMBER", (0, 0.2), dxfattribs={"height": 0.25})
ref = msp.add_blockref("TAG", (1, 1))
ref.add_attrib("NUMBER", "A-17", (1, 1.2), dxfattribs={"height": 0.25})
ref.add_attrib("HIDDEN", "secret", (1, 1.6), dxfattribs={"height": 0.25, "flags": 1})
save("insert-attrib", doc, msp)

doc, msp = new()
msp.add_mtext("Open\\PDaily {\\fArial|b1;9}-5", dxfattribs={"insert": (1, 4), "char_height": 0.5})
save("mtext", doc, msp)
)PY";

using Loop = std::vector<FPOINT>;

std::string ReadAll(const fs::path& path) {
  // Binary mode hands the reader the bytes as they were written, line ends included.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The list's loops as points: arcs and Béziers sampled finely.
std::vector<Loop> Sample(VECLIST& list) {
  std::vector<Loop> loops;
  // An element stores its end but not its start, so the end of the previous one is carried along
  // here as the point where the next curve begins.
  FPOINT at;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) {
      loops.emplace_back();
      loops.back().push_back(v->end);
    } else if (loops.empty()) {
      // An element before the first start has no loop to go into. It is left out, and the carried
      // point stays as it is.
      continue;
    } else if (v->IsBezier()) {
      const FPOINT a = at, b = v->GetCP1(), c = v->GetCP2(), d = v->end;
      // Just the 63 points between the ends are computed. The end itself is added below from the
      // stored value, so rounding in the formula cannot open a closed loop.
      for (int i = 1; i < 64; ++i) {
        const double t = i / 64.0, s = 1 - t;
        loops.back().emplace_back(
            static_cast<float>(s * s * s * a.x + 3 * s * s * t * b.x + 3 * s * t * t * c.x +
                               t * t * t * d.x),
            static_cast<float>(s * s * s * a.y + 3 * s * s * t * b.y + 3 * s * t * t * c.y +
                               t * t * t * d.y));
      }
    } else if (v->flags & VT_ARC) {
      const FPOINT centre = v->aux;
      // The radius is not taken from the element but measured from the carried point to the
      // centre. The signed sweep gives the direction: from (1, 0) about (0, 0) with a sweep of pi,
      // step 32 of 64 lies at (0, 1), and with minus pi at (0, -1).
      const double r = at.DistanceTo(centre);
      const double a0 = std::atan2(at.y - centre.y, at.x - centre.x);
      for (int i = 1; i < 64; ++i) {
        const double a = a0 + v->GetSweep() * i / 64;
        loops.back().emplace_back(static_cast<float>(centre.x + r * std::cos(a)),
                                  static_cast<float>(centre.y + r * std::sin(a)));
      }
    }
    if (!v->IsStart()) loops.back().push_back(v->end);
    // This must come after the sampling, which still needs the previous end as its starting point.
    if (v->IsDrawable()) at = v->end;
  }
  return loops;
}

double SegmentDistance(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  // The share of the way from a to b at which p is nearest to the endless line, held to 0..1 so
  // that points beyond an end are measured to that end. For p (5, 4), a (0, 0) and b (2, 0), t is
  // 10 / 4 = 2.5, becomes 1, and the distance is hypot(3, 4) = 5. A segment of no length takes t =
  // 0 and so avoids a division by zero.
  double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The farthest any point of one set of loops lies from the lines of the
// other.
double Farthest(const std::vector<Loop>& points, const std::vector<Loop>& lines) {
  // Works in one direction: a line that no point lies near goes unnoticed, and an empty set of
  // points gives 0. That is why the test calls it twice with the arguments exchanged.
  double worst = 0;
  for (const Loop& loop : points)
    for (const FPOINT& p : loop) {
      // Starting from infinity makes an empty set of lines fail against any tolerance instead of
      // passing as a perfect match.
      double nearest = std::numeric_limits<double>::infinity();
      // The nearest line may belong to any loop, so neither the order nor the number of loops has
      // to agree between the two sets.
      for (const Loop& other : lines) {
        // A loop of one point has no segment, so the point itself is measured.
        if (other.size() == 1) nearest = std::min(nearest, p.DistanceTo(other[0]));
        for (std::size_t i = 1; i < other.size(); ++i)
          nearest = std::min(nearest, SegmentDistance(p, other[i - 1], other[i]));
      }
      worst = std::max(worst, nearest);
    }
  return worst;
}

struct Reference {
  std::vector<Loop> loops;
  std::vector<std::string> texts;
};

Reference ReadReference(const fs::path& path) {
  Reference ref;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "loop") {
      ref.loops.emplace_back();
    } else if (line.rfind("text ", 0) == 0) {
      // Skips the five characters of "text " and keeps the rest as it stands, so an empty line of
      // an MTEXT stays in the list as an empty string.
      ref.texts.push_back(line.substr(5));
    } else if (!ref.loops.empty()) {
      // A line that is neither a loop mark nor a text is a point of the loop opened last.
      std::istringstream numbers(line);
      float x = 0, y = 0;
      numbers >> x >> y;
      ref.loops.back().emplace_back(x, y);
    }
  }
  return ref;
}

TEST(DXFEntitiesTest, EachEntityImportsWithEzdxfsGeometry) {
  const fs::path folder = FreshTestFolder("dxfentities");
  // The temporary stream is closed at the end of this statement, so the script is completely on
  // disk before Python is started on it. That one run writes the drawings and references for all
  // the cases.
  std::ofstream(folder / "fixtures.py") << kFixtureScript;
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + (folder / "fixtures.py").string() + "' '" +
                         folder.string() + "'")
                            .c_str()),
            0)
      << "python3-ezdxf is needed to write the drawings";
  struct Case {
    const char* name;
    int closedLoops;  // loops that end where they start
    bool filled;      // every element is in a filled part
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue. There is
    // one entry for each filled part, not for each loop: the hatch has two loops but one colour.
    std::vector<COLORREF> fills;  // the filled parts' colours
  };
  // The 16 loops of "insert" come from PART, which has a closed outline and a circle. It is placed
  // once alone, 2 x 3 = 6 times in the grid and once through OUTER, so 8 x 2 = 16. In "extrusion"
  // the two circles, the polyline and the SOLID are closed, while the arc and the HOOK block stay
  // open; just the SOLID is filled, so the drawing as a whole does not count as filled.
  const Case cases[] = {
      {"ellipse-full", 1, false, {}},
      {"ellipse-partial", 0, false, {}},
      {"spline-control", 0, false, {}},
      {"spline-rational", 0, false, {}},
      {"spline-fit", 0, false, {}},
      {"hatch", 2, true, {0x0000FF}},
      {"solid-trace", 2, true, {0, 0}},
      {"lwpolyline-bulges", 1, false, {}},
      {"insert", 16, false, {}},
      {"mtext", 0, false, {}},
      // A block's hatch (green) and SOLID (blue) stay filled where it is
      // inserted.
      {"block-fill", 2, true, {0x00FF00, 0xFF0000}},
      {"extrusion", 4, false, {0}},
      {"insert-attrib", 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = ReadAll(folder / (std::string(c.name) + ".dxf"));
    ASSERT_FALSE(text.empty());
    // The reference has no loops for a drawing that holds just an MTEXT. The comparison of
    // outlines is then skipped, and the counts and texts below are still checked.
    const Reference ref = ReadReference(folder / (std::string(c.name) + ".ref"));
    CDXFFilter filter;
    VECLIST list("VEC");
    filter.ReadDXFFile(text, list, false);
    const std::vector<Loop> read = Sample(list);
    // Both ways within a thousandth of an inch: nothing missing, nothing
    // added.
    if (!ref.loops.empty()) {
      if (read.empty()) {
        // The remaining checks would repeat the same failure, so the loop goes on to the next
        // drawing.
        ADD_FAILURE() << "no outline read";
        continue;
      }
      EXPECT_LT(Farthest(ref.loops, read), 0.001);
      EXPECT_LT(Farthest(read, ref.loops), 0.001);
    }
    // The ends are compared exactly, which works because Sample adds the stored end points
    // unchanged. A loop of two points does not count as closed even if they coincide.
    int closed = 0;
    for (const Loop& loop : read)
      if (loop.size() > 2 && loop.front() == loop.back()) ++closed;
    EXPECT_EQ(closed, c.closedLoops);
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) EXPECT_LE(v->TypeCount(), 1);
    // A part's count is the number of elements read up to its end, so after the loop this holds
    // the end of the last filled part.
    int filledUpTo = 0;
    std::vector<COLORREF> fills;
    for (const DXFPARTEND& end : filter.PartEnds())
      if (end.filled) {
        filledUpTo = end.count;
        fills.push_back(end.color);
      }
    EXPECT_EQ(fills, c.fills);
    EXPECT_EQ(filledUpTo == list.GetCount() && filledUpTo > 0, c.filled);
    // The check before this one sees just where the last filled part ends. An unfilled part
    // followed by a filled one would pass it; the number of filled elements does not reach the
    // list's count in that case.
    EXPECT_EQ(filter.FilledElements() == static_cast<std::size_t>(list.GetCount()) &&
                  list.GetCount() > 0,
              c.filled);
    std::vector<std::string> texts;
    for (const DXFBLOCKTEXT& t : filter.Texts()) texts.push_back(t.text);
    // The order counts too. The MTEXT must come out as "Open" and "Daily 9-5", with its font code
    // and braces gone, and of the two attributes just the visible "A-17" may appear.
    EXPECT_EQ(texts, ref.texts);
  }
}

TEST(DXFEntitiesTest, FillsTakeTheirColourAndMTextLinesStepDown) {
  // A red SOLID (index 1), a true-colour HATCH, and an MTEXT of two lines
  // 0.5 high attached at its top left.
  const std::string text =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nSOLID\n62\n1\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n"
      "0\nHATCH\n420\n3355443\n70\n1\n91\n1\n92\n2\n72\n0\n73\n1\n93\n3\n"
      "10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n97\n0\n75\n1\n76\n1\n"
      "0\nMTEXT\n10\n2\n20\n4\n40\n0.5\n71\n1\n1\nOne\\PTwo\n"
      "0\nENDSEC\n0\nEOF\n";
  // The drawing is given as text in memory, so this test needs neither Python nor a file. It has
  // no header section either, just the entities.
  CDXFFilter filter;
  VECLIST list("VEC");
  filter.ReadDXFFile(text, list, false);
  std::vector<COLORREF> colours;
  for (const DXFPARTEND& end : filter.PartEnds())
    if (end.filled) colours.push_back(end.color);
  // Colour index 1 gives red. The hatch's 3355443 is 0x333333, a dark grey.
  EXPECT_EQ(colours, (std::vector<COLORREF>{0x0000FF, 0x333333}));
  // Fatal, because the lines below index both texts.
  ASSERT_EQ(filter.Texts().size(), 2u);
  EXPECT_EQ(filter.Texts()[0].text, "One");
  // The insertion point at y 4 is the top of the text, so the first line stands one character
  // height lower, at 4 - 0.5 = 3.5.
  EXPECT_NEAR(filter.Texts()[0].y, 3.5, 1e-5);
  EXPECT_EQ(filter.Texts()[1].text, "Two");
  // Lines are 5/3 of the character height apart: 0.5 * 5 / 3 is about 0.833, which puts the second
  // line near y 2.667. Its x stays at the insertion point.
  EXPECT_NEAR(filter.Texts()[0].y - filter.Texts()[1].y, 0.5 * 5 / 3, 1e-5);
  EXPECT_NEAR(filter.Texts()[1].x, 2, 1e-5);
}

}  // namespace
