// Text and archive forms of geometric values: the texts of points,
// rectangles, arcs, integer rectangles and 3-D points with their rings and
// cuts, the parsers, and the field order and widths of the archive forms.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/curves/circle.h"
#include "geometry/curves/lineseg.h"
#include "geometry/dpoint.h"
#include "geometry/forms/ArchiveForms.h"
#include "geometry/forms/ValueText.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/files/Archive.h"
#include "platform/files/ByteOrder.h"

namespace {

FRECT LTRB(float l, float t, float r, float b) {
  FRECT rect;
  rect.left = l;
  rect.top = t;
  rect.right = r;
  rect.bottom = b;
  return rect;
}

TEST(ValueText, PointRectangleArcAndIntegerForms) {
  EXPECT_STREQ(FPOINT(1.5f, -2).Format(), "{1.5,-2}");
  EXPECT_STREQ(FPOINT(0.1234f, 7).FormatShort(), "(0.123,7)");
  EXPECT_STREQ(LTRB(1, 4, 3, 2).Format(), "[lbrt 1 2 3 4]");
  EXPECT_STREQ(LTRB(1, 4, 3, 2).FormatWithSize(), "[lbrt 1 2 3 4  W 2  H 2]");

  ARC arc;
  arc.centre = FPOINT(2, 3);
  arc.radius = 1.25;
  arc.start = kHalfPi;
  arc.end = kPi;
  arc.sweep = kHalfPi;
  EXPECT_STREQ(arc.FormatCentre(), "{2,3}");
  EXPECT_STREQ(arc.Dump(), "arc = center[{2,3}]  radius[1.25]  start[90]  end[180]  delta[90]");

  const RECT r{10, 20, 110, 70};
  EXPECT_EQ(FormatCRect(r), " [L   10  T   20  R  110  B   70] ");
  EXPECT_EQ(FormatCRectWithSize(r), " [L   10  T   20  R  110  B   70  W  100  H   50] ");

  POINT3D p;
  p.x = 1;
  p.y = -0.5;
  p.z = 2.25;
  p.flags = 0x8001;
  EXPECT_STREQ(Format3DPoint(p), "{1,-0.5,2.25,f32769}");
}

TEST(ValueText, RingsComeRoundAndTheShortFormIsCut) {
  // Eleven point texts: the first buffer is used again by the eleventh.
  const char* first = FPOINT(1, 1).Format();
  const std::string firstText = first;
  const char* latest = nullptr;
  for (int i = 2; i <= 11; ++i) latest = FPOINT(static_cast<float>(i), 0).Format();
  EXPECT_EQ(latest, first);
  EXPECT_EQ(firstText, "{1,1}");
  EXPECT_STREQ(first, "{11,0}");

  // The short form holds 19 characters.
  const char* cut = FPOINT(12345.678f, -98765.4375f).FormatShort();
  EXPECT_EQ(std::strlen(cut), 19u);
  EXPECT_STREQ(cut, "(12345.678,-98765.4");
  // Its ring holds five texts.
  const char* shortFirst = FPOINT(1, 2).FormatShort();
  for (int i = 0; i < 4; ++i) EXPECT_NE(FPOINT(0, 0).FormatShort(), shortFirst);
  EXPECT_EQ(FPOINT(3, 4).FormatShort(), shortFirst);
  EXPECT_STREQ(shortFirst, "(3,4)");
}

TEST(ValueText, ParsersReadCommaSeparatedNumbers) {
  FRECT r;
  EXPECT_EQ(r.Parse("1,2,3,4"), 4);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 4);
  // A text cut short leaves the fields it does not reach.
  EXPECT_EQ(r.Parse("-5.5,6"), 2);
  EXPECT_EQ(r.left, -5.5f);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.Parse("none"), 0);
  EXPECT_EQ(r.Parse(""), 0);

  FPOINT p(9, 9);
  EXPECT_EQ(p.Parse("0.25,-3"), 2);
  EXPECT_EQ(p.x, 0.25f);
  EXPECT_EQ(p.y, -3);
}

std::vector<BYTE> Stored(const std::function<void(CArchive&)>& write) {
  CArchive ar(CArchive::store);
  write(ar);
  return ar.Bytes();
}

