// The newer weld of dense fields of overlapping outlines, element for
// element: the scan finds its candidates through its own indexes, and the
// results (every field of every element, hashed) must be the ones the plain
// scan over the sorted segments gave, recorded here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/ResultHash.h"
#include "geometry/list.h"
#include "geometry/optweld/OptWeldList.h"
#include "geometry/reorder/roloop.h"
#include "geometry/veclist.h"
#include "tests/geometry/weld/WeldShapes.h"

namespace {

using namespace weldshapes;

constexpr DWORD kQuiet = VECLIST::kOptWeldNoProgress;

// Letters with arc O's, in rows of 12 that overlap across and up, lifted
// in turn so that rows do not line up.
void ArcLetters(VECLIST& l) {
  const char* letters = "LOTHEA";
  for (int i = 0; i < 96; ++i) {
    const int column = i % 12, row = i / 12;
    AddLetter(l, letters[i % 6], column * 0.43f, row * 0.83f + (i % 3) * 0.17f, 1.0f);
  }
}

// A tall field: 30 rows of 12 letters, so that a segment's x extent holds
// the segments of every row and the scan files them in a grid.
void TallLetters(VECLIST& l) {
  const char* letters = "LOTHEA";
  for (int i = 0; i < 360; ++i) {
    const int column = i % 12, row = i / 12;
    AddLetter(l, letters[i % 6], column * 0.43f, row * 0.83f + (i % 3) * 0.17f, 1.0f);
  }
}

// Squares on a lattice whose edges line up (equal left edges, collinear
// overlaps, corners on edges).
void Lattice(VECLIST& l) {
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 12; ++j) {
      const float x = i * 0.5f, y = j * 0.5f;
      AddPolygon(l, Oriented({FPOINT(x, y), FPOINT(x + 1, y), FPOINT(x + 1, y + 1), FPOINT(x, y + 1)},
                             true));
    }
  }
}

// Random star polygons and circles, about two to a square unit.
void RandomField(VECLIST& l) {
  std::mt19937 rng(20261219);
  std::uniform_real_distribution<float> at(0, 9);
  for (int k = 0; k < 160; ++k) {
    const float x = at(rng), y = at(rng);
    if (k % 5 == 0) {
      AddCircle(l, x, y, 0.45f, true);
    } else {
      AddPolygon(l, RandomPolygon(rng, x, y, 0.7f));
    }
  }
}

// The random field crossed by an open zigzag path, and a ring of two start
// marks: loops that are not rings of one mark each.
void RandomFieldWithOpenPath(VECLIST& l) {
  RandomField(l);
  l.AddVec(VEC(VT_START, 0.1f, 0.2f));
  for (int k = 1; k <= 18; ++k) l.AddVec(VEC(VT_LINE, 0.5f * k, (k % 2) ? 8.7f : 0.3f));
  l.AddVec(VEC(VT_START, 3.0f, 3.0f));
  l.AddVec(VEC(VT_LINE, 6.0f, 3.2f));
  l.AddVec(VEC(VT_LINE | VT_START, 6.1f, 6.0f));
  l.AddVec(VEC(VT_LINE, 3.1f, 6.2f));
  l.AddVec(VEC(VT_LINE | VT_END, 3.0f, 3.0f));
}

std::uint64_t Hash(VECLIST& list) { return static_cast<std::uint64_t>(HashVecList(list)); }

