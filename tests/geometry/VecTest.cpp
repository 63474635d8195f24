/*
 * Checks the outline element in three representations: 28 stored bytes, a 26-byte packed form and
 * printed text. The hand-made byte arrays are the fixed reference for reading and writing, so the
 * layout is held independently of the code that produces it, and later tests build elements from
 * them. The tests in between cover how arcs, lines, curves and housings are built and what becomes
 * of their flag words.
 */
#include "geometry/vec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/VecText.h"
#include "geometry/curves/Arcs.h"
#include "geometry/vecpack.h"
#include "platform/files/Archive.h"
#include "tests/core/logs/TraceCapture.h"

namespace {

// An arc element with marks: VT_ARC | VT_END | VT_CCW | VT_TANGENT, end
// (1, 2), centre (0.5, -1), sweep 1.5; bytes worked out by hand.
const BYTE kArcBytes[28] = {
    0x34, 0x20, 0x00, 0x00,                          // flags 0x2034
    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,  // 1.0f, 2.0f
    0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBF,  // 0.5f, -1.0f
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  // 1.5
};

// A start element that begins a new colour: VT_START | VT_NEWCOLOR, point
// (-2, 0.25), colour 0x00FF8040 in the first 32 bits of the last field.
const BYTE kColorStartBytes[28] = {
    0x01, 0x00, 0x08, 0x00,                          // flags 0x80001
    0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x80, 0x3E,  // -2.0f, 0.25f
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x40, 0x80, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,  // colour
};

// A neon housing: word 0x311, point (0, 0), kind word NH_QUAD | NHA_NEXT
// at byte 20 and the value 0x12345678 at byte 22.
const BYTE kHousingBytes[28] = {
    0x11, 0x03, 0x00, 0x00, 0, 0, 0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    0,    0, 0, 0x24, 0x00, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00,
};

// SetArc adds VT_ARC itself, so the flags passed here lead to the word 0x2034 of kArcBytes.
VEC ArcElement() {
  VEC v;
  v.SetArc(FPOINT(1, 2), FPOINT(0.5f, -1), 1.5, VT_END | VT_CCW | VT_TANGENT);
  return v;
}

std::vector<BYTE> Bytes(const VEC& v) {
  std::vector<BYTE> out(VEC::kStoredSize);
  v.ToBytes(out.data());
  return out;
}

}  // namespace

TEST(VEC, StoredFormMatchesHandMadeBytes) {
  VEC colour(VT_START | VT_NEWCOLOR, -2, 0.25f);
  colour.SetColor(0x00FF8040);
  VEC housing;
  housing.InitHousing(NH_QUAD, NHA_NEXT, 0x12345678);
  struct Case {
    const char* name;
    VEC v;
    const BYTE* bytes;
  } cases[] = {
      {"arc", ArcElement(), kArcBytes},
      {"colour start", colour, kColorStartBytes},
      {"housing", housing, kHousingBytes},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bytes(c.v), std::vector<BYTE>(c.bytes, c.bytes + 28)) << c.name;
    VEC back = VEC::FromBytes(c.bytes);
    EXPECT_EQ(std::memcmp(&back, &c.v, sizeof(VEC)), 0) << c.name;

    CArchive out(CArchive::store);
    // Serialize also loads, so it needs an object it may change; c is const, hence the temporary
    // copy.
    VEC(c.v).Serialize(out);
    ASSERT_EQ(out.Bytes(), std::vector<BYTE>(c.bytes, c.bytes + 28)) << c.name;
    CArchive in(out.Bytes().data(), out.Bytes().size());
    VEC loaded;
    loaded.Serialize(in);
    EXPECT_EQ(Bytes(loaded), Bytes(c.v)) << c.name;
    // Loading must use up exactly the 28 bytes, or the next element in an archive would be read
    // from the wrong place.
    EXPECT_EQ(in.BytesLeft(), 0u);
  }
  VEC arc = VEC::FromBytes(kArcBytes);
  EXPECT_EQ(arc.GetCentre(), FPOINT(0.5f, -1));
  EXPECT_EQ(arc.GetSweep(), 1.5);
  EXPECT_EQ(VEC::FromBytes(kColorStartBytes).GetColor(), 0x00FF8040u);
}