TEST(ArchiveForms, RectangleIsStoredLeftBottomRightTop) {
  const FRECT r = LTRB(1, 4, 3, 2);
  std::vector<BYTE> bytes = Stored([&](CArchive& ar) { ArchiveWriteRect(ar, r); });
  ASSERT_EQ(bytes.size(), 16u);
  EXPECT_EQ(GetFloatLE(&bytes[0]), 1);   // left
  EXPECT_EQ(GetFloatLE(&bytes[4]), 2);   // bottom
  EXPECT_EQ(GetFloatLE(&bytes[8]), 3);   // right
  EXPECT_EQ(GetFloatLE(&bytes[12]), 4);  // top
  CArchive in(bytes.data(), bytes.size());
  FRECT back;
  ArchiveReadRect(in, back);
  EXPECT_EQ(back.left, r.left);
  EXPECT_EQ(back.top, r.top);
  EXPECT_EQ(back.right, r.right);
  EXPECT_EQ(back.bottom, r.bottom);
}

TEST(ArchiveForms, EveryFormHasItsWidthAndReadsBack) {
  const FPOINT point(1.5f, -2.5f);
  const DPOINT dpoint = DPOINT::FromDoubles(0.1, -7.25);
  const POINT ipoint{-3, 40000};
  LINESEG line;
  line.InitPoints(FPOINT(0, 0), FPOINT(0, 2));
  line.link = 77;
  const BEZ bez(FPOINT(0, 0), FPOINT(1, 2), FPOINT(3, 4), FPOINT(5, 6));
  const CIRCLE circle(FPOINT(2, 3), 0.75);
  ARC arc;
  arc.centre = FPOINT(-1, 1);
  arc.radius = 2;
  arc.start = 0.5;
  arc.end = 1.5;
  arc.sweep = 1;

  std::vector<BYTE> bytes = Stored([&](CArchive& ar) {
    // The forms answer the archive, so that calls chain.
    ArchiveWriteDPoint(ArchiveWritePoint(ArchiveWriteDouble(ar, 0.5), point), dpoint);
    ArchiveWriteIntPoint(ar, ipoint);
    ArchiveWriteLine(ar, line);
    ArchiveWriteBEZ(ar, bez);
    ArchiveWriteCircle(ar, circle);
    ArchiveWriteArc(ar, arc);
  });
  ASSERT_EQ(bytes.size(), 8u + 8 + 16 + 8 + 24 + 36 + 16 + 40);
  // Spot checks of the field order: the line's angle after its four floats,
  // the Bezier's kind before its points.
  EXPECT_EQ(GetDoubleLE(&bytes[56]), kHalfPi);
  EXPECT_EQ(GetLE32(&bytes[64]), 0u);
  EXPECT_EQ(GetFloatLE(&bytes[64 + 4 + 8]), 1);  // p1.x

  CArchive in(bytes.data(), bytes.size());
  double d = 0;
  FPOINT p;
  DPOINT dp;
  POINT ip{0, 0};
  LINESEG l;
  l.link = 5;
  BEZ b;
  b.kind = 9;
  CIRCLE c;
  ARC a;
  ArchiveReadDPoint(ArchiveReadPoint(ArchiveReadDouble(in, d), p), dp);
  ArchiveReadIntPoint(in, ip);
  ArchiveReadLine(in, l);
  ArchiveReadBEZ(in, b);
  ArchiveReadCircle(in, c);
  ArchiveReadArc(in, a);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(d, 0.5);
  EXPECT_EQ(p, point);
  EXPECT_EQ(dp.x, dpoint.x);
  EXPECT_EQ(dp.y, dpoint.y);
  EXPECT_EQ(ip.x, -3);
  EXPECT_EQ(ip.y, 40000);
  EXPECT_EQ(l.start, line.start);
  EXPECT_EQ(l.end, line.end);
  EXPECT_EQ(l.angle, line.angle);
  EXPECT_EQ(l.link, 5);  // not part of the form
  EXPECT_EQ(b.kind, BEZ::kGeneral);
  EXPECT_EQ(b.p3, bez.p3);
  EXPECT_EQ(b.p1, bez.p1);
  EXPECT_EQ(c.centre, circle.centre);
  EXPECT_EQ(c.radius, circle.radius);
  EXPECT_EQ(a.centre, arc.centre);
  EXPECT_EQ(a.sweep, arc.sweep);
  EXPECT_EQ(a.end, arc.end);

  // Past the end, and into a loading archive: the archive's exception.
  CArchive shortIn(bytes.data(), 12);
  FRECT r;
  EXPECT_THROW(ArchiveReadRect(shortIn, r), CArchiveException);
  EXPECT_THROW(ArchiveWriteDouble(in, 1), CArchiveException);
}

}  // namespace