TEST(OptWeld, DenseFieldsWeldAsRecorded) {
  struct Case {
    const char* name;
    void (*build)(VECLIST&);
    DWORD flags;
    int elements;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {"letters with arcs, Weld", ArcLetters, 0x01, 1734, 100734079818152ULL},
      {"letters with arcs, Common Weld", ArcLetters, 0x04, 2168, 152905356416474ULL},
      {"letters with arcs, no clean-up", ArcLetters, 0x11, 2168, 154693638136818ULL},
      {"tall field of letters, Weld", TallLetters, 0x01, 6768, 78279306431718ULL},
      {"tall field of letters, no clean-up", TallLetters, 0x11, 8464, 67219666537749ULL},
      {"lattice, Weld", Lattice, 0x01, 890, 82328478260015ULL},
      {"lattice, no clean-up", Lattice, 0x11, 890, 206914043498671ULL},
      {"random polygons and circles, Weld", RandomField, 0x01, 776, 96890318138056ULL},
      {"random polygons and circles, no clean-up", RandomField, 0x11, 2672, 196702075939182ULL},
      {"random field with an open path, Weld", RandomFieldWithOpenPath, 0x01, 1079, 156398932962346ULL},
      {"random field with an open path, no clean-up", RandomFieldWithOpenPath, 0x11, 3878, 166204335004316ULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST l;
    c.build(l);
    l.OptWeld(c.flags | kQuiet);
    EXPECT_EQ(l.GetCount(), c.elements);
    EXPECT_EQ(Hash(l), c.hash);
  }
}

// The benchmark's field of letters.
template <int kCount>
void LetterRowsOf(VECLIST& l) {
  for (const Loop& loop : LetterRows(kCount)) AddPolygon(l, loop);
}

// The unions checked against Clipper's: letters in a row, lifted in turn.
void LettersInARow(VECLIST& l, const char* text, float dx, float dy) {
  for (int i = 0; text[i]; ++i) AddLetter(l, text[i], i * dx, (i % 3) * dy, 1.0f);
}
void OverlappingLetters(VECLIST& l) { LettersInARow(l, "LOTHEALOTHEA", 0.43f, 0.17f); }
void CloseLetters(VECLIST& l) { LettersInARow(l, "HEAT", 0.53f, 0.07f); }

// The splits of the intersection phase, in the order they are made, as one
// hash of every field of each (the segments as they were just before the
// split, the point and its kind): each split shortens segments whose ends
// are the split points rounded to floats, so a later crossing on a piece
// depends on which splits came first, and the pieces are written back in
// the order they were made. A weld that finds its crossings another way
// must make these splits in this order to give the results the other tests
// pin.
TEST(OptWeld, SplitsAreMadeInTheRecordedOrder) {
  struct Case {
    const char* name;
    void (*build)(VECLIST&);
    int splits;
    int touches;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {"200 letters of the benchmark", LetterRowsOf<200>, 1504, 133, 18218604887857924332ULL},
      {"1,000 letters of the benchmark", LetterRowsOf<1000>, 8522, 800, 14035971661380299965ULL},
      {"overlapping letters", OverlappingLetters, 26, 0, 10169056684351730296ULL},
      {"close letters", CloseLetters, 4, 0, 10290806554833136889ULL},
      {"letters with arcs", ArcLetters, 754, 294, 10793122016801752528ULL},
      {"tall field of letters", TallLetters, 3042, 1218, 14088380257350761648ULL},
      {"lattice", Lattice, 192, 186, 17153567490232847189ULL},
      {"random polygons and circles", RandomField, 800, 0, 5604336066466551496ULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST l;
    c.build(l);
    COptWeldList weld;
    weld.BuildGrid(l.GetBounds());
    weld.Build(l);
    std::uint64_t h = 1469598103934665603ULL;
    auto Add = [&h](const DPOINT& p) {
      unsigned char bytes[2 * sizeof(double)];
      std::memcpy(bytes, &p.x, sizeof(double));
      std::memcpy(bytes + sizeof(double), &p.y, sizeof(double));
      for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ULL;
    };
    int touches = 0;
    const int splits = weld.IntersectAll({}, nullptr, [&](const COptWeldList::SplitMade& m) {
      Add(m.scannedStart);
      Add(m.scannedEnd);
      Add(m.candidateStart);
      Add(m.candidateEnd);
      Add(m.point);
      h = (h ^ (m.touch ? 1u : 0u)) * 1099511628211ULL;
      touches += m.touch ? 1 : 0;
    });
    EXPECT_EQ(splits, c.splits);
    EXPECT_EQ(touches, c.touches);
    EXPECT_EQ(h, c.hash);
  }
}

// What the clean-up's nesting is made of, on the welded loops before the
// clean-up: for every pair of loops where one's bounds hold the other's,
// whether the outer contains the inner's first point and how many of the
// inner's points it contains (near a vertex counting as inside, as in the
// clean-up), hashed in loop order. The point test of a long loop reads its
// own index; it must answer as recorded here.
TEST(OptWeld, CleanUpNestingAsRecorded) {
  struct Case {
    const char* name;
    void (*build)(VECLIST&);
    int pairs;
    int contained;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {"200 letters of the benchmark", LetterRowsOf<200>, 601, 588, 6690463265656925509ULL},
      {"1,000 letters of the benchmark", LetterRowsOf<1000>, 3574, 3442, 14321663808779644195ULL},
      {"letters with arcs", ArcLetters, 158, 121, 239636921272357070ULL},
      {"tall field of letters", TallLetters, 668, 499, 6447724307787231732ULL},
      {"lattice", Lattice, 9, 5, 10797841806567190515ULL},
      {"random polygons and circles", RandomField, 422, 330, 10163011560483337060ULL},
      {"random field with an open path", RandomFieldWithOpenPath, 601, 465, 5170880072290239453ULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VECLIST l;
    c.build(l);
    l.OptWeld(0x11 | kQuiet);
    LIST* polyline = l.ToPolyline(5.0);
    std::vector<ROLOOP> loops;
    BuildLoopRecords(l, polyline, ROLOOP_VERTEX_INSIDE, false, loops);
    std::uint64_t h = 1469598103934665603ULL;
    auto Add = [&h](std::uint64_t v) {
      for (int b = 0; b < 8; ++b) h = (h ^ ((v >> (8 * b)) & 0xFF)) * 1099511628211ULL;
    };
    int pairs = 0, contained = 0;
    for (std::size_t i = 0; i < loops.size(); ++i) {
      for (std::size_t k = 0; k < loops.size(); ++k) {
        const ROLOOP& outer = loops[k];
        if (k == i || !outer.BoundsInside(loops[i])) continue;
        const bool first = outer.Contains(loops[i]);
        std::uint64_t points = 0;
        for (const PLNODE* n : loops[i].points) points += outer.ContainsPoint(n->pt) ? 1 : 0;
        Add(i), Add(k), Add(first ? 1 : 0), Add(points);
        ++pairs;
        contained += first ? 1 : 0;
      }
    }
    LIST::Destroy(polyline);
    EXPECT_EQ(pairs, c.pairs);
    EXPECT_EQ(contained, c.contained);
    EXPECT_EQ(h, c.hash);
  }
}

}  // namespace