TEST(VEC, ReadingAShortElementThrows) {
  CArchive in(kArcBytes, 27);
  VEC v;
  EXPECT_THROW(v.Serialize(in), CArchiveException);
}

TEST(VECPACK, PackedFormKeepsOnlyTheLowFlagBits) {
  const BYTE kPackedArc[26] = {
      0x34, 0x20,                                      // flags
      0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,  // end
      0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0xBF,  // centre
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  // sweep
  };
  // The flag word shrinks from 4 bytes to 2 and the other 24 bytes stay as they are. 0x2034 fits
  // in 16 bits, so this element survives the round trip unchanged.
  VECPACK p = VECPACK::FromVec(ArcElement());
  BYTE bytes[26];
  p.ToBytes(bytes);
  EXPECT_EQ(std::memcmp(bytes, kPackedArc, 26), 0);
  EXPECT_EQ(Bytes(VECPACK::FromBytes(kPackedArc).ToVec()), Bytes(ArcElement()));

  CArchive out(CArchive::store);
  p.Serialize(out);
  ASSERT_EQ(out.Bytes().size(), 26u);
  CArchive in(out.Bytes().data(), out.Bytes().size());
  VECPACK q;
  q.Serialize(in);
  EXPECT_EQ(Bytes(q.ToVec()), Bytes(ArcElement()));

  // VT_NEWCOLOR (0x80000) lies above the 16 bits: packing loses it and
  // unpacking zero-extends the rest.
  VEC colour = VEC::FromBytes(kColorStartBytes);
  VECPACK packed = VECPACK::FromVec(colour);
  EXPECT_EQ(packed.flags, 0x0001);
  packed.ToBytes(bytes);
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[1], 0x00);
  VEC unpacked = packed.ToVec();
  EXPECT_EQ(unpacked.flags, VT_START);
  // The colour lies in the last field, which is packed whole, so its value survives although the
  // flag announcing it is gone.
  EXPECT_EQ(unpacked.GetColor(), 0x00FF8040u);
  // Bit 15 is set here, so sign extension would give 0xFFFFFFFF in place of 0x0000FFFF.
  EXPECT_EQ(VECPACK::FromVec(VEC(0x8000FFFF, 0, 0)).ToVec().flags, 0x0000FFFFu);
}

TEST(VEC, ConstructorsOverwriteTheFlagWord) {
  VEC v(VT_END | VT_NEWLETTER | VT_TANGENT, 1, 1);
  // SetBezier takes no flags, so marks such as VT_END are lost and a caller that needs them must
  // set them again.
  v.SetBezier({1, 2}, {3, 4}, {5, 6});
  EXPECT_EQ(v.flags, VT_BEZIER);
  EXPECT_EQ(v.GetCP1(), FPOINT(1, 2));
  EXPECT_EQ(v.GetCP2(), FPOINT(3, 4));
  EXPECT_EQ(v.end, FPOINT(5, 6));

  ARC arc = MakeArc(CIRCLE(FPOINT(0, 0), 1), 0, kPi, kPi);
  v = VEC(VT_END | VT_CW, 0, 0);
  v.SetFromArc(arc);
  EXPECT_EQ(v.flags, VT_ARC);
  EXPECT_EQ(v.GetSweep(), kPi);
  EXPECT_EQ(v.GetCentre(), FPOINT(0, 0));
  EXPECT_EQ(v.end, arc.GetEndPoint());
  VEC w;
  w.SetFromArc2(&arc);
  EXPECT_EQ(Bytes(w), Bytes(v));
}

TEST(VEC, ArcsFromThreePoints) {
  TraceCapture capture;
  VEC v;
  // Three points on one line have no circle, so VT_ARC is replaced by VT_LINE while VT_END is
  // kept.
  v.SetArcFrom3Points({0, 0}, {1, 1}, {2, 2}, VT_ARC | VT_END);
  EXPECT_EQ(v.flags, VT_LINE | VT_END);
  EXPECT_EQ(v.end, FPOINT(2, 2));

  // From (1, 0) to (0, -1) the short way is a quarter turn clockwise. The middle point only fixes
  // the circle here; SetArcOrLine below must pass through it and so makes three quarter turns
  // counter-clockwise.
  v.SetArcFrom3Points({1, 0}, {0, 1}, {0, -1}, VT_LINE | VT_END);
  EXPECT_EQ(v.flags, VT_ARC | VT_END);
  EXPECT_EQ(v.end, FPOINT(0, -1));
  EXPECT_NEAR(v.GetSweep(), -kHalfPi, 1e-9);  // the short way

  v.SetArcOrLine({1, 0}, {0, 1}, {0, -1}, VT_LINE | VT_END);
  EXPECT_EQ(v.flags, VT_ARC | VT_END);
  EXPECT_NEAR(v.GetSweep(), kThreeHalfPi, 1e-9);  // through the middle point
  EXPECT_NEAR(v.GetCentre().x, 0, 1e-6);

  v.SetArcOrLine({0, 0}, {1, 1}, {2, 2}, VT_ARC | VT_TANGENT);
  EXPECT_EQ(v.flags, VT_LINE | VT_TANGENT);
  EXPECT_EQ(v.end, FPOINT(2, 2));

  // Nearly collinear points fit a circle of radius 10,000,000 or more: a line.
  v.SetArcOrLine({-1000, 0}, {0, 0.00001f}, {1000, 0}, VT_ARC);
  // With a half chord of 1000 and a rise of 0.00001, the radius is about 1000 * 1000 / (2 *
  // 0.00001) = 5e10.
  EXPECT_EQ(v.flags, VT_LINE);
}

TEST(VEC, TangentArcs) {
  TraceCapture capture;
  VEC v;
  // The centre lies at right angles to the direction of departure, so on x = 0, and equally far
  // from both points: that gives (0, 1) and a quarter turn.
  v.MakeTangentArc(0, {0, 0}, {1, 1}, false);  // leaving to the right, ending above
  EXPECT_EQ(v.flags, VT_ARC);
  EXPECT_NEAR(v.GetCentre().x, 0, 1e-6);
  EXPECT_NEAR(v.GetCentre().y, 1, 1e-6);
  EXPECT_NEAR(v.GetSweep(), kHalfPi, 1e-6);
  EXPECT_NEAR(v.end.x, 1, 1e-6);
  EXPECT_NEAR(v.end.y, 1, 1e-6);

  v.MakeTangentArc(kHalfPi, {0, 0}, {1, 1}, true);  // the radius points up: same arc
  EXPECT_EQ(v.flags, VT_ARC);
  EXPECT_NEAR(v.GetCentre().y, 1, 1e-3);
  EXPECT_EQ(TraceCapture::Connection(), "");

  // The centre would have to lie on x = 0 and also, midway between the points, on x = 1, so no
  // circle fits.
  v.MakeTangentArc(0, {0, 0}, {2, 0}, false);  // tangent along the chord
  EXPECT_EQ(v.flags, VT_LINE);
  EXPECT_EQ(v.end, FPOINT(2, 0));
  EXPECT_EQ(TraceCapture::Connection(), "Creating line...\n");
}

TEST(VEC, LinesAndArcsToBeziers) {
  VEC line(VT_LINE | VT_END, 3, 0);
  // An element stores only its end, so the caller supplies the start. The control points sit at
  // one and two thirds of the line.
  line.LineToBezier({0, 0});
  EXPECT_EQ(line.flags, VT_BEZIER | VT_END);
  EXPECT_EQ(line.GetCP1(), FPOINT(1, 0));
  EXPECT_EQ(line.GetCP2(), FPOINT(2, 0));
  VEC vertical(VT_LINE, 0, 3);
  vertical.LineToBezier({0, 0});
  EXPECT_EQ(vertical.GetCP1(), FPOINT(0, 1));
  EXPECT_EQ(vertical.GetCP2(), FPOINT(0, 2));

  VEC quarter;
  quarter.SetArc({0, 1}, {0, 0}, kHalfPi, VT_CCW);
  quarter.ArcToBezier({1, 0});
  EXPECT_EQ(quarter.flags, VT_BEZIER | VT_CCW);
  EXPECT_NEAR(quarter.GetCP1().x, 1, 1e-6);
  // The handles are 0.54 of the radius, not the usual 0.5523 for a quarter circle; the tolerance
  // of 1e-6 holds the code to that value.
  EXPECT_NEAR(quarter.GetCP1().y, 0.54, 1e-6);
  EXPECT_NEAR(quarter.GetCP2().x, 0.54, 1e-6);
  EXPECT_NEAR(quarter.GetCP2().y, 1, 1e-6);

  VEC clockwise;
  clockwise.SetArc({0, -1}, {0, 0}, -kHalfPi, 0);
  clockwise.ArcToBezier({1, 0});
  EXPECT_NEAR(clockwise.GetCP1().y, -0.54, 1e-6);
  EXPECT_NEAR(clockwise.GetCP2().x, 0.54, 1e-6);
}

TEST(VEC, HousingElements) {
  VEC h;
  h.InitHousing(NH_PK, NHA_PREV, 7);
  EXPECT_EQ(h.flags, 0x311u);
  EXPECT_EQ(h.end, FPOINT(0, 0));
  EXPECT_TRUE(h.IsNeonHousing());
  EXPECT_TRUE(h.IsAttachedPrev());
  EXPECT_FALSE(h.IsAttachedNext());
  EXPECT_EQ(h.GetHousingValue(), 7u);

  h.SetHousingKind(NH_CUSTOM | NH_200, 99);  // keeps the attachment bits
  EXPECT_EQ(h.GetHousingWord(), NH_CUSTOM | NH_200 | NHA_PREV);
  EXPECT_EQ(h.GetHousingKind(), NH_CUSTOM | NH_200);
  EXPECT_EQ(h.GetHousingValue(), 99u);
  h.SetHousingAttach(NHA_NEXT);
  EXPECT_EQ(h.GetHousingWord(), NH_CUSTOM | NH_200 | NHA_NEXT);
  EXPECT_TRUE(VEC::IsAttachedNext(&h));

  VEC line(VT_LINE, 1, 1);
  // The colour occupies the bytes that hold the kind word in a housing, so a coloured line must
  // still answer as having no housing data.
  line.SetColor(5);
  EXPECT_EQ(line.GetHousingValue(), 0u);
  EXPECT_FALSE(line.IsAttachedPrev());
}

TEST(VEC, BitQueriesAcceptANullElement) {
  // Null answers false to the queries below, even IsEmpty, although an element with no flags does
  // count as empty.
  const VEC* none = nullptr;
  EXPECT_FALSE(VEC::IsStart(none));
  EXPECT_FALSE(VEC::IsLine(none));
  EXPECT_FALSE(VEC::IsBezier(none));
  EXPECT_FALSE(VEC::IsEnd(none));
  EXPECT_FALSE(VEC::IsEmpty(none));
  EXPECT_FALSE(VEC::IsNewPart(none));
  EXPECT_FALSE(VEC::IsAttachedPrev(none));

  EXPECT_TRUE(VEC(0, 0, 0).IsEmpty());
  EXPECT_TRUE(VEC(VT_NEWPART, 0, 0).IsNewPart());
  // VT_NEWPART marks a part only without VT_START; together with it the same bit means a new
  // polygon, as the type text below shows.
  EXPECT_FALSE(VEC(VT_NEWPART | VT_START, 0, 0).IsNewPart());
  EXPECT_TRUE(VEC(VT_EMF_BEZIER, 0, 0).IsEMFBezier());
  EXPECT_FALSE(VEC(VT_EMF_BEZIER | VT_LINE, 0, 0).IsEMFBezier());
  EXPECT_EQ(VEC(VT_START | VT_LINE | VT_ARC_END | VT_ARC | VT_BEZIER, 0, 0).TypeCount(), 4);
  EXPECT_EQ(VEC(VT_LINE | VT_END, 0, 0).TypeCount(), 1);
  EXPECT_EQ(VEC(VT_LINE, 4, 5).GetEndPoint(), FPOINT(4, 5));
}

TEST(VECText, FlagAndTypeNames) {
  EXPECT_STREQ(VECFlagsText(0), "[0x0] VT_COLOR ");
  EXPECT_STREQ(VECFlagsText(VT_START | VT_NEWCOLOR), "[0x80001] VT_START VT_NEWCOLOR ");
  EXPECT_STREQ(VECFlagsText(VT_NEWCOLOR), "[0x80000] ");
  EXPECT_STREQ(VECFlagsText(VT_NEONTUBE | VT_BLACKOUT | VT_LINE),
               "[0x1202] VT_LINE VT_NEONTUBE VT_BLACKOUT ");
  // The plain flag text prints both names of the shared bit 0x80, whereas VECTypeText picks one by
  // whether VT_START is set.
  EXPECT_STREQ(VECFlagsText(0x81), "[0x81] VT_START VT_NEWPART VT_NEWPOLY ");

  VEC part(VT_NEWPART, 0, 0);
  EXPECT_STREQ(VECTypeText(&part, false, false), "VT_NEWPART ");
  VEC poly(VT_NEWPART | VT_START, 0, 0);
  EXPECT_STREQ(VECTypeText(&poly, false, false), "VT_START VT_NEWPOLY ");
  VEC colour = VEC::FromBytes(kColorStartBytes);
  EXPECT_STREQ(VECTypeText(&colour, true, false), "[0x00080001] VT_START VT_NEWCOLOR(FF8040) ");
  VEC arc = ArcElement();
  EXPECT_STREQ(VECTypeText(&arc, false, false), "VT_END   VT_ARC     VT_CCW VT_TANGENT ");
  VEC marks(VT_LINE | VT_1STCOPY | VT_2NDCOPY | VT_NEWLETTER | VT_NEONDOUBLEBACK, 0, 0);
  EXPECT_STREQ(VECTypeText(&marks, false, false),
               "  VT_LINE VT_1STCOPYVT_2NDCOPY VT_NEWLETTER VT_POLYMIDPT VT_NEONDOUBLEBACK ");
  EXPECT_STREQ(VECTypeText(&marks, false, true),
               "  VT_LINE VT_1STCOPYVT_2NDCOPY VTP_REGMARK_LR VTP_REGMARK_UL VTP_FOREND ");
  EXPECT_STREQ(VECTypeText(nullptr, true, true), "");

  VEC h;
  h.InitHousing(NH_GCUP | NH_100, NHA_NEXT, 0);
  EXPECT_STREQ(VECHousingText(h.GetHousingWord()), "NH_GCUP NHA_NEXT NH_100 ");
  // The fixed word 0x311 contains bits that other element kinds name for themselves, so the text
  // lists names such as VT_NEONTUBE after the housing.
  EXPECT_STREQ(VECTypeText(&h, false, false),
               "VT_START VT_END VT_NEONHOUSING (NH_GCUP NHA_NEXT NH_100 )     VTP_NEWFRAME "
               "VT_NEONTUBE ");
}

TEST(VECText, Dump) {
  VEC arc = ArcElement();
  EXPECT_EQ(std::string(VEC::Dump(&arc, true)),
            std::string(" ") + "VT_END   VT_ARC     VT_CCW VT_TANGENT " +
                "       1.000000      2.000000  center      0.500000     -1.000000  delta "
                "1.500000\r\n");
  VEC bez;
  bez.SetBezier({1, 2}, {3, 4}, {5, 6});
  // The end point comes first, and what GetCP1 and GetCP2 return is printed as cp2 and cp3.
  EXPECT_EQ(std::string(VEC::Dump(&bez, false)),
            "   VT_BEZIER                     5.000000      6.000000  cp2 1.000000,2.000000  "
            "cp3 3.000000,4.000000");
  VEC part(VT_NEWPART, 1, 2);
  // For a part marker aux is not a control point: its x is printed as bottom and its y as top.
  part.aux = FPOINT(-0.5f, 3);
  part.SetWidth(2.25);
  EXPECT_NE(std::string(VEC::Dump(&part, false))
                .find("handle      1.000000      2.000000  bottom -0.500000  top 3.000000  width "
                      "2.250000"),
            std::string::npos);
  VEC start(VT_START, 0, 0);
  EXPECT_EQ(std::string(VEC::Dump(&start, false)),
            " VT_START                        0.000000      0.000000  ");
  // A null element gives an empty text, not a null pointer.
  EXPECT_STREQ(VEC::Dump(nullptr, true), "");
}
